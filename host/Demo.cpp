#include "host/Demo.h"

#include "database/Rotinas.h"
#include "host/BancoHost.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace kelto::host {
namespace {

const QString kUsuario = u"FINANCEIRO"_s;

// Sends each approved payment of the demo through the payment list. Filled in when the payment
// list and the generators land; nothing to send before that.
void enviaPagamentosAprovados(ModuloFinanceiro&, sql::Connection&, ui::ScriptedDialogs&, QTextStream& out) {
    out << "   envio dos pagamentos aprovados: aguarda a lista de pagamentos do módulo\n";
}

// Reads the return files the banks would send for the payments just sent. Filled in when the
// return readers land.
void leArquivosRetorno(ModuloFinanceiro&, sql::Connection&, ui::ScriptedDialogs&, QTextStream& out) {
    out << "   leitura dos arquivos de retorno: aguarda os leitores de retorno do módulo\n";
}

}  // namespace

int executaDemo(QTextStream& out) {
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        out << "não foi possível criar a pasta temporária\n";
        return 1;
    }
    // Everything the demo writes stays in its folder, settings included.
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(pasta.filePath(u"kelto.ini"_s)));
    db::InstalarRotinas();

    ui::ScriptedDialogs dialogos;
    dialogos.setAnswerOkMessages(true);
    int inesperados = 0;
    dialogos.onUnexpected = [&](const QString& m) {
        ++inesperados;
        out << "   diálogo inesperado: " << m << "\n";
    };
    ui::ScopedDialogs seam(dialogos);
    const auto mostraDialogos = [&] {
        for (const QString& l : dialogos.lines()) out << "   diálogo: " << l << "\n";
        dialogos.clear();
    };

    try {
        const QString caminho = pasta.filePath(u"kelto.db"_s);
        const QString senha = abreOuCriaBanco(caminho);
        out << "1. banco de demonstração criado: " << caminho << "\n";
        auto conexao = entra(caminho, kUsuario, senha);
        out << "2. login: " << kUsuario << "\n";
        const int linhas = entregaParametros(*conexao, parametrosConexao(caminho, kUsuario, 1));
        out << "3. parâmetros entregues em kelto.kelto_session: " << linhas << " linhas, sem a senha\n";
        ModuloFinanceiro modulo;
        out << "4. módulo carregado: " << modulo.caminho() << "\n";
        modulo.DBSync(*conexao);
        out << "5. DBSync: conexão entregue ao módulo\n";
        out << "6. entradas do módulo:\n";
        int disponiveis = 0;
        for (const auto& e : frame::kEntradas) {
            if (e.tipo == frame::TipoEntrada::Ciclo) continue;
            const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
            if (e.tipo == frame::TipoEntrada::Formulario) dialogos.modal(ui::mrCancel);
            try {
                chamaEntrada(modulo, e, true);
                ++disponiveis;
                out << "   " << nome << ": ok\n";
            } catch (const EAbort&) {
                ++disponiveis;
                out << "   " << nome << ": interrompida pelo módulo\n";
            } catch (const kelto::Exception& ex) {
                out << "   " << nome << ": " << ex.Message() << "\n";
            }
            dialogos.clear();
        }
        out << "   " << disponiveis << " de " << (frame::kTotalEntradas - 2) << " entradas disponíveis\n";
        out << "7. pagamentos:\n";
        enviaPagamentosAprovados(modulo, *conexao, dialogos, out);
        mostraDialogos();
        out << "8. retornos:\n";
        leArquivosRetorno(modulo, *conexao, dialogos, out);
        mostraDialogos();
        modulo.LibExit();
        out << "9. LibExit: módulo encerrado\n";
    } catch (const std::exception& e) {
        out << "falha: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    out.flush();
    return inesperados == 0 ? 0 : 1;
}

}  // namespace kelto::host
