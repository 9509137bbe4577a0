/*
 * Tests the SQLite-backed Connection against the Oracle-style behaviour it emulates. The tests
 * cover how values bind and read back, how engine failures become typed exceptions, and how
 * prepared statements are cached and handed back. They also cover transactions and PL/SQL-like
 * blocks, registered routines and open hooks, logins, file permissions, and sharing a file between
 * connections and processes. Every test opens its own connection, mostly a private in-memory one
 * from memoria. The helpers umValor and mensagemDe reduce a query to one value or a call to one
 * exception message. The open-hook test leaves its hook registered, so it counts calls relative to
 * a baseline.
 */
#include "platform/sqlite/Connection.h"
#include "tests/support/Modos.h"
#include "LinhasTeste.h"

#include "platform/core/DataHora.h"
#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <sys/wait.h>
#include <typeinfo>
#include <unistd.h>

using namespace kelto::sql;

namespace {

// A private in-memory database with no user name or password. Such a database has no users, so it
// opens without a login, as the blank-user test below also checks.
std::shared_ptr<Connection> memoria() { return Connection::open({QStringLiteral(":memory:"), {}, {}}); }

// Steps once and returns column 0 of the first row. A query with no rows gives the text "<no row>"
// rather than an invalid QVariant, so a missing row shows plainly in a failed comparison.
QVariant umValor(Connection& c, const QString& sql)
{
    auto st = c.prepare(sql);
    if (!st->step()) return QVariant(QStringLiteral("<no row>"));
    return st->column(0);
}

// Runs f and returns the Message() of an exception of type E; exceptions of other types pass
// through. If f returns normally, the result is "<no exception>", so an expected failure that
// never happened shows up as a mismatched string.
template <class E, class F>
QString mensagemDe(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

}  // namespace

TEST(Connection, BindingRules)
{
    // One binding case. tipo names the storage class the engine should report, and texto is the
    // value as it should read back.
    struct Caso {
        const char* nome;
        QVariant valor;
        const char* tipo;
        const char* texto;
    };
    // QDate and QDateTime are stored as a day count from 30/12/1899. 10/03/2024 gives 45361.0:
    // 01/01/2024 is 45292, plus 31 January days and 29 February days reaches 01/03 at 45352, plus
    // 9 more. 31/12/1899 at noon gives 1.5. A whole double such as 7.0 binds as the integer 7. An
    // empty string binds as NULL.
    const Caso casos[] = {
        {"invalid QVariant is NULL", QVariant(), "null", ""},
        {"empty text is NULL", QVariant(QString()), "null", ""},
        {"empty but not null text is NULL", QVariant(QStringLiteral("")), "null", ""},
        {"text", QVariant(QStringLiteral("ação")), "text", "ação"},
        {"whole double is an integer", QVariant(7.0), "integer", "7"},
        {"double with a fraction", QVariant(7.25), "real", "7.25"},
        {"bool is an integer", QVariant(true), "integer", "1"},
        {"QDate is a TDateTime", QVariant(QDate(2024, 3, 10)), "real", "45361.0"},
        {"QDateTime is a TDateTime", QVariant(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), "real", "1.5"},
        {"int64", QVariant(qint64(1234567890123)), "integer", "1234567890123"},
    };
    auto c = memoria();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // Preparing inside the loop takes the statement from the cache each time, with its
        // previous binding cleared.
        auto st = c->prepare(QStringLiteral("select ?1 from dual"));
        st->bind(1, k.valor);
        ASSERT_TRUE(st->step());
        // Builds the expected "literal|type" text: NULL for a null, the value in single quotes for
        // text, and the bare value otherwise. For example, "ação" gives "'ação'|text" and 7.0
        // gives "7|integer".
        const std::string tipo = k.tipo, texto = tipo == "null"   ? "NULL"
                                                 : tipo == "text" ? "'" + std::string(k.texto) + "'"
                                                                  : k.texto;
        EXPECT_EQ(teste::ValorCru(st->rawColumn(0)).toStdString(), texto + "|" + tipo);
    }
}

