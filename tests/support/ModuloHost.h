#pragma once
// The module as the host runs it, for the end-to-end tests: the demo database created in a
// folder of the test's own, the host's connection with its session hand-over, and the built
// module (KELTO_MODULO, the target's compile definition) loaded with dlopen and handed that
// connection through DBSync.
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "platform/sqlite/Connection.h"

#include <QString>
#include <QVariant>
#include <dlfcn.h>
#include <memory>

namespace kelto::teste {

// The database as the host leaves it for the module: the demo's data, a connection of the clerk
// FINANCEIRO on company 1, and the session rows of the hand-over (every parameter but the password).
struct BancoDoHost {
    QString arquivo;
    std::shared_ptr<sql::Connection> con;
};

// The first column of a statement's first row on the host's connection; null when it gives no row.
inline QVariant Valor(sql::Connection& c, const QString& sql)
{
    auto st = c.prepare(sql);
    return st->step() ? st->column(0) : QVariant();
}

inline BancoDoHost CriaBancoDoHost(const QString& pasta, const QString& senha, const QString& papel = QStringLiteral("papel"),
                                   bool comDemo = true)
{
    db::InstalarRotinas();
    db::OpcoesCriacao o;
    o.comDemo = comDemo;
    o.senhaDemo = senha;
    o.pastaDados = pasta + QStringLiteral("/dados/");
    o.senhaRole = papel;
    BancoDoHost b;
    b.arquivo = pasta + QStringLiteral("/demo.db");
    db::CriarBanco(b.arquivo, o);
    sql::ConnectionOptions co;
    co.path = b.arquivo;
    co.user = QStringLiteral("FINANCEIRO");
    co.password = senha;
    b.con = sql::Connection::open(co);
    b.con->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"));
    b.con->exec(QStringLiteral("insert into KELTO.KELTO_SESSION (NAME, C_VALUE, N_VALUE) values "
                               "('*BDE*SERVER NAME', '%1', 1), ('*BDE*USER NAME', 'FINANCEIRO', 2)")
                    .arg(b.arquivo));
    return b;
}

// The built module, loaded as the host loads it, with the two exports every host calls. Loading
// changes nothing: the test hands the connection over (sincroniza), calls LibExit (sair) and
// unloads the module when its case wants it.
struct ModuloCarregado {
    void* handle = nullptr;
    void (*dbsync)(void*, void*, void*) = nullptr;
    void (*sair)() = nullptr;
    QString erro;  // why the module or an export is missing

    ModuloCarregado()
    {
        handle = dlopen(KELTO_MODULO, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            erro = QString::fromLocal8Bit(dlerror());
            return;
        }
        dbsync = entrada<void (*)(void*, void*, void*)>("DBSync");
        sair = entrada<void (*)()>("LibExit");
    }
    bool pronto() const { return handle && dbsync && sair; }

    // An export by its name; null (and erro says which) when the module lacks it.
    template <typename F>
    F entrada(const char* nome)
    {
        F f = handle ? reinterpret_cast<F>(dlsym(handle, nome)) : nullptr;
        if (!f && erro.isEmpty()) erro = QStringLiteral("no export %1").arg(QLatin1String(nome));
        return f;
    }
    void sincroniza(sql::Connection& con) const { dbsync(nullptr, &con, nullptr); }
};

}  // namespace kelto::teste
