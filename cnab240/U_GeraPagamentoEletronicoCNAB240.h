#pragma once
// The generic-bank CNAB 240 generator: any bank whose record names
// ex_gera_pagamento_eletronico_cnab240. Bank code and name, layout version and density come from
// the account's parameters. It runs the shared generation procedure with its own checks and the
// generic record tables; a payment with no detail record to write gets no file and no update.
#include "cnab240/LayoutCNAB240.h"
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// Its row of the generator table, checks and records.
GeradorRemessa GeradorCNAB240();

// The records step of a CNAB 240 generator in the bank's layout: the batches of Q_Lote, each
// with the payment's items of its pair, written as they are rendered. The counters of what was
// written reach the verifier also when a record fails. The layout lives as long as the program.
decltype(GeradorRemessa::monta) MontaRemessaCNAB240(const LeiauteCNAB240& leiaute);

void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
