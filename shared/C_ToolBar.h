#pragma once
// The white strip at the top of every base form (Panel_ToolBar with its bottom line, the thin top
// panel and ToolBar1 holding flat bold navy buttons that never take the focus), the client area
// under it, and the Enter-as-Tab step the base forms share. Only layout and key habits: the
// strip does no work of its own.
#include "platform/ui/Button.h"
#include "platform/ui/Form.h"

#include <QColor>
#include <QFrame>
#include <QSize>
#include <QVBoxLayout>

class QHBoxLayout;

namespace kelto {

struct EstiloToolBar {
    QColor cor = Qt::white;  // Panel_ToolBar and Panel_TopToolBar
    int alturaTopo = 5;      // Panel_TopToolBar
    QSize botao{70, 26};     // size of each tool-bar button
    bool separador = false;  // Panel_Separator_1 (second-generation forms)
};

class TToolBarFrame {
public:
    // Lays the strip and an empty client area into the form (the form gets a vertical layout).
    TToolBarFrame(ui::Form& form, const EstiloToolBar& estilo = {});

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QFrame* ToolBar1 = nullptr;
    QFrame* Panel_Separator_1 = nullptr;  // only with estilo.separador
    QWidget* Client = nullptr;            // where the descendant puts its controls
    QVBoxLayout* ClientLayout = nullptr;

    // A flat button at the end of the tool bar; name is its object name ("B_Sair").
    ui::SpeedButton* AddButton(const QString& name, const QString& caption, const QString& hint = {});
    void AddDivider();

private:
    QHBoxLayout* barLayout_ = nullptr;
    QSize botao_;
};

// Enter as Tab for the base forms. Enter in a data grid moves its column (the grid gets the key
// too); memos keep Enter when memosKeepEnter; the grid of the second-generation screens keeps it
// when gridSiteKeepsEnter, and otherwise counts as a plain control; anywhere else the key is
// consumed and the focus goes to the next control.
void EnterComoTab(ui::Form& form, QChar& key, bool memosKeepEnter, bool gridSiteKeepsEnter);

}  // namespace kelto
