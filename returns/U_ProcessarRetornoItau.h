#pragma once
// The Itaú CNAB 240 return reader: segments A, J (J-52 included), O and N at Itaú's positions. The
// kind of file is decided per record: a record with "00" in its occurrences makes it a payment
// confirmation, any other a scheduling confirmation ("BD" = scheduled), and the status follows
// that kind. A remittance file is refused; a reference must be all digits ("T" and digits: a
// transfer item).
#include "returns/LeitorRetorno.h"

namespace kelto {

PerfilRetorno PerfilRetornoItau();

void ProcessarRetornoItau(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
