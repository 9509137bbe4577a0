/*
 * Sets up the second-generation frame: a tool bar with a separator, white window text, and the
 * separator kept in Panel_Separator_1.
 */
#include "shared/C_Global_Form5.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : TF_ToolBar_Form(parent, {.separador = true})
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setCaption(Traduz("<Inserir um Título>"));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    Panel_Separator_1 = toolBar().Panel_Separator_1;
}

}  // namespace kelto
