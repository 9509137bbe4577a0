#pragma once
// Bradesco's PagFor generators of 500-position records: the first writes the item's favored party
// as beneficiary when it has one, the second (V2) always the supplier. Both run the shared
// generation procedure with the same checks and records; a failure while writing propagates at
// once, and only the paying account's file counter advances.
#include "remittance/LayoutPagFor.h"
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The generator its row makes for a variant (remittance/U_GeraPagamentoEletronico.h).
GeradorRemessa GeradorPagFor(VariantePagFor variante);

void GeraPagamentoEletronicoBradesco(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
