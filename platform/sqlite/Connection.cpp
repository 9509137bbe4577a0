#include "platform/sqlite/Connection.h"

#include "platform/core/DataHora.h"
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Dialeto.h"
#include "platform/sqlite/FuncoesOracle.h"

#include <sodium.h>
#include <sqlite3.h>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kelto::sql {
namespace {

// Argon2id limits: two passes over 19 MiB. Strong enough for workstation logins and fast enough
// that a test suite opening many connections stays quick.
constexpr unsigned long long kOpsLimit = 2;
constexpr size_t kMemLimit = 19u * 1024u * 1024u;

// Prepared statements kept per text; beyond this many the surplus is finalized.
constexpr int kMaxCachedPerText = 4;

const char* const kLoginFailure = "ORA-01017: invalid username/password; logon denied";

std::mutex& hooksMutex()
{
    static std::mutex m;
    return m;
}
std::vector<std::function<void(Connection&)>>& hooks()
{
    static std::vector<std::function<void(Connection&)>> h;
    return h;
}

QString hashSenha(const QString& senha)
{
    if (sodium_init() < 0) throw EDatabaseError(QStringLiteral("libsodium could not be initialised"));
    QByteArray pwd = senha.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    int rc = crypto_pwhash_str_alg(out, pwd.constData(), static_cast<unsigned long long>(pwd.size()), kOpsLimit, kMemLimit,
                                   crypto_pwhash_ALG_ARGON2ID13);
    sodium_memzero(pwd.data(), static_cast<size_t>(pwd.size()));
    if (rc != 0) throw EDatabaseError(QStringLiteral("out of memory hashing a password"));
    return QString::fromLatin1(out);
}

bool confereSenha(const QString& hash, const QString& senha)
{
    if (sodium_init() < 0) return false;
    QByteArray h = hash.toLatin1();
    QByteArray pwd = senha.toUtf8();
    bool ok = crypto_pwhash_str_verify(h.constData(), pwd.constData(), static_cast<unsigned long long>(pwd.size())) == 0;
    sodium_memzero(pwd.data(), static_cast<size_t>(pwd.size()));
    return ok;
}

// A path of the file system, not an in-memory database or a URI.
bool ehArquivo(const QString& path)
{
    return !path.isEmpty() && path != QLatin1String(":memory:") && !path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive);
}

// With an embedded database the file's mode is its only access control: a file the engine makes
// is readable and writable by its owner alone, whatever the umask, and SQLite gives the journal
// files (-wal, -shm, -journal) the mode of their database file. Answers false when the file could
// not be made; errno tells why (EEXIST: it is there already).
bool criaArquivoPrivado(const QString& path)
{
    const QByteArray nome = path.toUtf8();
    const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    const int erro = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(nome.constData());
        errno = erro;
    }
    return ok;
}

// The engine's failure as the kind of exception its result code says; the text is the engine's
// own, for whoever looks further. Only the code decides: a trigger's message may hold any word.
[[noreturn]] void lancaPorCodigo(int rc, const QString& msg)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw EDatabaseBusy(msg);
    case SQLITE_FULL: throw EDatabaseFull(msg);
    case SQLITE_IOERR: throw EDatabaseIOError(msg);
    case SQLITE_READONLY: throw EDatabaseReadOnly(msg);
    case SQLITE_CANTOPEN: throw EDatabaseCannotOpen(msg);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw EDatabaseCorrupt(msg);
    default: throw EDatabaseError(msg);
    }
}

class SqliteConnection;

// What statements share with their connection. It outlives the connection object while a
// statement still holds it, so a statement destroyed late never touches a closed handle.
struct Nucleo {
    sqlite3* db = nullptr;
    QHash<QString, QVector<sqlite3_stmt*>> livres;  // cached statements not in use, by SQLite text
    std::exception_ptr erroRotina;                  // raised by a C++ routine inside a step
    qint64 compilados = 0;
    bool esquemaMudou = false;  // a table or view made, dropped or altered

    // The ends of the open transaction awaited (Connection::aoTerminarTransacao), and whether
    // SQLite's rollback hook saw it rolled back (a failed commit too) since they were awaited.
    std::vector<std::function<void(bool)>> aoFim;
    bool desfez = false;
    void terminou()
    {
        if (aoFim.empty() || (db && !sqlite3_get_autocommit(db))) return;
        const bool confirmada = db && !desfez;
        for (auto& f : std::exchange(aoFim, {})) try {
                f(confirmada);
            } catch (...) {
                // told as it must not throw: nothing of the transaction depends on it
            }
    }

