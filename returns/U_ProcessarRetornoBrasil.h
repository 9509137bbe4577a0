#pragma once
// The Banco do Brasil CNAB 240 return reader: the generic reader under its own name, step for step.
#include "returns/TF_Processar_Retorno.h"

namespace kelto {

void ProcessarRetornoBrasil(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
