/*
 * Checks how a named Database is found by its queries, and how it gets a connection. It either
 * borrows a host handle through setHandle, with no AfterConnect, or opens from its Params lines,
 * with AfterConnect run and a failure leaving it closed. A Query holds only a database name and
 * resolves it when it opens, connecting the database if needed. Detaching, closing or destroying
 * the database closes its queries, and a destroyed name can no longer be found. The transaction
 * test uses the base fixture's borrowed in-memory connection.
 */
#include "platform/data/Database.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "tests/platform/data/BaseDeTeste.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelto;
using kelto::teste::BaseDeTeste;

TEST(Database, FoundByNameWithoutRegardToCase)
{
    Database a(QStringLiteral("Data_Base"));
    EXPECT_EQ(Database::Find(QStringLiteral("data_base")), &a);
    EXPECT_EQ(Database::Find(QStringLiteral("DATA_BASE")), &a);
    EXPECT_EQ(Database::Find(QStringLiteral("outra")), nullptr);
    // A second database whose name differs only in case is refused.
    EXPECT_THROW(Database(QStringLiteral("DATA_BASE")), EDatabaseError);
    {
        Database b(QStringLiteral("Senha"));
        EXPECT_EQ(Database::Find(QStringLiteral("senha")), &b);
    }
    // When `b` goes out of scope, its name is removed from the lookup.
    EXPECT_EQ(Database::Find(QStringLiteral("senha")), nullptr);
}

TEST(Database, AQueryOnAnUnknownDatabaseFails)
{
    Query q;
    q.setDatabaseName(QStringLiteral("nenhuma"));
    q.SQL.Add(QStringLiteral("select 1 from dual"));
    // The unknown name is only found out at Open, not when it is set.
    EXPECT_THROW(q.Open(), EDatabaseError);
}

TEST(Database, AttachingToTheHostsHandleRunsNoAfterConnect)
{
    auto host = teste::abreMemoria();
    Database db(QStringLiteral("Data_Base"));
    int conexoes = 0;
    db.AfterConnect = [&](Database&) { ++conexoes; };
    // The connection is lent, not opened. The counter checked at the end shows that AfterConnect
    // did not run.
    db.setHandle(host.get());
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(db.Handle(), host.get());
    Query q;
    q.setDatabaseName(QStringLiteral("DATA_BASE"));
    // Against this engine, "dual" answers with one row whose "dummy" column is "X".
    q.SQL.Add(QStringLiteral("select dummy from dual"));
    q.Open();
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("X"));
    db.setHandle(nullptr);  // detaching closes its data sets
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(db.Connected());
    EXPECT_EQ(conexoes, 0);
}

// A database file with a user, as a second workstation connection sees it.
class DatabaseProprio : public ::testing::Test {
protected:
    // The temporary directory, and the database file in it, are removed when each test ends.
    QTemporaryDir dir;
    QString arquivo;
    void SetUp() override
    {
        arquivo = dir.filePath(QStringLiteral("kelto.db"));
        sql::ConnectionOptions o;
        o.path = arquivo;
        // The admin connection sets up the user and the table, and is released when SetUp returns.
        auto admin = sql::Connection::open(o);
        admin->createUser(QStringLiteral("CAIXA"), QStringLiteral("s3nha"));
        admin->execScript(QStringLiteral("CREATE TABLE t (n NUMBER); INSERT INTO t VALUES (1);"));
    }
    void parametros(Database& db, const QString& senha)
    {
        // Params is cleared first, so a second call replaces the password instead of adding
        // another PASSWORD line.
        db.Params.Clear();
        db.Params.Add(QStringLiteral("SERVER NAME=") + arquivo);
        db.Params.Add(QStringLiteral("USER NAME=caixa"));
        db.Params.Add(QStringLiteral("PASSWORD=") + senha);
    }
};

TEST_F(DatabaseProprio, ConnectsFromItsParamsAndRunsAfterConnect)
{
    Database db(QStringLiteral("Data_Base"));
    parametros(db, QStringLiteral("s3nha"));
    QString usuario;
    // The user is given in lower case in Params, yet the connection reports it in upper case.
    db.AfterConnect = [&](Database& d) { usuario = d.connection().userName(); };
    db.Open();
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(usuario, QStringLiteral("CAIXA"));
    db.Open();  // already connected: nothing
}

TEST_F(DatabaseProprio, AWrongPasswordOrAFailedAfterConnectLeavesItClosed)
{
    Database db(QStringLiteral("Data_Base"));
    parametros(db, QStringLiteral("errada"));
    EXPECT_THROW(db.Open(), EDatabaseError);
    EXPECT_FALSE(db.Connected());
    parametros(db, QStringLiteral("s3nha"));
    // The statement in AfterConnect fails. Its exception passes out of Open, and the just-opened
    // connection is not kept.
    db.AfterConnect = [](Database& d) {
        Query q;
        q.setDatabaseName(d.DatabaseName());
        q.SQL.Add(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY nao_existe"));
        q.ExecSQL();
    };
    EXPECT_THROW(db.Open(), EDatabaseError);
    EXPECT_FALSE(db.Connected());
}

TEST_F(DatabaseProprio, AQueryConnectsItsDatabaseWhenNeeded)
{
    Database db(QStringLiteral("Data_Base"));
    parametros(db, QStringLiteral("s3nha"));
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("select n from t"));
    // Opening the query connects the still-closed database from its Params.
    q.Open();
    EXPECT_TRUE(db.Connected());
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    db.Close();
    EXPECT_FALSE(q.Active());
}

class DatabaseTransacao : public BaseDeTeste {};

TEST_F(DatabaseTransacao, CommitAndRollback)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("update item set nome = 'x' where seq = 1"));
    db.StartTransaction();
    EXPECT_TRUE(db.InTransaction());
    q.ExecSQL();
    // The rollback undoes the update, so the row keeps "um".
    db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(linhas(QStringLiteral("select nome from item where seq = 1")), QStringList{"um"});
    db.StartTransaction();
    q.ExecSQL();
    db.Commit();
    EXPECT_EQ(linhas(QStringLiteral("select nome from item where seq = 1")), QStringList{"x"});
}

TEST_F(DatabaseTransacao, AQueryOutlivingItsDatabaseIsClosedNotDangling)
{
    Query q;
    {
        // A second name registered on the same connection, which lives only inside this block.
        Database outra(QStringLiteral("Outra"));
        outra.setHandle(conn.get());
        q.setDatabaseName(QStringLiteral("Outra"));
        q.SQL.Add(QStringLiteral("select seq from item"));
        q.Open();
    }
    EXPECT_FALSE(q.Active());
    // With "Outra" gone, the query cannot find its database again.
    EXPECT_THROW(q.Open(), EDatabaseError);
}
