#pragma once
// The Safra return reader, 400 positions a line. Every line after the header is a record of a
// kind at 108: "C" (accepted, no effective date), "L" (account credits), "K" (boletos) or another
// kind with no values of its own; "A" and "K" with code 11 are not looked up. A "T" at 038 marks
// a transfer item, whose number stands at 121-135. A "1" at 002 of the header marks a remittance.
#include "returns/LeitorRetorno.h"

namespace kelto {

PerfilRetorno PerfilRetornoSafra();

void ProcessarRetornoSafra(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
