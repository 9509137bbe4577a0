/*
 * Exercises Query against the database the fixture prepares, through public calls only. It covers
 * Bof/Eof navigation, parameter binding, strict field conversions, dataset states, live and cached
 * writes, Locate, bookmarks, events, filters and how computed columns get their type and width.
 * Each test builds its statement with the fixture's sql helper, which clears SQL first, so no
 * earlier statement carries over. StatementLog entries prove what reached the database, so
 * counting entries counts the statements that were sent.
 */
#include "platform/data/Query.h"

#include "platform/core/Excecoes.h"
#include "platform/data/UpdateSQL.h"
#include "tests/platform/data/BaseDeTeste.h"

#include <gtest/gtest.h>
#include <array>
#include <cstring>

using namespace kelto;
using kelto::teste::BaseDeTeste;

namespace {
// Shares one Query per test. The base SetUp runs first, so the base's setup is complete before the
// query is bound to a database name.
class QueryTest : public BaseDeTeste {
protected:
    Query q;
    void SetUp() override
    {
        BaseDeTeste::SetUp();
        q.setDatabaseName(QStringLiteral("data_base"));  // the name matches without regard to case
    }
    // Replaces the whole statement, reading each line as UTF-8 so accented literals survive. As a
    // later test shows, changing SQL also closes the query.
    void sql(std::initializer_list<const char*> lines)
    {
        q.SQL.Clear();
        for (const char* l : lines) q.SQL.Add(QString::fromUtf8(l));
    }
};
}  // namespace

TEST_F(QueryTest, NavigationAndCounts)
{
    sql({"select seq, nome from item", " order by seq"});
    q.Open();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_TRUE(q.Bof());
    EXPECT_FALSE(q.Eof());
    QStringList vistos;
    // First, then Next until Eof, visits each row once. Field lookup ignores case, so SEQ finds
    // the column written as seq.
    for (q.First(); !q.Eof(); q.Next()) vistos.append(q.FieldByName(QStringLiteral("SEQ")).AsString());
    EXPECT_EQ(vistos, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(q.RecNo(), 3);  // Next at the last record sets Eof and stays
    // Prior from the Eof state goes back one record, to seq 2, and clears Eof.
    q.Prior();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsInteger(), 2);
    q.First();
    // Prior on the first record cannot move, so it only sets Bof and the current value stays 1.
    q.Prior();
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.Fields(0).AsInteger(), 1);
    // Last both moves to the final record and reports Eof, so an Eof loop started right after Last
    // does nothing.
    q.Last();
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(q.Fields(0).AsInteger(), 3);
    // Names come back in the case the statement wrote them, not upper-cased.
    EXPECT_EQ(q.GetFieldNames(), (QStringList{"seq", "nome"}));

    // An empty result is both Bof and Eof, but its fields still exist. Reading one gives NULL and
    // an empty string instead of throwing.
    sql({"select seq from item where seq > 10"});
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_TRUE(q.Bof());
    EXPECT_EQ(q.RecordCount(), 0);
    EXPECT_TRUE(q.Fields(0).IsNull());
    EXPECT_EQ(q.Fields(0).AsString(), QString());
}

