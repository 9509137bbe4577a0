#pragma once
// The Unibanco generator of 320-position records (bank 409, ex_gera_pagamento_eletronico_unibanco):
// the shared generation procedure with Unibanco's own checks and records. It empties the
// remittance log before validating; the control field of every type "2" record is computed by
// the database; a failure while writing still closes and verifies the file, records nothing, and
// then propagates. Every account's file counter advances.
#include "remittance/ProcedimentoGeracao.h"

namespace kelto {

class TF_Enviar_Pagamento_Banco;
class TF_Enviar_Pagamento_Banco_Senha;

// The generator its row makes (remittance/U_GeraPagamentoEletronico.h).
GeradorRemessa GeradorUnibanco();

// The control field's statement on the module's database: (operand + amount) x operation as the
// database formats it (empty for a null product). A database error propagates.
QString ControleUnibancoBanco(const QString& operando, const QString& valor, const QString& operacao);

void GeraPagamentoEletronicoUnibanco(TF_Enviar_Pagamento_Banco*& Form, TF_Enviar_Pagamento_Banco_Senha& Senha);

}  // namespace kelto
