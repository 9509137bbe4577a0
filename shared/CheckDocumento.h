#pragma once
// Check-digit validators of the Brazilian tax numbers: CPF (natural persons, 11 digits) and CNPJ
// (companies, 14 digits), both modulo 11. The generators set the number and ask whether it is
// valid. The usual punctuation (points, hyphen, slash, blanks) is ignored; any other character,
// a wrong count of digits, or one digit repeated throughout (000.000.000-00, 11.111.111/1111-11,
// which pass the arithmetic but are never issued) makes the number invalid. The validators do not
// accept the letters of the alphanumeric CNPJ.
#include <QString>

namespace kelto {

bool CPFValido(const QString& numero);
bool CNPJValido(const QString& numero);

// One validator as the forms hold it: a number and the answer for it.
class TCheckCPF {
public:
    const QString& Numero() const { return numero_; }
    void setNumero(const QString& numero) { numero_ = numero; }
    bool Valido() const { return CPFValido(numero_); }

private:
    QString numero_;
};

class TCheckCGC {
public:
    const QString& Numero() const { return numero_; }
    void setNumero(const QString& numero) { numero_ = numero; }
    bool Valido() const { return CNPJValido(numero_); }

private:
    QString numero_;
};

}  // namespace kelto
