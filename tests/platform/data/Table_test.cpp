/*
 * Exercises Table over a five-row keyless table that SetUp creates. The tests cover opening in
 * index order, switching a filter on and off, editing one of two identical rows, a failed post,
 * FindKey on the index field, and refusing names that are not plain identifiers. Each test sets
 * any filter before calling Open on the shared tb. nominais then walks the dataset from First to
 * Eof and reads back the nominal column in the order the table presents it.
 */
#include "platform/data/Table.h"

#include "platform/core/Excecoes.h"
#include "tests/platform/data/BaseDeTeste.h"

#include <gtest/gtest.h>

using namespace kelto;
using kelto::teste::BaseDeTeste;

namespace {
// The cheque print list: a scratch table without key, where two rows may be alike.
class TableTest : public BaseDeTeste {
protected:
    Table tb;
    void SetUp() override
    {
        BaseDeTeste::SetUp();
        // The two identical Alfa rows are the key case. Gama is the only row with imprime 0, and
        // Delta the only one on account 13, so each filter below picks a distinct subset.
        conn->execScript(QStringLiteral(
            "CREATE TABLE work_cheque (documento VARCHAR2(10) NOT NULL, nominal VARCHAR2(40), valor NUMBER(12,2) NOT NULL,"
            " imprime NUMBER(1), sequencial_conta_corrente NUMBER NOT NULL);"
            "INSERT INTO work_cheque VALUES ('-', 'Beta', 30, 1, 12), ('-', 'Alfa', 10, 1, 12),"
            " ('-', 'Alfa', 10, 1, 12), ('-', 'Gama', 5, 0, 12), ('-', 'Delta', 7, 1, 13);"));
        tb.setDatabaseName(QStringLiteral("Data_Base"));
        tb.setTableName(QStringLiteral("WORK_CHEQUE"));
        // The index field names become the ORDER BY of the opening SELECT, as the first test
        // checks.
        tb.setIndexFieldNames(QStringLiteral("NOMINAL"));
    }
    QStringList nominais()
    {
        QStringList r;
        // This leaves the cursor at Eof, so a test that reads or edits a row afterwards must
        // reposition first, as the First call after it does.
        for (tb.First(); !tb.Eof(); tb.Next()) r.append(tb.FieldByName(QStringLiteral("nominal")).AsString());
        return r;
    }
};
}  // namespace

TEST_F(TableTest, OpensInIndexOrderWithoutShowingTheRowid)
{
    tb.Open();
    // ROWID is selected beside T.* but GetFieldNames leaves it out. The test asserts only that it
    // is fetched and hidden.
    EXPECT_EQ(StatementLog::Entries(), QStringList{"SELECT ROWID, T.* FROM WORK_CHEQUE T ORDER BY NOMINAL"});
    EXPECT_EQ(tb.GetFieldNames(), (QStringList{"documento", "nominal", "valor", "imprime", "sequencial_conta_corrente"}));
    // Both identical rows are listed, and the order follows NOMINAL, not the insert order.
    EXPECT_EQ(nominais(), (QStringList{"Alfa", "Alfa", "Beta", "Delta", "Gama"}));
}

TEST_F(TableTest, TheAccountFilter)
{
    tb.setFilter(QStringLiteral("(imprime = 1) and (sequencial_conta_corrente = 12)"));
    tb.setFiltered(true);
    tb.Open();
    EXPECT_EQ(nominais(), (QStringList{"Alfa", "Alfa", "Beta"}));
    // Changing the filter while the table is open and filtered takes effect without reopening.
    // Only Delta has imprime 1 on account 13.
    tb.setFilter(QStringLiteral("(imprime = 1) and (sequencial_conta_corrente = 13)"));
    EXPECT_EQ(nominais(), QStringList{"Delta"});
    tb.setFiltered(false);
    // Turning filtering off brings back all five rows, including Gama, which no filter here
    // admits.
    EXPECT_EQ(tb.RecordCount(), 5);
}

