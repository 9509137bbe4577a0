#include "tests/database_literal/BancoLiteral.h"

#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "platform/core/Excecoes.h"

#include <QFile>
#include <QTemporaryDir>

namespace kelto::teste {
namespace {

QTemporaryDir& Pasta()
{
    static QTemporaryDir dir;
    return dir;
}

// The demo database every case copies; made on first use.
const QString& Modelo()
{
    static const QString caminho = [] {
        db::InstalarRotinas();
        const QString c = Pasta().path() + QStringLiteral("/modelo.db");
        db::OpcoesCriacao o;
        o.senhaDemo = QString::fromLatin1(kSenhaDemo);
        o.senhaRole = QString::fromLatin1(kSenhaRole);  // never the settings file of the user
        o.pastaDados = Pasta().path() + QStringLiteral("/dados/");
        db::CriarBanco(c, o);
        return c;
    }();
    return caminho;
}

}  // namespace

BancoLiteral::BancoLiteral()
{
    static int n = 0;
    caminho_ = Pasta().path() + QStringLiteral("/caso-%1.db").arg(++n);
    if (!QFile::copy(Modelo(), caminho_)) throw EInOutError(QStringLiteral("cópia do banco de demonstração falhou"));
    sql::ConnectionOptions o;
    o.path = caminho_;
    o.user = QStringLiteral("FINANCEIRO");
    o.password = QString::fromLatin1(kSenhaDemo);
    conexao_ = sql::Connection::open(o);
    // The host sets its session's company before it lends the connection.
    conexao_->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"));
    database_.setHandle(conexao_.get());
}

BancoLiteral::~BancoLiteral()
{
    database_.setHandle(nullptr);
    conexao_.reset();
    QFile::remove(caminho_);
    QFile::remove(caminho_ + QStringLiteral("-wal"));
    QFile::remove(caminho_ + QStringLiteral("-shm"));
}

}  // namespace kelto::teste
