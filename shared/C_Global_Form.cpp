#include "shared/C_Global_Form.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

TF_Global_Form::TF_Global_Form(QWidget* parent) : ui::Form(parent), frame_(*this)
{
    setObjectName(QStringLiteral("F_Global_Form"));
    setCaption(Traduz("<Inserir um Título>"));
    Panel_ToolBar = frame_.Panel_ToolBar;
    Bevel_Panel = frame_.Bevel_Panel;
    Panel_TopToolBar = frame_.Panel_TopToolBar;
    ToolBar1 = frame_.ToolBar1;
}

void TF_Global_Form::B_SairClick() { Close(); }

}  // namespace kelto
