/*
 * Builds the tool-bar strip and client area into a form's vertical layout, adds buttons and
 * dividers to the strip, and applies the shared Enter-as-Tab rules. The constructor must run
 * first: AddButton and AddDivider insert into barLayout_ and size against botao_, both set there.
 * Every item goes in just before the trailing stretch, so items line up from the left in call
 * order and the stretch keeps them packed. EnterComoTab walks up from the focused widget to choose
 * its rules before handing the key to the form.
 */
#include "shared/C_ToolBar.h"

#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kelto {

namespace {

// The panel paints its background with the given colour as the palette's Window role; without
// setAutoFillBackground a child QFrame would show its parent's background instead.
QFrame* painel(QWidget* parent, const QString& name, const QColor& cor)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, cor);
    p->setPalette(pal);
    return p;
}

}  // namespace

TToolBarFrame::TToolBarFrame(ui::Form& form, const EstiloToolBar& estilo) : botao_(estilo.botao)
{
    auto* raiz = new QVBoxLayout(&form);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    Panel_ToolBar = painel(&form, QStringLiteral("Panel_ToolBar"), estilo.cor);
    // The strip's height is fixed at 37: the top panel takes alturaTopo, the bevel 3 and ToolBar1
    // (stretch 1) the rest, so with the default alturaTopo of 5 ToolBar1 gets about 29.
    Panel_ToolBar->setFixedHeight(37);
    auto* faixa = new QVBoxLayout(Panel_ToolBar);
    faixa->setContentsMargins(0, 0, 0, 0);
    faixa->setSpacing(0);

    Panel_TopToolBar = painel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"), estilo.cor);
    Panel_TopToolBar->setFixedHeight(estilo.alturaTopo);
    faixa->addWidget(Panel_TopToolBar);

    ToolBar1 = painel(Panel_ToolBar, QStringLiteral("ToolBar1"), Qt::white);
    barLayout_ = new QHBoxLayout(ToolBar1);
    barLayout_->setContentsMargins(2, 0, 2, 0);
    barLayout_->setSpacing(0);
    // The stretch added first stays last, because each later insert at count() - 1 puts the new
    // item just before it.
    barLayout_->addStretch(1);
    faixa->addWidget(ToolBar1, 1);

    if (estilo.separador) {
        Panel_Separator_1 = painel(ToolBar1, QStringLiteral("Panel_Separator_1"), Qt::white);
        Panel_Separator_1->setFixedWidth(1);
        // Inserted here, before any button exists, so the separator comes ahead of every button
        // added later.
        barLayout_->insertWidget(barLayout_->count() - 1, Panel_Separator_1);
    }

    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);
    faixa->addWidget(Bevel_Panel);

    raiz->addWidget(Panel_ToolBar);

    // The client area takes stretch 1 in the root layout, so it receives all the height the strip
    // does not use.
    Client = new QWidget(&form);
    Client->setObjectName(QStringLiteral("Client"));
    ClientLayout = new QVBoxLayout(Client);
    ClientLayout->setContentsMargins(6, 6, 6, 6);
    raiz->addWidget(Client, 1);
}

ui::SpeedButton* TToolBarFrame::AddButton(const QString& name, const QString& caption, const QString& hint)
{
    auto* b = new ui::SpeedButton(caption, ToolBar1);
    b->setObjectName(name);
    b->setHint(hint);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    f.setBold(true);
    b->setFont(f);
    // Navy while it works, grey when disabled, so a button that does nothing looks it.
    QPalette pal = b->palette();
    // Active and Inactive share the navy text, so the colour holds when the window loses focus.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        pal.setColor(g, QPalette::ButtonText, QColor(0, 0, 128));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
    b->setPalette(pal);
    // The form's button size, wider where the caption (in the form's language) needs it.
    b->setFixedHeight(botao_.height());
    b->setMinimumWidth(botao_.width());
    b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The start size is the caption's size hint grown to at least botao_ and cut to botao_'s
    // height: with the default 70×26, a hint of 50×22 gives 70×26 and one of 90×30 gives 90×26.
    b->resize(b->sizeHint().expandedTo(botao_).boundedTo(QSize(QWIDGETSIZE_MAX, botao_.height())));
    barLayout_->insertWidget(barLayout_->count() - 1, b);
    return b;
}

void TToolBarFrame::AddDivider()
{
    auto* d = new QFrame(ToolBar1);
    d->setFrameShape(QFrame::VLine);
    d->setFrameShadow(QFrame::Sunken);
    // Eight wide and as tall as a button, so the divider sits level with the buttons beside it.
    d->setFixedSize(8, botao_.height());
    barLayout_->insertWidget(barLayout_->count() - 1, d);
}

void EnterComoTab(ui::Form& form, QChar& key, bool memosKeepEnter, bool gridSiteKeepsEnter)
{
    // Any key other than carriage return passes through untouched.
    if (key != QChar(u'\r')) return;
    // Looks from the focused widget up to, but not including, the form for a CxGrid ancestor;
    // finding one decides the case, and the DBGrid and memo rules below are then never applied.
    for (QWidget* w = form.focusWidget(); w && w != &form; w = w->parentWidget()) {
        if (qobject_cast<ui::CxGrid*>(w)) {
            if (gridSiteKeepsEnter) return;
            form.enterAsTab(key, ui::EnterRules{});  // a plain control here: the focus moves on
            return;
        }
    }
    ui::EnterRules rules;
    // Outside a CxGrid, DBGrid always gets the column-moving rule, while memos join keepEnter only
    // when asked.
    rules.gridsMoveColumn = {&ui::DBGrid::staticMetaObject};
    if (memosKeepEnter) rules.keepEnter = {&QPlainTextEdit::staticMetaObject, &QTextEdit::staticMetaObject};
    form.enterAsTab(key, rules);
}

}  // namespace kelto
