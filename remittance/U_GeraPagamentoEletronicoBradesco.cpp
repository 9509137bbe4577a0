/*
 * Bradesco's PagFor generators come from one constexpr row per variant, each with its own writer
 * instance, and this entry routine runs the Favorecido variant. Both rows share the tag, the
 * propagating failure mode, the paying-account counter and the row-only checks.
 */
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"

#include "remittance/U_GeraPagamentoEletronico.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {
namespace {

// Fixes the variant at compile time so that EscrevePagFor, which takes the variant as an argument,
// fits the EscritorRemessa pointer signature that DosItens needs.
template <VariantePagFor variante>
void EscreveVariante(const ContextoRemessa& ctx, const ItemArquivo* primeiro, const PercorreItens& itens,
                     ContadoresRemessa& contadores, const std::function<void(const QString&)>& grava)
{
    EscrevePagFor(ctx, primeiro, itens, variante, contadores, grava);
}

// One row for both variants: they differ only in the beneficiary of their detail records.
template <VariantePagFor variante>
constexpr LinhaGerador kPagFor{
    .tag = "/*PRG #7326*/",
    .falha = FalhaEscrita::Propaga,
    .contador = AlcanceContador::ContaPagadora,
    .valida = &SoDaLinha<ValidaItemPagFor>,
    .registros = DosItens<EscreveVariante<variante>>,
};

}  // namespace

GeradorRemessa GeradorPagFor(VariantePagFor variante)
{
    // Every variant other than Favorecido gets the Fornecedor row.
    return GeradorDaLinha(variante == VariantePagFor::Favorecido ? kPagFor<VariantePagFor::Favorecido>
                                                                 : kPagFor<VariantePagFor::Fornecedor>);
}

void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Built on the first send and reused by every later one, since the row it comes from is
    // constant.
    static const GeradorRemessa gerador = GeradorPagFor(VariantePagFor::Favorecido);
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
