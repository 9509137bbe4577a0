/*
 * Builds the data screen through MontaTelaDados, which receives the Sair, Sair1, key and show
 * handlers and returns the button and menu it made. The destructor runs FormDestroy under guard.
 */
#include "shared/C_Form.h"

#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QCoreApplication>

namespace kelto {

TF_Single_Form::TF_Single_Form(QWidget* parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_Single_Form"));
    const BotaoSair sair = MontaTelaDados(
        *this, toolBar(), Traduz("Cerra la pantalla"), Traduz("&Salir"),
        {[this] { B_SairClick(); }, [this] { Sair1Click(); }, [this](QChar& key) { FormKeyPress(key); }, [this] { FormShow(); }});
    B_Sair = sair.B_Sair;
    PopupMenu3 = sair.PopupMenu3;
    Sair1 = sair.Sair1;
    // Called last, once the button and menu pointers are stored.
    FormCreate();
}

TF_Single_Form::~TF_Single_Form()
{
    guard(this, [this] { FormDestroy(); });
}

void TF_Single_Form::FormCreate() { QCoreApplication::processEvents(); }

void TF_Single_Form::B_SairClick() { TF_Global_Form::B_SairClick(); }

void TF_Single_Form::Sair1Click() { B_Sair->Click(); }

void TF_Single_Form::FormKeyPress(QChar& key) { EnterComoTab(*this, key, false, false); }

}  // namespace kelto
