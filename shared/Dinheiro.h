#pragma once
// Amounts of money as whole cents, the form every bank file and every total uses.
#include <QtGlobal>

namespace kelto {

// The amount in whole cents, rounded half away from zero on its DECIMAL value: the double is read
// as the shortest text that gives it back (0.285 is 0.285, not 0.28499999...), so 0.285 -> 29,
// 1.005 -> 101 and -0.285 -> -29. A value that is not a number, infinite, or beyond the range of
// qint64 cents raises EConvertError instead of writing a wrong amount.
qint64 ValorEmCentavos(double valor);

}  // namespace kelto
