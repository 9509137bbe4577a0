#pragma once
// Santander's CNAB 240 payment records: the generic tables with the positions where Santander
// differs (bank 033 and its name, file version "060", the account's Santander agreement in both
// headers, batch versions by kind, the beneficiary's bank's number and a note in segment A, the
// due date, amounts and time in B, the credit order's segment I, the company's identification in
// J, N and O, the tax forms of N) and its segment map.
#include "cnab240/LayoutCNAB240.h"

#include <vector>

namespace kelto {

// V, S and D of a row as Itaú's (the same rule); "your number" keeps the generic D/T prefix.
ValoresItem ValoresSantanderCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje);

const TabelaCNAB240& HeaderArquivoSantanderCNAB240();
const TabelaCNAB240& HeaderLoteSantanderCNAB240();
const TabelaCNAB240& SegmentoA_SantanderCNAB240();
const TabelaCNAB240& SegmentoB_SantanderCNAB240();
const TabelaCNAB240& SegmentoI_SantanderCNAB240();
const TabelaCNAB240& SegmentoJ_SantanderCNAB240();
const TabelaCNAB240& SegmentoJ52_SantanderCNAB240();
const TabelaCNAB240& SegmentoO_SantanderCNAB240();
const TabelaCNAB240& TrailerLoteSantanderCNAB240();
const TabelaCNAB240& TrailerArquivoSantanderCNAB240();

std::vector<const TabelaCNAB240*> TabelasSantanderCNAB240();

// The tables above and the bank's map: 01, 03, 05, 10 and 20 write A and B (batch version "031");
// 35 I ("030"); 30 and 31 J and J-52 ("030"); 16 to 18 and 22 to 27 N and B ("010"); 11 O
// ("010"). Any other form has no batch here.
const LeiauteCNAB240& LeiauteSantanderCNAB240();

}  // namespace kelto
