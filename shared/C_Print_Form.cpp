/*
 * Base of the report screens: a toolbar with Visualiza, Imprime and Sair, Enter moving like Tab,
 * and both report buttons enabled on each show only with the "print" right for this screen's
 * object name. FormCreate, run last in the constructor, saves the OnClick handlers just set on the
 * two report buttons and puts wrappers in their place. The wrapper clears the focus, sends a
 * second click during a running one to Abort, and calls the saved handler. B_ConfiguraClick opens
 * the printer setup on the screen's own printer.
 */
#include "shared/C_Print_Form.h"

#include "platform/core/Excecoes.h"
#include "shared/U_RotinasSistema.h"
#include "shared/U_Datamodule_Library.h"

#include <QCoreApplication>

namespace kelto {

TF_Print_Form::TF_Print_Form(QWidget* parent)
    : TF_ToolBar_Form(parent, {.botao = QSize(87, 26)}), printer_(std::make_unique<QPrinter>())
{
    setObjectName(QStringLiteral("F_Print_Form"));
    setCaption(Traduz("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);
    B_Visualiza = toolBar().AddButton(QStringLiteral("B_Visualiza"), Traduz("&Visualiza"), Traduz("Exibe o relatório no vídeo"));
    B_Imprime = toolBar().AddButton(QStringLiteral("B_Imprime"), Traduz("&Imprime"), Traduz("Imprime o relatório"));
    toolBar().AddDivider();
    B_Sair = toolBar().AddButton(QStringLiteral("B_Sair"), Traduz("&Sair"), Traduz("Fecha a tela"));
    B_Visualiza->OnClick = [this] { B_VisualizaClick(); };
    B_Imprime->OnClick = [this] { B_ImprimeClick(); };
    B_Sair->OnClick = [this] { B_SairClick(); };
    OnKeyPress = [this](QChar& key) { FormKeyPress(key); };
    OnShow = [this] { FormShow(); };
    FormCreate();
}

TF_Print_Form::~TF_Print_Form() = default;

void TF_Print_Form::FormCreate()
{
    QCoreApplication::processEvents();
    // The saved handlers are the ones the constructor set just before; the buttons' OnClick now
    // goes through chama.
    EventoVisualizaFilho = B_Visualiza->OnClick;
    EventoImprimeFilho = B_Imprime->OnClick;
    B_Visualiza->OnClick = [this] { ChamaVisualizaFilho(); };
    B_Imprime->OnClick = [this] { ChamaImprimeFilho(); };
    BotaoClicado = false;
}

void TF_Print_Form::ChamaVisualizaFilho() { chama(EventoVisualizaFilho); }

void TF_Print_Form::ChamaImprimeFilho() { chama(EventoImprimeFilho); }

void TF_Print_Form::chama(const std::function<void()>& handler)
{
    // Leaving the active control lets a pending edit run its exit validation first.
    if (QWidget* w = focusWidget()) w->clearFocus();
    // A click that arrives while a handler is still running reaches Abort.
    if (BotaoClicado) Abort();
    BotaoClicado = true;
    // Libera resets the flag when chama leaves, including when the handler throws, so the next
    // click goes through.
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{BotaoClicado};
    if (handler) handler();
}

void TF_Print_Form::B_SairClick() { Close(); }

void TF_Print_Form::B_ConfiguraClick()
{
    ui::PrintDialogOptions o;
    o.pageNumbers = true;
    ui::dialogs().printerSetup(*printer_, o);
}

void TF_Print_Form::FormShow()
{
    // Rights are read again on every show, so both buttons follow the current user.
    B_Imprime->setEnabled(TemDireito(QStringLiteral("print"), objectName()));
    B_Visualiza->setEnabled(TemDireito(QStringLiteral("print"), objectName()));
}

void TF_Print_Form::FormKeyPress(QChar& key) { EnterComoTab(*this, key, false, false); }

}  // namespace kelto
