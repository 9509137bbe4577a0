#pragma once
// An independent check of a Unibanco remittance of 320-position records, written from the bank's
// record tables and not from the generator: line length and CR LF, record order 0 (1|2)* 9, the
// header's fixed texts, the record sequence at 315-320, the paying account repeated in every
// detail, the fixed positions of the detail records, the control field of the type "2" records
// recomputed from their own positions with exact integers, and the trailer's count, total and
// sequences.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelto::teste {

// Every problem found, one text each ("linha 3: ..."); empty for a sound file.
QStringList VerificaUnibanco(const QByteArray& arquivo);

// (operand + amount) x operation as the control field takes it: the product when it is below
// 10^18, zero-filled to 18, else its first 18 digits; the texts are digits, the operand's blanks
// count as zeros. Empty when a text is not a number.
QString ControleExatoUnibanco(const QString& operando, const QString& valor, const QString& operacao);

}  // namespace kelto::teste
