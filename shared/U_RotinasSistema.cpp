#include "shared/U_RotinasSistema.h"

namespace kelto {

// ---- Pure computations ----------------------------------------------------------------------

int DigitoCodigoBarras(const QString& Codigo)
{
    constexpr int kTamanho = 44;
    constexpr int kPosicaoDigito = 5;

    // Trim as the platform's Trim does: everything up to U+0020 counts as blank.
    qsizetype ini = 0;
    qsizetype fim = Codigo.size();
    while (ini < fim && Codigo[ini].unicode() <= 0x20) ++ini;
    while (fim > ini && Codigo[fim - 1].unicode() <= 0x20) --fim;
    const QString codigo = Codigo.mid(ini, fim - ini).left(kTamanho);

    int soma = 0;
    int peso = 2;
    for (int pos = kTamanho; pos >= 1; --pos) {
        if (pos == kPosicaoDigito) continue;
        int valor = 0;  // missing positions are the zeros filled on the right
        if (pos <= codigo.size()) {
            const QChar c = codigo[pos - 1];
            if (c >= u'0' && c <= u'9') valor = c.unicode() - u'0';
        }
        soma += valor * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return (resto == 0 || resto == 1 || resto == 10) ? 1 : 11 - resto;
}

// The database routines are in U_RotinasSistemaDb.cpp (km_shared_db), which links the data layer.

}  // namespace kelto
