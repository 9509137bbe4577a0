#pragma once
// The HSBC CNAB 240 generator (bank 399, ex_gera_pagamento_eletronico_hsbc): the shared
// generation procedure with HSBC's own checks and records. A failure while writing propagates at
// once (nothing is verified or recorded); every account's file counter advances.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Its row of the generator table, checks and records.
GeradorRemessa GeradorHSBC();

void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
