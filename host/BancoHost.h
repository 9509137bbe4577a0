#pragma once
// The ERP's side of the database: the embedded database file (created with the demo data on
// first start), the user's login with the host's own session set-up, and the hand-over rows the
// module's DBSync reads.
#include "host/TextosHost.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kelto {
class Exception;
}
namespace kelto::sql {
class Connection;
}

namespace kelto::host {

// KELTO_DB, else kelto.db in the data folder ($XDG_DATA_HOME/kelto/).
QString caminhoBancoPadrao();

// What the first start did. The demo users' password is $KELTO_DEMO_PASSWORD when set, else a
// new random one that the caller shows once (senhaGerada).
struct BancoAberto {
    bool criado = false;       // the file did not exist and was created with the demo data
    QString senha;             // the demo users' password of a created database; empty otherwise
    bool senhaGerada = false;  // the password was generated here (not taken from the environment)
};

// Creates the database with the demo data when the file does not exist yet.
BancoAberto abreOuCriaBanco(const QString& caminho);

// Logs the user in (a wrong password fails as a server login would) and sets the session up as
// the ERP does: role, NLS parameters, company 1.
// esperaMs: how long a database locked by another program is waited for.
std::shared_ptr<sql::Connection> entra(const QString& caminho, const QString& usuario, const QString& senha, int esperaMs = 5000);

// What a failed login tells the clerk, in his language: a wrong user or password, a database
// another program holds locked, or anything else with the engine's own words.
QString MensagemFalhaLogin(const kelto::Exception& e, const QString& caminho, Idioma idioma);

// The login as the login dialog does it: entra and the hand-over rows under the wait cursor. On
// a failure the clerk reads MensagemFalhaLogin and the answer is null (the dialog asks again); a
// blank user is refused in words before anything is tried.
std::shared_ptr<sql::Connection> EntraEEntrega(const QString& caminho, const QString& usuario, const QString& senha,
                                               Idioma idioma, int esperaMs = 5000);

// The current company of the session as "code - trade name" (the company's name when it has no
// trade name); empty when none is set.
QString empresaDaSessao(sql::Connection& conexao);

// Every connection parameter the module may need, as "NAME=value", in order. The password is
// not among them: the module never needs it, and it must not sit in a table in the clear.
QStringList parametrosConexao(const QString& caminho, const QString& usuario, int lingua);

// Writes the parameters into kelto.kelto_session ("*BDE*" + name, value, order); answers the
// number of rows written.
int entregaParametros(sql::Connection& conexao, const QStringList& parametros);

}  // namespace kelto::host
