#pragma once
// The generic CNAB 240 generator's own checks of the payment's items (the checks that need the
// database, a settled title and the supplier's tax number, are the shared procedure's). Pure: it
// returns what is to be written to the remittance log, in the order of the rows and of the rules.
#include "remittance/ItemArquivo.h"
#include "remittance/ParametroRemessa.h"
#include "remittance/ProblemaRemessa.h"

#include <QDate>
#include <QString>
#include <vector>

namespace kelto {

struct LeiauteCNAB240;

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

// The rules the banks' checks of a row share, each appending its problem to log.
// A form the bank's layout has no records for would be counted in the file but never written.
void ValidaFormaNoLeiaute(const ItemArquivo& a, const QString& modalidade, int forma, const LeiauteCNAB240& leiaute,
                          std::vector<ProblemaRemessa>& log);
// A zero revenue would divide by zero in the percentage of segment N.
void ValidaReceitaBruta(const ItemArquivo& a, int forma, std::vector<ProblemaRemessa>& log);
// A bar code built for forms 30 and 31 takes its factor from `vencimento`, the due date the bank
// builds it from.
void ValidaVencimentoCodigoBarras(const ItemArquivo& a, int forma, const QDate& vencimento, std::vector<ProblemaRemessa>& log);
}  // namespace validacao240

}  // namespace kelto