    ~Nucleo()
    {
        for (auto& lista : livres)
            for (sqlite3_stmt* s : lista) sqlite3_finalize(s);
        if (db) sqlite3_close_v2(db);
    }

    [[noreturn]] void lancaErro(int rc)
    {
        if (erroRotina) {
            std::exception_ptr e = std::exchange(erroRotina, nullptr);
            std::rethrow_exception(e);
        }
        lancaPorCodigo(rc, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
    }

    sqlite3_stmt* obtem(const QString& texto)
    {
        auto it = livres.find(texto);
        if (it != livres.end() && !it->isEmpty()) return it->takeLast();
        sqlite3_stmt* s = nullptr;
        QByteArray utf8 = texto.toUtf8();
        const char* resto = nullptr;
        int rc = sqlite3_prepare_v3(db, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_PREPARE_PERSISTENT, &s, &resto);
        if (rc != SQLITE_OK) lancaErro(rc);
        if (!s) throw EDatabaseError(QStringLiteral("empty statement"));
        ++compilados;
        if (resto && *resto) {
            // Only whitespace may follow; a second statement would be silently dropped.
            for (const char* p = resto; *p; ++p)
                if (!isspace(static_cast<unsigned char>(*p))) {
                    sqlite3_finalize(s);
                    throw EDatabaseError(QStringLiteral("more than one statement in one text"));
                }
        }
        return s;
    }

    void devolve(const QString& texto, sqlite3_stmt* s)
    {
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        auto& lista = livres[texto];
        if (lista.size() >= kMaxCachedPerText)
            sqlite3_finalize(s);
        else
            lista.push_back(s);
    }
};

void bindValue(Nucleo& n, sqlite3_stmt* s, int index, const QVariant& v)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(s, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool: rc = sqlite3_bind_int64(s, index, v.toBool() ? 1 : 0); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long: rc = sqlite3_bind_int64(s, index, v.toLongLong()); break;
        case QMetaType::ULongLong:
        case QMetaType::ULong: {
            qulonglong u = v.toULongLong();
            if (u <= static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
                rc = sqlite3_bind_int64(s, index, static_cast<qint64>(u));
            else
                rc = sqlite3_bind_double(s, index, static_cast<double>(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            double d = v.toDouble();
            // A whole double binds as an integer, so 'D' || 7 gives "D7" as in Oracle.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
                rc = sqlite3_bind_int64(s, index, static_cast<qint64>(d));
            else
                rc = sqlite3_bind_double(s, index, d);
            break;
        }
        case QMetaType::QDate: rc = sqlite3_bind_double(s, index, ToTDateTime(v.toDate())); break;
        case QMetaType::QDateTime: rc = sqlite3_bind_double(s, index, ToTDateTime(v.toDateTime())); break;
        case QMetaType::QByteArray: {
            QByteArray b = v.toByteArray();
            if (b.isEmpty())
                rc = sqlite3_bind_null(s, index);
            else
                rc = sqlite3_bind_blob64(s, index, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            QString t = v.toString();
            if (t.isEmpty()) {
                rc = sqlite3_bind_null(s, index);
            } else {
                QByteArray u = t.toUtf8();
                rc = sqlite3_bind_text64(s, index, u.constData(), static_cast<sqlite3_uint64>(u.size()), SQLITE_TRANSIENT,
                                         SQLITE_UTF8);
            }
        }
        }
    }
    if (rc == SQLITE_RANGE) throw EDatabaseError(QStringLiteral("bind index %1 out of range").arg(index));
    if (rc != SQLITE_OK) n.lancaErro(rc);
}

QVariant columnValue(sqlite3_stmt* s, int i)
{
    switch (sqlite3_column_type(s, i)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(s, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(s, i));
    case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
        return QVariant(QString::fromUtf8(t, sqlite3_column_bytes(s, i)));
    }
    case SQLITE_BLOB: {
        const char* b = static_cast<const char*>(sqlite3_column_blob(s, i));
        return QVariant(QByteArray(b, sqlite3_column_bytes(s, i)));
    }
    default: return QVariant();
    }
}

// Sees every statement the engine compiles: one that makes, drops or alters a table or view
// changes the columns' types the dialect rewrites by.
int vigiaEsquema(void* nucleo, int acao, const char*, const char*, const char*, const char*)
{
    switch (acao) {
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_ALTER_TABLE: static_cast<Nucleo*>(nucleo)->esquemaMudou = true; break;
    default: break;
    }
    return SQLITE_OK;
}

bool ehNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float: return true;
    default: return false;
    }
}

