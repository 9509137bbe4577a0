#pragma once
// The list of issued cheques on Letter paper: the payments of the cheques of the last print,
// grouped by supplier (or customer) with the sum of each group and of the whole list. A cheque
// that pays no title is listed by its payee.
#include "platform/data/Query.h"
#include "shared/U_Relatorio_Default.h"

#include <memory>

namespace kelto {

namespace SqlRelChequeEmitido {
QStringList Relatorio(const QList<qint64>& movimentos);
}

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
public:
    TF_Rel_Cheque_Emitido();
    ~TF_Rel_Cheque_Emitido() override;

    Query Q_Relatorio;
    report::ReportItem& QRLabel2();  // "Banco: " + the bank name

    // Reads the payments of the movements (keys read from the database) under the bank's name.
    void Abre(const QList<qint64>& movimentos, const QString& nomeBanco);

private:
    std::unique_ptr<TRelatorioDataSet> linhas_;
    QString nomeBanco_;
};

}  // namespace kelto
