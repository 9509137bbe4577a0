// kelto: the ERP stand-in that hosts the financial module.
//   kelto        opens (or, the first time, creates) the embedded database, asks for the login,
//                hands the connection over to the module and offers its entry points in menus;
//   kelto demo [pasta]
//                does the same without a display, on a fresh demo database in a temporary folder
//                (or in pasta, which keeps the files), and prints each step.
#include "database/Rotinas.h"
#include "host/BancoHost.h"
#include "host/Demo.h"
#include "host/JanelaLogin.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "host/TextosHost.h"
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace kelto;

namespace {

int programa()
{
    ui::QtDialogs dialogos;
    ui::ScopedDialogs seam(dialogos);
    db::InstalarRotinas();
    const host::Idioma idioma = host::IdiomaHost();
    host::CarregaTraducoesQt(idioma);
    host::CarregaTextosPlataforma(idioma);
    try {
        const QString caminho = host::caminhoBancoPadrao();
        const host::BancoAberto banco = host::abreOuCriaBanco(caminho);
        if (banco.criado)
            ui::MessageDlg(banco.senhaGerada ? host::TextoHost("inicio.banco_criado", idioma).arg(caminho, banco.senha)
                                             : host::TextoHost("inicio.banco_criado_senha_ambiente", idioma).arg(caminho),
                           ui::MsgKind::Information);
        std::shared_ptr<sql::Connection> conexao;
        QString usuario = u"FINANCEIRO"_s;
        {
            // The password is proved while the login window stays in sight.
            host::JanelaLogin login(usuario, idioma, nullptr, [&](const QString& u, const QString& s) {
                conexao = host::EntraEEntrega(caminho, u, s, idioma);
                return conexao != nullptr;
            });
            if (login.exec() != QDialog::Accepted) return 0;
            usuario = login.usuario();
        }
        host::ModuloFinanceiro modulo;
        modulo.DBSync(*conexao);
        // LibExit on every way out once the module has the connection, a failure's included: the
        // module's forms and handlers go before the library is unloaded.
        struct Encerra {
            host::ModuloFinanceiro& m;
            ~Encerra()
            {
                try {
                    m.LibExit();
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "LibExit: %s\n", e.what());
                }
            }
        } encerra{modulo};
        // The program ends with its main window, whatever form the module left open.
        QApplication::setQuitOnLastWindowClosed(false);
        host::JanelaPrincipal janela(modulo, idioma);
        janela.mostraSessao({usuario, host::empresaDaSessao(*conexao), QFileInfo(caminho).absoluteFilePath()});
        janela.show();
        return QApplication::exec();
    } catch (const kelto::Exception& e) {
        ui::MessageDlg(e.Message(), ui::MsgKind::Error);
        return 1;
    }
}

// The offscreen platform's notices about window hints say nothing to the demo's reader.
void filtraAvisosOffscreen(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto)
{
    if (tipo == QtWarningMsg
        && (texto.contains(u"propagateSizeHints"_s) || texto.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR"_s)))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(tipo, contexto, texto)));
}

}  // namespace

int main(int argc, char** argv)
{
    const bool demo = argc > 1 && std::strcmp(argv[1], "demo") == 0;
    if (demo && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (demo) qInstallMessageHandler(filtraAvisosOffscreen);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"kelto"_s);
    if (demo) {
        QTextStream out(stdout);
        return host::executaDemo(out, argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    }
    return programa();
}