// A text Oracle reads as a number: [+-]digits[.digits][e[+-]digits], blanks around it.
bool textoNumerico(const QString& texto)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return numero.match(texto).hasMatch();
}

// One SQLite statement, taken from the cache and given back on destruction. A parameter compared
// with a column of known type has its bound value checked: a number beside a text column is
// refused (Oracle would read every row's text as a number, which the rewritten text does not do),
// and a text that is no number beside a number column is Oracle's invalid number.
class SqliteStatement final : public Statement {
public:
    SqliteStatement(std::shared_ptr<Nucleo> n, QString texto, const Comando* comando = nullptr)
        : n_(std::move(n)), texto_(std::move(texto)), s_(n_->obtem(texto_))
    {
        if (!comando || comando->comparados.isEmpty()) return;
        oracle_ = comando->oracle;
        for (const ParametroComparado& c : comando->comparados) {
            const int i = sqlite3_bind_parameter_index(s_, c.parametro.toUtf8().constData());
            if (i > 0) comparados_.push_back({i, c});
        }
    }
    ~SqliteStatement() override { n_->devolve(texto_, s_); }

    int parameterCount() const override { return sqlite3_bind_parameter_count(s_); }
    void bind(int index, const QVariant& value) override
    {
        if (ativo_) {
            sqlite3_reset(s_);
            ativo_ = false;
        }
        feito_ = false;
        if (!comparados_.isEmpty()) confere(index, value);
        bindValue(*n_, s_, index, value);
    }
    bool step() override
    {
        if (feito_) return false;  // SQLite would run the statement again: once is enough
        ativo_ = true;
        int rc = sqlite3_step(s_);
        if (rc == SQLITE_ROW) return true;
        feito_ = true;
        if (rc == SQLITE_DONE) {
            mudancas_ = sqlite3_stmt_readonly(s_) ? 0 : sqlite3_changes(n_->db);
            n_->terminou();
            return false;
        }
        sqlite3_reset(s_);
        ativo_ = false;
        n_->terminou();
        n_->lancaErro(rc);
    }
    void reset() override
    {
        sqlite3_reset(s_);
        ativo_ = false;
        feito_ = false;
    }
    int columnCount() const override { return sqlite3_column_count(s_); }
    QString columnName(int i) const override { return QString::fromUtf8(sqlite3_column_name(s_, i)); }
    QString declaredType(int i) const override
    {
        const char* t = sqlite3_column_decltype(s_, i);
        return t ? QString::fromUtf8(t) : QString();
    }
    QVariant column(int i) const override { return columnValue(s_, i); }
    Raw rawColumn(int i) const override
    {
        Raw r;
        leBruto(i, r);
        return r;
    }
    void rawColumns(const int* columns, int n, Raw* out) const override
    {
        for (int j = 0; j < n; ++j) leBruto(columns[j], out[j]);
    }
    int changes() const override { return mudancas_; }

private:
    void confere(int index, const QVariant& value) const
    {
        for (const auto& [i, c] : comparados_) {
            if (i != index || !value.isValid() || value.isNull()) continue;
            if (c.colunaTexto && ehNumero(value))
                throw EDatabaseError(QStringLiteral("the number bound to %1 is compared with the text column %2, which Oracle "
                                                    "reads as a number there: write TO_NUMBER(%2) or bind a text, in: %3")
                                         .arg(c.parametro, c.coluna, oracle_));
            if (!c.colunaTexto && value.typeId() == QMetaType::QString && !value.toString().isEmpty()
                && !textoNumerico(value.toString()))
                throw EDatabaseError(QStringLiteral("ORA-01722: invalid number"));
        }
    }

    // One value: its type asked once, then only what that type holds.
    void leBruto(int i, Raw& r) const
    {
        switch (sqlite3_column_type(s_, i)) {
        case SQLITE_INTEGER:
            r.kind = Raw::Kind::Integer;
            r.integer = sqlite3_column_int64(s_, i);
            break;
        case SQLITE_FLOAT:
            r.kind = Raw::Kind::Real;
            r.real = sqlite3_column_double(s_, i);
            break;
        case SQLITE_TEXT: {
            r.kind = Raw::Kind::Text;
            // As a blob: the UTF-8 bytes held, without the copy a text needs to end in a zero.
            const auto* t = static_cast<const char*>(sqlite3_column_blob(s_, i));  // before its length
            r.bytes = QByteArrayView(t, sqlite3_column_bytes(s_, i));
            break;
        }
        case SQLITE_BLOB: {
            r.kind = Raw::Kind::Blob;
            const auto* b = static_cast<const char*>(sqlite3_column_blob(s_, i));
            r.bytes = QByteArrayView(b, sqlite3_column_bytes(s_, i));
            break;
        }
        default: r.kind = Raw::Kind::Null; break;
        }
    }
    std::shared_ptr<Nucleo> n_;
    QString texto_;
    sqlite3_stmt* s_;
    QVector<QPair<int, ParametroComparado>> comparados_;  // by SQLite's index of the parameter
    QString oracle_;
    bool ativo_ = false;
    bool feito_ = false;
    int mudancas_ = 0;
};