TEST_F(QueryTest, StatementLogHoldsTheJoinedTextAndOpenTwiceRunsOnce)
{
    // The logged text is SQL.Text, with every line ending in CRLF and the parameter marker left in
    // place. The second Open on an already open query sends nothing, so there is one entry.
    sql({"select /*PRG #8027*/ seq from item", " where seq = :seq "});
    q.ParamByName(QStringLiteral("SEQ")).setAsFloat(2);
    q.Open();
    q.Open();
    EXPECT_EQ(StatementLog::Entries(), QStringList{"select /*PRG #8027*/ seq from item\r\n where seq = :seq \r\n"});
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(QueryTest, UnboundParameterIsAnErrorNeverANull)
{
    // Open throws before sending anything when any parameter has no value, so the log stays empty
    // and the query inactive. Clear counts as a value (NULL), and nome = NULL matches nothing, so
    // seq = 1 alone gives the one row.
    sql({"select seq from item where seq = :seq or nome = :nome"});
    q.ParamByName(QStringLiteral("seq")).setAsFloat(1);
    try {
        q.Open();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No value for parameter 'nome'"));
    }
    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(StatementLog::Entries().isEmpty());
    // ParamByName throws for a name the SQL does not contain; it never creates one.
    EXPECT_THROW(q.ParamByName(QStringLiteral("outro")), EDatabaseError);
    q.ParamByName(QStringLiteral("NOME")).Clear();  // an explicit NULL is fine
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
}

TEST_F(QueryTest, ParameterValuesSurviveAChangeOfSql)
{
    // Values already bound survive an SQL change for names still present, matched ignoring case
    // (:SEQ bound as seq), so only the new :nome needs a value.
    sql({"select seq from item where seq = :SEQ"});
    q.ParamByName(QStringLiteral("seq")).setAsFloat(2);
    q.Open();
    q.SQL.Add(QStringLiteral("and nome = :nome"));
    EXPECT_FALSE(q.Active());  // changing the SQL closes the query
    q.ParamByName(QStringLiteral("nome")).setAsString(QStringLiteral("dois"));
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // ParamCount counts distinct names, here seq and nome.
    EXPECT_EQ(q.ParamCount(), 2);
}

TEST_F(QueryTest, OneValueForEveryOccurrenceAndTypedBinding)
{
    struct Caso {
        const char* nome;
        const char* sql;
        std::function<void(Param&)> liga;
        int linhas;
    };
    // A name used twice (:v in the float case) is one parameter with one value. Each typed setter
    // binds a value of its own kind, and a cleared parameter is NULL, so that case finds zero
    // rows.
    const Caso casos[] = {
        {"float", "select seq from item where seq = :v or qtd = :v", [](Param& p) { p.setAsFloat(2); }, 1},
        {"integer", "select seq from item where qtd = :V", [](Param& p) { p.setAsInteger(1); }, 1},
        {"text", "select seq from item where nome = :v", [](Param& p) { p.setAsString(QStringLiteral("um")); }, 1},
        {"date", "select seq from item where trunc(data) = :v", [](Param& p) { p.setAsDate(QDate(2023, 3, 16)); }, 1},
        {"date-time", "select seq from item where data = :v",
         [](Param& p) { p.setAsDateTime(QDateTime(QDate(2023, 3, 16), QTime(12, 0))); }, 1},
        {"null", "select seq from item where nome = :v", [](Param& p) { p.Clear(); }, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql({c.sql});
        // The lookup uses lowercase v even where the SQL writes :V, relying on case-blind
        // parameter names.
        c.liga(q.ParamByName(QStringLiteral("v")));
        q.Open();
        EXPECT_EQ(q.RecordCount(), c.linhas);
        q.Close();
    }
}

TEST_F(QueryTest, FieldReadsAndStrictConversions)
{
    sql({"select seq, nome, valor, data, qtd, '12,5' txt_num, 'abc' txt from item order by seq"});
    q.Open();
    struct Caso {
        const char* campo;
        const char* texto;
        double valor;
    };
    // First row. AsString uses a decimal comma and dd/mm/yyyy, and a date read as a float is its
    // day number, 45000 for 15/03/2023. A negative valor marks a case whose AsFloat is not
    // checked, which is why nome carries -1.
    const Caso primeiro[] = {
        {"seq", "1", 1}, {"NOME", "um", -1},        {"valor", "10,5", 10.5}, {"data", "15/03/2023", 45000},
        {"qtd", "1", 1}, {"txt_num", "12,5", 12.5},
    };
    for (const auto& c : primeiro) {
        SCOPED_TRACE(c.campo);
        Field& f = q.FieldByName(QString::fromUtf8(c.campo));
        EXPECT_EQ(f.AsString(), QString::fromUtf8(c.texto));
        if (c.valor >= 0) {
            EXPECT_DOUBLE_EQ(f.AsFloat(), c.valor);
        }
    }
    EXPECT_EQ(q.FieldByName(QStringLiteral("data")).DataType(), FieldType::DateTime);
    EXPECT_EQ(q.FieldByName(QStringLiteral("data")).AsVariant().toDateTime(), QDateTime(QDate(2023, 3, 15), QTime(0, 0)));
    // 10.5 becomes 11, half away from zero as the MEIO check further down also shows.
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsInteger(), 11);  // rounds
    // Conversions are strict: a non-numeric text read as a float, a name read as an integer, or a
    // decimal text read as an integer throws EConvertError instead of giving 0.
    EXPECT_THROW(q.FieldByName(QStringLiteral("txt")).AsFloat(), EConvertError);
    EXPECT_THROW(q.FieldByName(QStringLiteral("nome")).AsInteger(), EConvertError);
    EXPECT_THROW(q.FieldByName(QStringLiteral("txt_num")).AsInteger(), EConvertError);
    // An unknown field name throws EDatabaseError, a different class from the conversion failures
    // above.
    EXPECT_THROW(q.FieldByName(QStringLiteral("nao_existe")), EDatabaseError);

    q.Next();  // a date-time shows its time unless it is midnight
    EXPECT_EQ(q.FieldByName(QStringLiteral("data")).AsString(), QStringLiteral("16/03/2023 12:00:00"));
    // 20.25 keeps all its decimals, written with a comma.
    EXPECT_EQ(q.FieldByName(QStringLiteral("valor")).AsString(), QStringLiteral("20,25"));
    q.Next();
    // Third row: every column but seq is NULL, and each accessor gives its empty value, namely
    // empty text, 0.0 and an invalid variant.
    for (const char* c : {"nome", "valor", "data", "qtd"}) {
        SCOPED_TRACE(c);
        Field& f = q.FieldByName(QString::fromUtf8(c));
        EXPECT_TRUE(f.IsNull());
        EXPECT_EQ(f.AsString(), QString());
        EXPECT_EQ(f.AsFloat(), 0.0);
        EXPECT_FALSE(f.AsVariant().isValid());
    }
}

// Oracle numbers are floats, but a whole number a double cannot hold keeps every digit: a key of
// 18 digits reads back as itself, as a number and as text; numbers a double holds are as before.
TEST_F(QueryTest, WholeNumbersBeyondADoubleKeepEveryDigit)
{
    // Adds keys beyond 2^53 and 2^53 itself; the where clause below keeps only these and drops the
    // fixture's small keys.
    conn->execScript(QStringLiteral(
        "INSERT INTO item (seq) VALUES (123456789012345678), (-123456789012345678), (9007199254740992), (9007199254740993)"));
    // seq + 0 is a computed column, checked to read exactly like the table column.
    sql({"select seq, seq + 0 c from item where seq > 1000 or seq < 0 order by seq"});
    q.Open();
    struct Caso {
        qint64 valor;
        const char* texto;
        bool dobro;
    };
    // Ascending order puts the negative key first. Only 2^53 reads back as a Double and prints in
    // exponent form; the others are LongLong with every digit.
    const Caso casos[] = {
        {-123456789012345678, "-123456789012345678", false},
        {9007199254740992, "9,00719925474099E15", true},  // 2^53: a double holds it, shown as before
        {9007199254740993, "9007199254740993", false},
        {123456789012345678, "123456789012345678", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        for (const char* nome : {"seq", "c"}) {
            Field& f = q.FieldByName(QString::fromLatin1(nome));
            EXPECT_EQ(f.DataType(), FieldType::Float);
            EXPECT_EQ(f.AsLargeInt(), c.valor);
            EXPECT_EQ(f.AsString(), QString::fromLatin1(c.texto));
            EXPECT_EQ(f.AsVariant().typeId(), c.dobro ? QMetaType::Double : QMetaType::LongLong);
        }
        // Each Next steps to the next case's row; the final Eof shows there are no extra rows.
        q.Next();
    }
    EXPECT_TRUE(q.Eof());
}

TEST_F(QueryTest, ReadingAClosedQueryIsAnError)
{
    sql({"select seq from item"});
    q.Open();
    // The Field reference outlives Close: reads throw while the query is closed and work again
    // after reopening, so a caller may hold a Field across Close and Open.
    Field& f = q.FieldByName(QStringLiteral("seq"));
    q.Close();
    EXPECT_THROW(f.AsString(), EDatabaseError);
    // Dataset calls on a closed query also throw EDatabaseError rather than returning stale
    // values.
    EXPECT_THROW(q.RecordCount(), EDatabaseError);
    EXPECT_THROW(q.Next(), EDatabaseError);
    EXPECT_THROW(q.Edit(), EDatabaseError);
    q.Open();  // the same field object again, live
    EXPECT_EQ(f.AsInteger(), 1);
}

TEST_F(QueryTest, DeclaredTypesWinOverComputedColumns)
{
    // DeclareField sets a column's type before Open and beats the type inferred from a computed
    // value. 45000 declared as a Date reads as 15/03/2023, while the same undeclared number stays
    // a Float. Declared names match ignoring case.
    sql({"select 45000 d, 45000 n, 1 i from dual"});
    q.DeclareField(QStringLiteral("D"), FieldType::Date);
    q.DeclareField(QStringLiteral("i"), FieldType::Integer);
    q.Open();
    EXPECT_EQ(q.FieldByName(QStringLiteral("d")).AsString(), QStringLiteral("15/03/2023"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("n")).DataType(), FieldType::Float);
    EXPECT_EQ(q.FieldByName(QStringLiteral("n")).AsString(), QStringLiteral("45000"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("i")).DataType(), FieldType::Integer);
}

TEST_F(QueryTest, DisplayFormatAndLabel)
{
    sql({"select 1234567.891 VALOR_TOTAL, 45000 DATA from dual"});
    // DeclareField returns the field definition, so its label can be set before Open. A field with
    // no label shows its column name as written.
    q.DeclareField(QStringLiteral("DATA"), FieldType::Date).displayLabel = QStringLiteral("Data");
    // AfterOpen runs once the fields exist, which is when a display format can be put on a
    // computed column.
    q.AfterOpen = [](DataSet& ds) {
        ds.FieldByName(QStringLiteral("VALOR_TOTAL")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    q.Open();
    Field& v = q.FieldByName(QStringLiteral("valor_total"));
    // The format groups thousands with dots and rounds to two decimals in DisplayText only;
    // AsString keeps the full 1234567,891.
    EXPECT_EQ(v.DisplayText(), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(v.AsString(), QStringLiteral("1234567,891"));
    EXPECT_EQ(v.DisplayLabel(), QStringLiteral("VALOR_TOTAL"));
    Field& d = q.FieldByName(QStringLiteral("data"));
    EXPECT_EQ(d.DisplayLabel(), QStringLiteral("Data"));
    // A date format also affects only DisplayText: ddmmyyyy gives 15032023.
    d.setDisplayFormat(QStringLiteral("ddmmyyyy"));
    EXPECT_EQ(d.DisplayText(), QStringLiteral("15032023"));
}

TEST_F(QueryTest, StateRules)
{
    sql({"select rowid, seq, nome from item order by seq"});
    q.Open();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    struct Caso {
        const char* nome;
        std::function<void()> faz;
        const char* mensagem;
    };
    // Writes outside Edit or Insert are refused with one fixed message, both for Post and for
    // setting a field.
    const Caso casos[] = {
        {"post in browse", [&] { q.Post(); }, "Dataset not in edit or insert mode"},
        {"write in browse", [&] { q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("x")); },
         "Dataset not in edit or insert mode"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.faz();
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
        }
    }
    q.Edit();
    EXPECT_EQ(q.State(), DataSetState::Edit);
    // Edit buffers the change and Cancel drops it without sending anything, restoring the value
    // read.
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("mudou"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("mudou"));
    q.Cancel();
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("um"));
    q.Cancel();  // in browse: nothing
    // Only the opening select was logged: Edit and Cancel sent no statement.
    EXPECT_TRUE(StatementLog::Entries().size() == 1);

    Query juncao;  // a join cannot be edited live
    juncao.setDatabaseName(QStringLiteral("Data_Base"));
    juncao.SQL.Add(QStringLiteral("select a.seq from item a, item b where a.seq = b.seq"));
    juncao.Open();
    // Both Edit and Delete refuse a select over two tables.
    EXPECT_THROW(juncao.Edit(), EDatabaseError);
    EXPECT_THROW(juncao.Delete(), EDatabaseError);
}

TEST_F(QueryTest, LivePostAndDeleteWriteTheTable)
{
    // With rowid selected, Post sends an UPDATE keyed on the old ROWID that names only the changed
    // columns, and the record stays current at RecNo 2.
    sql({"select rowid, seq, nome, valor from item order by seq"});
    q.Open();
    q.Next();
    q.Edit();
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("DOIS!"));
    // '1,5' is parsed with the decimal comma and stored as 1.5; the fixture's linhas helper prints
    // NULL as ~.
    q.FieldByName(QStringLiteral("valor")).setAsString(QStringLiteral("1,5"));
    q.Post();
    EXPECT_EQ(StatementLog::Entries().last(),
              QStringLiteral("UPDATE item SET nome = :nome, valor = :valor WHERE ROWID = :OLD_ROWID"));
    EXPECT_EQ(linhas(QStringLiteral("select seq, nome, valor from item order by seq")),
              (QStringList{"1|um|10.5", "2|DOIS!|1.5", "3|~|~"}));
    EXPECT_EQ(q.RecNo(), 2);

    // Delete removes the row by ROWID and lands on the following record, seq 3.
    q.Delete();
    EXPECT_EQ(StatementLog::Entries().last(), QStringLiteral("DELETE FROM item WHERE ROWID = :OLD_ROWID"));
    EXPECT_EQ(linhas(QStringLiteral("select seq from item order by seq")), (QStringList{"1", "3"}));
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("seq")).AsInteger(), 3);

    // Append then Post inserts the row; the Edit below relies on the posted record having its
    // ROWID.
    q.Append();
    q.FieldByName(QStringLiteral("seq")).setAsInteger(9);
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("nove"));
    q.Post();
    EXPECT_EQ(linhas(QStringLiteral("select seq, nome from item where seq = 9")), QStringList{"9|nove"});
    q.Edit();  // the new record knows its ROWID
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("NOVE"));
    q.Post();
    EXPECT_EQ(linhas(QStringLiteral("select nome from item where seq = 9")), QStringList{"NOVE"});
}

