/*
 * Creates a database file from the schema in a temporary folder and opens the host's connection to
 * it, runs one statement with positional arguments or collects all of a query's rows, and sets up
 * the process environment before the database routines are installed.
 */
#include "tests/frame/FrameTeste.h"

#include "database/CriarBanco.h"
#include "database/Rotinas.h"

#include <QDir>

namespace kelto::teste {

BancoArquivo::BancoArquivo(bool comDemo)
{
    caminho = pasta.filePath(QStringLiteral("kelto.db"));
    db::OpcoesCriacao o;
    o.comDemo = comDemo;
    o.senhaDemo = kSenhaDemo;
    o.pastaDados = pasta.path() + QLatin1Char('/');
    o.senhaRole = kSenhaRole;
    db::CriarBanco(caminho, o);
    // With the demo, the connection logs in as FINANCEIRO with the demo password; without it, only
    // the path is given.
    sql::ConnectionOptions opcoes{caminho};
    if (comDemo) {
        opcoes.user = QStringLiteral("FINANCEIRO");
        opcoes.password = kSenhaDemo;
    }
    host = sql::Connection::open(opcoes);
}

void Executa(sql::Connection& c, const QString& sql, const QVector<QVariant>& args)
{
    auto s = c.prepare(sql);
    // Binding starts at 1, so args[0] fills ?1 and args[1] fills ?2.
    for (int i = 0; i < args.size(); ++i) s->bind(i + 1, args[i]);
    // Steps until the statement is done, discarding any rows it yields.
    while (s->step()) {}
}

QVector<QVector<QVariant>> Linhas(sql::Connection& c, const QString& sql)
{
    QVector<QVector<QVariant>> r;
    auto s = c.prepare(sql);
    while (s->step()) {
        QVector<QVariant> linha;
        for (int i = 0; i < s->columnCount(); ++i) linha << s->column(i);
        r << linha;
    }
    return r;
}

void PreparaAmbiente()
{
    // Static so that the settings folder outlives every test that reads the file named inside it.
    static QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(QStringLiteral("kelto.ini"))));
    qputenv("KELTO_ROLE_PASSWORD", kSenhaRole.toUtf8());
#ifdef KELTO_QM_DIR
    qputenv("KELTO_TRANSLATIONS_DIR", KELTO_QM_DIR);
#endif
    db::InstalarRotinas();
}

}  // namespace kelto::teste
