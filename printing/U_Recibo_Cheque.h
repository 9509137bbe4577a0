#pragma once
// The receipt of a cheque, one page report row per cheque: the payer, the amount in words in
// capitals, what the cheque pays (values, surcharges, discounts, the titles), the cheque number
// and bank, and the company's city with the date written out.
#include "platform/data/Query.h"
#include "platform/report/Report.h"
#include "shared/U_Extenso.h"
#include "shared/U_Relatorio_Default.h"

#include <memory>

namespace kelto {

namespace SqlReciboCheque {
// The receipt statement for the selected movements (keys read from the database).
// bancoObrigatorio: only titles with a bank (the configuration's obrigatorio_banco_pagar).
QStringList Recibo(const QList<qint64>& movimentos, bool bancoObrigatorio);
}  // namespace SqlReciboCheque

// The place and date of a receipt: the city in capitals, "dd de MÊS de yyyy".
QString LocalDataRecibo(const QString& cidade, const QDate& data);

class TF_Recibo_Cheque : public report::Report {
public:
    TF_Recibo_Cheque();
    ~TF_Recibo_Cheque() override;

    Query Q_Recibo;
    TExtenso Extenso1;

    void F_Recibo_ChequeBeforePrint(bool& PrintReport);
    void QRBand1BeforePrint(report::Band& band, const report::Row& row);

private:
    std::unique_ptr<TRelatorioDataSet> linhas_;
};

}  // namespace kelto