TEST_F(QueryTest, WithoutRowidTheRecordIsFoundByItsValues)
{
    // Without rowid in the select, the WHERE matches the old value of every selected column
    // through OLD_ parameters.
    sql({"select seq, nome from item where seq = 1"});
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("UM"));
    q.Post();
    EXPECT_EQ(StatementLog::Entries().last(),
              QStringLiteral("UPDATE item SET nome = :nome WHERE seq = :OLD_seq AND nome = :OLD_nome"));
    EXPECT_EQ(linhas(QStringLiteral("select nome from item where seq = 1")), QStringList{"UM"});

    conn->exec(QStringLiteral("delete from item where seq = 1"));  // someone else removed it
    q.Edit();
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("perdido"));
    // The update finds no matching row and Post throws. The dataset stays in Edit, so the user's
    // change is not discarded.
    EXPECT_THROW(q.Post(), EDatabaseError);
    EXPECT_EQ(q.State(), DataSetState::Edit);  // the edit is kept, not lost
}

TEST_F(QueryTest, TextIsCutToTheFieldSize)
{
    sql({"select rowid, nome from item where seq = 1"});
    q.Open();
    // Size comes from the column definition, 10 for nome, and setAsString cuts longer text to it
    // without raising.
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).Size(), 10);
    q.Edit();
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("123456789012345"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("1234567890"));
    q.FieldByName(QStringLiteral("nome")).setAsString(QString());
    EXPECT_TRUE(q.FieldByName(QStringLiteral("nome")).IsNull());  // an empty text is NULL
    // Cancel restores the row and writes nothing.
    q.Cancel();
}

