#pragma once
// The surcharges and discounts of a payable title as several layouts compute them (PagFor 500,
// Safra 400, Banco Real): expenses and late interest on one side, rebate and discount on the
// other, with the branching between a fixed and a daily discount. The layouts differ only in
// which titles carry neither total when they have no document amount; that is the rule's
// parameter. Pure: amounts in cents, dates as the item gives them.
#include "remittance/ItemArquivo.h"

#include <QDate>
#include <QStringList>
#include <QtGlobal>

namespace kelto {

struct RegraAcrescimosDescontos {
    // A title whose MODALIDADE_PAGAMENTO is one of these texts and whose VALOR_DOCUMENTO is 0
    // carries neither total (PagFor: "31"; Safra: "COB", "CAB"; Banco Real: none).
    QStringList zeraSemValorDocumento;
    // The daily discount only while the generation date is before the original due date, in both
    // branches: a later day would make it negative.
    bool diarioSoAntesDoVencimento = false;
};

struct AcrescimosDescontos {
    qint64 despesas = 0;
    qint64 juros = 0;
    qint64 abatimento = 0;
    qint64 desconto = 0;
    qint64 totalAcrescimo = 0;  // expenses + late interest
    qint64 totalDesconto = 0;   // rebate + discount
};

// `dataPagamento` is the payment's date, `hoje` the generation date (the daily discount runs from
// it to the original due date). A null date counts as the earliest date. Every amount is 0 for a
// row that is not a title (TIPO other than "D").
AcrescimosDescontos CalculaAcrescimosDescontos(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje,
                                               const RegraAcrescimosDescontos& regra);

}  // namespace kelto