TEST_F(TableTest, LiveEditsOfAKeylessTableTouchOnlyTheirRow)
{
    tb.setFilter(QStringLiteral("(imprime = 1) and (sequencial_conta_corrente = 12)"));
    tb.setFiltered(true);
    tb.Open();
    // Open leaves the cursor on the first Alfa, so Next lands on the second, identical one.
    tb.Next();  // the second of two alike rows
    tb.Edit();
    tb.FieldByName(QStringLiteral("DOCUMENTO")).setAsString(QStringLiteral("101"));
    tb.Post();
    // Ordered by rowid, only the later-inserted Alfa row carries 101, while the earlier one keeps
    // '-'.
    EXPECT_EQ(linhas(QStringLiteral("select documento from work_cheque where nominal = 'Alfa' order by rowid")),
              (QStringList{"-", "101"}));

    tb.Edit();  // a row that leaves the filter leaves the list
    tb.FieldByName(QStringLiteral("imprime")).setAsInteger(0);
    tb.Post();
    // The edited row now has imprime 0 and fails the filter, so only the other Alfa and Beta
    // remain.
    EXPECT_EQ(nominais(), (QStringList{"Alfa", "Beta"}));

    tb.First();
    tb.Delete();
    // Deleting the current row in the filtered view removes exactly one of the two Alfa rows from
    // the table.
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from work_cheque where nominal = 'Alfa'")), QStringList{"1"});

    tb.Append();
    tb.FieldByName(QStringLiteral("documento")).setAsString(QStringLiteral("-"));
    tb.FieldByName(QStringLiteral("nominal")).setAsString(QStringLiteral("Novo"));
    // The comma text 1,25 is stored as the number 1.25, as the last check shows.
    tb.FieldByName(QStringLiteral("valor")).setAsString(QStringLiteral("1,25"));
    tb.FieldByName(QStringLiteral("imprime")).setAsInteger(1);
    tb.FieldByName(QStringLiteral("sequencial_conta_corrente")).setAsInteger(12);
    tb.Post();
    // This edit must reach the row just appended, and the check finds exactly one Novo row,
    // carrying 102.
    tb.Edit();
    tb.FieldByName(QStringLiteral("documento")).setAsString(QStringLiteral("102"));
    tb.Post();
    EXPECT_EQ(linhas(QStringLiteral("select documento, valor from work_cheque where nominal = 'Novo'")), QStringList{"102|1.25"});
}

TEST_F(TableTest, AFailedPostKeepsTheInsert)
{
    tb.Open();
    tb.Insert();
    tb.FieldByName(QStringLiteral("nominal")).setAsString(QStringLiteral("sem valor"));
    // Only nominal is set, so valor, documento and sequencial_conta_corrente stay null.
    EXPECT_THROW(tb.Post(), EDatabaseError);  // NOT NULL columns
    // After the throw the row is still pending in Insert state, so Cancel is needed to drop it,
    // and the count returns to 5.
    EXPECT_EQ(tb.State(), DataSetState::Insert);
    tb.Cancel();
    EXPECT_EQ(tb.RecordCount(), 5);
}

TEST_F(TableTest, FindKeyOnTheIndexFields)
{
    tb.Open();
    // FindKey matches against the index field, NOMINAL, and leaves the cursor on the match, so
    // later reads come from that row.
    EXPECT_TRUE(tb.FindKey({QStringLiteral("Delta")}));
    EXPECT_EQ(tb.FieldByName(QStringLiteral("sequencial_conta_corrente")).AsInteger(), 13);
    // A key that is absent gives false rather than an exception.
    EXPECT_FALSE(tb.FindKey({QStringLiteral("Omega")}));
}

TEST_F(TableTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    // The names cover an appended statement, a trailing clause, an empty name and a name with a
    // space.
    const char* maus[] = {"work_cheque; drop table item", "t where 1=1", "", "a b"};
    for (const char* n : maus) {
        SCOPED_TRACE(n);
        // An empty name is refused only at Open, so it is tried on a fresh Table that has no table
        // name set.
        if (*n == 0) {
            Table vazio;
            vazio.setDatabaseName(QStringLiteral("Data_Base"));
            EXPECT_THROW(vazio.Open(), EDatabaseError);
        } else {
            EXPECT_THROW(tb.setTableName(QString::fromUtf8(n)), EDatabaseError);
            EXPECT_THROW(tb.setIndexFieldNames(QString::fromUtf8(n)), EDatabaseError);
        }
    }
    // Refused names leave the previously set table name in place.
    EXPECT_EQ(tb.TableName(), QStringLiteral("WORK_CHEQUE"));
}