// A block or a statement that is more than one SQLite statement: runs its commands in order
// on the first step, with the parameters bound to each command that uses them.
class ScriptStatement final : public Statement {
public:
    ScriptStatement(SqliteConnection& c, std::shared_ptr<Nucleo> n, QVector<Comando> cmds);
    int parameterCount() const override { return maior_; }
    void bind(int index, const QVariant& value) override
    {
        if (index < 1 || index > maior_) throw EDatabaseError(QStringLiteral("bind index %1 out of range").arg(index));
        valores_[index - 1] = value;
        feito_ = false;
    }
    bool step() override;
    void reset() override { feito_ = false; }
    int columnCount() const override { return 0; }
    QString columnName(int) const override { return {}; }
    QString declaredType(int) const override { return {}; }
    QVariant column(int) const override { return {}; }
    Raw rawColumn(int) const override { return {}; }
    int changes() const override { return mudancas_; }

private:
    SqliteConnection& c_;
    std::shared_ptr<Nucleo> n_;
    QVector<Comando> cmds_;
    QVector<QVariant> valores_;
    int maior_ = 0;
    bool feito_ = false;
    int mudancas_ = 0;
};

struct RotinaRegistrada {
    SqliteConnection* c;
    Routine fn;
    bool procedimento;
};

struct RotinaTextoRegistrada {
    SqliteConnection* c;
    TextRoutine fn;
    QByteArray resultado;  // kept from call to call: its buffer is made once
};

// SQLite's rollback hook: the transaction was rolled back.
void desfazTransacao(void* nucleo) { static_cast<Nucleo*>(nucleo)->desfez = true; }

class SqliteConnection final : public Connection {
public:
    explicit SqliteConnection(const ConnectionOptions& o) : n_(std::make_shared<Nucleo>()), path_(o.path)
    {
        // Nothing reads SQLite's memory statistics: without them its allocations take no global
        // lock. Only possible before SQLite's first use in the process; refused harmlessly after.
        static const int semEstatistica = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        (void)semEstatistica;
        // A file that is not there yet is made private first; one that is stays as it is, and a
        // path that cannot be made is left for SQLite to report.
        if (ehArquivo(o.path)) criaArquivoPrivado(o.path);
        QByteArray p = o.path.toUtf8();
        // One thread uses a connection (the host's, or a tool's): no lock taken per call.
        int rc = sqlite3_open_v2(p.constData(), &n_->db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK)
            lancaPorCodigo(rc, n_->db ? QString::fromUtf8(sqlite3_errmsg(n_->db)) : QString::fromUtf8(sqlite3_errstr(rc)));
        sqlite3_extended_result_codes(n_->db, 0);
        sqlite3_busy_timeout(n_->db, o.busyTimeoutMs);
        bool memoria = o.path == QLatin1String(":memory:") || o.path.isEmpty() || o.path.contains(QLatin1String("mode=memory"));
        if (!memoria) execScript(QStringLiteral("PRAGMA journal_mode=WAL"));
        execScript(QStringLiteral("PRAGMA case_sensitive_like=ON; PRAGMA foreign_keys=ON"));
        RegistraFuncoesOracle(n_->db);
        sqlite3_set_authorizer(n_->db, &vigiaEsquema, n_.get());
        sqlite3_rollback_hook(n_->db, &desfazTransacao, n_.get());
        registraSessao();
        criaObjetosDoSistema();
    }

