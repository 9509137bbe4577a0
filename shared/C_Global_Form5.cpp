#include "shared/C_Global_Form5.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace {
EstiloToolBar estilo5()
{
    EstiloToolBar e;
    e.separador = true;
    return e;
}
}  // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : ui::Form(parent), frame_(*this, estilo5())
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setCaption(Traduz("<Inserir um Título>"));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    Panel_ToolBar = frame_.Panel_ToolBar;
    Bevel_Panel = frame_.Bevel_Panel;
    Panel_TopToolBar = frame_.Panel_TopToolBar;
    ToolBar1 = frame_.ToolBar1;
    Panel_Separator_1 = frame_.Panel_Separator_1;
}

}  // namespace kelto
