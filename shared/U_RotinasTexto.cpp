/*
 * Text helpers that work character by character on U+0020 spaces, ASCII digits and ASCII letters,
 * with no locale. Every padding routine goes through RepeteCaractere, which yields nothing for a
 * count of zero or less, so a text already at or past its width comes back whole. FormataNumero
 * chains SomenteNumeros, a skip over leading zeros and RetZero. RemoveAcentos maps each UTF-16
 * unit through Dobra one for one, so the length never changes.
 */
#include "shared/U_RotinasTexto.h"

#include <algorithm>

#include <QDateTime>

namespace kelto {
namespace {

constexpr QChar kEspaco = u' ';

bool EhDigito(QChar c) { return c >= u'0' && c <= u'9'; }

// One replacement per folded character; everything else is kept as it is.
char16_t Dobra(char16_t c)
{
    // Works on single UTF-16 units: a character outside the basic plane arrives as two surrogate
    // units, none of which is in the table, so it passes through unchanged.
    switch (c) {
    case 0x0022:
    case 0x0027:
    case 0x00A3:
    case 0x00A4:
    case 0x00A9:
    case 0x00AC:
    case 0x00B1:
    case 0x00B6:
    case 0x00BC:
    case 0x00BD:
    case 0x00BE:
    case 0x00BF:
    case 0x00DE:
    case 0x00F7:
    case 0x00FE:
    case 0x201D:
    case 0x2020:
    case 0x2021: return u' ';
    case 0x00C0:
    case 0x00C1:
    case 0x00C2:
    case 0x00C3:
    case 0x00C4:
    case 0x00C5:
    case 0x00C6: return u'A';
    case 0x00C7: return u'C';
    case 0x00D0: return u'D';
    case 0x00C8:
    case 0x00C9:
    case 0x00CA:
    case 0x00CB: return u'E';
    case 0x00A1:
    case 0x00CC:
    case 0x00CD:
    case 0x00CE:
    case 0x00CF: return u'I';
    case 0x00D1: return u'N';
    case 0x00D2:
    case 0x00D3:
    case 0x00D4:
    case 0x00D5:
    case 0x00D6:
    case 0x00D8: return u'O';
    case 0x0152: return u'R';
    case 0x0153:
    case 0x0160: return u'S';
    case 0x00D9:
    case 0x00DA:
    case 0x00DB: return u'U';
    case 0x00DD:
    case 0x0178: return u'Y';
    case 0x017D: return u'Z';
    case 0x00A6:
    case 0x00AA:
    case 0x00E0:
    case 0x00E1:
    case 0x00E2:
    case 0x00E3:
    case 0x00E4:
    case 0x00E5:
    case 0x00E6: return u'a';
    case 0x00DF: return u'b';
    case 0x00A2:
    case 0x00E7: return u'c';
    case 0x00E8:
    case 0x00E9:
    case 0x00EA:
    case 0x00EB: return u'e';
    case 0x0192: return u'f';
    case 0x00EC:
    case 0x00ED:
    case 0x00EE:
    case 0x00EF: return u'i';
    case 0x00F1: return u'n';
    case 0x00A7:
    case 0x00B0:
    case 0x00BA:
    case 0x00F2:
    case 0x00F3:
    case 0x00F4:
    case 0x00F5:
    case 0x00F6:
    case 0x00F8: return u'o';
    case 0x00B5:
    case 0x00F9:
    case 0x00FA:
    case 0x00FB: return u'u';
    case 0x00A5:
    case 0x00FD:
    case 0x00FF: return u'y';
    case 0x017E: return u'z';
    case 0x00B2: return u'2';
    case 0x00B3: return u'3';
    default: return c;
    }
}

// Leading zeros dropped, then zero-filled to at least Largura digits. Works on the digit text
// itself, so a number of any length is written exactly.
QString FormataNumero(const QString& S, int Largura)
{
    const QString digitos = SomenteNumeros(S);
    qsizetype primeiro = 0;
    while (primeiro < digitos.size() && digitos[primeiro] == u'0') ++primeiro;
    // Example: S = "00 1.230" gives digits "001230", primeiro = 2, and RetZero("1230", 8) =
    // "00001230". An all-zero or digitless S leaves an empty text, which RetZero fills entirely
    // with zeros.
    return RetZero(digitos.mid(primeiro), Largura);
}

}  // namespace

QString SomenteNumeros(const QString& S)
{
    // Finds the first non-digit; an empty or all-digit S is returned as it is, sharing its data.
    const auto primeiro = std::find_if_not(S.cbegin(), S.cend(), EhDigito);
    if (primeiro == S.cend()) return S;  // the usual case needs no copy
    // Sized for the worst case, where every character is kept. The digits before the first
    // non-digit are copied in one step, the rest are filtered, and the string is then shrunk to
    // what was written.
    QString r(S.size(), Qt::Uninitialized);
    QChar* o = std::copy(S.cbegin(), primeiro, r.data());
    for (auto c = primeiro; c != S.cend(); ++c)
        if (EhDigito(*c)) *o++ = *c;
    r.resize(o - r.constData());
    return r;
}

QString AlinhaDireita(const QString& S, int Width)
{
    const QString t = TiraEspacos(S);
    // Example: S = " 42 " with Width 5 gives t = "42" and three prefixed spaces, "   42"; with
    // Width 1 the count is negative and t comes back alone.
    return RepeteCaractere(kEspaco, Width - static_cast<int>(t.size())) + t;
}

QString TiraEspacos(const QString& S) { return TiraEspacosEsquerda(TiraEspacosDireita(S)); }

QString TiraEspacosEsquerda(const QString& S)
{
    qsizetype i = 0;
    while (i < S.size() && S[i] == kEspaco) ++i;
    return S.mid(i);
}

QString TiraEspacosDireita(const QString& S)
{
    qsizetype n = S.size();
    while (n > 0 && S[n - 1] == kEspaco) --n;
    return S.left(n);
}

QString RepeteCaractere(QChar C, int N) { return N > 0 ? QString(N, C) : QString(); }

QString Espacos(int N) { return RepeteCaractere(kEspaco, N); }

QString NomeMes(quint8 M)
{
    static const char16_t* const kMeses[] = {
        u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
        u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro",
    };
    // The array is indexed by M - 1, so this check keeps 0 and anything above 12 out of it.
    if (M < 1 || M > 12) return QString();
    return QString::fromUtf16(kMeses[M - 1]);
}

void DecompoeDataHora(TDataHoraDecomposta& Parts, TDateTime DT)
{
    // The parts are those of the QDateTime that FromTDateTime builds, each cast to its 16-bit
    // field.
    const QDateTime dt = FromTDateTime(DT);
    const QDate d = dt.date();
    const QTime t = dt.time();
    Parts.Ano = static_cast<quint16>(d.year());
    Parts.Mes = static_cast<quint16>(d.month());
    Parts.Dia = static_cast<quint16>(d.day());
    Parts.Hora = static_cast<quint16>(t.hour());
    Parts.Minuto = static_cast<quint16>(t.minute());
    Parts.Segundo = static_cast<quint16>(t.second());
    Parts.Milissegundo = static_cast<quint16>(t.msec());
}

QString RemoveAcentos(const QString& S)
{
    QString r = S;
    for (QChar& c : r) c = QChar(Dobra(c.unicode()));
    return r;
}

QString FormataNumero15(const QString& S) { return FormataNumero(S, 15); }

QString FormataNumero8(const QString& S) { return FormataNumero(S, 8); }

QString TrocaCaractere(const QString& S, QChar Old, QChar New)
{
    QString r = S;
    for (QChar& c : r)
        if (c == Old) c = New;
    return r;
}

// Example: RetZero("123", 5) = "00123"; RetZero("123456", 5) keeps all six digits, because the
// negative count yields no zeros.
QString RetZero(const QString& zeros, int quant) { return RepeteCaractere(u'0', quant - static_cast<int>(zeros.size())) + zeros; }

QString RetSpace(const QString& space, int quant) { return space + Espacos(quant - static_cast<int>(space.size())); }

QString UpperCase(const QString& S)
{
    QString r = S;
    // Only a to z are shifted, by the fixed distance between the two ASCII cases.
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

QString LowerCase(const QString& S)
{
    QString r = S;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return r;
}

}  // namespace kelto
