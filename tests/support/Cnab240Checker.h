#pragma once
// An independent structural check of a FEBRABAN CNAB 240 payment remittance file, written from
// the standard's structure and not from the generators: line length and CR LF, record order
// 0 (1 3* 5)* 9, bank code, batch numbering, detail sequences, batch and file trailer counts and
// sums, segment J bar codes, segment B tax numbers and dates. It does not judge the contents a
// bank adds of its own (versions, agreement codes, occurrences), except where a bank places the
// amount its trailer sums elsewhere (Banco Real's segment J).
// bank adds of its own (versions, agreement codes, occurrences). Where Itau (341 with its file
// version at 015-017) or Santander (033) move what it reads (B after J-52 or N, segment I, O and
// N amounts, the taxes' trailer), it reads their positions.
#include <QByteArray>
#include <QStringList>

namespace kelto::teste {

// Every problem found, one text each ("linha 3: ..."); empty for a sound file.
QStringList VerificaCnab240(const QByteArray& arquivo);

// HSBC's older layout: the segments of one row (A, B and D; J) share the row's number, segment D
// follows segment B, the amounts stand at A 122-134, J 102-114 and the batch trailer's 027-041,
// and segment B carries no date.
QStringList VerificaCnab240HSBC(const QByteArray& arquivo);

}  // namespace kelto::teste
