#include "shared/C_Filter.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace {
EstiloToolBar estiloFilter()
{
    EstiloToolBar e;
    e.botao = QSize(67, 25);
    return e;
}
}  // namespace

TFilter::TFilter(QWidget* parent) : ui::Form(parent), frame_(*this, estiloFilter())
{
    setObjectName(QStringLiteral("Filter"));
    setCaption(QStringLiteral("Filter"));
    setKeyPreview(true);
    Panel_ToolBar = frame_.Panel_ToolBar;
    Bevel_Panel = frame_.Bevel_Panel;
    Panel_TopToolBar = frame_.Panel_TopToolBar;
    ToolBar1 = frame_.ToolBar1;
    B_OK = frame_.AddButton(QStringLiteral("B_OK"), Traduz("&OK"));
    B_Cancela = frame_.AddButton(QStringLiteral("B_Cancela"), Traduz("&Cancela"));
    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
}

void TFilter::B_OKClick() { Close(); }

void TFilter::B_CancelaClick() { Close(); }

void TFilter::FormKeyPress(QChar& key) { EnterComoTab(*this, key, true, false); }

}  // namespace kelto
