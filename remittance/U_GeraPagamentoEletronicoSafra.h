#pragma once
// Safra's generator of 400-position records. It runs the shared generation procedure; a failure
// while writing propagates at once, and only the paying account's file counter advances.
#include "remittance/LayoutSafra.h"
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The generator its row makes (remittance/U_GeraPagamentoEletronico.h).
GeradorRemessa GeradorSafra();

void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
