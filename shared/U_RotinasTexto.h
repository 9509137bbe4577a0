#pragma once
// Plain text routines for fixed-width fields of bank files and printed documents. No state, no
// database; every routine returns a new text. A "space" is U+0020 only (tabs are not spaces).
// None of them cuts a text to a width: a value longer than its field keeps its full length, and
// the caller cuts where its layout says so.
#include "platform/core/DataHora.h"

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace kelto {

// The seven parts of a date-time, in this order.
struct TDataHoraDecomposta {
    quint16 Ano = 0;
    quint16 Mes = 0;
    quint16 Dia = 0;
    quint16 Hora = 0;
    quint16 Minuto = 0;
    quint16 Segundo = 0;
    quint16 Milissegundo = 0;
};

// The characters "0" to "9" of S, in their order.
QString SomenteNumeros(const QString& S);

// S trimmed of spaces, preceded by spaces up to Width characters; never cut.
QString AlinhaDireita(const QString& S, int Width);

// Trailing, then leading spaces removed.
QString TiraEspacos(const QString& S);
QString TiraEspacosEsquerda(const QString& S);
QString TiraEspacosDireita(const QString& S);

// N copies of C; empty when N <= 0.
QString RepeteCaractere(QChar C, int N);

// N spaces; empty when N <= 0.
QString Espacos(int N);

// "Janeiro" .. "Dezembro" for 1 .. 12; the empty text for any other number.
QString NomeMes(quint8 M);

// Splits DT (days since 30/12/1899) into its seven parts.
void DecompoeDataHora(TDataHoraDecomposta& Parts, TDateTime DT);

// Folds each accented or special character to one plain character of the same case, so the
// length never changes. Ü, ü and the characters outside its table are kept as they are.
QString RemoveAcentos(const QString& S);

// The digits of S as a whole number, zero-filled on the left to at least 15 (8) digits; a longer
// number is written whole. No digit at all gives fifteen (eight) zeros.
QString FormataNumero15(const QString& S);
QString FormataNumero8(const QString& S);

// S with every Old replaced by New.
QString TrocaCaractere(const QString& S, QChar Old, QChar New);

// "0" characters on the left of zeros up to quant characters; never cuts.
QString RetZero(const QString& zeros, int quant);

// space followed by blanks up to quant characters; never cuts.
QString RetSpace(const QString& space, int quant);

// Upper and lower case of the letters a-z / A-Z only; accented letters are left as they are
// (RemoveAcentos, applied after, then yields a plain small letter).
QString UpperCase(const QString& S);
QString LowerCase(const QString& S);

}  // namespace kelto