TEST_F(QueryTest, WritingAWrongTextIntoANumberIsAConversionError)
{
    sql({"select rowid, valor, data from item where seq = 1"});
    q.Open();
    q.Edit();
    // Text written to a number or date uses the display rules: a dot decimal or an impossible day
    // throws EConvertError.
    EXPECT_THROW(q.FieldByName(QStringLiteral("valor")).setAsString(QStringLiteral("12.5")), EConvertError);
    EXPECT_THROW(q.FieldByName(QStringLiteral("data")).setAsString(QStringLiteral("31/02/2023")), EConvertError);
    q.FieldByName(QStringLiteral("data")).setAsString(QStringLiteral("01/02/2023"));
    // 01/02/2023 is 42 days before 15/03/2023, so it is 45000 - 42 = 44958.
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("data")).AsDateTime(), 44958.0);
    q.Cancel();
}

// The host's result data set of a return reading: a select of blank literals, cached, whose
// update object has no statements.
TEST_F(QueryTest, CachedUpdatesWithAnEmptyUpdateObjectStayInMemory)
{
    // An update object with no statements: cached changes stay in memory, and ApplyUpdates has
    // nothing to send.
    UpdateSQL upd;
    sql({"select /*PRG# 3756*/ 0 ID, '                          ' SITUACAO, ' ' TIPO, 0 VALOR_PAGAMENTO,",
         "       sysdate DATA_PAGAMENTO from dual"});
    // sysdate carries a time, but declaring Date drops it, which is why 45000.5 reads back as
    // 15/03/2023 below.
    q.DeclareField(QStringLiteral("DATA_PAGAMENTO"), FieldType::Date);
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 1);
    // Literal widths become field sizes, 26 blanks and 1 blank, so TIPO cuts DX to D.
    EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO")).Size(), 26);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO")).Size(), 1);
    // Deleting the only row leaves the cached set empty.
    q.Delete();
    EXPECT_TRUE(q.IsEmpty());
    // Insert places each new record before the current one, so after three posts the order from
    // First is 3, 2, 1.
    for (int i = 1; i <= 3; ++i) {
        q.Insert();
        q.FieldByName(QStringLiteral("ID")).setAsFloat(i);
        q.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("REJEITADO"));
        q.FieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("DX"));
        q.FieldByName(QStringLiteral("DATA_PAGAMENTO")).setAsDateTime(45000.5);
        q.Post();
    }
    q.First();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 3);  // each insert went before the current one
    EXPECT_EQ(q.FieldByName(QStringLiteral("TIPO")).AsString(), QStringLiteral("D"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("DATA_PAGAMENTO")).AsString(), QStringLiteral("15/03/2023"));
    // A record added while caching reports Inserted until the updates are applied.
    EXPECT_EQ(q.RecordUpdateStatus(), UpdateStatus::Inserted);
    q.Edit();
    q.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("OK"));
    q.Post();
    EXPECT_TRUE(q.UpdatesPending());
    EXPECT_THROW(q.setCachedUpdates(false), EDatabaseError);  // would lose the pending rows
    q.ApplyUpdates();                                         // no statements: nothing is written
    EXPECT_FALSE(q.UpdatesPending());
    // The only entry is the opening select; the cached changes sent nothing.
    EXPECT_EQ(StatementLog::Entries().size(), 1);
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("OK"));
}

