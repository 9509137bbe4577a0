#pragma once
// The Bradesco CNAB 240 return reader: the generic reader, except that every J-52 record is
// passed over (015 is not looked at) and the reference is read with ValorSomenteDigitos, so a
// reference without digits is looked up as item 0 and NUMERO_PAGAMENTO loses its leading zeros.
#include "returns/LeitorRetorno.h"

namespace kelto {

// The digits "0" to "9" of the text, in their order, as a number; no digit gives 0. Never fails.
double ValorSomenteDigitos(const QString& texto);

PerfilRetorno PerfilRetornoBradescoCNAB240();

void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