    ~SqliteConnection() override
    {
        // An open transaction is not committed behind the user's back.
        if (n_->db && !sqlite3_get_autocommit(n_->db)) sqlite3_exec(n_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        n_->desfez = true;
        n_->terminou();
    }

    void login(const QString& user, const QString& senha)
    {
        QString nome = user.trimmed().toUpper();
        auto st = prepareSqlite(QStringLiteral("SELECT user_id, senha_hash FROM sys_usuario WHERE username = ?1"));
        st->bind(1, nome);
        if (!st->step()) {
            // Spend the same effort as a real check, so an unknown name is not told apart by time.
            confereSenha(hashFalso(), senha);
            throw EDatabaseError(QString::fromLatin1(kLoginFailure));
        }
        qint64 id = st->column(0).toLongLong();
        QString hash = st->column(1).toString();
        if (!confereSenha(hash, senha)) throw EDatabaseError(QString::fromLatin1(kLoginFailure));
        userId_ = id;
        userName_ = nome;
    }

    // No user named: refused as a wrong login once the database has users, with the same effort,
    // so that a blank name is no way around the passwords. Only a database that has no user yet
    // (one being created, a private one in memory) opens without one.
    void semUsuario(const QString& senha)
    {
        auto st = prepareSqlite(QStringLiteral("SELECT EXISTS (SELECT 1 FROM sys_usuario)"));
        const bool temUsuarios = st->step() && st->column(0).toLongLong() != 0;
        st.reset();
        if (!temUsuarios) return;
        confereSenha(hashFalso(), senha);
        throw EDatabaseError(QString::fromLatin1(kLoginFailure));
    }

    void checkpointAndVerify() override
    {
        int paginasLog = 0;
        int paginasCopiadas = 0;
        int rc = sqlite3_wal_checkpoint_v2(n_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &paginasLog, &paginasCopiadas);
        if (rc != SQLITE_OK) n_->lancaErro(rc);
        if (paginasLog != paginasCopiadas)
            throw EDatabaseCorrupt(
                QStringLiteral("checkpoint incomplete: %1 of %2 pages written").arg(paginasCopiadas).arg(paginasLog));
        QStringList problemas;
        {
            auto st = prepareSqlite(QStringLiteral("PRAGMA integrity_check"));
            while (st->step()) problemas << st->column(0).toString();
        }
        if (problemas != QStringList{QStringLiteral("ok")})
            throw EDatabaseCorrupt(QStringLiteral("integrity check failed: ") + problemas.join(QStringLiteral("; ")));
    }

    std::unique_ptr<Statement> prepare(const QString& oracleSql) override
    {
        const QVector<Comando>& cmds = traduz(oracleSql);
        if (cmds.size() == 1 && cmds[0].tipo == Comando::Tipo::Sql)
            return std::make_unique<SqliteStatement>(n_, cmds[0].sql, &cmds[0]);
        return std::make_unique<ScriptStatement>(*this, n_, cmds);
    }

    void exec(const QString& oracleSql) override
    {
        auto st = prepare(oracleSql);
        while (st->step()) {}
    }

    void execScript(const QString& sqliteScript) override
    {
        char* err = nullptr;
        QByteArray u = sqliteScript.toUtf8();
        int rc = sqlite3_exec(n_->db, u.constData(), nullptr, nullptr, &err);
        n_->terminou();
        if (rc != SQLITE_OK) {
            QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errmsg(n_->db));
            sqlite3_free(err);
            if (n_->erroRotina) n_->lancaErro(rc);
            lancaPorCodigo(rc, msg);
        }
    }

    void startTransaction() override
    {
        if (inTransaction()) throw EDatabaseError(QStringLiteral("a transaction is already open"));
        // IMMEDIATE: the write lock is taken now, waiting under the busy timeout, rather than
        // failing later when a read turns into a write against another workstation.
        execScript(QStringLiteral("BEGIN IMMEDIATE"));
    }
    void commit() override
    {
        if (inTransaction()) execScript(QStringLiteral("COMMIT"));
    }
    void rollback() override
    {
        if (inTransaction()) execScript(QStringLiteral("ROLLBACK"));
    }
    bool inTransaction() const override { return !sqlite3_get_autocommit(n_->db); }

    void aoTerminarTransacao(std::function<void(bool)> fim) override
    {
        if (!inTransaction()) throw EDatabaseError(QStringLiteral("no transaction is open"));
        if (n_->aoFim.empty()) n_->desfez = false;
        n_->aoFim.push_back(std::move(fim));
    }

    QString userName() const override { return userName_; }
    qint64 userId() const override { return userId_; }
    QString path() const override { return path_; }
    qint64 statementsCompiled() const override { return n_->compilados; }

    QVariant sessionValue(const QString& key) const override { return sessao_.value(key.toUpper()); }
    void setSessionValue(const QString& key, const QVariant& value) override { sessao_[key.toUpper()] = value; }

