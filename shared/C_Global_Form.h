#pragma once
// The tool-bar frame of the data screens. It has no button of its own; B_SairClick is there for
// the descendants that put a Sair button on the strip.
//
// Handlers are virtual so that a descendant's handler of the same name is the one the controls
// call; a descendant that overrides one may call the base one as inherited.
#include "platform/ui/Form.h"
#include "shared/C_ToolBar.h"

namespace kelto {

class TF_Global_Form : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);

    virtual void B_SairClick();  // closes the form (a modal one answers mrCancel)

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    QWidget* Client() const { return frame_.Client; }
    QVBoxLayout* ClientLayout() const { return frame_.ClientLayout; }

protected:
    TToolBarFrame& toolBar() { return frame_; }

private:
    TToolBarFrame frame_;
};

}  // namespace kelto
