#include "shared/C_Form5.h"

#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QCoreApplication>

namespace kelto {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);

    B_Sair = toolBar().AddButton(QStringLiteral("B_Sair"), Traduz("&Sair"), Traduz("Fechar a tela"));
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);  // glyph above the caption
    B_Sair->OnClick = [this] { B_SairClick(); };

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(Traduz("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    Sair1->setShortcutContext(Qt::WindowShortcut);
    addAction(Sair1);
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu3->popup(mapToGlobal(p)); });
    OnEscape = [this] { Sair1Click(); };

    OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
    OnShow = [this] { FormShow(); };
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5() { guard(this, [this] { FormDestroy(); }); }

void TF_Single_Form5::FormCreate() { QCoreApplication::processEvents(); }

void TF_Single_Form5::B_SairClick() { Close(); }

void TF_Single_Form5::Sair1Click() { B_Sair->Click(); }

void TF_Single_Form5::FormKeyPress(QChar& key) { EnterComoTab(*this, key, true, true); }

}  // namespace kelto
