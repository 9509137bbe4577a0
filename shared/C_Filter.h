#pragma once
// The small modal dialog with OK and Cancela. Both buttons only close it (the modal result is
// mrCancel either way); a descendant that needs mrOk binds its own B_OKClick. Memos keep Enter;
// Enter in the last field presses OK.
#include "shared/C_ToolBar_Form.h"

namespace kelto {

class TFilter : public TF_ToolBar_Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void FormKeyPress(QChar& key);
};

}  // namespace kelto
