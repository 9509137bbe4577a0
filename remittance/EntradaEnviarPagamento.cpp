// The payment list as the entry point ex_enviar_pagamento_banco opens it: created into its
// global instance variable and owned by the application object.
#include "frame/Aplicacao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"

namespace kelto {

ui::Form* CriarF_Enviar_Pagamento_Banco()
{
    auto* form = new TF_Enviar_Pagamento_Banco();
    frame::Aplicacao::instancia().possui(form);
    F_Enviar_Pagamento_Banco = form;
    return form;
}

}  // namespace kelto
