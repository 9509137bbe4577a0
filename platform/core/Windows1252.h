#pragma once
// Windows-1252, the code page of every file the module writes or reads as text (remittance and
// return files, cheque copies and duplicatas for the printer, the ERP's INI files): one byte a
// character, Latin-1 but for 0x80-0x9F, where 27 bytes are signs (€ at 0x80, the typographic
// quotes, Œ, Š, Ž, Ÿ ...) and five (0x81, 0x8D, 0x8F, 0x90, 0x9D) have none.
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kelto {

// Reading. Every byte gives one character, so positions stay byte positions; the five bytes
// without a sign give the code point of the same number (as the code page's "best fit" does), so
// no byte is lost. `out` has room for bytes.size().
void DecodificaWindows1252(QByteArrayView bytes, char16_t* out);
QString DecodificaWindows1252(QByteArrayView bytes);

// Writing: what the text may hold.
enum class ConteudoWindows1252 {
    // Every character the code page holds, control characters included (a printer's escape codes
    // travel in the text); the five code points a reading gives the bytes without a sign are
    // written back as those bytes.
    Texto,
    // A bank file's record: no control character at all (below U+0020, U+007F, U+0080-U+009F).
    // A tab, a line break or a NUL inside a fixed-width record would shift or split it.
    ArquivoBanco,
};

// The byte of the character under the rule, or -1 when it cannot be written.
int ByteWindows1252(char16_t c, ConteudoWindows1252 regra);

// The characters one byte each into `out` (room for texto.size()): the index of the first one
// that cannot be written (out then of no use past it), or -1 when all of them were.
qsizetype CodificaWindows1252(QStringView texto, char* out, ConteudoWindows1252 regra);

// The character as a message names it: itself when it can be seen, else its code ("U+0009").
QString NomeCaractere(QChar c);
// The character of `texto` at i as the message names it: one beyond the Basic Multilingual Plane
// (an emoji) by its whole code ("U+1F600"), not by the first of the two halves it is written in.
QString NomeCaractere(QStringView texto, qsizetype i);

// The bytes one character each into `out` (room for in.size()), as Latin-1; true when one of them
// is in 0x80-0x9F, which the code page reads otherwise.
bool widenLatin1(QByteArrayView in, char16_t* out);

}  // namespace kelto