TEST_F(QueryTest, CancelAndApplyCachedUpdates)
{
    // Cached edit, delete and append change only the dataset, and the table still counts 3.
    // CancelUpdates restores the rows as read: the deleted row 2 returns, seq 4 disappears and
    // nome goes back to um.
    sql({"select seq, nome from item order by seq"});
    q.setCachedUpdates(true);
    q.Open();
    q.Edit();
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("UM"));
    q.Post();
    q.Next();
    q.Delete();
    q.Append();
    q.FieldByName(QStringLiteral("seq")).setAsInteger(4);
    q.Post();
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(linhas(QStringLiteral("select count(*) from item")), QStringList{"3"});
    q.CancelUpdates();
    EXPECT_EQ(q.RecordCount(), 3);
    QStringList nomes;
    for (q.First(); !q.Eof(); q.Next()) nomes.append(q.FieldByName(QStringLiteral("nome")).AsString());
    EXPECT_EQ(nomes, (QStringList{"um", "dois", ""}));

    // With only Modify and Delete statements, ApplyUpdates runs them with new and OLD_ values. The
    // appended row has no InsertSQL, so it is not written.
    UpdateSQL upd;
    upd.ModifySQL.Add(QStringLiteral("update item set nome = :NOME where seq = :OLD_SEQ"));
    upd.DeleteSQL.Add(QStringLiteral("delete from item where seq = :OLD_SEQ"));
    q.setUpdateObject(&upd);
    q.First();
    q.Edit();
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("UM"));
    q.Post();
    q.Last();
    q.Delete();
    q.Append();  // no InsertSQL: stays in memory
    q.FieldByName(QStringLiteral("seq")).setAsInteger(4);
    q.Post();
    q.ApplyUpdates();
    // Row 1 renamed, row 3 deleted, and seq 4 never inserted.
    EXPECT_EQ(linhas(QStringLiteral("select seq, nome from item order by seq")), (QStringList{"1|UM", "2|dois"}));
}

TEST_F(QueryTest, ExecSqlReportsRowsAffected)
{
    // ExecSQL runs a non-select, logs the CRLF-joined text and sets RowsAffected; seq <= 2 touches
    // two rows.
    sql({"update item set valor = :v", " where seq <= :seq"});
    q.ParamByName(QStringLiteral("v")).setAsFloat(0.5);
    q.ParamByName(QStringLiteral("seq")).setAsInteger(2);
    q.ExecSQL();
    EXPECT_EQ(q.RowsAffected(), 2);
    EXPECT_EQ(StatementLog::Entries(), QStringList{"update item set valor = :v\r\n where seq <= :seq\r\n"});
    EXPECT_EQ(linhas(QStringLiteral("select valor from item order by seq")), (QStringList{"0.5", "0.5", "~"}));
    sql({"insert into nao_existe values (1)"});
    // A statement the database rejects throws EDatabaseError.
    EXPECT_THROW(q.ExecSQL(), EDatabaseError);
}

