#include "shared/C_Form.h"

#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QCoreApplication>

namespace kelto {

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Single_Form"));
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    B_Sair = toolBar().AddButton(QStringLiteral("B_Sair"), Traduz("&Sair"), Traduz("Cerra la pantalla"));
    B_Sair->OnClick = [this] { B_SairClick(); };

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(Traduz("&Salir"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);  // the shortcut works without opening the menu
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu3->popup(mapToGlobal(p)); });
    // Esc that reaches the form without the shortcut (no active window offscreen) takes the same way.
    OnEscape = [this] { Sair1Click(); };

    OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
    OnShow = [this] { FormShow(); };
    FormCreate();
}

TF_Single_Form::~TF_Single_Form() { guard(this, [this] { FormDestroy(); }); }

void TF_Single_Form::FormCreate() { QCoreApplication::processEvents(); }

void TF_Single_Form::B_SairClick() { TF_Global_Form::B_SairClick(); }

void TF_Single_Form::Sair1Click() { B_Sair->Click(); }

void TF_Single_Form::FormKeyPress(QChar& key) { EnterComoTab(*this, key, false, false); }

}  // namespace kelto
