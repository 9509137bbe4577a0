#pragma once
// The Santander CNAB 240 return reader: segments A, I, J (not J-52), O and N. It refuses a
// remittance file. A record with "00" in its occurrences is paid and makes the file a payment
// confirmation; every other record with an effective date is rejected. The reference is read by
// its digits ("T" and digits: a transfer item).
#include "returns/LeitorRetorno.h"

namespace kelto {

PerfilRetorno PerfilRetornoSantander();

void ProcessarRetornoSantander(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
