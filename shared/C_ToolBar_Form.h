#pragma once
// What every form with the tool-bar strip shares: the strip itself, its four panels as members
// and the client area under it. The base forms and the search dialogs derive from it; it adds
// no controls and no handlers of its own. Also the Sair button with its Esc item, which the two
// generations of data screens build alike.
#include "platform/ui/Form.h"
#include "shared/C_ToolBar.h"

#include <functional>

class QAction;
class QMenu;

namespace kelto {

class TF_ToolBar_Form : public ui::Form {
    Q_OBJECT
public:
    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    QWidget* Client() const { return frame_.Client; }
    QVBoxLayout* ClientLayout() const { return frame_.ClientLayout; }

protected:
    explicit TF_ToolBar_Form(QWidget* parent, const EstiloToolBar& estilo = {});
    TToolBarFrame& toolBar() { return frame_; }

    // OK and Cancela at the end of the strip, each click running its handler.
    void AdicionaOKCancela(ui::SpeedButton*& ok, ui::SpeedButton*& cancela, const QString& captionOK,
                           const QString& captionCancela, std::function<void()> okClick, std::function<void()> cancelaClick);

private:
    TToolBarFrame frame_;
};

// The data screen's handlers the form and its controls call.
struct AcoesTelaDados {
    std::function<void()> sairClick;   // B_Sair
    std::function<void()> sair1Click;  // Sair1, and Esc
    std::function<void(QChar&)> formKeyPress;
    std::function<void()> formShow;
};

// What both generations of data screens set up alike: a sizeable window with the system menu,
// minimize and close, key preview (for Enter as Tab), the Sair button and the pop-up menu
// PopupMenu3 with its item Sair1. Esc runs the item (also when no window is active, through the
// form's OnEscape), the item and the button each run their own handler, and a right click on
// the form shows the menu.
struct BotaoSair {
    ui::SpeedButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;
};
BotaoSair MontaTelaDados(ui::Form& form, TToolBarFrame& barra, const QString& dica, const QString& captionItem,
                         const AcoesTelaDados& acoes);

}  // namespace kelto
