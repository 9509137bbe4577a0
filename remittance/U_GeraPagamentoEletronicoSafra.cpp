/*
 * Safra's generator row and entry routine. The checks read only the row, the records come from
 * EscreveSafra over the items, and only the paying account's counter advances.
 */
#include "remittance/U_GeraPagamentoEletronicoSafra.h"

#include "remittance/U_GeraPagamentoEletronico.h"

namespace kelto {
namespace {

constexpr LinhaGerador kSafra{
    .tag = "/*PRG #7326*/",
    .falha = FalhaEscrita::Propaga,
    .contador = AlcanceContador::ContaPagadora,
    .valida = &SoDaLinha<ValidaItemSafra>,
    .registros = DosItens<EscreveSafra>,
};

}  // namespace

GeradorRemessa GeradorSafra() { return GeradorDaLinha(kSafra); }

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Built on the first send and reused afterwards.
    static const GeradorRemessa gerador = GeradorSafra();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