    void registerFunction(const QString& qualifiedName, int nArgs, Routine fn) override
    {
        registra(qualifiedName, nArgs, std::move(fn), false);
    }
    void registerProcedure(const QString& qualifiedName, Routine fn) override
    {
        registra(qualifiedName, -1, std::move(fn), true);
    }
    void registerTextFunction(const QString& qualifiedName, TextRoutine fn) override
    {
        auto* r = new RotinaTextoRegistrada{this, std::move(fn), {}};
        registra(qualifiedName, 1, r, &chamaRotinaTexto, [](void* p) { delete static_cast<RotinaTextoRegistrada*>(p); });
    }

    void createUser(const QString& name, const QString& password) override
    {
        QString nome = name.trimmed().toUpper();
        if (nome.isEmpty()) throw EDatabaseError(QStringLiteral("ORA-01935: missing user or role name"));
        auto st = prepareSqlite(QStringLiteral("INSERT INTO sys_usuario(username, senha_hash) VALUES (?1, ?2) "
                                               "ON CONFLICT(username) DO UPDATE SET senha_hash = excluded.senha_hash"));
        st->bind(1, nome);
        st->bind(2, hashSenha(password));
        st->step();
    }
    void createRole(const QString& name, const QString& password) override
    {
        QString nome = name.trimmed().toUpper();
        if (nome.isEmpty()) throw EDatabaseError(QStringLiteral("ORA-01935: missing user or role name"));
        auto st = prepareSqlite(QStringLiteral("INSERT INTO sys_papel(nome, senha_hash) VALUES (?1, ?2) "
                                               "ON CONFLICT(nome) DO UPDATE SET senha_hash = excluded.senha_hash"));
        st->bind(1, nome);
        st->bind(2, hashSenha(password));
        st->step();
    }

    // "SET ROLE x IDENTIFIED BY pwd": the role must exist and the password match its hash.
    void setRole(const QString& papel, const QString& senha)
    {
        auto st = prepareSqlite(QStringLiteral("SELECT senha_hash FROM sys_papel WHERE nome = ?1"));
        st->bind(1, papel);
        if (!st->step()) throw EDatabaseError(QStringLiteral("ORA-01919: role '%1' does not exist").arg(papel));
        if (!confereSenha(st->column(0).toString(), senha))
            throw EDatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(papel));
        papeis_.insert(papel);
    }

    std::unique_ptr<Statement> prepareSqlite(const QString& texto) { return std::make_unique<SqliteStatement>(n_, texto); }