TEST(Connection, RawColumnsAreTheValuesColumnGives)
{
    auto c = memoria();
    // -9007199254740993 is one past -2^53 and has no exact double. It reads back equal through
    // toLongLong only if the integer path never goes through a double.
    auto st = c->prepare(QStringLiteral("select null, 42, -9007199254740993, 2.5, 'ação', :1, '' || 'x', '' from dual"));
    // The explicit length of 3 keeps the leading zero byte, which would otherwise end a C string.
    st->bind(1, QByteArray("\x00\xff\x01", 3));
    ASSERT_TRUE(st->step());
    using K = Statement::Raw::Kind;
    const K tipos[] = {K::Null, K::Integer, K::Integer, K::Real, K::Text, K::Blob, K::Text, K::Null};  // '' is NULL
    // The count must match before tipos is indexed by column.
    ASSERT_EQ(st->columnCount(), int(std::size(tipos)));
    for (int i = 0; i < st->columnCount(); ++i) {
        SCOPED_TRACE(i);
        const Statement::Raw r = st->rawColumn(i);
        const QVariant v = st->column(i);
        EXPECT_EQ(r.kind, tipos[i]);
        // For each kind, the raw payload must equal what column() gives for the same cell.
        switch (r.kind) {
        case K::Null: EXPECT_FALSE(v.isValid()); break;
        case K::Integer: EXPECT_EQ(r.integer, v.toLongLong()); break;
        case K::Real: EXPECT_EQ(r.real, v.toDouble()); break;
        case K::Text: EXPECT_EQ(QString::fromUtf8(r.bytes), v.toString()); break;
        case K::Blob: EXPECT_EQ(r.bytes.toByteArray(), v.toByteArray()); break;
        }
    }
}

TEST(Connection, RawColumnsAtOnceAreEachRawColumn)
{
    auto c = memoria();
    auto st = c->prepare(
        QStringLiteral("select null, 42, 2.5, 'ação', :1, 'x' from dual union all select 1, null, 'a', 3, :2, 2.0 from dual"));
    st->bind(1, QByteArray("\x00\xff\x01", 3));
    st->bind(2, QByteArray("a"));
    // Output slot j must follow colunas[j], not the column order. Column 3 appears twice to show
    // that a repeated index is read twice.
    const std::vector<int> colunas = {5, 0, 3, 3, 1, 4, 2};  // any order, one of them twice
    while (st->step()) {
        // A fresh vector for each row, so no value from the first row can satisfy the second.
        std::vector<Statement::Raw> brutos(colunas.size());
        st->rawColumns(colunas.data(), int(colunas.size()), brutos.data());
        for (std::size_t j = 0; j < colunas.size(); ++j) {
            SCOPED_TRACE(j);
            const Statement::Raw um = st->rawColumn(colunas[j]);
            ASSERT_EQ(brutos[j].kind, um.kind);
            using K = Statement::Raw::Kind;
            switch (um.kind) {
            case K::Null: break;
            case K::Integer: EXPECT_EQ(brutos[j].integer, um.integer); break;
            case K::Real: EXPECT_EQ(brutos[j].real, um.real); break;
            case K::Text:
            // Text and blob both carry their bytes, so one comparison covers both kinds.
            case K::Blob: EXPECT_EQ(brutos[j].bytes, um.bytes); break;
            }
        }
    }
}

TEST(Connection, ErrorsCarryTheRawMessage)
{
    auto c = memoria();
    // The message is the engine's own text, with no prefix added.
    EXPECT_EQ(mensagemDe<kelto::EDatabaseError>([&] { c->prepare(QStringLiteral("select * from nao_existe")); }),
              QStringLiteral("no such table: nao_existe"));
    c->execScript(QStringLiteral("CREATE TABLE t(a INTEGER NOT NULL)"));
    EXPECT_EQ(mensagemDe<kelto::EDatabaseError>([&] { c->exec(QStringLiteral("insert into t values (null)")); }),
              QStringLiteral("NOT NULL constraint failed: t.a"));
}

