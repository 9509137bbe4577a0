#pragma once
// The generic-bank CNAB 240 generator: any bank whose record names
// ex_gera_pagamento_eletronico_cnab240. Bank code and name, layout version and density come from
// the account's parameters. It runs the shared generation procedure with its own checks and the
// generic record tables; a payment with no detail record to write gets no file and no update.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Its row of the generator table, checks and records.
GeradorRemessa GeradorCNAB240();

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
