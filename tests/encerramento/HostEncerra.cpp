// host_encerra MODO PASTA: a host that logs in on a new demo database in PASTA, loads the module,
// hands it the connection and then ends as MODO says:
//   libexit  calls LibExit, unloads the module and returns 0;
//   falha    meets a failure before LibExit: the module is unloaded as the stack unwinds, and the
//            program says so and returns 3, as the host does after a failure;
//   sai      ends the process with exit(4) while the module is still loaded.
#include "database/Rotinas.h"
#include "host/BancoHost.h"
#include "host/ModuloFinanceiro.h"
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"

#include <QApplication>
#include <QFile>
#include <cstdio>
#include <cstdlib>

using namespace kelto;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: host_encerra libexit|falha|sai PASTA\n");
        return 2;
    }
    const QString modo = QString::fromLocal8Bit(argv[1]);
    const QString pasta = QString::fromLocal8Bit(argv[2]);
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(pasta + QStringLiteral("/kelto.ini")));
    qputenv("KELTO_DEMO_PASSWORD", "senha-encerra");
    db::InstalarRotinas();
    try {
        const QString caminho = pasta + QStringLiteral("/kelto.db");
        host::abreOuCriaBanco(caminho);
        auto conexao = host::entra(caminho, QStringLiteral("FINANCEIRO"), QStringLiteral("senha-encerra"));
        host::entregaParametros(*conexao, host::parametrosConexao(caminho, QStringLiteral("FINANCEIRO"), 1));
        host::ModuloFinanceiro modulo(QStringLiteral(KELTO_MODULO));
        modulo.DBSync(*conexao);
        if (modo == QLatin1String("sai")) std::exit(4);
        if (modo == QLatin1String("falha")) throw kelto::Exception(QStringLiteral("falha depois do DBSync"));
        modulo.LibExit();
    } catch (const kelto::Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }
    return 0;
}
