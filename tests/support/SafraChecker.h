#pragma once
// An independent check of a Safra 400 remittance file, written from the bank's record layout and
// not from the generator: every record 400 characters ended by CR LF, header "0" of a
// remittance, details "1", trailer "9", the record sequence at 395-400 running from 1, numeric
// fields holding digits, valid dates, a valid CNPJ of the company and a valid CPF or CNPJ for
// every beneficiary, the layout's positions of each modality group, and the trailer's total
// paid and its sums of the boleto surcharges and discounts.
#include <QByteArray>
#include <QStringList>

namespace kelto::teste {

// Every problem found, one text each ("linha 3: ..."); empty for a sound file.
QStringList VerificaSafra(const QByteArray& arquivo);

}  // namespace kelto::teste
