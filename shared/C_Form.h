#pragma once
// The data screen: a sizeable form with the Sair button, Esc through the pop-up item Sair1 (which
// clicks B_Sair, so Esc and the button run one handler) and Enter as Tab, where only data grids
// take Enter (their column moves); memos pass the focus on like any edit.
#include "shared/C_Global_Form.h"

#include <QAction>
#include <QMenu>

namespace kelto {

class TF_Single_Form : public TF_Global_Form {
    Q_OBJECT
public:
    explicit TF_Single_Form(QWidget* parent = nullptr);
    ~TF_Single_Form() override;

    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    void B_SairClick() override;  // the inherited one: closes the form
    virtual void Sair1Click();    // clicks B_Sair
    virtual void FormKeyPress(QChar& key);
    // Hooks for descendants, called as inherited; no effect of their own.
    virtual void FormShow() {}
    virtual void FormDestroy() {}

protected:
    // Lets pending messages be processed; descendants do their own creation after it.
    void FormCreate();
};

}  // namespace kelto
