#pragma once
// A connection to the embedded engine (SQLite through its C API). One database file holds every
// Oracle schema of the ERP: a schema-qualified name SCHEMA.OBJECT maps to the table, view or
// routine SCHEMA__OBJECT of that one file, so one transaction is atomic across schemas.
//
// Statements are given in Oracle's dialect; the dialect layer rewrites them before SQLite sees
// them. Parameters reach the engine as numbered placeholders ?1 ... ?n (the data layer turns
// named parameters into these; one number per distinct name).
//
// Values cross this interface as QVariant: null (an invalid QVariant), qint64, double, QString,
// QByteArray. DATE columns hold TDateTime day counts (platform/core/DataHora.h); a QDate or
// QDateTime bound to a statement is stored in that form. An empty text is NULL, as in Oracle.
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace kelto::sql {

class Connection;

// One prepared statement. Cheap to create: the engine caches prepared statements by their text,
// so a statement prepared, bound, stepped and destroyed once per record does not re-parse.
class Statement {
public:
    virtual ~Statement() = default;
    virtual int parameterCount() const = 0;                   // highest ?n in the text
    virtual void bind(int index, const QVariant& value) = 0;  // 1-based
    virtual bool step() = 0;                                  // runs on the first call; true: a row is ready
    virtual void reset() = 0;                                 // keeps the bindings
    virtual int columnCount() const = 0;
    virtual QString columnName(int i) const = 0;    // 0-based, as the statement names it
    virtual QString declaredType(int i) const = 0;  // "DATE", "NUMBER(15,2)", ...; empty when computed
    virtual QVariant column(int i) const = 0;
    // The same value without a QVariant or a text of its own, for reading many rows: a text as
    // its UTF-8 bytes, valid until the next step or reset.
    struct Raw {
        enum class Kind : quint8 { Null, Integer, Real, Text, Blob };
        Kind kind = Kind::Null;
        qint64 integer = 0;
        double real = 0;
        QByteArrayView bytes;
    };
    virtual Raw rawColumn(int i) const = 0;
    // The values of n columns of the row at once, columns[j] into out[j]: one call a row. Only
    // the members of each value's kind are set; the others keep what they held.
    virtual void rawColumns(const int* columns, int n, Raw* out) const
    {
        for (int j = 0; j < n; ++j) out[j] = rawColumn(columns[j]);
    }
    virtual int changes() const = 0;  // rows changed by the last run of a DML
};

// A routine of the database side (package procedure or function) written in C++.
// Arguments arrive in call order; a procedure's result is ignored.
using Routine = std::function<QVariant(Connection&, const QVector<QVariant>& args)>;

// A function of one text whose result is a text, for a routine called on every row of large
// listings: it reads its argument as UTF-8 bytes and appends its result's to `result`, with no
// QVariant or QString per call. A text comes as it is stored, NULL as an empty text, any other
// value as the text a Routine gets from its toString(); an empty result is NULL.
using TextRoutine = std::function<void(QByteArrayView text, QByteArray& result)>;

struct ConnectionOptions {
    QString path;              // database file, or ":memory:"
    QString user;              // database user; blank is refused once the database has users
    QString password;          // checked against the user's Argon2id hash; never stored
    int busyTimeoutMs = 5000;  // two workstations share one file (WAL)
};

class Connection {
public:
    // Opens the file and logs the user in; a wrong user or password raises EDatabaseError as a
    // server login would, and so does a blank user on a database that has users. ":memory:"
    // databases are private to their connection. A file the engine creates, and its journal
    // files, are readable and writable by their owner alone.
    static std::shared_ptr<Connection> open(const ConnectionOptions& options);

    // The creation of a new database file, which makes its first users: path must not exist; it
    // is created (mode 0600) and opened without a login. EInOutError when it exists already; when
    // it cannot be created, the kind of database failure the system's error says (EDatabaseFull,
    // EDatabaseIOError, EDatabaseCannotOpen).
    static std::shared_ptr<Connection> createDatabase(const QString& path);

    // Runs on every connection just opened, before the login: the database-side stand-ins
    // (database/) register their package routines here. Hooks run in the order added.
    static void addOpenHook(std::function<void(Connection&)> hook);
    virtual ~Connection() = default;

    virtual std::unique_ptr<Statement> prepare(const QString& oracleSql) = 0;
    virtual void exec(const QString& oracleSql) = 0;           // a statement or block without parameters
    virtual void execScript(const QString& sqliteScript) = 0;  // raw SQLite, for schema set-up

    // Autocommit unless a transaction was started; "commit" with none open is no error.
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // Told once the transaction now open has ended: `confirmada` true when its commit reached
    // the database, false when it was rolled back (by a ROLLBACK, by a commit that failed, or by
    // the connection closing with it open). Only inside a transaction; what is told must not
    // throw, nor use the connection: it runs as the statement that ended the transaction returns.
    virtual void aoTerminarTransacao(std::function<void(bool confirmada)> fim) = 0;

    virtual QString userName() const = 0;  // upper case, as Oracle's USER
    virtual qint64 userId() const = 0;     // Oracle's UID
    virtual QString path() const = 0;

    // Writes every committed page of the write-ahead log into the database file, empties the log
    // and checks the whole file; raises EDatabaseCorrupt when the log is not wholly copied or the
    // check fails. A file made elsewhere and moved into place needs this first: its log does not
    // move with it.
    virtual void checkpointAndVerify() = 0;

    // Per-session values of the database-side packages (the current company and the like).
    virtual QVariant sessionValue(const QString& key) const = 0;
    virtual void setSessionValue(const QString& key, const QVariant& value) = 0;

    // Qualified names as the module writes them ("KELTO.PKG_KELTO.GET_EMPRESA"); case-insensitive.
    // nArgs -1 takes any number of arguments.
    virtual void registerFunction(const QString& qualifiedName, int nArgs, Routine fn) = 0;
    virtual void registerProcedure(const QString& qualifiedName, Routine fn) = 0;
    virtual void registerTextFunction(const QString& qualifiedName, TextRoutine fn) = 0;

    // Users and roles, stored as Argon2id hashes.
    virtual void createUser(const QString& name, const QString& password) = 0;
    virtual void createRole(const QString& name, const QString& password) = 0;

    // How many statement texts the engine has compiled so far; tests use it to see the
    // statement cache at work. A backend without a cache may answer 0.
    virtual qint64 statementsCompiled() const { return 0; }
};

}  // namespace kelto::sql
