#pragma once
// The edit dialog of the cheque form: changes the payee of the current cheque of the print list
// (number and amount are shown, not editable). The movement itself is written only when the
// cheque is printed.
#include "platform/ui/DBEdit.h"
#include "shared/C_Detail_Grid.h"

namespace kelto {

class TF_Impressao_Cheque_Tovrena;

class TF_Impressao_Cheque_Modifica_Tovrena : public TF_Detail_Grid {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Modifica_Tovrena(TF_Impressao_Cheque_Tovrena* cheque);

    ui::DBEdit* DBEdit1;  // DOCUMENTO
    ui::DBEdit* DBEdit3;  // VALOR
    ui::DBEdit* DBEdit2;  // NOMINAL
};

}  // namespace kelto