TEST_F(QueryTest, LocateByOneOrSeveralFields)
{
    sql({"select seq, nome from item order by seq"});
    q.Open();
    struct Caso {
        const char* campos;
        QVariant valores;
        LocateOptions opcoes;
        bool acha;
        int seq;
    };
    // Cases run in order from wherever the last one left the cursor, and Locate moves only on
    // success. Text '3' converts to match seq 3, 0 means exact and case-sensitive, loPartialKey
    // matches a prefix ('u' finds um), and several fields take a semicolon list with a
    // QVariantList in the same order.
    const Caso casos[] = {
        {"seq", 2, 0, true, 2},
        {"SEQ", QStringLiteral("3"), 0, true, 3},
        {"nome", QStringLiteral("DOIS"), 0, false, 3},  // not found: stays where it was
        {"nome", QStringLiteral("DOIS"), loCaseInsensitive, true, 2},
        {"nome", QStringLiteral("u"), loPartialKey, true, 1},
        {"seq;nome", QVariantList{2, QStringLiteral("dois")}, 0, true, 2},
        {"seq;nome", QVariantList{1, QStringLiteral("dois")}, 0, false, 2},
        {"nome", QVariant(), 0, true, 3},  // a null finds a null
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campos);
        EXPECT_EQ(q.Locate(QString::fromUtf8(c.campos), c.valores, c.opcoes), c.acha);
        EXPECT_EQ(q.FieldByName(QStringLiteral("seq")).AsInteger(), c.seq);
    }
    // A value that cannot convert to the field's type throws EConvertError rather than returning
    // false.
    EXPECT_THROW(q.Locate(QStringLiteral("seq"), QStringLiteral("x"), 0), EConvertError);
}

TEST_F(QueryTest, BookmarksAndRefresh)
{
    // The bookmark survives Refresh: a new seq 0 now sorts first, yet the record with seq 2 is
    // current again and shows its new nome. After Delete the bookmark is invalid and GotoBookmark
    // throws.
    sql({"select rowid, seq, nome from item order by seq"});
    q.Open();
    q.Next();
    const Bookmark b = q.GetBookmark();
    q.Last();
    q.GotoBookmark(b);
    EXPECT_EQ(q.FieldByName(QStringLiteral("seq")).AsInteger(), 2);
    conn->exec(QStringLiteral("update item set nome = 'outro' where seq = 2"));
    conn->exec(QStringLiteral("insert into item (seq) values (0)"));
    q.Refresh();
    EXPECT_EQ(q.RecordCount(), 4);
    EXPECT_EQ(q.FieldByName(QStringLiteral("seq")).AsInteger(), 2);  // the same record, by ROWID
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("outro"));
    q.Delete();
    EXPECT_FALSE(q.BookmarkValid(b));
    EXPECT_THROW(q.GotoBookmark(b), EDatabaseError);
}

TEST_F(QueryTest, EventsAndObservers)
{
    sql({"select seq from item order by seq"});
    q.setCachedUpdates(true);
    QStringList ouvidos;
    // Open fires AfterOpen and then AfterScroll for the first record, hence scroll 1 right after
    // open.
    q.AfterOpen = [&](DataSet&) { ouvidos.append(QStringLiteral("open")); };
    q.AfterScroll = [&](DataSet& ds) { ouvidos.append(QStringLiteral("scroll ") + ds.Fields(0).AsString()); };
    q.AfterInsert = [&](DataSet&) { ouvidos.append(QStringLiteral("insert")); };
    int estados = 0, fechado = 0;
    // The subscriber ends with estados at 2, matching the Insert and Cancel transitions. It is
    // removed before Close, so fechado stays 0.
    const int id = q.Subscribe([&](DataSet&, DataEvent e) {
        if (e == DataEvent::StateChanged) ++estados;
        if (e == DataEvent::Closed) ++fechado;
    });
    q.Open();
    q.Next();
    q.Last();
    q.Next();  // at the end: no scroll
    q.Insert();
    q.Cancel();
    q.Unsubscribe(id);
    q.Close();
    EXPECT_EQ(ouvidos, (QStringList{"open", "scroll 1", "scroll 2", "scroll 3", "insert"}));
    EXPECT_EQ(estados, 2);
    EXPECT_EQ(fechado, 0);
}

TEST_F(QueryTest, FilterOnAQuery)
{
    sql({"select seq, nome, valor from item order by seq"});
    // The filter expression is checked on fetched rows: only row 2 (valor 20.25) and row 3 (nome
    // NULL) pass, and the cursor sits on the first of them.
    q.setFilter(QStringLiteral("valor > 15 or nome is null"));
    q.setFiltered(true);
    q.Open();
    EXPECT_EQ(q.RecordCount(), 2);
    EXPECT_EQ(q.FieldByName(QStringLiteral("seq")).AsInteger(), 2);
    // Turning Filtered off shows all three rows without reopening.
    q.setFiltered(false);
    EXPECT_EQ(q.RecordCount(), 3);
    q.setFilter(QStringLiteral("nao_existe = 1"));
    // An expression naming an unknown field throws when filtering is switched on.
    EXPECT_THROW(q.setFiltered(true), EDatabaseError);
}

TEST_F(QueryTest, EditOnAnEmptyDataSetInserts)
{
    // Edit on an empty dataset switches to Insert. Moving with Next then posts the pending record,
    // here into the cache, leaving one row.
    sql({"select seq, nome from item where seq < 0"});
    q.setCachedUpdates(true);
    q.Open();
    q.Edit();
    EXPECT_EQ(q.State(), DataSetState::Insert);
    q.FieldByName(QStringLiteral("nome")).setAsString(QStringLiteral("novo"));
    q.Next();  // moving posts the pending record
    EXPECT_EQ(q.State(), DataSetState::Browse);
    EXPECT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("novo"));
}

