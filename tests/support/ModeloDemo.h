#pragma once
// The demo database built once per test program, for the fixtures that give each test a copy of
// it, and the finance clerk's connection to such a copy.
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "platform/sqlite/Connection.h"

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kelto::teste {

// The program's demo database, built on the first call in a temporary folder that lasts as long
// as the program; senha is the demo users' password (the same on every call).
inline QString ModeloDemo(const QString& senha)
{
    static QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/modelo.db");
    db::InstalarRotinas();
    if (QFile::exists(arquivo)) return arquivo;
    db::OpcoesCriacao o;
    o.comDemo = true;
    o.senhaDemo = senha;
    o.pastaDados = pasta.path() + QStringLiteral("/dados/");
    o.senhaRole = QStringLiteral("papel");
    db::CriarBanco(arquivo, o);
    return arquivo;
}

// A connection to a copy of the demo as the clerk FINANCEIRO on company 1.
inline std::shared_ptr<sql::Connection> ConectaFinanceiro(const QString& arquivo, const QString& senha)
{
    sql::ConnectionOptions o;
    o.path = arquivo;
    o.user = QStringLiteral("FINANCEIRO");
    o.password = senha;
    auto c = sql::Connection::open(o);
    c->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"));
    return c;
}

}  // namespace kelto::teste
