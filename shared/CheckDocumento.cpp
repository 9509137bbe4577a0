#include "shared/CheckDocumento.h"

#include <QVector>

namespace kelto {
namespace {

// The digits of numero, or nothing when it holds a character other than digits and punctuation.
bool Digitos(const QString& numero, QVector<int>& digitos)
{
    digitos.clear();
    for (QChar c : numero) {
        if (c >= u'0' && c <= u'9')
            digitos.append(c.unicode() - u'0');
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return false;
    }
    return true;
}

bool TodosIguais(const QVector<int>& d)
{
    for (int v : d)
        if (v != d.first()) return false;
    return true;
}

// Modulo 11 digit over the first n digits with the given weights: remainder below 2 gives 0.
int DigitoModulo11(const QVector<int>& d, int n, const int* pesos)
{
    int soma = 0;
    for (int i = 0; i < n; ++i) soma += d[i] * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

bool Confere(const QString& numero, int tamanho, const int* pesos1, const int* pesos2)
{
    QVector<int> d;
    if (!Digitos(numero, d) || d.size() != tamanho || TodosIguais(d)) return false;
    return DigitoModulo11(d, tamanho - 2, pesos1) == d[tamanho - 2] && DigitoModulo11(d, tamanho - 1, pesos2) == d[tamanho - 1];
}

}  // namespace

bool CPFValido(const QString& numero)
{
    static constexpr int kPesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kPesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    return Confere(numero, 11, kPesos1, kPesos2);
}

bool CNPJValido(const QString& numero)
{
    static constexpr int kPesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int kPesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return Confere(numero, 14, kPesos1, kPesos2);
}

}  // namespace kelto