private:
    static const QString& hashFalso()
    {
        static const QString h = hashSenha(QStringLiteral("\x01unknown user\x01"));
        return h;
    }

    const QVector<Comando>& traduz(const QString& oracleSql)
    {
        if (n_->esquemaMudou) {
            n_->esquemaMudou = false;
            traducoes_.clear();
            colunas_.clear();
        }
        auto it = traducoes_.constFind(oracleSql);
        if (it != traducoes_.constEnd()) return *it;
        OpcoesDialeto op;
        op.ehRotina = [this](const QString& nome) { return rotinas_.contains(nome); };
        op.colunas = [this](const QString& tabela) { return colunas(tabela); };
        if (traducoes_.size() > 2000) traducoes_.clear();
        return *traducoes_.insert(oracleSql, TraduzOracle(oracleSql, op));
    }

    // The declared types of a table's or view's columns, asked of the engine once per table (until
    // the schema changes); nullptr when there is no such table.
    const QHash<QString, QString>* colunas(const QString& tabela)
    {
        auto it = colunas_.constFind(tabela);
        if (it == colunas_.constEnd()) {
            // Not through the statement cache: the caller's statements are what it counts.
            auto tipos = std::make_shared<QHash<QString, QString>>();
            sqlite3_stmt* st = nullptr;
            const QByteArray nome = tabela.toUtf8();
            if (sqlite3_prepare_v2(n_->db, "SELECT name, type FROM pragma_table_info(?1)", -1, &st, nullptr) != SQLITE_OK)
                n_->lancaErro(SQLITE_ERROR);
            sqlite3_bind_text(st, 1, nome.constData(), static_cast<int>(nome.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(st) == SQLITE_ROW)
                tipos->insert(columnValue(st, 0).toString().toUpper(), columnValue(st, 1).toString());
            sqlite3_finalize(st);
            if (tipos->isEmpty()) tipos.reset();
            it = colunas_.insert(tabela, tipos);
        }
        return it->get();
    }

    // A routine's exception goes back to the step that ran it; SQLite gets its message.
    static void falhou(sqlite3_context* ctx, SqliteConnection& c)
    {
        c.n_->erroRotina = std::current_exception();
        try {
            throw;
        } catch (const kelto::Exception& e) {
            QByteArray m = e.Message().toUtf8();
            sqlite3_result_error(ctx, m.constData(), static_cast<int>(m.size()));
        } catch (const std::exception& e) {
            sqlite3_result_error(ctx, e.what(), -1);
        } catch (...) {
            sqlite3_result_error(ctx, "routine failed", -1);
        }
    }

    static void chamaRotina(sqlite3_context* ctx, int argc, sqlite3_value** argv)
    {
        auto* r = static_cast<RotinaRegistrada*>(sqlite3_user_data(ctx));
        try {
            QVector<QVariant> args;
            args.reserve(argc);
            for (int i = 0; i < argc; ++i) args.push_back(ValorSqlite(argv[i]));
            QVariant v = r->fn(*r->c, args);
            if (r->procedimento)
                sqlite3_result_null(ctx);
            else
                ResultadoSqlite(ctx, v);
        } catch (...) {
            falhou(ctx, *r->c);
        }
    }

    static void chamaRotinaTexto(sqlite3_context* ctx, int, sqlite3_value** argv)
    {
        auto* r = static_cast<RotinaTextoRegistrada*>(sqlite3_user_data(ctx));
        try {
            QByteArray convertido;
            QByteArrayView texto;
            switch (sqlite3_value_type(argv[0])) {
            case SQLITE_NULL: break;
            case SQLITE_TEXT:
                texto = QByteArrayView(static_cast<const char*>(sqlite3_value_blob(argv[0])), sqlite3_value_bytes(argv[0]));
                break;
            default: convertido = ValorSqlite(argv[0]).toString().toUtf8(); texto = convertido;
            }
            r->resultado.resize(0);
            r->fn(texto, r->resultado);
            if (r->resultado.isEmpty())
                sqlite3_result_null(ctx);  // Oracle has no empty text
            else
                sqlite3_result_text64(ctx, r->resultado.constData(), static_cast<sqlite3_uint64>(r->resultado.size()),
                                      SQLITE_TRANSIENT, SQLITE_UTF8);
        } catch (...) {
            falhou(ctx, *r->c);
        }
    }

    void registra(const QString& qualifiedName, int nArgs, Routine fn, bool procedimento)
    {
        auto* r = new RotinaRegistrada{this, std::move(fn), procedimento};
        registra(qualifiedName, nArgs, r, &chamaRotina, [](void* p) { delete static_cast<RotinaRegistrada*>(p); });
    }

    // SQLite owns `dados` from here on, and destroys it even when the registration fails.
    void registra(const QString& qualifiedName, int nArgs, void* dados, void (*chama)(sqlite3_context*, int, sqlite3_value**),
                  void (*destroi)(void*))
    {
        QString nome = qualifiedName.trimmed().toUpper();
        QByteArray sqlName = NomeSqlite(nome).toUtf8();
        int rc =
            sqlite3_create_function_v2(n_->db, sqlName.constData(), nArgs, SQLITE_UTF8, dados, chama, nullptr, nullptr, destroi);
        if (rc != SQLITE_OK) n_->lancaErro(rc);
        rotinas_.insert(nome);
        traducoes_.clear();  // a name without parentheses may now be a call
    }

    void registraSessao()
    {
        registerFunction(QStringLiteral("SYSDATE"), 0,
                         [](Connection&, const QVector<QVariant>&) { return QVariant(kelto::Now()); });
        registerFunction(QStringLiteral("UID"), 0, [](Connection& c, const QVector<QVariant>&) { return QVariant(c.userId()); });
        registerFunction(QStringLiteral("USER"), 0, [](Connection& c, const QVector<QVariant>&) {
            return c.userName().isEmpty() ? QVariant() : QVariant(c.userName());
        });
    }

    void criaObjetosDoSistema()
    {
        // Only written when missing, so a second workstation opening the file takes no write lock.
        auto st = prepareSqlite(
            QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('sys_usuario','sys_papel','dual','all_users')"));
        st->step();
        bool completo = st->column(0).toLongLong() == 4;
        st.reset();
        if (completo) return;
        execScript(
            QStringLiteral("BEGIN IMMEDIATE;"
                           "CREATE TABLE IF NOT EXISTS sys_usuario(user_id INTEGER PRIMARY KEY, "
                           "  username TEXT NOT NULL UNIQUE, senha_hash TEXT NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS sys_papel(nome TEXT PRIMARY KEY, senha_hash TEXT NOT NULL);"
                           "CREATE TABLE IF NOT EXISTS dual(dummy VARCHAR2(1));"
                           "INSERT INTO dual(dummy) SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM dual);"
                           "CREATE VIEW IF NOT EXISTS all_users(USER_ID, USERNAME) AS SELECT user_id, username FROM sys_usuario;"
                           "COMMIT;"));
    }

    friend class ScriptStatement;
    std::shared_ptr<Nucleo> n_;
    QString path_;
    QString userName_;
    qint64 userId_ = 0;
    QHash<QString, QVariant> sessao_;
    QSet<QString> rotinas_;
    QSet<QString> papeis_;
    QHash<QString, QVector<Comando>> traducoes_;
    QHash<QString, std::shared_ptr<const QHash<QString, QString>>> colunas_;  // by table, upper case
};

ScriptStatement::ScriptStatement(SqliteConnection& c, std::shared_ptr<Nucleo> n, QVector<Comando> cmds)
    : c_(c), n_(std::move(n)), cmds_(std::move(cmds))
{
    for (const Comando& k : cmds_) {
        maior_ = std::max(maior_, MaiorParametro(k.sql));
        maior_ = std::max(maior_, k.senhaParametro);
    }
    valores_.resize(maior_);
}

bool ScriptStatement::step()
{
    if (feito_) return false;
    feito_ = true;
    mudancas_ = 0;
    // A block fails as a whole, as an Oracle call does: what it did since its start (or since
    // its own last COMMIT) is undone before the error goes on.
    const QString abre = QStringLiteral("SAVEPOINT kelto_bloco");
    c_.execScript(abre);
    try {
        for (const Comando& k : cmds_) {
            switch (k.tipo) {
            case Comando::Tipo::Commit:
                c_.commit();
                c_.execScript(abre);
                break;
            case Comando::Tipo::Rollback:
                c_.rollback();
                c_.execScript(abre);
                break;
            case Comando::Tipo::SetRole:
                c_.setRole(k.papel, k.senhaParametro ? valores_[k.senhaParametro - 1].toString() : k.senha);
                break;
            case Comando::Tipo::Sql: {
                SqliteStatement st(n_, k.sql, &k);
                int usados = std::min(st.parameterCount(), maior_);
                for (int i = 1; i <= usados; ++i) st.bind(i, valores_[i - 1]);
                while (st.step()) {}
                mudancas_ += st.changes();
                break;
            }
            }
        }
    } catch (...) {
        if (c_.inTransaction()) sqlite3_exec(n_->db, "ROLLBACK TO kelto_bloco; RELEASE kelto_bloco", nullptr, nullptr, nullptr);
        throw;
    }
    c_.execScript(QStringLiteral("RELEASE kelto_bloco"));
    return false;
}

void rodaHooks(Connection& c)
{
    std::vector<std::function<void(Connection&)>> copia;
    {
        std::lock_guard<std::mutex> g(hooksMutex());
        copia = hooks();
    }
    for (auto& h : copia) h(c);
}

}  // namespace

