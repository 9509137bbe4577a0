#pragma once
// The second PagFor variant: the beneficiary of every detail record is the supplier.
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"

namespace kelto {

void GeraPagamentoEletronicoBradescoV2(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
