#pragma once
// The HSBC CNAB 240 return reader: segments A and J (J-52 included). The file header says at 181
// whether the file is a consistency file (1) or a payment confirmation. A batch of transfers
// between own accounts (service "50") is matched to the transfer items by 074-089; its rows
// carry TIPO "T". Only the first occurrence code is read, and it alone decides the status.
#include "returns/LeitorRetorno.h"

namespace kelto {

PerfilRetorno PerfilRetornoHSBC();

void ProcessarRetornoHSBC(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
