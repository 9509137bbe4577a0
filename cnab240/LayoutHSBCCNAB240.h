#pragma once
// HSBC's CNAB 240 payment records, an older variant of the layout given in full: file layout
// version "020" with the markers "CPG" and "Y2K", batch version "020", segments A and B for
// credits with segment D after them for form 34, segment J for boletos (30 and 31), and the
// bank's own amount positions. Every segment of one row carries the row's number. The amounts are
// those of the Unibanco layout: charges and reductions of a title, segment A without the
// reductions, segment J with both.
#include "cnab240/LayoutCNAB240.h"

#include <vector>

namespace kelto {

// V = VALOR_BRUTO, S = the charges, D = the reductions (both 0 for a transfer).
ValoresItem ValoresHSBCCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje);

const TabelaCNAB240& HeaderArquivoHSBCCNAB240();
const TabelaCNAB240& HeaderLoteHSBCCNAB240();
const TabelaCNAB240& SegmentoA_HSBCCNAB240();
const TabelaCNAB240& SegmentoB_HSBCCNAB240();
const TabelaCNAB240& SegmentoD_HSBCCNAB240();
const TabelaCNAB240& SegmentoJ_HSBCCNAB240();
const TabelaCNAB240& TrailerLoteHSBCCNAB240();
const TabelaCNAB240& TrailerArquivoHSBCCNAB240();

std::vector<const TabelaCNAB240*> TabelasHSBCCNAB240();

// The tables above and the bank's map: 30 and 31 write J; every other form A and B, and D after
// them for a row of form 34.
const LeiauteCNAB240& LeiauteHSBCCNAB240();

}  // namespace kelto
