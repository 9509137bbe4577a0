#pragma once
// The Banco Real CNAB 240 return reader: the generic reader's segments and positions, except that
// segment A takes both amounts from 120-134 and its effective date from the scheduled date
// 094-101; every J-52 is looked up like any J; IR1 "00" or "BD" is "OK", anything else rejected.
// A remittance file is refused; a reference must be all digits ("T" and digits: a transfer item).
#include "returns/LeitorRetorno.h"

namespace kelto {

PerfilRetorno PerfilRetornoReal();

void ProcessarRetornoReal(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
