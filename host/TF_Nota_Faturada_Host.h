#pragma once
// The host's invoice form as the duplicata printers see it: its amount-in-words component, its
// duplicata and observation queries, the shipment check and the alternate statement, the current
// invoice and RDPrintDup (36 lines of 80 columns, 6 lpi, 10 cpi). The host fills
// KELTO.CLAUSULA_IN with the invoices (key 0) and titles (key 2) the clerk selected.
#include "printing/TF_Nota_Faturada.h"

#include <QList>

namespace kelto::host {

class TF_Nota_Faturada_Host : public TF_Nota_Faturada {
public:
    TF_Nota_Faturada_Host();
    TExtenso& Extenso1() override { return Extenso1_; }
    Query& Q_Impressao_Duplicata() override { return Q_Impressao_Duplicata_; }
    TRDprint& RDPrintDup() override { return RDPrintDup_; }
    Query& Q_Titulo_Receber_Observacao() override { return Q_Titulo_Receber_Observacao_; }
    DataSet& Q_Nota_Faturada() override { return Q_Nota_Faturada_; }
    Query& Q_VerificaMarchant() override { return Q_VerificaMarchant_; }
    Query& Q_Duplicata_Marchant() override { return Q_Duplicata_Marchant_; }

    // The selection: the invoices and the titles whose duplicatas are printed (replacing any
    // earlier one); the first invoice becomes the current one.
    void Seleciona(const QList<qint64>& notas, const QList<qint64>& titulos);
    // Every invoice and title whose duplicata is generated and not printed yet; how many titles.
    int SelecionaPendentes();
    // How many titles of the selection are marked printed.
    int ImpressasDaSelecao() const;

    // The statement sql_duplicata starts from.
    static QString SqlDuplicataBase();

private:
    TExtenso Extenso1_;
    Query Q_Impressao_Duplicata_, Q_Titulo_Receber_Observacao_, Q_Nota_Faturada_, Q_VerificaMarchant_, Q_Duplicata_Marchant_;
    TRDprint RDPrintDup_;
};

}  // namespace kelto::host
