#pragma once
// The Bradesco CNAB 240 generator (bank 237, ex_gera_pagamento_eletronico_bradescocnab240): the
// shared generation procedure with Bradesco's own checks and records. Bank code, bank name,
// layout version and density are Bradesco's, not the account's. A payment with no detail record
// to write gets no file and no update.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Its row of the generator table, checks and records.
GeradorRemessa GeradorBradescoCNAB240();

void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