// The engine's failures are told apart by their result code, never by their text: a trigger's
// message that reads like a full, failing, read-only or locked database is still the trigger's.
TEST(Connection, FailuresAreToldApartByTheirCodeNotTheirText)
{
    auto c = memoria();
    c->execScript(QStringLiteral("CREATE TABLE t(a INTEGER)"));
    const char* const gatilhos[] = {"attempt to write a readonly database", "database or disk is full", "disk I/O error",
                                    "unable to open database file", "database is locked"};
    for (const char* texto : gatilhos) {
        SCOPED_TRACE(texto);
        // Each round recreates the trigger so that it aborts with one of the engine's stock
        // failure texts.
        c->execScript(QStringLiteral("DROP TRIGGER IF EXISTS g; CREATE TRIGGER g BEFORE INSERT ON t BEGIN SELECT RAISE(ABORT, "
                                     "'%1'); END")
                          .arg(QString::fromLatin1(texto)));
        try {
            c->exec(QStringLiteral("insert into t values (1)"));
            ADD_FAILURE() << "the trigger did not fail";
        } catch (const kelto::EDatabaseError& e) {
            // typeid demands exactly EDatabaseError. A catch by reference would also accept a
            // subclass such as EDatabaseBusy, which is what a text-based mapping would throw.
            EXPECT_EQ(typeid(e), typeid(kelto::EDatabaseError));
            EXPECT_EQ(e.Message(), QString::fromLatin1(texto));
        }
    }
    // query_only causes a real read-only failure, which must map to EDatabaseReadOnly.
    c->execScript(QStringLiteral("DROP TRIGGER g; PRAGMA query_only = 1"));
    EXPECT_THROW(c->exec(QStringLiteral("insert into t values (1)")), kelto::EDatabaseReadOnly);
    c->execScript(QStringLiteral("PRAGMA query_only = 0"));

    QTemporaryDir dir;
    // The parent directory "nao" does not exist, so the file cannot be created.
    EXPECT_THROW(Connection::open({dir.filePath(QStringLiteral("nao/existe.db")), {}, {}}), kelto::EDatabaseCannotOpen);
    const QString lixo = dir.filePath(QStringLiteral("lixo.db"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' have no database header, so the open reports corruption rather than an
        // empty database.
        f.write(QByteArray(4096, 'x'));
    }
    EXPECT_THROW(Connection::open({lixo, {}, {}}), kelto::EDatabaseCorrupt);

    // Another connection holds the write lock past the busy timeout.
    const QString arquivo = dir.filePath(QStringLiteral("dois.db"));
    auto a = Connection::open({arquivo, {}, {}});
    // BEGIN IMMEDIATE takes the write lock on a and holds it until the ROLLBACK below.
    a->execScript(QStringLiteral("BEGIN IMMEDIATE"));
    ConnectionOptions o{arquivo, {}, {}};
    // b waits only 50 ms for the lock before startTransaction reports it as busy.
    o.busyTimeoutMs = 50;
    auto b = Connection::open(o);
    EXPECT_THROW(b->startTransaction(), kelto::EDatabaseBusy);
    a->execScript(QStringLiteral("ROLLBACK"));
}

TEST(Connection, StatementCacheReusesAndNeverSharesAStatement)
{
    auto c = memoria();
    c->execScript(QStringLiteral("CREATE TABLE t(a INTEGER); INSERT INTO t VALUES (1), (2)"));
    const QString sql = QStringLiteral("select a from t where a >= ?1 order by a");
    // A baseline, since opening and the script may already have compiled statements.
    qint64 antes = c->statementsCompiled();
    // Each iteration's st is released at the end of the loop body and goes back to the cache, so
    // five prepares of the same text compile only once.
    for (int i = 0; i < 5; ++i) {
        auto st = c->prepare(sql);
        st->bind(1, 1);
        ASSERT_TRUE(st->step());
        EXPECT_EQ(st->column(0).toLongLong(), 1);
    }
    EXPECT_EQ(c->statementsCompiled() - antes, 1);

    // Two at once: the second is a statement of its own, with its own bindings and cursor.
    auto a = c->prepare(sql);
    // a is still held, so b cannot reuse it and needs a compilation of its own, which brings the
    // count to 2.
    auto b = c->prepare(sql);
    EXPECT_EQ(c->statementsCompiled() - antes, 2);
    a->bind(1, 1);
    b->bind(1, 2);
    ASSERT_TRUE(a->step());
    ASSERT_TRUE(b->step());
    EXPECT_EQ(a->column(0).toLongLong(), 1);
    EXPECT_EQ(b->column(0).toLongLong(), 2);
    ASSERT_TRUE(a->step());
    EXPECT_EQ(a->column(0).toLongLong(), 2);
    // b bound to 2 matches only the row 2, so its second step ends while a is still on its second
    // row.
    EXPECT_FALSE(b->step());

    // A statement handed back is reset and its bindings cleared.
    a.reset();
    b.reset();
    auto d = c->prepare(sql);
    // With ?1 cleared to NULL, a >= NULL is never true, so no row shows that the reused statement
    // kept no binding.
    EXPECT_FALSE(d->step());  // ?1 is NULL again
}

TEST(Connection, StepAfterTheEndDoesNotRunAgain)
{
    auto c = memoria();
    c->execScript(QStringLiteral("CREATE TABLE t(a INTEGER)"));
    auto ins = c->prepare(QStringLiteral("insert into t values (?1)"));
    ins->bind(1, 1);
    EXPECT_FALSE(ins->step());
    // A second step past the end must not insert again; changes() still reports 1.
    EXPECT_FALSE(ins->step());
    EXPECT_EQ(ins->changes(), 1);
    // Binding after the end restarts the statement, so the next step inserts a second row and the
    // count becomes 2.
    ins->bind(1, 2);  // binding again starts a new run
    EXPECT_FALSE(ins->step());
    EXPECT_EQ(umValor(*c, QStringLiteral("select count(*) from t")).toLongLong(), 2);
}

TEST(Connection, TransactionsAreAtomicAcrossSchemas)
{
    auto c = memoria();
    // The tables are created as KELTO_FIN__A and KELTO_MAT__B and queried below as kelto_fin.a and
    // kelto_mat.b.
    c->execScript(QStringLiteral("CREATE TABLE KELTO_FIN__A(x INTEGER); CREATE TABLE KELTO_MAT__B(y INTEGER UNIQUE)"));
    const QString contagem =
        QStringLiteral("select (select count(*) from kelto_fin.a) || '/' || (select count(*) from kelto_mat.b) from dual");

    c->startTransaction();
    EXPECT_TRUE(c->inTransaction());
    c->exec(QStringLiteral("insert into kelto_fin.a values (1)"));
    c->exec(QStringLiteral("insert into kelto_mat.b values (1)"));
    // y is UNIQUE, so the second 1 fails. The rollback must then undo both earlier inserts, in
    // both schemas, leaving "0/0".
    EXPECT_THROW(c->exec(QStringLiteral("insert into kelto_mat.b values (1)")), kelto::EDatabaseError);
    c->rollback();
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(umValor(*c, contagem).toString(), QStringLiteral("0/0"));

    c->startTransaction();
    c->exec(QStringLiteral("insert into kelto_fin.a values (1)"));
    c->exec(QStringLiteral("insert into kelto_mat.b values (1)"));
    // A plain "commit" sent through exec ends the transaction just as commit() does.
    c->exec(QStringLiteral("commit"));
    EXPECT_FALSE(c->inTransaction());
    EXPECT_EQ(umValor(*c, contagem).toString(), QStringLiteral("1/1"));

    // commit and rollback with nothing open are no error
    EXPECT_NO_THROW(c->commit());
    EXPECT_NO_THROW(c->rollback());
    EXPECT_NO_THROW(c->exec(QStringLiteral("COMMIT")));
}

TEST(Connection, BlocksRunInOrderWithParameters)
{
    auto c = memoria();
    c->execScript(QStringLiteral(
        "CREATE TABLE KELTO_FIN__LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR NUMBER, CODIGO_FORNECEDOR NUMBER, OBSERVACAO VARCHAR2(200))"));
    // The procedure stores its first argument as the session value "empresa". a.value(0) is an
    // invalid QVariant if the call has no arguments.
    c->registerProcedure(QStringLiteral("KELTO.PKG_KELTO.SET_EMPRESA"), [](Connection& k, const QVector<QVariant>& a) {
        k.setSessionValue(QStringLiteral("empresa"), a.value(0));
        return QVariant();
    });

    c->startTransaction();
    // A mixed-case Begin/End block spread over lines. Its placeholders count once across the whole
    // block, so there are 3 parameters.
    auto st = c->prepare(QStringLiteral(
        "Begin \nINSERT INTO KELTO_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) \n"
        " VALUES (?1, ?2, ?3); \n COMMIT; \nEnd; "));
    EXPECT_EQ(st->parameterCount(), 3);
    // 12.0 is a whole double and binds as the integer 12, so the concatenation below reads "12"
    // and not "12.0".
    st->bind(1, 12.0);
    st->bind(2, 34.0);
    st->bind(3, QStringLiteral("CNPJ inválido"));
    EXPECT_FALSE(st->step());
    EXPECT_EQ(st->changes(), 1);
    EXPECT_FALSE(c->inTransaction()) << "the block's COMMIT ends the transaction";
    // No transaction is left open here, so this rollback neither fails nor removes the committed
    // row.
    c->rollback();
    EXPECT_EQ(umValor(*c, QStringLiteral("select observacao || '/' || sequencial_titulo_pagar from kelto_fin.log_remessa_pagfor"))
                  .toString(),
              QStringLiteral("CNPJ inválido/12"));

    // A registered procedure called from a block. It is set as "empresa" and read back as
    // "EMPRESA", so session keys are matched without regard to case, and 5.0 arrives as the
    // integer 5.
    auto emp = c->prepare(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(?1); END;"));
    emp->bind(1, 5.0);
    emp->step();
    EXPECT_EQ(c->sessionValue(QStringLiteral("EMPRESA")), QVariant(qint64(5)));
}

TEST(Connection, AFailingBlockUndoesItsWork)
{
    auto c = memoria();
    c->execScript(QStringLiteral("CREATE TABLE KELTO_FIN__T(x INTEGER UNIQUE)"));
    const QString bloco = QStringLiteral("BEGIN insert into kelto_fin.t values (?1); insert into kelto_fin.t values (?2); END;");
    auto st = c->prepare(bloco);
    st->bind(1, 1);
    // Both placeholders bind 1, so the second insert breaks the UNIQUE constraint.
    st->bind(2, 1);
    EXPECT_THROW(st->step(), kelto::EDatabaseError);
    EXPECT_FALSE(c->inTransaction());
    // With no transaction open, the failed block leaves neither insert behind.
    EXPECT_EQ(umValor(*c, QStringLiteral("select count(*) from kelto_fin.t")).toLongLong(), 0);

    // inside an open transaction only the block is undone; a COMMIT before the failure stands
    c->startTransaction();
    c->exec(QStringLiteral("insert into kelto_fin.t values (5)"));
    // Inside the open transaction, only the block's 6 is undone; the 5 inserted before it stays,
    // so the sum after commit is 5.
    EXPECT_THROW(c->exec(QStringLiteral("BEGIN insert into kelto_fin.t values (6); insert into kelto_fin.t values (5); END;")),
                 kelto::EDatabaseError);
    EXPECT_TRUE(c->inTransaction());
    c->commit();
    EXPECT_EQ(umValor(*c, QStringLiteral("select sum(x) from kelto_fin.t")).toLongLong(), 5);
    // The block commits 7 and then fails on a duplicate 5. The commit stands, so the sum is 5 + 7
    // = 12 and no transaction is left open.
    EXPECT_THROW(
        c->exec(QStringLiteral("BEGIN insert into kelto_fin.t values (7); commit; insert into kelto_fin.t values (5); END;")),
        kelto::EDatabaseError);
    EXPECT_EQ(umValor(*c, QStringLiteral("select sum(x) from kelto_fin.t")).toLongLong(), 12);
    EXPECT_FALSE(c->inTransaction());
}

TEST(Connection, RoutineExceptionsKeepTheirType)
{
    auto c = memoria();
    // A function of arity 0 whose body calls kelto::Abort and returns nothing, so the function
    // ends in that call's exception.
    c->registerFunction(QStringLiteral("KELTO.PKG_TESTE.FALHA"), 0,
                        [](Connection&, const QVector<QVariant>&) -> QVariant { kelto::Abort(); });
    c->registerProcedure(QStringLiteral("KELTO.PKG_TESTE.ERRO"), [](Connection&, const QVector<QVariant>&) -> QVariant {
        throw kelto::EConvertError(QStringLiteral("valor inválido"));
    });
    // The function is called without parentheses, and its EAbort must cross the engine with its
    // type intact.
    EXPECT_THROW(c->exec(QStringLiteral("select kelto.pkg_teste.falha from dual")), kelto::EAbort);
    // The procedure is called with no argument list. The EConvertError it throws keeps its type
    // and its message.
    EXPECT_EQ(mensagemDe<kelto::EConvertError>([&] { c->exec(QStringLiteral("BEGIN KELTO.PKG_TESTE.ERRO; END;")); }),
              QStringLiteral("valor inválido"));
    // the connection stays usable
    EXPECT_EQ(umValor(*c, QStringLiteral("select 1 from dual")).toLongLong(), 1);
}

TEST(Connection, HooksRunOnEveryOpenBeforeTheLogin)
{
    // Static so that the capture-free hook can update them; the hook stays registered after this
    // test ends.
    static int vezes = 0;
    static QString usuarioNoHook = QStringLiteral("<unset>");
    Connection::addOpenHook([](Connection& c) {
        ++vezes;
        // The user name seen inside the hook must be empty, which shows the hook runs before the
        // login sets it.
        usuarioNoHook = c.userName();
        // A function the hook registers is callable on the connection that open returns.
        c.registerFunction(QStringLiteral("KELTO.PKG_HOOK.VALOR"), 0,
                           [](Connection&, const QVector<QVariant>&) { return QVariant(42); });
    });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.db"));
    // The first open of a new file needs no login, and it creates the user that the second open
    // logs in as.
    Connection::open({path, {}, {}})->createUser(QStringLiteral("ana"), QStringLiteral("s3nha"));
    // Counting from here ignores the calls from the open above and from any other open in the
    // process.
    int antes = vezes;
    auto c = Connection::open({path, QStringLiteral("ana"), QStringLiteral("s3nha")});
    EXPECT_EQ(vezes, antes + 1);
    EXPECT_EQ(usuarioNoHook, QString());
    EXPECT_EQ(umValor(*c, QStringLiteral("select KELTO.PKG_HOOK.VALOR from dual")).toLongLong(), 42);
}

TEST(Connection, LoginChecksTheArgon2idHash)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.db"));
    {
        auto adm = Connection::open({path, {}, {}});
        adm->createUser(QStringLiteral("ana"), QStringLiteral("s3nha"));
        adm->createUser(QStringLiteral("bia"), QStringLiteral("outra"));
        // User names are stored in upper case, so "ana" is found as 'ANA'.
        auto h = adm->prepare(QStringLiteral("select senha_hash from sys_usuario where username = 'ANA'"));
        ASSERT_TRUE(h->step());
        EXPECT_TRUE(h->column(0).toString().startsWith(QStringLiteral("$argon2id$")));
        EXPECT_FALSE(h->column(0).toString().contains(QStringLiteral("s3nha")));
        adm->execScript(
            QStringLiteral("CREATE TABLE KELTO_FIN__USUARIO_PAGAMENTO_ELETRONICO(NOME VARCHAR2(30), ENVIA_BANCO NUMBER(1));"
                           "INSERT INTO KELTO_FIN__USUARIO_PAGAMENTO_ELETRONICO VALUES ('Ana', 1), ('bia', 0)"));
    }
    // The login is given as "Ana" and matches the stored ANA; userName reports the stored form.
    auto c = Connection::open({path, QStringLiteral("Ana"), QStringLiteral("s3nha")});
    EXPECT_EQ(c->userName(), QStringLiteral("ANA"));
    EXPECT_GT(c->userId(), 0);
    EXPECT_EQ(umValor(*c, QStringLiteral("select uid || ':' || user from dual")).toString(),
              QString::number(c->userId()) + QStringLiteral(":ANA"));
    // the right query of the payment list, as the module sends it
    EXPECT_EQ(
        umValor(*c, QStringLiteral("SELECT /*PRG# 3613*/ envia_banco FROM KELTO_FIN.Usuario_Pagamento_Eletronico P, All_Users U "
                                   " WHERE U.User_Id = Uid   AND UPPER(U.UserName) = UPPER(P.Nome) ")),
        QVariant(qint64(1)));

    struct Falha {
        const char* nome;
        const char* usuario;
        const char* senha;
    };
    // "S3NHA" differs from the password only in case, so passwords are compared case-sensitively.
    // An empty password is refused like a wrong one.
    const Falha falhas[] = {{"wrong password", "ana", "S3NHA"}, {"unknown user", "zeca", "s3nha"}, {"empty password", "ana", ""}};
    for (const Falha& f : falhas) {
        SCOPED_TRACE(f.nome);
        QString m = mensagemDe<kelto::EDatabaseError>([&] {
            Connection::open({path, QString::fromLatin1(f.usuario), QString::fromLatin1(f.senha)});
        });
        EXPECT_TRUE(m.startsWith(QStringLiteral("ORA-01017"))) << m.toStdString();
        // The empty password is skipped because every string contains the empty string.
        if (*f.senha) {
            EXPECT_FALSE(m.contains(QString::fromLatin1(f.senha)));
        }
    }
}

// A blank user name is no way around the passwords: once the file has users it is refused in
// the words of a wrong login, whatever password comes with it. Only a database without users
// (a new one, before its first users) opens without one.
TEST(Connection, ABlankUserIsRefusedOnADatabaseWithUsers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.db"));
    {
        auto nova = Connection::open({path, {}, {}});
        nova->createUser(QStringLiteral("ana"), QStringLiteral("s3nha"));
        // A table with a row, so that the successful login below shows it reaches the data.
        nova->execScript(QStringLiteral("CREATE TABLE KELTO_FIN__SEGREDO(x TEXT); INSERT INTO KELTO_FIN__SEGREDO VALUES ('y')"));
    }
    struct Caso {
        const char* nome;
        const char* usuario;
        const char* senha;
    };
    // A user name of only blanks or a tab counts as no user at all.
    const Caso casos[] = {{"no user, no password", "", ""},
                          {"no user, a user's password", "", "s3nha"},
                          {"blanks", "   ", "s3nha"},
                          {"a tab and blanks", "\t ", ""}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        const QString m = mensagemDe<kelto::EDatabaseError>([&] {
            Connection::open({path, QString::fromLatin1(k.usuario), QString::fromLatin1(k.senha)});
        });
        // Every blank case gets exactly the text of a wrong login, whatever password comes with
        // it.
        EXPECT_EQ(m, QStringLiteral("ORA-01017: invalid username/password; logon denied"));
    }
    EXPECT_EQ(umValor(*Connection::open({path, QStringLiteral("ana"), QStringLiteral("s3nha")}),
                      QStringLiteral("select x from kelto_fin.segredo"))
                  .toString(),
              QStringLiteral("y"));
    // A file without users yet, and a private one in memory, open without one.
    EXPECT_NO_THROW(Connection::open({dir.filePath(QStringLiteral("sem-usuarios.db")), {}, {}}));
    EXPECT_NO_THROW(memoria());
}

// The file's mode is an embedded database's only access control: a file the engine makes, and
// its journals, are their owner's alone, even under a umask that lets everyone read.
TEST(Connection, FilesItMakesAreTheOwnersAlone)
{
    // Held for the whole test. Under the permissive umask the comment above describes, 0600 can
    // only come from the engine setting the mode itself.
    const kelto::teste::UmaskZero umask;
    const auto modo = kelto::teste::ModoDe;
    QTemporaryDir dir;
    const QString f = dir.filePath(QStringLiteral("aberto.db"));
    auto c = Connection::open({f, {}, {}});
    // The transaction is left open after an insert, so the -wal and -shm files exist when their
    // modes are checked.
    c->execScript(QStringLiteral("CREATE TABLE t(x); BEGIN; INSERT INTO t VALUES (1)"));
    EXPECT_EQ(modo(f), 0600);
    EXPECT_EQ(modo(f + QStringLiteral("-wal")), 0600);
    EXPECT_EQ(modo(f + QStringLiteral("-shm")), 0600);
    // In DELETE mode, an open write transaction creates the -journal file.
    c->execScript(QStringLiteral("COMMIT; PRAGMA journal_mode=DELETE; BEGIN; INSERT INTO t VALUES (2)"));
    EXPECT_EQ(modo(f + QStringLiteral("-journal")), 0600);
    c->execScript(QStringLiteral("ROLLBACK"));
    // A file that is there already keeps the mode its owner gave it.
    const QString existente = dir.filePath(QStringLiteral("existente.db"));
    {
        QFile f(existente);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // An empty file the test made itself, set to 0640 before the first open.
    ASSERT_EQ(::chmod(QFile::encodeName(existente).constData(), 0640), 0);
    Connection::open({existente, {}, {}});
    EXPECT_EQ(modo(existente), 0640);
}

// The creation of a new database has a path of its own: a file that is not there, made private,
// opened without a login so that its first users can be made.
TEST(Connection, CreateDatabaseTakesOnlyANewFile)
{
    const kelto::teste::UmaskZero umask;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("novo.db"));
    {
        // createDatabase opens without a login, so the user name is empty and the first user can
        // be made.
        auto c = Connection::createDatabase(path);
        EXPECT_EQ(c->userName(), QString());
        c->createUser(QStringLiteral("ana"), QStringLiteral("s3nha"));
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    // The mask keeps the permission and special bits and drops the file-type bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The path now exists, and createDatabase accepts only a new file.
    EXPECT_THROW(Connection::createDatabase(path), kelto::EInOutError);
    // The file now has a user, so an open with a blank user is refused.
    EXPECT_THROW(Connection::open({path, {}, {}}), kelto::EDatabaseError);
    EXPECT_EQ(Connection::open({path, QStringLiteral("ana"), QStringLiteral("s3nha")})->userName(), QStringLiteral("ANA"));
}

TEST(Connection, SetRoleChecksThePassword)
{
    auto c = memoria();
    c->createRole(QStringLiteral("kelto_user"), QStringLiteral("papel#1"));
    // The password is given as a double-quoted identifier because it contains #.
    EXPECT_NO_THROW(c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY \"papel#1\"")));
    // The password may also come as a bound parameter.
    auto st = c->prepare(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY ?1"));
    st->bind(1, QStringLiteral("papel#1"));
    EXPECT_NO_THROW(st->step());

    // A wrong password gives ORA-01979, and the message must not repeat the password.
    QString m = mensagemDe<kelto::EDatabaseError>([&] { c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY errada")); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("ORA-01979"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("errada")));
    // An unknown role gives ORA-01919.
    m = mensagemDe<kelto::EDatabaseError>([&] { c->exec(QStringLiteral("SET ROLE OUTRO IDENTIFIED BY x")); });
    EXPECT_TRUE(m.startsWith(QStringLiteral("ORA-01919"))) << m.toStdString();
}

TEST(Connection, TwoConnectionsShareAFileInWal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.db"));
    auto a = Connection::open({path, {}, {}});
    // b is opened with a fourth option of 50, the value the busy test above gives busyTimeoutMs.
    auto b = Connection::open({path, {}, {}, 50});
    EXPECT_EQ(umValor(*a, QStringLiteral("pragma journal_mode")).toString(), QStringLiteral("wal"));
    a->execScript(QStringLiteral("CREATE TABLE KELTO_FIN__T(x INTEGER)"));

    a->startTransaction();
    a->exec(QStringLiteral("insert into kelto_fin.t values (1)"));
    // b must not see the row that a has not yet committed.
    EXPECT_EQ(umValor(*b, QStringLiteral("select count(*) from kelto_fin.t")).toLongLong(), 0) << "uncommitted row seen";
    // a writer waits out its busy timeout, then fails as the engine reports it
    EXPECT_EQ(mensagemDe<kelto::EDatabaseError>([&] { b->exec(QStringLiteral("insert into kelto_fin.t values (2)")); }),
              QStringLiteral("database is locked"));
    // Once a commits, b sees a's row and its own insert now succeeds; 1 + 2 gives the sum of 3.
    a->commit();
    EXPECT_EQ(umValor(*b, QStringLiteral("select count(*) from kelto_fin.t")).toLongLong(), 1);
    b->exec(QStringLiteral("insert into kelto_fin.t values (2)"));
    EXPECT_EQ(umValor(*a, QStringLiteral("select sum(x) from kelto_fin.t")).toLongLong(), 3);
}

TEST(Connection, AnotherProcessSeesCommittedRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.db"));
    auto a = Connection::open({path, {}, {}});
    a->execScript(QStringLiteral("CREATE TABLE KELTO_FIN__T(x INTEGER)"));
    // Outside a transaction the insert commits on its own, so the child process can see it.
    a->exec(QStringLiteral("insert into kelto_fin.t values (1)"));

    // The child opens its own connection on the file rather than using a.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // rc stays 1 unless the child sees exactly the one row and commits its own. Any exception
        // also ends the child with 1.
        int rc = 1;
        try {
            auto c = Connection::open({path, {}, {}});
            auto st = c->prepare(QStringLiteral("select count(*) from kelto_fin.t"));
            if (st->step() && st->column(0).toLongLong() == 1) {
                c->startTransaction();
                c->exec(QStringLiteral("insert into kelto_fin.t values (10)"));
                c->commit();
                rc = 0;
            }
        } catch (...) {}
        // _exit skips atexit handlers and static destructors, so the child does not tear down the
        // test framework or objects it shares with the parent.
        _exit(rc);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WIFEXITED is false if the child died from a signal, which would make its status meaningless.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent sees the child's committed 10 beside its own 1, a sum of 11.
    EXPECT_EQ(umValor(*a, QStringLiteral("select sum(x) from kelto_fin.t")).toLongLong(), 11);
}