// A computed column (no declared type) is a number when its first value is one, a text otherwise,
// as wide as its longest value; values of another kind are stored in that type.
TEST_F(QueryTest, ComputedColumnsTakeTheirTypeAndWidthFromTheirValues)
{
    struct Caso {
        const char* nome;
        const char* valores;  // the column's values, one select each
        FieldType tipo;
        int largura;
        QStringList textos;  // AsString of each row, nulls empty
    };
    // The first non-null value picks the type: 'NULL|3' gives Float with width 0, and the later
    // '7' is stored as the number 7. 'ab|12345' gives String, widened to 5 by 12345. Only NULLs
    // give an empty String, an empty text counts as NULL, and width counts characters, so 'ação'
    // is 4.
    const Caso casos[] = {
        {"texts", "'a'|'abcdef'|'ab'", FieldType::String, 6, {"a", "abcdef", "ab"}},
        {"nulls first", "NULL|NULL|'xyz'", FieldType::String, 3, {"", "", "xyz"}},
        {"only nulls", "NULL|NULL", FieldType::String, 0, {"", ""}},
        {"a text then numbers", "'ab'|12345|7", FieldType::String, 5, {"ab", "12345", "7"}},
        {"a number then a text", "NULL|3|'7'", FieldType::Float, 0, {"", "3", "7"}},
        {"an empty text is null", "''|'q'", FieldType::String, 1, {"", "q"}},
        {"accents count as characters", "'ação'|'é'", FieldType::String, 4, {"ação", "é"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each value becomes one SELECT tagged with its position, joined by UNION ALL and ordered
        // by that tag, so rows return in the listed order.
        const QStringList valores = QString::fromUtf8(c.valores).split(u'|');
        q.Close();
        q.SQL.Clear();
        for (int i = 0; i < valores.size(); ++i)
            q.SQL.Add(QStringLiteral("%1SELECT %2 ordem, %3 x FROM dual")
                          .arg(i ? QStringLiteral("UNION ALL ") : QString())
                          .arg(i)
                          .arg(valores[i]));
        q.SQL.Add(QStringLiteral("ORDER BY 1"));
        q.Open();
        // x is fetched once and read on every row, relying on a Field following the current
        // record.
        Field& x = q.FieldByName(QStringLiteral("X"));
        EXPECT_EQ(x.DataType(), c.tipo);
        EXPECT_EQ(x.Size(), c.largura);
        QStringList lidos;
        for (q.First(); !q.Eof(); q.Next()) lidos << x.AsString();
        EXPECT_EQ(lidos, c.textos);
    }
}

// A refresh that fails half way keeps the records and the fields it had.
TEST_F(QueryTest, AFailedRefreshKeepsWhatWasRead)
{
    // V is a Float while rows are 1..3. A new seq 0 would make it the text 'zero', and seq 9 fails
    // in to_number, so the Refresh below must throw.
    sql({"select seq, nome, case when seq = 9 then to_number('x') when seq = 0 then 'zero' else seq end v",
         "  from item order by seq"});
    q.Open();
    // Keeping the address shows that the failed Refresh leaves the same Field object in place.
    Field* nome = &q.FieldByName(QStringLiteral("NOME"));
    q.Next();
    // The new first row would make V a text; the last one fails.
    conn->exec(QStringLiteral("insert into item (seq) values (0), (9)"));
    // The query stays open with its three rows, field order, types and current record (seq 2) as
    // before.
    EXPECT_THROW(q.Refresh(), EDatabaseError);
    EXPECT_EQ(q.FieldByName(QStringLiteral("V")).DataType(), FieldType::Float);
    ASSERT_TRUE(q.Active());
    EXPECT_EQ(q.RecordCount(), 3);
    EXPECT_EQ(&q.FieldByName(QStringLiteral("NOME")), nome);
    EXPECT_EQ(nome->Index(), 1);
    EXPECT_EQ(nome->AsString(), QStringLiteral("dois"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("V")).AsInteger(), 2);
    EXPECT_EQ(q.GetFieldNames(), (QStringList{"seq", "nome", "v"}));
}

// Numbers read straight from the record give what the same value gives through an edit.
TEST_F(QueryTest, NumberReadsMatchTheEditBuffer)
{
    // GRANDE is one past 2^53 and MEIO checks rounding of a negative half.
    sql({"select seq, valor, data, qtd, nome, 9007199254740993 grande, -2.5 meio from item where seq = 2"});
    q.Open();
    struct Lido {
        double f;
        qint64 i;
        double d;
    };
    auto le = [&](const char* nome) {
        Field& f = q.FieldByName(QString::fromLatin1(nome));
        return Lido{f.AsFloat(), f.DataType() == FieldType::String ? 0 : f.AsLargeInt(), f.AsDateTime()};
    };
    const char* campos[] = {"SEQ", "VALOR", "DATA", "QTD", "GRANDE", "MEIO"};
    std::vector<Lido> doRegistro;
    for (const char* c : campos) doRegistro.push_back(le(c));
    // After Edit, reads come from the edit buffer. Each must equal the record reads exactly,
    // compared with EXPECT_EQ and not a tolerance.
    q.Edit();
    for (std::size_t i = 0; i < std::size(campos); ++i) {
        SCOPED_TRACE(campos[i]);
        const Lido b = le(campos[i]);
        EXPECT_EQ(doRegistro[i].f, b.f);
        EXPECT_EQ(doRegistro[i].i, b.i);
        EXPECT_EQ(doRegistro[i].d, b.d);
    }
    q.Cancel();
    EXPECT_EQ(q.FieldByName(QStringLiteral("GRANDE")).AsLargeInt(), 9007199254740993LL);
    EXPECT_EQ(q.FieldByName(QStringLiteral("MEIO")).AsLargeInt(), -3);  // half away from zero
    // 20.25 after Cancel shows the buffer round trip left the stored value unchanged.
    EXPECT_EQ(q.FieldByName(QStringLiteral("VALOR")).AsFloat(), 20.25);
}

// Every value of a declared column reads as the field's conversion of it, whichever way the fetch
// stored it; each row comes many times, so most are kept against a row before them.
TEST_F(QueryTest, EachDeclaredColumnReadsItsValuesAsItsFieldStoresThem)
{
    // One column per kind: text of size 5, fixed-point number, date, integer, blob, and a text
    // column declared Float below.
    conn->execScript(QStringLiteral(
        "CREATE TABLE tipos (ordem INTEGER, txt VARCHAR2(5), num NUMBER(12,2), dt DATE, qtd INTEGER, b BLOB, conta VARCHAR2(20))"));
    struct Caso {
        const char* nome;
        const char* valores;                   // txt, num, dt, qtd, b, conta as SQL
        const char* textos;                    // AsString of each, '~' for a null
        std::array<QMetaType::Type, 6> tipos;  // of AsVariant, UnknownType for a null
    };
    constexpr auto S = QMetaType::QString, D = QMetaType::Double, L = QMetaType::LongLong, B = QMetaType::QByteArray,
                   T = QMetaType::QDateTime, N = QMetaType::UnknownType;
    // Examples from the cases: 'abcdefg' is cut to 5; num gives Double for 10.5 but LongLong with
    // every digit for 9007199254740993; conta '00123' read as Float gives 123, while
    // 1234567890123456 prints as 1,23456789012346E15. Day 0 shows 30/12/1899 and -1 shows
    // 29/12/1899. An empty text reads as NULL with no variant type.
    const Caso casos[] = {
        {"nulls", "NULL, NULL, NULL, NULL, NULL, NULL", "~|~|~|~|~|~", {N, N, N, N, N, N}},
        {"plain values",
         "'abc', 10.5, 45001.5, 7, x'41ff', '00123'",
         "abc|10,5|16/03/2023 12:00:00|7|A\xff|123",
         {S, D, T, L, B, D}},
        {"whole numbers",
         "'a', 10, 45000, -2147483649, x'', '1234567890123456'",  // an empty blob is bytes
         "a|10|15/03/2023|-2147483649||1,23456789012346E15",
         {S, D, T, L, B, D}},
        {"past 32 bits and texts to read",
         "'ação', 3000000000, 2958465, 2147483648, x'61', ' 12'",
         "ação|3000000000|31/12/9999|2147483648|a|12",
         {S, D, T, L, B, D}},
        {"cut, exact and decimal",
         "'abcdefg', 9007199254740993, -1, 2147483647, x'0102030405060708090a0b', '12,5'",
         "abcde|9007199254740993|29/12/1899|2147483647|\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b|12,5",
         {S, L, T, L, B, D}},
        {"empty texts", "'', 0, 0, 0, 'ab', ''", "~|0|30/12/1899|0|ab|~", {N, D, T, L, B, N}},
    };
    // Twenty passes over six cases make 120 rows, so most rows are read after an earlier one of
    // the same shape. This checks that the way a column is stored does not drift as values arrive.
    constexpr int kVezes = 20;
    int ordem = 0;
    for (int v = 0; v < kVezes; ++v)
        for (const Caso& c : casos)
            conn->execScript(QStringLiteral("INSERT INTO tipos VALUES (%1, %2)").arg(ordem++).arg(QString::fromUtf8(c.valores)));
    sql({"select txt, num, dt, qtd, b, conta from tipos order by ordem"});
    q.DeclareField(QStringLiteral("conta"), FieldType::Float);
    q.Open();
    const char* nomes[] = {"txt", "num", "dt", "qtd", "b", "conta"};
    for (int v = 0; v < kVezes; ++v)
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            ASSERT_FALSE(q.Eof());
            // The expected texts are split as Latin-1 so each escaped blob byte maps to one
            // character. For txt, index 0, those bytes are read again as UTF-8 to get the accented
            // word.
            const QStringList textos = QString::fromLatin1(c.textos, qsizetype(std::strlen(c.textos))).split(u'|');
            for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE(nomes[i]);
                Field& f = q.FieldByName(QString::fromLatin1(nomes[i]));
                const QString esperado = i == 0 ? QString::fromUtf8(textos[i].toLatin1()) : textos[i];
                // NULL prints as ~ so it stays distinct from an empty string.
                EXPECT_EQ(f.IsNull() ? QStringLiteral("~") : f.AsString(), esperado);
                EXPECT_EQ(f.AsVariant().typeId(), c.tipos[std::size_t(i)]);
            }
            q.Next();
        }
    EXPECT_TRUE(q.Eof());
}
