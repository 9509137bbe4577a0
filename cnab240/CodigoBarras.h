#pragma once
// The 44-position bar code of a boleto paid in segment J: taken from the item's typed fields or,
// when the item carries no document amount, built from the due date and the gross amount.
#include "remittance/ItemArquivo.h"

#include <QDate>
#include <QString>

namespace kelto {

// The due-date factor of the FEBRABAN rule in force since 22/02/2025: days since 07/10/1997 up to
// 9999; from day 10000 on it restarts at 1000 and runs through 9999 again, every 9000 days.
// A date before 07/10/1997 (or none) gives 0.
int FatorVencimento(const QDate& vencimento);

// Bank 9(3), currency "9", check digit, factor 9(4), amount 9(10), free field X(25), folded and
// upper-cased. With VALOR_DOCUMENTO not 0 every part comes from the item (DIGITO_CODIGO_BARRA,
// FATOR_VENCIMENTO, VALOR_DOCUMENTO); with 0 the factor comes from DATA_VENCIMENTO_ORIGINAL, the
// amount from VALOR_BRUTO, and the check digit is computed over the built code. Never cuts: an
// over-long part lengthens the code and so the record.
QString CodigoBarrasSegmentoJ(const ItemArquivo& item);

// True when the bar code of the item must be built (no document amount on the item).
bool CodigoBarrasConstruido(const ItemArquivo& item);

// A due date on or before 07/10/1997: its factor would be 0, which a bank reads as "no due date", so a
// bar code cannot be built from it (the validations refuse such a title).
bool VencimentoAntesDoFator(const QDate& vencimento);

}  // namespace kelto
