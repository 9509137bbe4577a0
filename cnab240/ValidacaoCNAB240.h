#pragma once
// The generic CNAB 240 generator's own checks of the payment's items (the checks that need the
// database, a settled title and the supplier's tax number, are the shared procedure's). Pure: it
// returns what is to be written to the remittance log, in the order of the rows and of the rules.
#include "remittance/ItemArquivo.h"
#include "remittance/ParametroRemessa.h"
#include "remittance/ProblemaRemessa.h"

#include <QString>
#include <vector>

namespace kelto {

std::vector<ProblemaRemessa> ValidaItensCNAB240(const std::vector<ItemArquivo>& itens, const ParametroRemessa& parametro);
// The same checks of one row, appended to log.
void ValidaItemCNAB240(const ItemArquivo& item, const ParametroRemessa& parametro, std::vector<ProblemaRemessa>& log);

// What the banks' own checks share.
namespace validacao240 {
bool Vazio(const QString& s);
// A number in the Brazilian regional settings: sign, digits, decimal comma, exponent.
bool ConverteNumero(const QString& s);
// s without the first occurrence of c.
QString SemPrimeiro(QString s, QChar c);
}  // namespace validacao240

}  // namespace kelto
