#include "frame/U_Library.h"

#include "frame/Aplicacao.h"
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/C_PesquisaGlobal2.h"
#include "shared/C_PesquisaGlobal5.h"
#include "shared/C_PesquisaGlobal5Report.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_Erro.h"
#include "shared/U_RotinasSistema.h"

#include <QApplication>
#include <QWindow>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelto::frame {
namespace {

// The server's clock may be this far from the workstation's, either way, and the form still opens.
constexpr TDateTime kDiferencaMaxima = 0.125;  // 3 hours

// Creates a shared instance into its global variable, for the application object to own.
template <class F>
void cria(void (*criar)(), F*& instancia)
{
    criar();
    Aplicacao::instancia().possui(instancia);
}

// The host's window a modeless form is kept above: the one the host called from (the active window,
// or the window that one is kept above), else the host's window on screen.
QWindow* janelaDoHost()
{
    QWidget* ativa = QApplication::activeWindow();
    if (!ativa)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() == Qt::Window && !qobject_cast<ui::Form*>(w)) {
                ativa = w;
                break;
            }
    QWindow* janela = ativa ? ativa->windowHandle() : nullptr;
    while (janela && janela->transientParent()) janela = janela->transientParent();
    return janela;
}

// A modeless form stays above the host's window however often the clerk goes back to it: on X11
// the window manager keeps only a dialog-type window above the window it is transient for. The
// window system reads both when the window is first mapped, so they are set before the form is
// shown; changed on a shown window, they would need it unmapped and mapped again, a race with the
// window manager that can leave it unmapped. Its title bar buttons stay as they were.
void mantemAcimaDoHost(ui::Form& form)
{
    if (form.isVisible()) return;
    const Qt::WindowFlags flags = form.windowFlags();
    if ((flags & Qt::WindowType_Mask) == Qt::Window) form.setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
    QWindow* dono = janelaDoHost();
    if (!dono) return;
    form.winId();  // the native window, not mapped yet
    form.windowHandle()->setTransientParent(dono);
}

// The error display's handler is in the platform's hands between DBSync and LibExit.
bool tratadorInstalado = false;

// The language the shared dialogs were built in: their texts are translated once, when built.
int idiomaDosDialogos = 0;

void criaDialogos()
{
    cria(CriarF_PesquisaGlobal, F_PesquisaGlobal);
    cria(CriarF_PesquisaGlobal2, F_PesquisaGlobal2);
    cria(CriarF_PesquisaGlobal5, F_PesquisaGlobal5);
    cria(CriarF_PesquisaGlobal5Report, F_PesquisaGlobal5Report);
    cria(CriarF_Erro, F_Erro);
}

TDataModule_Library& dataModule()
{
    if (!DataModule_Library)
        throw kelto::Exception(Traduz("O módulo financeiro não foi iniciado (LibInit) ou já foi encerrado (LibExit)."));
    return *DataModule_Library;
}

}  // namespace

Relogios& relogios()
{
    static Relogios r{[] { return DataHoraServidor(); }, [] { return kelto::Now(); }};
    return r;
}

bool LibIniciada() { return DataModule_Library != nullptr; }

void LibInit(const QString& pastaExecutavel)
{
    if (LibIniciada()) return;
    // Qt needs no deferred start of its controls (the old units loader).
    criaDialogos();
    DataModule_Library = new TDataModule_Library(nullptr, pastaExecutavel);
    Aplicacao::instancia().possui(DataModule_Library);
    idiomaDosDialogos = DataModule_Library->siLangDispatcher_Main.ActiveLanguage();
    ModuleFormatSettings().ShortDateFormat = u"dd/mm/yyyy"_s;
}

void DBSync(void* Handle)
{
    // A library loaded before the host had its Qt application could not start then.
    LibInit();
    Aplicacao::instancia().CriaHandle();
    ui::setExceptionHandler(TratadorF_Erro());
    tratadorInstalado = true;

    Database& db = dataModule().Database1;
    db.CloseDataSets();
    db.Close();
    db.setHandle(Handle);
    // Attached only: the after-connect statements are the host's business on its own session.
    const QString parametros = LeParametrosSessao();
    db.setHandle(nullptr);
    db.Params.setText(parametros);
    db.setHandle(Handle);

    const int lingua = StrToIntDef(db.Params.Values(u"LANGUAGE"_s), 1);
    dataModule().siLangDispatcher_Main.setActiveLanguage(lingua);
    // The shared dialogs were built at load, in the language of that moment: built again, they
    // speak the session's. A later hand-over of the same language keeps them as they are.
    if (lingua != idiomaDosDialogos) {
        LiberarF_PesquisaGlobal();
        LiberarF_PesquisaGlobal2();
        LiberarF_PesquisaGlobal5();
        LiberarF_PesquisaGlobal5Report();
        LiberarF_Erro();
        criaDialogos();
        idiomaDosDialogos = lingua;
    }
}

void LibShowForm(ui::Form* Form, bool Modal)
{
    const TDateTime servidor = relogios().servidor();
    const TDateTime local = relogios().local();
    if (!Modal) {
        Aplicacao::instancia().possui(Form);
        mantemAcimaDoHost(*Form);
        Form->Show();
        return;
    }
    const std::unique_ptr<ui::Form> libera(Form);
    if (servidor - kDiferencaMaxima > local || servidor + kDiferencaMaxima < local)
        ui::MessageDlg(Traduz("Data/hora do servidor é muito diferente do computador local."), ui::MsgKind::Warning,
                       ui::mbOKOnly);
    else
        Form->ShowModal();
}

void LibExit()
{
    LiberarF_PesquisaGlobal();
    LiberarF_PesquisaGlobal2();
    LiberarF_PesquisaGlobal5();
    // The handler installed by DBSync belongs to F_Erro: once it is gone the default one must
    // take over, or the host's next exception would reach a freed dialog.
    ui::setExceptionHandler({});
    tratadorInstalado = false;
    LiberarF_Erro();
    TDataModule_Library* dm = DataModule_Library;
    DataModule_Library = nullptr;
    delete dm;
}

void LibDescarrega()
{
    // The handler's code is the module's: once unloaded, the platform would call into nothing when
    // it destroys the handler at the process's exit.
    if (tratadorInstalado) {
        ui::setExceptionHandler({});
        tratadorInstalado = false;
    }
    // What LibExit frees, and the forms left open, go now, while the platform's and Qt's statics
    // they use are still there: at the process's exit they would be destroyed first.
    if (QCoreApplication::instance()) {
        if (LibIniciada()) LibExit();
        Aplicacao::instancia().liberaTudo();
    }
}

}  // namespace kelto::frame
