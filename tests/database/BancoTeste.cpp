/*
 * Builds the in-memory demo database the tests share and runs one-line queries on any connection.
 * Each query is prepared with its arguments bound in order from position 1, then stepped once for
 * a single value, stepped to the end for all rows, or stepped to the end with the rows dropped.
 */
#include "tests/database/BancoTeste.h"

#include "database/CriarBanco.h"
#include "database/Rotinas.h"

#include <QTemporaryDir>

namespace kelto::teste {

QString PastaTemporariaDosTestes()
{
    // The static folder is made on the first call and lives until the program ends, so every demo
    // database built in one run puts its data under the same folder.
    static QTemporaryDir dir;
    return dir.path();
}

std::shared_ptr<sql::Connection> BancoDemoEmMemoria()
{
    db::InstalarRotinas();
    sql::ConnectionOptions o;
    o.path = QStringLiteral(":memory:");
    auto c = sql::Connection::open(o);
    db::AplicarEsquema(*c);
    db::OpcoesCriacao op;
    op.senhaDemo = QStringLiteral("senha de teste");
    op.pastaDados = PastaTemporariaDosTestes() + QStringLiteral("/dados/");
    db::CarregarDemo(*c, op);
    return c;
}

namespace {
std::unique_ptr<sql::Statement> Prepara(sql::Connection& c, const QString& sql, const QVector<QVariant>& args)
{
    auto st = c.prepare(sql);
    for (int i = 0; i < args.size(); ++i) st->bind(i + 1, args[i]);
    return st;
}
}  // namespace

QVariant Valor(sql::Connection& c, const QString& sql, const QVector<QVariant>& args)
{
    auto st = Prepara(c, sql, args);
    // A query that returns no row gives an invalid QVariant, not an error.
    return st->step() ? st->column(0) : QVariant();
}

QVector<QVector<QVariant>> Linhas(sql::Connection& c, const QString& sql, const QVector<QVariant>& args)
{
    auto st = Prepara(c, sql, args);
    QVector<QVector<QVariant>> r;
    while (st->step()) {
        QVector<QVariant> l;
        for (int i = 0; i < st->columnCount(); ++i) l << st->column(i);
        r << l;
    }
    return r;
}

void Executa(sql::Connection& c, const QString& sql, const QVector<QVariant>& args)
{
    auto st = Prepara(c, sql, args);
    while (st->step()) {}
}

}  // namespace kelto::teste
