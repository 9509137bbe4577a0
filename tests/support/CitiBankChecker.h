#pragma once
// An independent check of a Citibank remittance file, written from the bank's record layout and
// not from the generator: every record ended by CR LF, "PAY" records of 600 characters and one
// closing "TRL" record of 100, no header, the PAY sequence at 041-048 running from 2, numeric
// fields holding digits, valid payment dates, a valid CPF or CNPJ for every beneficiary, and
// the trailer's two counts of payments and its total.
#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

namespace kelto::teste {

// Every problem found, one text each ("linha 3: ..."); empty for a sound file. `totalPagamento`
// is the payment's total in cents (the sum of the items' gross amounts), which the trailer
// carries in 019-033.
QStringList VerificaCitiBank(const QByteArray& arquivo, qint64 totalPagamento);

}  // namespace kelto::teste
