#pragma once
// The Unibanco return reader: a layout of its own, up to 500 positions a line, not the
// remittance's. Records of type 1 (at 001) and of type 2 are read, type 2 by its modality at 065:
// payments to an account (0 to 4, 7, 8), by bar code (9) and taxes (6, DARF or GPS, dates
// yymmdd). The bank's item status says whether the item was processed (PROCESSAR); any
// occurrence code rejects it. The file is read to its end.
#include "returns/LeitorRetorno.h"

namespace kelto {

PerfilRetorno PerfilRetornoUnibanco();

void ProcessarRetornoUnibanco(TF_Processar_Retorno*& F_Processar_Retorno);

}  // namespace kelto
