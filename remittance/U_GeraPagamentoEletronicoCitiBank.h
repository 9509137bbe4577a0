#pragma once
// Citibank's generator: a PAY record per item and the TRL record, no header. It runs the shared
// generation procedure; a failure while writing still closes and verifies the file before it
// propagates, and every account's file counter advances.
#include "remittance/LayoutCitiBank.h"
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The generator its row makes (remittance/U_GeraPagamentoEletronico.h).
GeradorRemessa GeradorCitiBank();

void GeraPagamentoEletronicoCitiBank(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
