#pragma once
// The tool-bar frame of the second-generation screens: as TF_Global_Form, white form font and a
// one-pixel separator on the tool bar. No handlers of its own.
#include "shared/C_ToolBar_Form.h"

namespace kelto {

class TF_Global_Form5 : public TF_ToolBar_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QFrame* Panel_Separator_1;
};

}  // namespace kelto
