#pragma once
// Itaú's CNAB 240 payment records: the generic tables with the positions where Itaú differs
// (bank 341 and its name, file version "080" at 015-017 and batch version "040", no agreement,
// the three forms of the favoured account, currency "009", the PIX fields of A, B and J-52, the
// boleto J with its own bar code fields, the typeable line in O, six tax forms of segment N with
// a B of their own, three batch trailers) and its segment map.
#include "cnab240/LayoutCNAB240.h"

#include <vector>

namespace kelto {

// Segment A 021-043: the favoured bank, agency and account in the form the bank and launch form ask.
QString ContaFavorecidoItauCNAB240(const ItemArquivo& item, int forma);

// V, S and D of a row: the additions and deductions of a payable title as the bank computes them
// (the daily discount only while the original due date is still ahead); "your number" is the
// item's number, with "T" in front for a transfer between own accounts.
ValoresItem ValoresItauCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje);

const TabelaCNAB240& HeaderArquivoItauCNAB240();
const TabelaCNAB240& HeaderLoteItauCNAB240();
const TabelaCNAB240& SegmentoA_ItauCNAB240();
const TabelaCNAB240& SegmentoB_ItauCNAB240();
const TabelaCNAB240& SegmentoB_TributoItauCNAB240();  // after N
const TabelaCNAB240& SegmentoB_GareItauCNAB240();     // after N of form 22: phone and fees
const TabelaCNAB240& SegmentoJ_ItauCNAB240();
const TabelaCNAB240& SegmentoJ_PixItauCNAB240();  // 47: no bar code
const TabelaCNAB240& SegmentoJ52_ItauCNAB240();
const TabelaCNAB240& SegmentoJ52_PixItauCNAB240();  // 47: QR code and key
const TabelaCNAB240& SegmentoO_ItauCNAB240();
const TabelaCNAB240& TrailerLoteItauCNAB240();          // credits and boletos
const TabelaCNAB240& TrailerLoteContasItauCNAB240();    // bills (O)
const TabelaCNAB240& TrailerLoteTributosItauCNAB240();  // taxes (N)
const TabelaCNAB240& TrailerArquivoItauCNAB240();

std::vector<const TabelaCNAB240*> TabelasItauCNAB240();

// The tables above and the bank's map: 01, 02, 03, 05, 06, 07, 10, 41, 43, 45 and 60 write A and
// B; 47 A, B, J and J-52 in their PIX forms; 30 and 31 J, J-52 and B; 13, 19 and 28 O; 16, 17,
// 18, 22, 25 and 27 N and its B. Any other form has no batch here.
const LeiauteCNAB240& LeiauteItauCNAB240();

}  // namespace kelto
