// The cheque form as the entry point ex_impressao_cheque_tovrena opens it: created into its
// global instance variable and owned by the application object.
#include "frame/Aplicacao.h"
#include "printing/U_Impressao_Cheque_Tovrena.h"

namespace kelto {

ui::Form* CriarF_Impressao_Cheque_Tovrena()
{
    auto* form = new TF_Impressao_Cheque_Tovrena();
    frame::Aplicacao::instancia().possui(form);
    F_Impressao_Cheque_Tovrena = form;
    return form;
}

}  // namespace kelto
