#include "returns/CamposLinha.h"

#include <cmath>

namespace kelto {

using namespace leitura;

double NumeroRetorno(const QString& texto) { return numeroDe(texto); }

int DigitosInteiro(double v, char16_t* d)
{
    if (!(std::fabs(v) < 1e15)) return -1;
    const auto i = static_cast<qint64>(v);  // exact below 10^15: a whole number comes back as itself
    if (static_cast<double>(i) != v) return -1;
    auto u = static_cast<quint64>(i < 0 ? -i : i);
    // The digits counted first, then written in place from the last, two a step.
    static constexpr char kPares[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    int digitos = 1;
    for (quint64 p = 10; digitos < 15 && u >= p; p *= 10) ++digitos;
    const int n = digitos + (i < 0 ? 1 : 0);
    if (i < 0) d[0] = u'-';
    char16_t* o = d + n;
    while (u >= 10) {
        const auto par = static_cast<unsigned>(u % 100) * 2;
        u /= 100;
        *--o = static_cast<char16_t>(kPares[par + 1]);
        *--o = static_cast<char16_t>(kPares[par]);
    }
    if (o != d + n - digitos) *--o = static_cast<char16_t>(u'0' + u);  // a first digit left alone, or the 0 of zero
    return n;
}

double DigitosRetorno(const QString& campo) { return digitos(campo); }

QString Trim(const QString& s)
{
    const QStringView t = apara(s);
    return t.size() == s.size() ? s : t.toString();
}

}  // namespace kelto
