#pragma once
// The CNAB 240 generators: the generic bank's (any bank whose record names
// ex_gera_pagamento_eletronico_cnab240, with bank code and name, layout version and density from
// the account's parameters) and those of Bradesco, Banco do Brasil, Banco Real, Itaú, Santander
// and HSBC, whose bank code, name and versions are the bank's own. Each runs the shared
// generation procedure with the records step of its bank's layout, the size check of its batches
// and the bank's own checks; they differ only in what their row of one table says. A payment
// with no detail record to write gets no file and no update.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// A row of the table: one generator each.
enum class BancoCNAB240 { Generico, Bradesco, Brasil, Real, Itau, Santander, HSBC };

// The generator its row of the table makes (remittance/U_GeraPagamentoEletronico.h).
GeradorRemessa GeradorCNAB240(BancoCNAB240 banco);

// The routines behind the generator entry points (frame/EntradasModulo.h).
void GeraPagamentoEletronicoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);
void GeraPagamentoEletronicoBradescoCNAB240(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);
void GeraPagamentoEletronicoBrasil(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);
void GeraPagamentoEletronicoReal(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);
void GeraPagamentoEletronicoItau(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);
void GeraPagamentoEletronicoSantander(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);
void GeraPagamentoEletronicoHSBC(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
