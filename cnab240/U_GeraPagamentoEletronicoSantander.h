#pragma once
// The Santander CNAB 240 generator (bank 33, ex_gera_pagamento_eletronico_santander): the shared
// generation procedure with Santander's own checks and records. Bank code, bank name and layout
// versions are the bank's, not the account's. A payment with no detail record to write gets no
// file and no update.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Its row of the generator table, checks and records.
GeradorRemessa GeradorSantanderCNAB240();

void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
