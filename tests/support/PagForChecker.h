#pragma once
// An independent check of a Bradesco PagFor 500 remittance file, written from the bank's record
// layout and not from the generators: every record 500 characters ended by CR LF, header "0",
// details "1", trailer "9", the record sequence at 495-500 running from 1, the trailer's record
// count and its sum of the amounts paid, numeric fields holding digits, the payment modality one
// of the layout's, valid dates, and a valid CPF or CNPJ for every beneficiary.
#include <QByteArray>
#include <QStringList>

namespace kelto::teste {

// Every problem found, one text each ("linha 3: ..."); empty for a sound file.
QStringList VerificaPagFor(const QByteArray& arquivo);

}  // namespace kelto::teste
