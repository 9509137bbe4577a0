#pragma once
// The tool-bar frame of the second-generation screens: as TF_Global_Form, white form font and a
// one-pixel separator on the tool bar. No handlers of its own.
#include "platform/ui/Form.h"
#include "shared/C_ToolBar.h"

namespace kelto {

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    QFrame* Panel_Separator_1;
    QWidget* Client() const { return frame_.Client; }
    QVBoxLayout* ClientLayout() const { return frame_.ClientLayout; }

protected:
    TToolBarFrame& toolBar() { return frame_; }

private:
    TToolBarFrame frame_;
};

}  // namespace kelto
