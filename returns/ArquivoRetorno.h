#pragma once
// The lines of a bank's return file, as the readers see them: every byte decoded from
// Windows-1252 (one character per byte, so positions stay byte positions), lines split at LF,
// the CR of a CR LF taken off, and a last line without a line break counted like any other.
// It does not trim, interpret or check the lines: that is each reader's work.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kelto {

// One byte per character: 0x80-0x9F by the Windows-1252 table (its five holes map to the same
// code point, as the code page's "best fit" does), every other byte to the same code point.
QString DecodificaWindows1252(QByteArrayView bytes);

// The whole file as lines. An empty path, a missing or unreadable file raise EInOutError.
QStringList LeLinhasRetorno(const QString& caminho);

// The count of the first pass: the number of lines LeLinhasRetorno would give, without
// decoding them. EInOutError as above.
int ContaLinhasRetorno(const QString& caminho);

// Character n (1-based) of a line, or an empty text past its end; positions de..ate
// (1-based, inclusive), cut at the end of the line. Never fail.
QString Posicao(const QString& linha, int n);
QString Posicoes(const QString& linha, int de, int ate);

}  // namespace kelto
