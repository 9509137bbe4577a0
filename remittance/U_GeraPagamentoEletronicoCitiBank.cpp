/*
 * Citibank's generator row and entry routine. The checks read only the row, the records come from
 * EscreveCitiBank over the items, and the counter reach is every account.
 */
#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"

#include "remittance/U_GeraPagamentoEletronico.h"

namespace kelto {
namespace {

constexpr LinhaGerador kCitiBank{
    .tag = "/*PRG #7977*/",
    .falha = FalhaEscrita::Propaga,
    .contador = AlcanceContador::TodasAsContas,
    .valida = &SoDaLinha<ValidaItemCitiBank>,
    .registros = DosItens<EscreveCitiBank>,
};

}  // namespace

GeradorRemessa GeradorCitiBank() { return GeradorDaLinha(kCitiBank); }

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha)
{
    // Built on the first send and reused afterwards.
    static const GeradorRemessa gerador = GeradorCitiBank();
    ExecutaGeracao(Form, Senha, gerador);
}

}  // namespace kelto
