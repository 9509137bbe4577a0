#include "shared/Dinheiro.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Traducao.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace kelto {

qint64 ValorEmCentavos(double valor)
{
    // Most amounts are nothing, whole or of two decimals: their cents need no decimal reading.
    // Below 10^12 two amounts of whole cents lie far further apart than two doubles, so a value
    // that the cents nearest to it give back exactly is those cents, as the decimal reading finds
    // them.
    if (valor == 0) return 0;
    if (std::fabs(valor) < 1e15 && valor == std::trunc(valor)) return static_cast<qint64>(valor) * 100;
    if (std::fabs(valor) < 1e12) {
        const double c = std::nearbyint(valor * 100);
        if (c / 100 == valor) return static_cast<qint64>(c);
    }
    if (!std::isfinite(valor)) throw EConvertError(Traduz("Valor inválido para conversão em centavos."));

    // Shortest round-trip text in fixed notation: the decimal value the user and the database meant.
    char texto[400];
    const auto [fim, erro] = std::to_chars(texto, texto + sizeof texto, std::fabs(valor), std::chars_format::fixed);
    if (erro != std::errc()) throw EConvertError(Traduz("Valor inválido para conversão em centavos."));

    constexpr qint64 kMaximo = std::numeric_limits<qint64>::max();
    qint64 centavos = 0;
    int casas = -1;  // decimals read so far; -1 while in the integer part
    bool arredondaParaCima = false;
    for (const char* p = texto; p != fim; ++p) {
        if (*p == '.') {
            casas = 0;
            continue;
        }
        const int digito = *p - '0';
        if (casas >= 2) {
            // Only the third decimal decides: half away from zero on the decimal text.
            if (casas == 2) arredondaParaCima = digito >= 5;
            ++casas;
            continue;
        }
        if (centavos > (kMaximo - digito) / 10) throw EConvertError(Traduz("Valor grande demais para conversão em centavos."));
        centavos = centavos * 10 + digito;
        if (casas >= 0) ++casas;
    }
    // The integer part was read as cents only once both decimals are in.
    for (int c = casas < 0 ? 0 : casas; c < 2; ++c) {
        if (centavos > kMaximo / 10) throw EConvertError(Traduz("Valor grande demais para conversão em centavos."));
        centavos *= 10;
    }
    if (arredondaParaCima) {
        if (centavos == kMaximo) throw EConvertError(Traduz("Valor grande demais para conversão em centavos."));
        ++centavos;
    }
    return valor < 0 ? -centavos : centavos;
}

}  // namespace kelto
