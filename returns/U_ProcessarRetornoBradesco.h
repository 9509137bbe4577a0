#pragma once
// The Bradesco PagFor return reader, 500 positions a line in the remittance's layout. Every line
// after the header is a detail record (the trailer is never read); the header says at 068 whether
// the file confirms schedulings (1) or payments, and a "0" at 106 marks a remittance. Position
// 120 tells a transfer item ("T") from a payment item ("D"); a payment of form 30 is found by its
// tracking code and its item through the host's Q_LocalizaPagamento.
#include "returns/LeitorRetorno.h"

namespace kelto {

PerfilRetorno PerfilRetornoBradesco();

void ProcessarRetornoBradesco(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
