#pragma once
// The start-number dialog of the cheque copies: the number of the first copy. OK answers mrOk;
// Cancela keeps the number shown as the cheque form's inicial_copia and answers mrCancel.
#include "platform/ui/SpinEdit.h"
#include "shared/C_Filter.h"

namespace kelto {

class TF_Impressao_Cheque_Tovrena;

class TF_Impressao_Cheque_Tovrena_Numero : public TFilter {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Tovrena_Numero(TF_Impressao_Cheque_Tovrena* cheque);

    ui::SpinEdit* TavrikSpinEdit1;

    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    TF_Impressao_Cheque_Tovrena* cheque_;
};

}  // namespace kelto
