/*
 * Builds the dialog's OK and Cancela buttons and binds them and the key handler to virtual
 * methods, so a descendant's overrides take effect.
 */
#include "shared/C_Filter.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

TFilter::TFilter(QWidget* parent) : TF_ToolBar_Form(parent, {.botao = QSize(67, 25)})
{
    setObjectName(QStringLiteral("Filter"));
    setCaption(Traduz("Filter"));
    setKeyPreview(true);
    AdicionaOKCancela(
        B_OK, B_Cancela, Traduz("&OK"), Traduz("&Cancela"), [this] { B_OKClick(); }, [this] { B_CancelaClick(); });
    OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
    setEnterAccepts(B_OK);  // Enter in the last field is the clerk's OK
}

void TFilter::B_OKClick() { Close(); }

void TFilter::B_CancelaClick() { Close(); }

void TFilter::FormKeyPress(QChar& key) { EnterComoTab(*this, key, true, false); }

}  // namespace kelto
