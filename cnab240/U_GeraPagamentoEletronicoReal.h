#pragma once
// The Banco Real CNAB 240 generator (bank 356, ex_gera_pagamento_eletronico_real): the shared
// generation procedure with the bank's own checks and records; it empties the remittance log
// first, so a second run on the same password form reports only its own problems. A payment with
// no detail record to write gets no file and no update.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Its row of the generator table, checks and records.
GeradorRemessa GeradorRealCNAB240();

void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
