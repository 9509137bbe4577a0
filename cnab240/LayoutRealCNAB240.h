#pragma once
// Banco Real's CNAB 240 payment records: Banco do Brasil's tables with the positions where Banco
// Real differs (bank 356 and its name, the agreement of agency, account and "PG", versions 040 and
// 010 or 030, the row's amount after its additions and deductions, segment J without J-52, the
// vehicle tax forms of segment N) and its segment map.
#include "cnab240/LayoutCNAB240.h"

#include <vector>

namespace kelto {

// A row's additions and deductions by the bank's branching rule (the one PagFor shares); V stays
// VALOR_BRUTO, what the row pays.
ValoresItem ValoresRealCNAB240(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje);

// The amount the bank's details write and its batch trailer sums: V - S + D.
qint64 ValorEscritoReal(const ValoresItem& valores);

// Batch header 014-016: "010" for the forms 11, 16 to 20 and 22 to 27, "030" for the others.
QString VersaoLoteRealCNAB240(int forma);

const TabelaCNAB240& HeaderArquivoRealCNAB240();
const TabelaCNAB240& HeaderLoteRealCNAB240();
const TabelaCNAB240& SegmentoA_RealCNAB240();
const TabelaCNAB240& SegmentoB_RealCNAB240();
const TabelaCNAB240& SegmentoJ_RealCNAB240();
const TabelaCNAB240& SegmentoO_RealCNAB240();
const TabelaCNAB240& SegmentoW_RealCNAB240();
const TabelaCNAB240& TrailerLoteRealCNAB240();
const TabelaCNAB240& TrailerArquivoRealCNAB240();

std::vector<const TabelaCNAB240*> TabelasRealCNAB240();

// The tables above and the bank's map: 30 and 31 write J alone; 11 O and, for FGTS, W; 16 to 18
// and 22 to 27 N; 19 has no tax layout and so no batch; any other form A and B.
const LeiauteCNAB240& LeiauteRealCNAB240();

}  // namespace kelto
