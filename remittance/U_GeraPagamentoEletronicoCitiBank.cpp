#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"

namespace kelto {

GeradorRemessa GeradorCitiBank()
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7977*/");
    g.perfil.falha = FalhaEscrita::Propaga;
    g.perfil.contador = AlcanceContador::TodasAsContas;
    g.perfil.extensao = QStringLiteral(".REM");
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItemCitiBank(item); };
    g.monta = [](const ContextoRemessa& ctx, const ItensArquivo& linhas, TF_Enviar_Pagamento_Banco&, SaidaRemessa& saida) {
        // The rows are read one at a time as they are written; only the first is kept apart.
        const std::unique_ptr<ItemArquivo> primeiro = linhas.empty() ? nullptr : std::make_unique<ItemArquivo>(linhas.Primeiro());
        const PercorreItens itens = [&linhas](const std::function<void(const ItemArquivo&)>& f) { linhas.ParaCada(f); };
        EscreveCitiBank(ctx, primeiro.get(), itens, saida.contadores, [&saida](const QString& linha) { saida.Grava(linha); });
    };
    return g;
}

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorCitiBank();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
