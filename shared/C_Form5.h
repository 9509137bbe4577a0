#pragma once
// The data screen of the second generation: as TF_Single_Form (Sair, Esc through Sair1, Enter as
// Tab), black form font; memos and the grid of these screens keep Enter.
#include "shared/C_Global_Form5.h"

#include <QAction>
#include <QMenu>

namespace kelto {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick();  // closes the form (a modal one answers mrCancel)
    virtual void Sair1Click();   // clicks B_Sair
    virtual void FormKeyPress(QChar& key);
    virtual void FormShow() {}
    virtual void FormDestroy() {}

protected:
    void FormCreate();
};

}  // namespace kelto
