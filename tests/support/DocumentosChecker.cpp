/*
 * Checks the check digits of a CPF and a CNPJ. Each validator first rejects a wrong length, any
 * non-digit and a number made of one repeated digit. It then computes the first check digit by
 * modulo 11 over the base and the second over the base plus the first digit, and compares both to
 * the last two characters. The 14-digit form accepts a CNPJ, or a CPF behind three zeros.
 */
#include "tests/support/DocumentosChecker.h"

#include <QList>
#include <algorithm>

namespace kelto::teste {

namespace {

bool Digitos(const QString& s)
{
    return !s.isEmpty() && std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.isDigit(); });
}

// Modulo 11 with the public weights.
int Digito(const QString& base, const QList<int>& pesos)
{
    int soma = 0;
    for (int i = 0; i < base.size(); ++i) soma += base[i].digitValue() * pesos[i];
    // A remainder of 0 or 1 gives digit 0, any other gives 11 - r. For example, a sum of 103
    // leaves r 4, which gives 7.
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool CpfValido(const QString& cpf)
{
    // Without the repeated-digit test, "11111111111" would pass, since its check digits work out.
    if (cpf.size() != 11 || !Digitos(cpf) || cpf.count(cpf[0]) == 11) return false;
    const int d1 = Digito(cpf.left(9), {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = Digito(cpf.left(9) + QString::number(d1), {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return cpf.right(2) == QString::number(d1) + QString::number(d2);
}

bool CnpjValido(const QString& cnpj)
{
    if (cnpj.size() != 14 || !Digitos(cnpj) || cnpj.count(cnpj[0]) == 14) return false;
    const int d1 = Digito(cnpj.left(12), {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = Digito(cnpj.left(12) + QString::number(d1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return cnpj.right(2) == QString::number(d1) + QString::number(d2);
}

bool CpfOuCnpj14Valido(const QString& doc)
{
    if (doc.size() != 14) return false;
    // Eleven CPF digits padded to fourteen must begin "000"; the first three characters are
    // dropped before the CPF check.
    return CnpjValido(doc) || (doc.startsWith(QLatin1String("000")) && CpfValido(doc.mid(3)));
}

}  // namespace kelto::teste
