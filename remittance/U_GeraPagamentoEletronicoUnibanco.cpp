#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"

#include "platform/data/Query.h"
#include "remittance/LayoutUnibanco.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

QString ControleUnibancoBanco(const QString& operando, const QString& valor, const QString& operacao)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL =
        QStringList{QStringLiteral("SELECT to_char((To_number(:dadosFavorecido) + To_number(:valor)) * To_number(:tipoOperacao), "
                                   "'FM999999999999000000000000000000'"
                                   ") retorno FROM dual")};
    q.ParamByName(QStringLiteral("dadosFavorecido")).setAsString(operando);
    q.ParamByName(QStringLiteral("valor")).setAsString(valor);
    q.ParamByName(QStringLiteral("tipoOperacao")).setAsString(operacao);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("retorno")).AsString();
}

GeradorRemessa GeradorUnibanco()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7968*/");
    g.perfil.falha = FalhaEscrita::Propaga;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.perfil.limpaLogAntes = true;
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItemUnibanco(item); };
    g.monta = [](const ContextoRemessa& ctx, const ItensArquivo& linhas, TF_Enviar_Pagamento_Banco&, SaidaRemessa& saida) {
        // The rows are read one at a time as they are written; only the first is kept apart.
        const std::unique_ptr<ItemArquivo> primeiro = linhas.empty() ? nullptr : std::make_unique<ItemArquivo>(linhas.Primeiro());
        const PercorreItens itens = [&linhas](const std::function<void(const ItemArquivo&)>& f) { linhas.ParaCada(f); };
        EscreveUnibanco(ctx, primeiro.get(), itens, &ControleUnibancoBanco, saida.contadores,
                        [&saida](const QString& linha) { saida.Grava(linha); });
    };
    return g;
}

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorUnibanco();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
