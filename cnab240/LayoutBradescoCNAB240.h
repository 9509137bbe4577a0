#pragma once
// Bradesco's CNAB 240 payment records: the generic tables with the positions where Bradesco
// differs (bank 237 and its name, version and density fixed, the clearing-house codes of
// segment A, the PIX forms of A, B, J and J-52, the full FGTS data of segment W, the tax forms of
// segment N for 21 and for 22 to 24) and its segment map.
#include "cnab240/LayoutCNAB240.h"

#include <vector>

namespace kelto {

// Segment A 018-020 by the beneficiary's bank (read as a number) and the row's launch form.
QString CompensacaoBradescoCNAB240(int bancoFavorecido, int forma);

// The characters 0-9, A-Z and a-z of the text, in order.
QString SoAlfanumericos(const QString& texto);

const TabelaCNAB240& HeaderArquivoBradescoCNAB240();
const TabelaCNAB240& HeaderLoteBradescoCNAB240();
const TabelaCNAB240& SegmentoA_BradescoCNAB240();     // 01, 02
const TabelaCNAB240& SegmentoA_DocBradescoCNAB240();  // 03
const TabelaCNAB240& SegmentoA_TedBradescoCNAB240();  // 41, 43, 44
const TabelaCNAB240& SegmentoA_PixBradescoCNAB240();  // 45, 47
const TabelaCNAB240& SegmentoB_BradescoCNAB240();
const TabelaCNAB240& SegmentoB_PixChaveBradescoCNAB240();   // 45
const TabelaCNAB240& SegmentoB_PixQrCodeBradescoCNAB240();  // 47
const TabelaCNAB240& SegmentoJ_BradescoCNAB240();
const TabelaCNAB240& SegmentoJ_PixBradescoCNAB240();
const TabelaCNAB240& SegmentoJ52_BradescoCNAB240();
const TabelaCNAB240& SegmentoJ52_PixChaveBradescoCNAB240();   // 45
const TabelaCNAB240& SegmentoJ52_PixQrCodeBradescoCNAB240();  // 47
const TabelaCNAB240& SegmentoO_BradescoCNAB240();
const TabelaCNAB240& SegmentoW_BradescoCNAB240();
const TabelaCNAB240& TrailerLoteBradescoCNAB240();
const TabelaCNAB240& TrailerArquivoBradescoCNAB240();

std::vector<const TabelaCNAB240*> TabelasBradescoCNAB240();

// The tables above and the bank's map: 01, 02, 03, 41, 43, 44 write A and B; 45 and 47 A, B, J
// and J-52 in their PIX forms; 30 and 31 J and J-52; 11 O and, for FGTS, W; 16 to 18 and 21 to
// 24 N. Any other form (05 among them) has no batch here.
const LeiauteCNAB240& LeiauteBradescoCNAB240();

}  // namespace kelto
