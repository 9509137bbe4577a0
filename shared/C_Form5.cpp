/*
 * Builds the second-generation data screen on TF_Global_Form5. The constructor switches the window
 * text back to black, lets MontaTelaDados put the Sair button, pop-up menu and Sair1 item on the
 * tool bar, wired to this class's virtual handlers, and then runs FormCreate. Sair1 and B_Sair
 * both end in Close.
 */
#include "shared/C_Form5.h"

#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QCoreApplication>

namespace kelto {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    const BotaoSair sair = MontaTelaDados(
        *this, toolBar(), Traduz("Fechar a tela"), Traduz("&Sair"),
        {[this] { B_SairClick(); }, [this] { Sair1Click(); }, [this](QChar& key) { FormKeyPress(key); }, [this] { FormShow(); }});
    // The fields keep the controls MontaTelaDados built, so descendants and Sair1Click can reach
    // them.
    B_Sair = sair.B_Sair;
    B_Sair->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);  // glyph above the caption
    PopupMenu3 = sair.PopupMenu3;
    Sair1 = sair.Sair1;
    FormCreate();
}

TF_Single_Form5::~TF_Single_Form5()
{
    guard(this, [this] { FormDestroy(); });
}

void TF_Single_Form5::FormCreate() { QCoreApplication::processEvents(); }

void TF_Single_Form5::B_SairClick() { Close(); }

void TF_Single_Form5::Sair1Click() { B_Sair->Click(); }

void TF_Single_Form5::FormKeyPress(QChar& key) { EnterComoTab(*this, key, true, true); }

}  // namespace kelto
