/*
 * Opens the host's database: chooses its path, creates it with demo data when the file is missing,
 * logs a user in and hands the session its connection parameters. EntraEEntrega calls entra and
 * then entregaParametros with the list from parametrosConexao. It turns any kelto::Exception into
 * a message shown to the user and returns null. After opening, entra sets the role when there is a
 * role password, then the NLS parameters, then company 1, in that order.
 */
#include "host/BancoHost.h"

#include "database/Configuracao.h"
#include "database/CriarBanco.h"
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QCursor>

#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

namespace kelto::host {

QString caminhoBancoPadrao()
{
    // A set, non-empty KELTO_DB wins; otherwise the file is kelto.db in the data folder.
    const QString env = qEnvironmentVariable("KELTO_DB");
    return env.isEmpty() ? db::PastaDados() + u"kelto.db"_s : env;
}

BancoAberto abreOuCriaBanco(const QString& caminho)
{
    BancoAberto r;
    // An existing file is neither opened nor changed: the result is returned as
    // default-constructed.
    if (QFileInfo::exists(caminho)) return r;
    r.senha = qEnvironmentVariable("KELTO_DEMO_PASSWORD");
    if (r.senha.isEmpty()) {
        // sizeof counts the closing NUL, hence the -1 below: bounded(56) picks indices 0 to 55 and
        // never the NUL.
        static const char kAlfabeto[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
        for (int i = 0; i < 12; ++i)
            r.senha += QLatin1Char(kAlfabeto[QRandomGenerator::system()->bounded(int(sizeof kAlfabeto) - 1)]);
        // Marks a password chosen here rather than taken from KELTO_DEMO_PASSWORD.
        r.senhaGerada = true;
    }
    db::OpcoesCriacao o;
    o.comDemo = true;
    o.senhaDemo = r.senha;
    // The new database's data folder is the folder of the file itself, with a trailing slash.
    o.pastaDados = QFileInfo(caminho).absolutePath() + u"/"_s;
    db::CriarBanco(caminho, o);
    r.criado = true;
    return r;
}

QString empresaDaSessao(sql::Connection& conexao)
{
    auto s = conexao.prepare(u"select E.CODIGO_EMPRESA, nvl(E.NOME_FANTASIA, E.RAZAO_SOCIAL)"
                             u" from KELTO_FIS.EMPRESA E where E.CODIGO_EMPRESA = KELTO.PKG_KELTO.GET_EMPRESA"_s);
    // No row for the session's company gives an empty string; otherwise "code - name", with the
    // name falling back to RAZAO_SOCIAL.
    if (!s->step()) return {};
    return s->column(0).toString() + u" - "_s + s->column(1).toString();
}

std::shared_ptr<sql::Connection> entra(const QString& caminho, const QString& usuario, const QString& senha, int esperaMs)
{
    sql::ConnectionOptions o;
    o.path = caminho;
    o.user = usuario;
    o.password = senha;
    o.busyTimeoutMs = esperaMs;
    auto c = sql::Connection::open(o);
    const QString senhaRole = db::SenhaRoleKelto(false);
    // An empty role password skips SET ROLE entirely.
    if (!senhaRole.isEmpty()) {
        auto role = c->prepare(u"SET ROLE KELTO_USER IDENTIFIED BY ?1"_s);
        role->bind(1, senhaRole);
        role->step();
    }
    c->exec(u"BEGIN KELTO.SET_NLS_PARAMETERS; END;"_s);
    c->exec(u"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"_s);
    return c;
}

QStringList parametrosConexao(const QString& caminho, const QString& usuario, int lingua)
{
    return {
        u"SERVER NAME="_s + caminho, u"USER NAME="_s + usuario,
        u"NET PROTOCOL=TNS"_s,       u"OPEN MODE=READ/WRITE"_s,
        u"SQLQRYMODE=SERVER"_s,      u"SQLPASSTHRU MODE=SHARED AUTOCOMMIT"_s,
        u"DEFAULT COMPANY=1"_s,      u"LANGUAGE="_s + QString::number(lingua),
    };
}

QString MensagemFalhaLogin(const kelto::Exception& e, const QString& caminho, Idioma idioma)
{
    const QString texto = e.Message();
    if (texto.contains(u"ORA-01017"_s)) return TextoHost("login.senha_invalida", idioma);
    // Its kind, not its text, says the database is held: a trigger's own message may hold any word.
    if (dynamic_cast<const EDatabaseBusy*>(&e)) return TextoHost("login.banco_ocupado", idioma).arg(caminho);
    return TextoHost("login.falha", idioma).arg(caminho, texto);
}

std::shared_ptr<sql::Connection> EntraEEntrega(const QString& caminho, const QString& usuario, const QString& senha,
                                               Idioma idioma, int esperaMs)
{
    // No user is no login: refused in words before the database is asked.
    if (usuario.trimmed().isEmpty()) {
        ui::MessageDlg(TextoHost("login.sem_usuario", idioma), ui::MsgKind::Error);
        return nullptr;
    }
    std::shared_ptr<sql::Connection> conexao;
    QString falha;
    {
        // A locked database is waited for: the clerk sees that something is going on.
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Restores the cursor whenever the block is left, including when an exception other than
        // kelto::Exception passes through.
        struct Restaura {
            ~Restaura() { QApplication::restoreOverrideCursor(); }
        } restaura;
        try {
            conexao = entra(caminho, usuario, senha, esperaMs);
            entregaParametros(*conexao, parametrosConexao(caminho, usuario, int(idioma)));
        } catch (const kelto::Exception& e) {
            // A connection opened before entregaParametros failed is dropped, so the caller gets
            // null.
            conexao.reset();
            falha = MensagemFalhaLogin(e, caminho, idioma);
        }
    }
    // Shown only after the wait cursor has been restored.
    if (!falha.isEmpty()) ui::MessageDlg(falha, ui::MsgKind::Error);
    return conexao;
}

int entregaParametros(sql::Connection& conexao, const QStringList& parametros)
{
    int n = 0;
    for (const QString& linha : parametros) {
        // A line without '=' gives -1: left(-1) and mid(0) both return the whole line, so it
        // becomes both name and value.
        const qsizetype igual = linha.indexOf(u'=');
        auto s = conexao.prepare(u"insert into kelto.kelto_session (name, c_value, n_value) values (?1, ?2, ?3)"_s);
        s->bind(1, u"*BDE*"_s + linha.left(igual));
        s->bind(2, linha.mid(igual + 1));
        // n_value holds the 1-based position of the line; the final n is the number of rows
        // inserted.
        s->bind(3, qint64(++n));
        s->step();
    }
    return n;
}

}  // namespace kelto::host
