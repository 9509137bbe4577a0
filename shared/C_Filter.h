#pragma once
// The small modal dialog with OK and Cancela. Both buttons only close it (the modal result is
// mrCancel either way); a descendant that needs mrOk binds its own B_OKClick. Memos keep Enter.
#include "platform/ui/Form.h"
#include "shared/C_ToolBar.h"

namespace kelto {

class TFilter : public ui::Form {
    Q_OBJECT
public:
    explicit TFilter(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    QWidget* Client() const { return frame_.Client; }
    QVBoxLayout* ClientLayout() const { return frame_.ClientLayout; }

    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void FormKeyPress(QChar& key);

protected:
    TToolBarFrame& toolBar() { return frame_; }

private:
    TToolBarFrame frame_;
};

}  // namespace kelto
