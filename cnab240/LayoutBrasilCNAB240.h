#pragma once
// Banco do Brasil's CNAB 240 payment records: the generic tables with the positions where the
// bank differs (bank 001 and its name, the agreement followed by "0126", versions 030 and 020,
// the clearing code of segment A, the current due date in J and O, the full FGTS data of
// segment W, the state tax forms of segment N, the batch trailer's 060-065) and its segment map.
#include "cnab240/LayoutCNAB240.h"

#include <vector>

namespace kelto {

// Segment A 018-020: "000" to a Banco do Brasil account and for the forms 02, 04 and 05 of the
// row; a clearing code 018 is a DOC ("700") below 5000.00 and a TED ("018") from 5000.00 on;
// any other code is written as given.
QString CompensacaoBrasilCNAB240(const ItemArquivo& item);

const TabelaCNAB240& HeaderArquivoBrasilCNAB240();
const TabelaCNAB240& HeaderLoteBrasilCNAB240();
const TabelaCNAB240& SegmentoA_BrasilCNAB240();
const TabelaCNAB240& SegmentoA_OrdemBrasilCNAB240();  // 10: no beneficiary account
const TabelaCNAB240& SegmentoB_BrasilCNAB240();
const TabelaCNAB240& SegmentoJ_BrasilCNAB240();
const TabelaCNAB240& SegmentoJ52_BrasilCNAB240();
const TabelaCNAB240& SegmentoO_BrasilCNAB240();
const TabelaCNAB240& SegmentoW_BrasilCNAB240();
const TabelaCNAB240& TrailerLoteBrasilCNAB240();
const TabelaCNAB240& TrailerArquivoBrasilCNAB240();

std::vector<const TabelaCNAB240*> TabelasBrasilCNAB240();

// The tables above and the bank's map: 01 to 05 and 10 write A and B; 30 and 31 J and J-52; 11
// O and, for FGTS, W; 16 to 18 and 21 to 24 N. Any other form has no batch here.
const LeiauteCNAB240& LeiauteBrasilCNAB240();

}  // namespace kelto