std::shared_ptr<Connection> Connection::open(const ConnectionOptions& options)
{
    auto c = std::make_shared<SqliteConnection>(options);
    rodaHooks(*c);
    if (options.user.trimmed().isEmpty())
        c->semUsuario(options.password);
    else
        c->login(options.user, options.password);
    return c;
}

std::shared_ptr<Connection> Connection::createDatabase(const QString& path)
{
    if (ehArquivo(path) && !criaArquivoPrivado(path)) {
        const int erro = errno;
        const QString msg =
            QStringLiteral("cannot create the database file %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(erro)));
        // Told by errno, as the engine's failures are by their code: the text is in the system's language.
        switch (erro) {
        case EEXIST: throw EInOutError(msg);
        case ENOSPC:
        case EDQUOT: throw EDatabaseFull(msg);
        case EIO: throw EDatabaseIOError(msg);
        default: throw EDatabaseCannotOpen(msg);
        }
    }
    auto c = std::make_shared<SqliteConnection>(ConnectionOptions{path, {}, {}});
    rodaHooks(*c);
    return c;
}

void Connection::addOpenHook(std::function<void(Connection&)> hook)
{
    std::lock_guard<std::mutex> g(hooksMutex());
    hooks().push_back(std::move(hook));
}

}  // namespace kelto::sql
