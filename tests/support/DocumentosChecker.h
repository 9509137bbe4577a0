#pragma once
// The public check-digit rules of the CPF and the CNPJ, for the independent file checkers.
#include <QString>

namespace kelto::teste {

bool CpfValido(const QString& cpf);    // 11 digits
bool CnpjValido(const QString& cnpj);  // 14 digits
// Fourteen digits holding a CNPJ, or a CPF zero-filled on the left.
bool CpfOuCnpj14Valido(const QString& doc);

}  // namespace kelto::teste
