#pragma once
// What the duplicata printers use of the host's invoice form, and nothing more. The host program
// implements it on its own form (host/TF_Nota_Faturada_Host.h), the tests on a fixture. The form,
// its other members and how it fills KELTO.CLAUSULA_IN and sql_duplicata stay the host's.
#include "platform/data/Query.h"
#include "platform/textprint/RDprint.h"
#include "shared/U_Extenso.h"

#include <QString>

namespace kelto {

class TF_Nota_Faturada {
public:
    virtual ~TF_Nota_Faturada() = default;

    // The amount in words of the title being printed.
    virtual TExtenso& Extenso1() = 0;
    // The duplicata rows, on "Data_Base": rebuilt from sql_duplicata (QuillStone) or given a
    // statement of its own (Velmorada) by the printers.
    virtual Query& Q_Impressao_Duplicata() = 0;
    // RDPrintDup: one job per duplicata, 36 lines of 80 columns at 6 lpi and 10 cpi.
    virtual TRDprint& RDPrintDup() = 0;
    // The title observations; the printer gives it its SQL (parameter sequencial_titulo_receber).
    virtual Query& Q_Titulo_Receber_Observacao() = 0;
    // The invoice current on the form (column SEQUENCIAL_ROMANEIO).
    virtual DataSet& Q_Nota_Faturada() = 0;
    // Q_VerificaMarchant: parameter SEQUENCIAL_ROMANEIO, column QUANTIDADE.
    virtual Query& Q_VerificaMarchant() = 0;
    // Q_Duplicata_Marchant: only its SQL text is read.
    virtual Query& Q_Duplicata_Marchant() = 0;

    QString sql_duplicata;                                   // select list, FROM with the invoice as nf, WHERE open for "and"
    QString extenso_duplicata;                               // the amount in words of the current title
    QString extenso_linha1, extenso_linha2, extenso_linha3;  // its printed parts
    QString arquivo_duplicata;                               // the full path of "Dup.txt" once assigned
    QString condicoes_especiais;
    bool condicoes_informadas = false;  // asked once per form
};

}  // namespace kelto
