#pragma once
// The fields of a return line as the readers take them: positions cut at the line's end, the
// trimming, the digit rule of amounts and number fields. Inline: every line and field of a return
// goes through them.
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "returns/LeitorRetorno.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <optional>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelto::leitura {

// Positions de..ate of a line, cut at its end; {0, 0} reads as the empty text. A view: no copy.
inline QStringView vista(const QString& linha, const Faixa& f)
{
    if (f.de < 1 || f.de > linha.size() || f.ate < f.de) return {};
    return QStringView(linha).mid(f.de - 1, f.ate - f.de + 1);
}

// Leading and trailing characters up to and including the blank removed, as Trim.
inline QStringView apara(QStringView s)
{
    qsizetype i = 0, j = s.size();
    while (i < j && s[i].unicode() <= 0x20) ++i;
#if defined(__SSE2__)
    // A fixed-width field is often blank to its end: eight characters at a time from there.
    const auto* p = reinterpret_cast<const char16_t*>(s.data());
    const __m128i limite = _mm_set1_epi16(0x20);
    while (j - i >= 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + j - 8));
        // a character up to the blank leaves nothing when the blank is taken from it
        const int brancos = _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(v, limite), _mm_setzero_si128()));
        if (brancos != 0xFFFF) break;
        j -= 8;
    }
#endif
    while (j > i && s[j - 1].unicode() <= 0x20) --j;
    return s.sliced(i, j - i);
}

inline QStringView le(const QString& linha, const Faixa& f) { return apara(vista(linha, f)); }

// A text over the line's characters, for the routines that take one; valid while the line is.
inline QString sobre(QStringView v) { return v.isEmpty() ? QString() : QString::fromRawData(v.data(), v.size()); }

inline bool soDigitos(QStringView t)
{
    return std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A text equal to a literal, compared here: most are a code of two characters.
template <std::size_t N>
bool igual(const QString& t, const char16_t (&literal)[N])
{
    if (t.size() != qsizetype(N - 1)) return false;
    const auto* c = reinterpret_cast<const char16_t*>(t.constData());
    for (std::size_t i = 0; i + 1 < N; ++i)
        if (c[i] != literal[i]) return false;
    return true;
}

inline QChar caractere(const QString& linha, int n) { return n >= 1 && n <= linha.size() ? linha[n - 1] : QChar(); }

inline double numeroDe(QStringView texto)
{
    if (texto.isEmpty() || texto.size() > 18) return StrToFloat(texto.toString());
    qint64 v = 0;
    for (QChar c : texto) {
        if (c < u'0' || c > u'9') return StrToFloat(texto.toString());
        v = v * 10 + (c.unicode() - u'0');
    }
    return static_cast<double>(v);
}

// Up to 18 digits, the usual case, read as they are checked; false for anything else. Four
// characters at a time: each of 16 bits, the first in the low bits of the word read.
inline bool digitosCurtos(QStringView campo, double& valor)
{
    const qsizetype n = campo.size();
    if (n == 0 || n > 18) return false;
    const auto* c = reinterpret_cast<const char16_t*>(campo.utf16());
    constexpr quint64 kUns = 0x0001000100010001ull;
    quint64 v = 0;      // unsigned: a non-digit may wrap it before the check says so
    quint64 ruins = 0;  // a bit set by any character that is not a digit
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        quint64 w;
        std::memcpy(&w, c + i, sizeof w);
        ruins |= w & (0xFF00 * kUns);                                     // past Latin-1
        ruins |= (w + 0x46 * kUns) & (0x0180 * kUns);                     // above '9'
        ruins |= ~((w | 0x8000 * kUns) - 0x30 * kUns) & (0x8000 * kUns);  // below '0'
        quint64 d = w - 0x30 * kUns;                                      // the four digits, when they are
        d = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFull;                 // pairs
        v = v * 10000 + (d & 0xFFFF) * 100 + (d >> 32);
    }
    for (; i < n; ++i) {
        const unsigned d = unsigned(c[i]) - unsigned(u'0');
        ruins |= d > 9;
        v = v * 10 + d;
    }
    valor = static_cast<double>(v);
    return ruins == 0;
}

inline double digitos(QStringView campo)
{
    if (double v = 0; digitosCurtos(campo, v)) return v;
    // In the platform's words for a non-number, so that it reads as every other conversion error.
    if (campo.isEmpty() || !soDigitos(campo))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(campo));
    return numeroDe(campo);
}

// A field as a layout that trims its fields gives it: trimmed first when `aparado`.
inline QStringView campoDe(QStringView campo, bool aparado) { return aparado ? apara(campo) : campo; }

// A number column of Q_Retorno from a field as the file holds it: blanks only are null, anything
// else must be all digits (after the trimming of a layout that trims its fields).
inline std::optional<double> numero(QStringView campo, bool aparado)
{
    double v = 0;
    if (!digitosCurtos(campo, v)) {
        const QStringView t = apara(campo);
        if (t.isEmpty()) return std::nullopt;
        v = digitos(aparado ? t : campo);
    }
    return v;
}

// An amount in cents, or in reais and centavos when `centavos` is set. With `zeroSeInvalido`
// a blank or unreadable amount (and one the segment does not carry) is 0.
inline std::optional<double> valor(const QString& linha, const Faixa& f, const Faixa& centavos, bool zeroSeInvalido, bool aparado)
{
    if (zeroSeInvalido) {
        const QStringView t = le(linha, f);
        if (t.isEmpty() || !soDigitos(t)) return 0.0;
        return numeroDe(t) / 100.0;
    }
    if (f.de == 0) return std::nullopt;
    const auto parte = [&linha, aparado](const Faixa& x) {
        const QStringView v = vista(linha, x);
        double d = 0;
        return digitosCurtos(v, d) ? d : digitos(campoDe(v, aparado));
    };
    if (centavos.de == 0) return parte(f) / 100.0;
    // The centavos all digits, as the layout writes them, trimmed or not ("5 " would read as 50
    // centavos through the decimal text, "5" as 5 here): "00001234" and "56" are 1234,56,
    // computed from the cents so that it is the value the decimal text gives.
    return (parte(f) * 100.0 + digitos(vista(linha, centavos))) / 100.0;
}

}  // namespace kelto::leitura
