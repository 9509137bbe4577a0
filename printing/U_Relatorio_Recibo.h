#pragma once
// The receipt form: Visualiza previews and Imprime prints the receipts of the cheques selected in
// the cheque form's list, one receipt per cheque. Both buttons ask for the printer first; printing
// asks a second time, as the clerks are used to.
#include "shared/C_Print_Form.h"

namespace kelto {

class TF_Impressao_Cheque_Tovrena;

class TF_Relatorio_Recibo : public TF_Print_Form {
    Q_OBJECT
public:
    explicit TF_Relatorio_Recibo(TF_Impressao_Cheque_Tovrena* cheque);

    void FormShow() override;
    void B_VisualizaClick() override { B_ImprimeClick(B_Visualiza); }
    void B_ImprimeClick() override { B_ImprimeClick(B_Imprime); }
    void B_ImprimeClick(QObject* Sender);

private:
    TF_Impressao_Cheque_Tovrena* cheque_;
};

}  // namespace kelto
