/*
 * Wires a form to its TToolBarFrame and builds the pieces the data screens share. The base
 * constructor builds frame_ before its body runs, so the four panel pointers copied there are
 * already valid; they are copies, not live links to frame_. MontaTelaDados only adds to a form and
 * a strip that already exist, and hands back the button, menu and item it made.
 */
#include "shared/C_ToolBar_Form.h"

#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QAction>
#include <QMenu>

namespace kelto {

TF_ToolBar_Form::TF_ToolBar_Form(QWidget* parent, const EstiloToolBar& estilo) : ui::Form(parent), frame_(*this, estilo)
{
    Panel_ToolBar = frame_.Panel_ToolBar;
    Bevel_Panel = frame_.Bevel_Panel;
    Panel_TopToolBar = frame_.Panel_TopToolBar;
    ToolBar1 = frame_.ToolBar1;
}

void TF_ToolBar_Form::AdicionaOKCancela(ui::SpeedButton*& ok, ui::SpeedButton*& cancela, const QString& captionOK,
                                        const QString& captionCancela, std::function<void()> okClick,
                                        std::function<void()> cancelaClick)
{
    // OK is added before Cancela, so the two appear in that order at the end of the strip.
    ok = frame_.AddButton(QStringLiteral("B_OK"), captionOK);
    cancela = frame_.AddButton(QStringLiteral("B_Cancela"), captionCancela);
    ok->OnClick = std::move(okClick);
    cancela->OnClick = std::move(cancelaClick);
}

BotaoSair MontaTelaDados(ui::Form& form, TToolBarFrame& barra, const QString& dica, const QString& captionItem,
                         const AcoesTelaDados& acoes)
{
    form.setSizeGripEnabled(true);
    form.setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    form.setKeyPreview(true);

    BotaoSair s;
    s.B_Sair = barra.AddButton(QStringLiteral("B_Sair"), Traduz("&Sair"), dica);
    s.B_Sair->OnClick = acoes.sairClick;

    s.PopupMenu3 = new QMenu(&form);
    s.PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    s.Sair1 = s.PopupMenu3->addAction(captionItem);
    s.Sair1->setObjectName(QStringLiteral("Sair1"));
    s.Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    s.Sair1->setShortcutContext(Qt::WindowShortcut);
    form.addAction(s.Sair1);  // the shortcut works without opening the menu
    ui::connectGuarded(s.Sair1, &QAction::triggered, &form, acoes.sair1Click);
    form.setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu* menu = s.PopupMenu3;
    // The point arrives in form coordinates and is mapped to global ones for popup; with the form
    // as context object, the connection ends when the form is destroyed.
    QObject::connect(&form, &QWidget::customContextMenuRequested, &form,
                     [&form, menu](const QPoint& p) { menu->popup(form.mapToGlobal(p)); });
    // Esc that reaches the form without the shortcut (no active window offscreen) takes the same way.
    form.OnEscape = acoes.sair1Click;

    // The handlers are copied into the form, so later changes to acoes do not reach it.
    form.OnKeyPress = acoes.formKeyPress;
    form.OnShow = acoes.formShow;
    return s;
}

}  // namespace kelto
