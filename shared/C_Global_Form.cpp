/*
 * Names the tool-bar frame, gives it a placeholder caption, and closes it from B_SairClick.
 */
#include "shared/C_Global_Form.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

TF_Global_Form::TF_Global_Form(QWidget* parent) : TF_ToolBar_Form(parent)
{
    setObjectName(QStringLiteral("F_Global_Form"));
    setCaption(Traduz("<Inserir um Título>"));
}

void TF_Global_Form::B_SairClick() { Close(); }

}  // namespace kelto
