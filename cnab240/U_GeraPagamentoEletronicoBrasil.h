#pragma once
// The Banco do Brasil CNAB 240 generator (bank 001, ex_gera_pagamento_eletronico_brasil): the
// shared generation procedure with the bank's own checks and records. Bank code, bank name and
// versions are the bank's, not the account's. A payment with no detail record to write gets no
// file and no update.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Its row of the generator table, checks and records.
GeradorRemessa GeradorBrasilCNAB240();

void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
