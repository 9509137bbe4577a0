#pragma once
// The generic FEBRABAN CNAB 240 return reader: segments A, J (not J-52), O and N, looked up
// among the payment items by the digits of the payment reference. Banco do Brasil and Bradesco
// CNAB 240 start from its profile.
#include "returns/LeitorRetorno.h"

namespace kelto {

// The generic reader's profile: positions, selection, look-up SQL (tag "/*PRG #8027*/"), status
// and button rules. A remittance file (file header 143 = "1") is refused, so that a file sent to
// the bank is never read as its answer; a reference that begins with "T" is a transfer between
// the company's own accounts, looked up among the transfer items and never among the title
// items, so that a transfer never confirms a title item of the same number.
PerfilRetorno PerfilRetornoCNAB240();

// The reference's key: "T" + digits a transfer item, anything else the payment item of its
// digits; nullopt without digits.
std::optional<ChaveRetorno> ChavePorDigitos(const QString& referencia);

void ProcessarRetornoCNAB240(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
