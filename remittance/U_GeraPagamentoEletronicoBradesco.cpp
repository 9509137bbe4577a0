#include "remittance/U_GeraPagamentoEletronicoBradesco.h"

#include "shared/U_Datamodule_Library.h"

namespace kelto {

GeradorRemessa GeradorPagFor(VariantePagFor variante)
{
    GeradorRemessa g;
    g.perfil.tag = QStringLiteral("/*PRG #7326*/");
    g.perfil.falha = FalhaEscrita::Propaga;
    g.perfil.contador = AlcanceContador::ContaPagadora;
    g.perfil.extensao = QStringLiteral(".REM");
    g.verifica = [](const ItemArquivo& item, const ContextoRemessa&) { return ValidaItemPagFor(item); };
    g.monta = [variante](const ContextoRemessa& ctx, const ItensArquivo& linhas, TF_Enviar_Pagamento_Banco&,
                         SaidaRemessa& saida) {
        // The rows are read one at a time as they are written; only the first is kept apart.
        const std::unique_ptr<ItemArquivo> primeiro = linhas.empty() ? nullptr : std::make_unique<ItemArquivo>(linhas.Primeiro());
        const PercorreItens itens = [&linhas](const std::function<void(const ItemArquivo&)>& f) { linhas.ParaCada(f); };
        EscrevePagFor(ctx, primeiro.get(), itens, variante, saida.contadores,
                      [&saida](const QString& linha) { saida.Grava(linha); });
    };
    return g;
}

void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    static const GeradorRemessa gerador = GeradorPagFor(VariantePagFor::Favorecido);
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
