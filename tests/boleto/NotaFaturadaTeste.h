#pragma once
// The tests' invoice form: the members the duplicata printers use, on "Data_Base", with the
// host's page for RDPrintDup and a small base statement of its own.
#include "printing/TF_Nota_Faturada.h"

namespace kelto::teste {

class NotaFaturadaTeste : public TF_Nota_Faturada {
public:
    NotaFaturadaTeste();
    TExtenso& Extenso1() override { return extenso; }
    Query& Q_Impressao_Duplicata() override { return duplicata; }
    TRDprint& RDPrintDup() override { return rdprint; }
    Query& Q_Titulo_Receber_Observacao() override { return observacao; }
    DataSet& Q_Nota_Faturada() override { return nota; }
    Query& Q_VerificaMarchant() override { return verifica; }
    Query& Q_Duplicata_Marchant() override { return alternativa; }

    TExtenso extenso;
    Query duplicata, observacao, nota, verifica, alternativa;
    TRDprint rdprint;
};

}  // namespace kelto::teste
