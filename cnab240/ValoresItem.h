#pragma once
// The values that several records of one detail row use: amount V, additions S, deductions D
// (all in cents) and the "your number" by which the return readers find the item again.
#include "remittance/ItemArquivo.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

namespace kelto {

struct ValoresItem {
    qint64 V = 0;       // VALOR_BRUTO
    qint64 S = 0;       // expenses, boleto fee, interest and fine of a title; 0 for a transfer
    qint64 D = 0;       // rebate and the discounts still due on the payment date; 0 for a transfer
    QString seuNumero;  // TIPO + SEQUENCIAL_ITEM_PAGAMENTO, e.g. "D1234" (the field pads it)
};

// `hoje` is the generation date: the daily discount runs from it to the original due date.
// A null discount or due date counts as before every payment date (no discount).
ValoresItem CalculaValores(const ItemArquivo& item, const QDate& dataPagamento, const QDate& hoje);

}  // namespace kelto
