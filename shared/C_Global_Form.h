#pragma once
// The tool-bar frame of the data screens. It has no button of its own; B_SairClick is there for
// the descendants that put a Sair button on the strip.
//
// Handlers are virtual so that a descendant's handler of the same name is the one the controls
// call; a descendant that overrides one may call the base one as inherited.
#include "shared/C_ToolBar_Form.h"

namespace kelto {

class TF_Global_Form : public TF_ToolBar_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QWidget* parent = nullptr);

    virtual void B_SairClick();  // closes the form (a modal one answers mrCancel)
};

}  // namespace kelto
