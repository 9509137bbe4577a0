// The Oracle statements the module sends, run on a small in-memory fixture: text in, rows out.
#include "platform/sqlite/Connection.h"
#include "platform/sqlite/Dialeto.h"
#include "LinhasTeste.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>
#include <vector>

using namespace kelto::sql;

namespace {

// 10/03/2024 (a Sunday) 14:05, as a TDateTime.
constexpr const char* kFixture = R"(
CREATE TABLE KELTO_FIN__TITULO(seq INTEGER, valor NUMBER(15,2), venc DATE, forn INTEGER, banco INTEGER, obs VARCHAR2(10));
INSERT INTO KELTO_FIN__TITULO VALUES (1, 10.5, 45361.586805555555, 10, 237, 'B');
INSERT INTO KELTO_FIN__TITULO VALUES (2, 20,   45362,             10, NULL, NULL);
INSERT INTO KELTO_FIN__TITULO VALUES (3, 30,   NULL,              20, 999, 'A');
CREATE TABLE KELTO_FIN__BANCO(codigo_banco INTEGER, nome VARCHAR2(30));
INSERT INTO KELTO_FIN__BANCO VALUES (237, 'BRADESCO'), (341, 'ITAU');
CREATE TABLE KELTO_MAT__FORNECEDOR(codigo INTEGER, razao VARCHAR2(30));
INSERT INTO KELTO_MAT__FORNECEDOR VALUES (10, 'ALFA'), (20, 'BETA');
CREATE TABLE KELTO_MAT__NOTA(seq_nota INTEGER, data_saida DATE);
INSERT INTO KELTO_MAT__NOTA VALUES (500, 45361);
CREATE TABLE KELTO_FIN__REL(seq INTEGER, seq_nota INTEGER);
INSERT INTO KELTO_FIN__REL VALUES (1, 500), (3, 777);
CREATE TABLE KELTO__KELTO_SESSION(name VARCHAR2(40), c_value VARCHAR2(100), n_value NUMBER);
INSERT INTO KELTO__KELTO_SESSION VALUES ('*BDE*USER NAME', 'ana', 2), ('*BDE*SERVER NAME', 'erp', 1), ('OUTRO', 'x', 3);
)";

// Builds a fresh in-memory database for one test. It runs the fixture script, puts 7 in the
// EMPRESA session value and registers the package routines the cases call, as lambdas that read or
// write that value. The tables are created under double-underscore names such as
// KELTO_FIN__TITULO, while the cases write kelto_fin.titulo. The translation joins schema and
// table that way, as the block test below checks for KELTO_FIN__LOG_REMESSA_PAGFOR.
std::shared_ptr<Connection> abreFixture()
{
    // The ":memory:" path gives each returned connection its own private database, so nothing
    // written through one connection is seen by another.
    auto c = Connection::open({QStringLiteral(":memory:"), {}, {}});
    // The fixture text is pure ASCII, so Latin-1 decoding gives the same text as UTF-8 would.
    c->execScript(QString::fromLatin1(kFixture));
    // EMPRESA = 7 feeds the package-function cases: GET_EMPRESA yields "7", and in "forn + 3 =
    // GET_EMPRESA * 2 - 1" the right side is 13, so only forn 10 matches, giving seq 1 and 2.
    c->setSessionValue(QStringLiteral("EMPRESA"), 7);
    // Registered with zero arguments, matching the cases that call it without parentheses; it
    // reads the session value at call time, so a later SET_EMPRESA changes what it returns.
    c->registerFunction(QStringLiteral("KELTO.PKG_KELTO.GET_EMPRESA"), 0,
                        [](Connection& k, const QVector<QVariant>&) { return k.sessionValue(QStringLiteral("EMPRESA")); });
    // Stores its first argument as EMPRESA; value(0) yields an invalid QVariant when no argument
    // is passed. The "block with procedure" case sets 3 inside BEGIN ... END and then reads 3 back
    // through GET_EMPRESA.
    c->registerProcedure(QStringLiteral("KELTO.PKG_KELTO.SET_EMPRESA"), [](Connection& k, const QVector<QVariant>& a) {
        k.setSessionValue(QStringLiteral("EMPRESA"), a.value(0));
        return QVariant();
    });
    // Prefixes its single argument, so binding "disk I/O" to :1 yields "amigável: disk I/O".
    c->registerFunction(QStringLiteral("KELTO.PKG_ERRO.MENSAGEM_ERRO"), 1, [](Connection&, const QVector<QVariant>& a) {
        return QVariant(QStringLiteral("amigável: ") + a.value(0).toString());
    });
    // Keeps only the digit characters of its argument's text: '12.345-6' becomes "123456".
    c->registerFunction(QStringLiteral("KELTO.SO_NUMERO"), 1, [](Connection&, const QVector<QVariant>& a) {
        QString r;
        for (QChar ch : a.value(0).toString())
            if (ch.isDigit()) r += ch;
        return QVariant(r);
    });
    return c;
}

using teste::linhas;

// One end-to-end case. As the expected strings show, rows are joined by ';', columns by '|' and
// NULL is written '~', so an empty expected string means no rows.
struct Caso {
    const char* construcao;
    const char* sql;
    const char* esperado;
    // Bound in list order to positions 1, 2, ..., whichever placeholder style the SQL uses (:1 or
    // ?N).
    QVariantList parametros = {};
    // It runs on the same connection right before the SQL is prepared, so the SELECT sees its
    // changes; no cleanup is needed because every case gets a new fixture.
    const char* antes = nullptr;  // Oracle statement run first
};

// Expected values follow from the fixture by hand. The 18-digit control field is
// (123456789012345678 + 100) * 3 = 370370367037037334, and with 11 and 9 it is
// 1111111101111111201, both beyond what a double holds exactly. The mask's eighteen trailing zeros
// pad (5 + 1) * 1 to 000000000000000006. TRUNC(2.789, 2) cuts to 2.78 rather than rounding, and
// FM9990 rounds 10.5 up to 11.
const std::vector<Caso> kCasos = {
    // names
    {"schema.table", "select seq from kelto_fin.titulo order by seq", "1;2;3"},
    {"schema.table.column", "select KELTO_FIN.TITULO.seq from KELTO_FIN.TITULO where seq = 1", "1"},
    {"schema name in any case", "select count(*) from Kelto_Mat.Fornecedor", "2"},
    {"package function without parentheses", "select KELTO.PKG_KELTO.Get_Empresa EMPRESA from dual", "7"},
    {"package function in WHERE",
     "select seq from kelto_fin.titulo where forn + 3 = KELTO.PKG_KELTO.GET_EMPRESA * 2 - 1 order by seq", "1;2"},
    {"package function with parameter :1",
     "select kelto.pkg_erro.mensagem_erro(:1) mensagem from dual",
     "amigável: disk I/O",
     {QStringLiteral("disk I/O")}},
    {"schema function", "select KELTO.SO_NUMERO('12.345-6') from dual", "123456"},
    {"literal, comment and quoted name untouched",
     "select /*PRG #7863*/ 'kelto_fin.x || y -- rownum' \"kelto_fin.a\" from dual -- kelto.z", "kelto_fin.x || y -- rownum"},
    {"?N kept", "select seq from kelto_fin.titulo where seq = ?2 or seq = ?1 order by seq", "1;3", {1, 3}},
    // pseudo-columns and dual
    {"SYSDATE", "select case when SYSDATE > 45000 then 1 else 0 end from DUAL", "1"},
    {"UID without a login", "select Uid from dual", "0"},
    {"USER without a login", "select user from dual", "~"},
    {"ROWNUM = 1", "select seq from kelto_fin.titulo where rownum = 1", "1"},
    {"ROWNUM <= n after a condition", "select seq from kelto_fin.titulo where seq > 1 and rownum <= 1", "2"},
    {"ROWNUM over a sorted subquery sorts first",
     "select seq from (select seq from kelto_fin.titulo order by seq desc) where rownum <= 2", "3;2"},
    {"ROWNUM = 1 over a sorted subquery", "select * from (select seq, obs from kelto_fin.titulo order by obs) where rownum = 1",
     "3|A"},
    {"ROWNUM in a subquery", "select count(*) from (select seq from kelto_fin.titulo where rownum = 1)", "1"},
    {"ROWNUM as a column", "Select /*PRG #8027*/ rownum, seq from kelto_fin.titulo where seq >= 2", "1|2;2|3"},
    {"ROWNUM as a column with an alias and a LIMIT", "select rownum n, seq from kelto_fin.titulo where seq >= 1 and rownum <= 2",
     "1|1;2|2"},
    {"ROWNUM as a column numbers before ORDER BY", "select rownum, seq from kelto_fin.titulo order by seq desc", "3|3;2|2;1|1"},
    {"ROWNUM of a sorted subquery", "select rownum, seq from (select seq from kelto_fin.titulo order by seq desc)",
     "1|3;2|2;3|1"},
    {"ROWNUM in a correlated subquery starts at 1 for every row",
     "select seq, (select rownum from kelto_mat.fornecedor f where f.codigo = t.forn) from kelto_fin.titulo t order by seq",
     "1|1;2|1;3|1"},
    {"ROWNUM beside a UNION",
     "select rownum, seq from kelto_fin.titulo where seq = 1 union all select rownum, seq from kelto_fin.titulo where seq > 1",
     "1|1;1|2;2|3"},
    // functions
    {"NVL", "select nvl(obs, 'N') from kelto_fin.titulo order by seq", "B;N;A"},
    {"DECODE matches NULL", "select decode(obs, null, 'vazio', 'A', 'a', 'outro') from kelto_fin.titulo order by seq",
     "outro;vazio;a"},
    {"DECODE without default", "select decode(forn, 20, 'x') from kelto_fin.titulo order by seq", "~;~;x"},
    {"DECODE of a number against text", "select decode(banco, '237', 'sim', 'nao') from kelto_fin.titulo where seq = 1", "sim"},
    {"TO_CHAR 'DD'", "select to_char(venc, 'DD') from kelto_fin.titulo where seq = 1", "10"},
    {"TO_CHAR 'YYYYMMDD'", "select to_char(venc, 'YYYYMMDD') from kelto_fin.titulo where seq = 1", "20240310"},
    {"TO_CHAR 'DDMMYYYY'", "select to_char(venc, 'DDMMYYYY') from kelto_fin.titulo where seq = 1", "10032024"},
    {"TO_CHAR 'HH24MI'", "select to_char(venc, 'HH24MI') from kelto_fin.titulo where seq = 1", "1405"},
    {"TO_CHAR 'D' Sunday = 1, Monday = 2", "select to_char(venc, 'D') from kelto_fin.titulo where seq < 3 order by seq", "1;2"},
    {"TO_CHAR of NULL date", "select to_char(venc, 'DD') from kelto_fin.titulo where seq = 3", "~"},
    {"TO_CHAR number mask", "select to_char(valor, 'FM9990') from kelto_fin.titulo order by seq", "11;20;30"},
    {"TO_CHAR mask with sign position", "select to_char(5, '999') || '|' || to_char(-5, '999') from dual", "   5|  -5"},
    {"TO_NUMBER of a long digit string is exact", "select to_number('123456789012345678') from dual", "123456789012345678"},
    {"TO_NUMBER of a decimal", "select to_number(' 12.50 ') * 2 from dual", "25"},
    {"Unibanco control field, 18 digits",
     "SELECT to_char((To_number(:1) + To_number(:2)) * To_number(:3), 'FM999999999999000000000000000000') retorno FROM dual",
     "370370367037037334",
     {QStringLiteral("123456789012345678"), QStringLiteral("100"), QStringLiteral("3")}},
    {"Unibanco control field, 19 digits exact",
     "SELECT to_char((To_number(:1) + To_number(:2)) * To_number(:3), 'FM999999999999000000000000000000') retorno FROM dual",
     "1111111101111111201",
     {QStringLiteral("123456789012345678"), QStringLiteral("11"), QStringLiteral("9")}},
    {"Unibanco control field, zero-filled",
     "SELECT to_char((To_number(:1) + To_number(:2)) * To_number(:3), 'FM999999999999000000000000000000') retorno FROM dual",
     "000000000000000006",
     {QStringLiteral("000000000000000005"), QStringLiteral("1"), QStringLiteral("1")}},
    {"Unibanco control field, empty operand",
     "SELECT to_char((To_number(:1) + To_number(:2)) * To_number(:3), 'FM999999999999000000000000000000') retorno FROM dual",
     "~",
     {QString(), QStringLiteral("1"), QStringLiteral("1")}},
    {"TRUNC of a date", "select trunc(venc) from kelto_fin.titulo where seq = 1", "45361"},
    {"TRUNC of a number", "select trunc(-2.7) || '|' || trunc(2.789, 2) from dual", "-2|2.78"},
    {"date + n and date - date", "select (venc + 2) - venc, trunc(venc + 1) - trunc(venc) from kelto_fin.titulo where seq = 1",
     "2|1"},
    {"date comparison", "select seq from kelto_fin.titulo where venc < :1 order by seq", "1", {QDate(2024, 3, 11)}},
    {"SUBSTR from 0", "select substr('ABCDE', 0, 2) from dual", "AB"},
    {"UPPER and LOWER", "select upper('abc') || lower('DEF') from dual", "ABCdef"},
    {"TRIM of blanks is NULL", "select nvl(trim('   '), 'nulo') from dual", "nulo"},
    // operators
    {"|| with NULL as empty", "select 'D' || obs || 7 from kelto_fin.titulo order by seq", "DB7;D7;DA7"},
    {"|| all empty is NULL", "select obs || obs from kelto_fin.titulo where seq = 2", "~"},
    {"|| of a product", "select 'V' || valor * 2 from kelto_fin.titulo where seq = 2", "V40"},
    {"|| inside DECODE", "select obs ||DECODE(obs, null, '', ' - '||obs)|| '.' from kelto_fin.titulo order by seq",
     "B - B.;.;A - A."},
    {"|| of a whole double", "select 'D' || ?1 from dual", "D7", {7.0}},
    {"'' is NULL", "select count(*) from kelto_fin.titulo where obs = ''", "0"},
    {"LIKE is case-sensitive", "select count(*) from kelto_fin.titulo where obs like 'a%'", "0"},
    {"NULLs last ascending", "select obs from kelto_fin.titulo order by obs", "A;B;~"},
    {"NULLs first descending", "select obs from kelto_fin.titulo order by obs desc, seq", "~;B;A"},
    {"explicit NULLS kept", "select obs from kelto_fin.titulo order by obs nulls first", "~;A;B"},
    // outer joins
    {"(+) comma join",
     "select t.seq, b.nome from kelto_fin.titulo t, kelto_fin.banco b where t.banco = b.codigo_banco(+) order by t.seq",
     "1|BRADESCO;2|~;3|~"},
    {"(+) with a constant and an inner join",
     "select t.seq, b.nome, f.razao from kelto_fin.titulo t, kelto_fin.banco b, kelto_mat.fornecedor f "
     "where t.banco = b.codigo_banco(+) and b.nome(+) = 'BRADESCO' and f.codigo = t.forn and t.seq <> 2 order by t.seq",
     "1|BRADESCO|ALFA;3|~|BETA"},
    {"(+) chained through an optional table",
     "select t.seq, to_char(ns.data_saida, 'DD') nota_dia_saida from kelto_fin.titulo t, kelto_mat.nota ns, kelto_fin.rel rt "
     "where rt.seq_nota = ns.seq_nota(+) and t.seq = rt.seq(+) order by t.seq",
     "1|10;2|~;3|~"},
    {"(+) on a table without alias",
     "select t.seq from kelto_fin.titulo t, kelto_fin.banco where t.banco = kelto_fin.banco.codigo_banco(+) and kelto_fin.banco.nome is null order by 1",
     "2;3"},
    {"table without alias named by its object name",
     "select t.seq, banco.nome from kelto_fin.titulo t, kelto_fin.banco where t.banco = banco.codigo_banco(+) order by t.seq",
     "1|BRADESCO;2|~;3|~"},
    {"schema.table.column in UPDATE",
     "select seq from kelto_fin.titulo where obs = 'Z'",
     "2",
     {},
     "update kelto_fin.titulo set obs = 'Z' where kelto_fin.titulo.obs is null"},
    // DML
    {"DELETE without FROM",
     "select count(*) from kelto.kelto_session",
     "1",
     {},
     "delete kelto.kelto_session where name like '*BDE*%'"},
    {"session hand-over read", "select * from kelto.kelto_session where name like '*BDE*%' order by n_value",
     "*BDE*SERVER NAME|erp|1;*BDE*USER NAME|ana|2"},
    {"UPDATE with an alias and qualified SET columns",
     "select seq, obs, forn from kelto_fin.titulo order by seq",
     "1|B|10;2|Z|11;3|A|20",
     {},
     "UPDATE kelto_fin.titulo tr SET tr.obs = 'Z', forn = tr.forn + 1 WHERE tr.seq = 2 AND tr.obs IS NULL"},
    {"UPDATE of a table named by its object name",
     "select obs from kelto_fin.titulo where seq = 3",
     "Y",
     {},
     "update kelto_fin.titulo set titulo.obs = 'Y' where titulo.seq = 3"},
    {"DELETE with an alias",
     "select count(*) from kelto.kelto_session",
     "2",
     {},
     "delete kelto.kelto_session s where s.name = 'OUTRO'"},
    {"UPDATE with NVL",
     "select c_value from kelto.kelto_session where name = 'OUTRO'",
     "x1",
     {},
     "update kelto.kelto_session set c_value = nvl(c_value, 'z') || (n_value - 2) where name = 'OUTRO'"},
    {"block with procedure",
     "select KELTO.PKG_KELTO.GET_EMPRESA from dual",
     "3",
     {},
     "BEGIN KELTO.PKG_KELTO.SET_EMPRESA(3); END;"},
    {"commit alone", "select 1 from dual", "1", {}, "commit"},
    {"scratch table of the user's schema",
     "select documento, valor from work_cheque",
     "-|12.5",
     {},
     "BEGIN CREATE table work_cheque (documento VARCHAR2(10) NOT NULL, valor NUMBER(12,2) NOT NULL, DATA date); "
     "CREATE INDEX AK_WORK_CHEQUE_DOCUMENTO ON work_cheque(DOCUMENTO); "
     "insert into work_cheque values ('-', 12.5, SYSDATE); END;"},
};

}  // namespace

// Runs every entry of kCasos through the whole path: a fixture, the optional preliminary
// statement, prepare, positional binds, then all rows read by linhas and compared as one string.
// On a mismatch or a thrown error, the message carries the SQLite text that ReescreveOracle makes
// of the same SQL, showing how the statement was translated.
TEST(Dialeto, OracleStatementsGiveOracleRows)
{
    // EXPECT_EQ and ADD_FAILURE record a failure without leaving the loop, so one broken case does
    // not hide the rest.
    for (const Caso& c : kCasos) {
        // Tags every failure inside this iteration with the case's label.
        SCOPED_TRACE(c.construcao);
        // A new connection per case keeps the DML cases independent. "DELETE without FROM" removes
        // the two '*BDE*' rows of three and expects 1, while "DELETE with an alias" removes only
        // OUTRO from the same starting three and expects 2.
        auto con = abreFixture();
        // The try covers the preliminary statement, prepare, binds and every step, so an error in
        // any of them is reported against this case.
        try {
            // exec also takes whole BEGIN ... END blocks and a bare commit, which the block cases
            // rely on.
            if (c.antes) con->exec(QString::fromUtf8(c.antes));
            auto st = con->prepare(QString::fromUtf8(c.sql));
            // Position i + 1 follows the list order, so in "seq = ?2 or seq = ?1" with {1, 3}, ?1
            // gets 1 and ?2 gets 3, selecting rows 1 and 3.
            for (int i = 0; i < c.parametros.size(); ++i) st->bind(i + 1, c.parametros[i]);
            EXPECT_EQ(linhas(*st).toStdString(), c.esperado) << ReescreveOracle(QString::fromUtf8(c.sql)).toStdString();
        } catch (const kelto::Exception& e) {
            // Reports the error text together with the translated SQL, so a refusal from the
            // translation shows which statement it read; the loop then goes on with the next case.
            ADD_FAILURE() << e.Message().toStdString() << "\n  " << ReescreveOracle(QString::fromUtf8(c.sql)).toStdString();
        }
    }
}

// A bare ROWNUM column of the statement's own rows is a count, not a window; anywhere the
// count could be wrong (sorting, grouping, compounds, subqueries) the window stays.
TEST(Dialeto, RownumColumnIsACountWhereThatIsSafe)
{
    // One statement shape, and whether its bare ROWNUM column should become the simple count.
    struct Forma {
        const char* sql;
        bool contagem;
    };
    // Only the two plain single-table SELECTs expect the count. Each other shape adds one of ORDER
    // BY, GROUP BY, DISTINCT, a compound or a subquery, any of which keeps the window.
    const Forma formas[] = {
        {"Select /*PRG #8027*/ rownum, seq from kelto_fin.titulo where seq = :1 and (obs <> 'O' or obs is null)", true},
        {"select rownum r from kelto_fin.titulo", true},
        {"select rownum, seq from kelto_fin.titulo order by seq", false},
        {"select rownum, count(*) from kelto_fin.titulo group by forn", false},
        {"select distinct rownum from kelto_fin.titulo", false},
        {"select rownum from kelto_fin.titulo union select 1 from dual", false},
        {"select count(*) from (select rownum from kelto_fin.titulo)", false},
        {"select seq from kelto_fin.titulo t where seq in (select rownum from kelto_fin.banco)", false},
    };
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.sql);
        // The statement is only translated, never run, so the unbound :1 in the first shape causes
        // no error.
        const QString sqlite = ReescreveOracle(QString::fromUtf8(f.sql));
        // The two checks are complementary: a count shape must contain kelto_rownum(0) and no
        // OVER, and a window shape the reverse.
        EXPECT_EQ(sqlite.contains(QStringLiteral("kelto_rownum(0)")), f.contagem) << sqlite.toStdString();
        EXPECT_EQ(sqlite.contains(QStringLiteral("OVER")), !f.contagem) << sqlite.toStdString();
    }
}

// Runs one prepared statement with two bindings, three times over. A numbering that kept its state
// between runs, or between statements on one connection, would go on from the last number instead
// of starting at 1.
TEST(Dialeto, RownumCountStartsAgainOnEveryRun)
{
    auto con = abreFixture();
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        // Prepared anew on each pass but on the same connection, so a counter kept on the
        // connection would also show up here.
        auto st = con->prepare(QStringLiteral("select rownum, seq from kelto_fin.titulo where seq >= ?1"));
        // ?1 = 2 leaves seq 2 and 3, numbered 1 and 2.
        st->bind(1, 2);
        EXPECT_EQ(linhas(*st).toStdString(), "1|2;2|3");
        st->bind(1, 1);  // the same statement again, after a reset
        // With ?1 = 1 all three rows come back numbered from 1 again, not 3, 4, 5.
        EXPECT_EQ(linhas(*st).toStdString(), "1|1;2|2;3|3");
    }
}

// A double-quoted alias must reach the column name with its case kept: "Data", not an upper-cased
// form.
TEST(Dialeto, QuotedAliasNamesTheColumn)
{
    auto con = abreFixture();
    auto st = con->prepare(QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL"));
    // The value is read after the first step; ASSERT ends the test if there is no row.
    ASSERT_TRUE(st->step());
    EXPECT_EQ(st->columnName(0), QStringLiteral("Data"));
    // SYSDATE comes back as a day count like the fixture's dates, where 45361 is 10/03/2024, so
    // any current date exceeds 45000.
    EXPECT_GT(st->column(0).toDouble(), 45000.0);
}

// Pseudo-columns written in lower case and without aliases must be reported under their upper-case
// Oracle names.
TEST(Dialeto, PseudoColumnsKeepOracleNames)
{
    auto con = abreFixture();
    auto st = con->prepare(QStringLiteral("select sysdate, uid, user, rownum from dual"));
    // Guards the four indexed reads below.
    ASSERT_EQ(st->columnCount(), 4);
    EXPECT_EQ(st->columnName(0), QStringLiteral("SYSDATE"));
    EXPECT_EQ(st->columnName(1), QStringLiteral("UID"));
    EXPECT_EQ(st->columnName(2), QStringLiteral("USER"));
    EXPECT_EQ(st->columnName(3), QStringLiteral("ROWNUM"));
}

// declaredType gives a table column's declared type text unchanged, while a computed expression
// such as nvl(...) has none and yields an empty QString.
TEST(Dialeto, DeclaredTypesSurvive)
{
    auto con = abreFixture();
    auto st = con->prepare(QStringLiteral("select valor, venc, nvl(obs, 'x') from kelto_fin.titulo"));
    EXPECT_EQ(st->declaredType(0), QStringLiteral("NUMBER(15,2)"));
    EXPECT_EQ(st->declaredType(1), QStringLiteral("DATE"));
    EXPECT_EQ(st->declaredType(2), QString());
    // a limit keeps the columns' types
    auto limitada = con->prepare(QStringLiteral("select valor, venc from kelto_fin.titulo where rownum <= 2"));
    EXPECT_EQ(limitada->declaredType(0), QStringLiteral("NUMBER(15,2)"));
    EXPECT_EQ(limitada->declaredType(1), QStringLiteral("DATE"));
    // The column name also keeps the source's lower-case spelling through the limit rewrite.
    EXPECT_EQ(limitada->columnName(0), QStringLiteral("valor"));
}

// A text that is not a number fails on step rather than on prepare, as an EDatabaseError carrying
// Oracle's ORA-01722 code.
TEST(Dialeto, BadNumberIsADatabaseError)
{
    auto con = abreFixture();
    auto st = con->prepare(QStringLiteral("select to_number('12a') from dual"));
    // prepare sits outside the try, so an error there escapes the catch and fails the test as an
    // uncaught exception.
    try {
        st->step();
        // Reached only if step returned without throwing.
        FAIL() << "no error";
    } catch (const kelto::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ORA-01722"))) << e.Message().toStdString();
    }
}

// TraduzOracle turns one Oracle text into a list of commands without running them. The BEGIN/END
// wrapper and the semicolons disappear, the INSERT becomes an Sql command with schema and table
// joined by a double underscore, and COMMIT becomes its own Commit command, two in all.
TEST(Dialeto, BlocksAreSplitIntoCommands)
{
    auto cmds = TraduzOracle(QStringLiteral(
        "Begin \nINSERT INTO KELTO_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) \n"
        " VALUES (?1, ?2, ?3); \n COMMIT; \nEnd; "));
    ASSERT_EQ(cmds.size(), 2);
    EXPECT_EQ(cmds[0].tipo, Comando::Tipo::Sql);
    EXPECT_TRUE(cmds[0].sql.startsWith(QStringLiteral("INSERT INTO KELTO_FIN__LOG_REMESSA_PAGFOR(")))
        << cmds[0].sql.toStdString();
    EXPECT_EQ(cmds[1].tipo, Comando::Tipo::Commit);

    // A schema procedure called without arguments inside a block becomes a SELECT of a function
    // whose name joins schema and procedure by a double underscore, with empty parentheses added.
    auto nls = TraduzOracle(QStringLiteral("BEGIN KELTO.SET_NLS_PARAMETERS; END;"));
    ASSERT_EQ(nls.size(), 1);
    EXPECT_EQ(nls[0].sql, QStringLiteral("SELECT KELTO__SET_NLS_PARAMETERS()"));

    // SET ROLE is parsed into the role name and the number of the placeholder carrying the
    // password (1 for ?1), so the password arrives only as a bound value.
    auto papel = TraduzOracle(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY ?1"));
    ASSERT_EQ(papel.size(), 1);
    EXPECT_EQ(papel[0].tipo, Comando::Tipo::SetRole);
    EXPECT_EQ(papel[0].papel, QStringLiteral("KELTO_USER"));
    EXPECT_EQ(papel[0].senhaParametro, 1);
}

// Totals over an empty window come from a second, reduced pass over the subquery where the rows
// provably stay the same. A WHERE that changes nothing keeps SQLite's own window, so each case
// is checked against it: the same rows in the same order, the same column names and types.
TEST(Dialeto, TotalsOverAnEmptyWindowGiveTheWindowsRows)
{
    // With ?1 = 1 this subquery gives the three titulo rows plus the two banco rows, five in all.
    // The banco rows contribute NULL valor, so SUM(valor) is 10.5 + 20 + 30 = 60.5, matching the
    // expected "5|60.5".
    const QString uniao = QStringLiteral("(select seq, valor, venc, obs from kelto_fin.titulo where seq >= ?1"
                                         " union all select codigo_banco, null valor, null, nome from kelto_fin.banco) v");
    // One statement, whether its translation should use the reduced second pass (the text
    // kelto_janela present), and optionally its rows.
    struct Forma {
        const char* construcao;
        QString sql;
        bool reescrita;
        const char* esperado = nullptr;  // rows, when worth spelling out
    };
    // The first five shapes are rewritten. Each later one adds a single trait (an outer condition,
    // a routine call, UNION without ALL, sorting, a partition, a star, aggregation, grouping, an
    // unnamed window, a SUM of an expression) and must keep SQLite's window. Worked row: in "an
    // integer SUM", seq 1..3 doubles to 2, 4, 6, SUM(seq) is 6, and COUNT(obs) is 2 because seq 2
    // has NULL obs.
    const Forma formas[] = {
        {"COUNT and SUM over a UNION ALL",
         QStringLiteral("select v.*, count(*) over () qtd, sum(v.valor) over () total from ") + uniao, true,
         "1|10.5|45361.586805555555|B|5|60.5;2|20|45362|~|5|60.5;3|30|~|A|5|60.5;237|~|~|BRADESCO|5|60.5;"
         "341|~|~|ITAU|5|60.5"},
        {"no rows give no rows",
         QStringLiteral("select v.seq, count(*) over () qtd from (select seq from kelto_fin.titulo where seq > ?1 + 100) v"),
         true, ""},
        {"SUM of NULLs only is NULL",
         QStringLiteral("select v.seq, sum(v.x) over () s from (select seq, null x from kelto_fin.titulo where seq >= ?1) v"),
         true, "1|~;2|~;3|~"},
        {"an integer SUM stays an integer, beside an expression",
         QStringLiteral("select v.seq * 2 dobro, sum(seq) over () s, count(v.obs) over () c from "
                        "(select t.seq, t.obs from kelto_fin.titulo t where t.seq >= ?1) v"),
         true, "2|6|2;4|6|2;6|6|2"},
        {"MIN and MAX of an aliased expression",
         QStringLiteral("select v.seq, min(v.dobro) over () mi, max(dobro) over () ma from "
                        "(select seq, seq * 2 dobro from kelto_fin.titulo where seq >= ?1) v"),
         true, "1|2|6;2|2|6;3|2|6"},
        {"a condition outside",
         QStringLiteral("select v.*, count(*) over () qtd from ") + uniao + QStringLiteral(" where v.seq > 1"), false},
        {"a routine in the subquery",
         QStringLiteral("select v.seq, count(*) over () n from (select seq from kelto_fin.titulo "
                        "where KELTO.SO_NUMERO(obs) is null and seq >= ?1) v"),
         false},
        {"UNION without ALL",
         QStringLiteral("select v.seq, count(*) over () n from (select seq from kelto_fin.titulo where seq >= ?1 union "
                        "select seq from kelto_fin.titulo) v"),
         false},
        {"a sorted subquery",
         QStringLiteral(
             "select v.seq, count(*) over () n from (select seq from kelto_fin.titulo where seq >= ?1 order by seq desc) v"),
         false},
        {"a window with a partition",
         QStringLiteral(
             "select v.seq, count(*) over (partition by v.obs) n from (select seq, obs from kelto_fin.titulo where seq >= ?1) v"),
         false},
        {"every column unqualified",
         QStringLiteral("select *, count(*) over () n from (select seq from kelto_fin.titulo where seq >= ?1) v"), false},
        {"an aggregate in a branch",
         QStringLiteral("select v.c, count(*) over () n from (select count(*) c from kelto_fin.titulo where seq >= ?1) v"),
         false},
        {"a grouped branch",
         QStringLiteral(
             "select v.forn, count(*) over () n from (select forn from kelto_fin.titulo where seq >= ?1 group by forn) v"),
         false},
        {"a window without its own name",
         QStringLiteral("select v.seq, count(*) over () from (select seq from kelto_fin.titulo where seq >= ?1) v"), false},
        {"a SUM of an expression",
         QStringLiteral("select v.seq, sum(v.seq * 2) over () s from (select seq from kelto_fin.titulo where seq >= ?1) v"),
         false},
    };
    // One connection serves all shapes, since none of them writes.
    auto con = abreFixture();
    for (const Forma& f : formas) {
        SCOPED_TRACE(f.construcao);
        // Checked on the translated text alone, before anything runs.
        const QString sqlite = ReescreveOracle(f.sql);
        EXPECT_EQ(sqlite.contains(QStringLiteral("kelto_janela")), f.reescrita) << sqlite.toStdString();
        // The statement as written, with whatever translation it gets.
        auto st = con->prepare(f.sql);
        st->bind(1, 1);
        // The reference: appending " where 1 = 1" to the outer query changes no row but keeps
        // SQLite's own window. A shape that already has an outer " where v." is not rewritten, so
        // it is its own reference and is used unchanged.
        auto janela = con->prepare(f.sql.contains(QStringLiteral(" where v.")) ? f.sql : f.sql + QStringLiteral(" where 1 = 1"));
        janela->bind(1, 1);
        // Stops before the per-column loop if the counts differ, keeping the indexes in range.
        ASSERT_EQ(st->columnCount(), janela->columnCount());
        for (int i = 0; i < st->columnCount(); ++i) {
            EXPECT_EQ(st->columnName(i), janela->columnName(i));
            // Declared types must match too, so the reduced pass reports what the window would.
            EXPECT_EQ(st->declaredType(i), janela->declaredType(i));
        }
        const QString linhasJanela = linhas(*janela);
        // Rows must match in order as well as in content.
        EXPECT_EQ(linhas(*st), linhasJanela);
        // Rows are spelled out only for the rewritten shapes; an empty string there, as in "no
        // rows give no rows", means zero rows.
        if (f.esperado) {
            EXPECT_EQ(linhasJanela.toStdString(), f.esperado);
        }
    }
}

// A refusal names the statement it refuses, but never one that may hold a password.
TEST(Dialeto, RefusalNamesTheStatementButNoPassword)
{
    // A DELETE limited by ROWNUM is refused by the translation itself.
    const QString recusada = QStringLiteral("delete from kelto_fin.titulo where rownum <= 1");
    try {
        // Translation alone must throw; reaching the next line means nothing was refused.
        TraduzOracle(recusada);
        ADD_FAILURE() << "no error";
    } catch (const kelto::EDatabaseError& e) {
        // The message must name both what is refused and the full refused statement.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ROWNUM"))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(recusada)) << e.Message().toStdString();
    }
    try {
        // The same refused statement sits inside a block that also holds SET ROLE with a password
        // literal. The error must still name ROWNUM but must not contain the password text.
        TraduzOracle(QStringLiteral("BEGIN SET ROLE KELTO_USER IDENTIFIED BY 'segredo'; ") + recusada + QStringLiteral("; END;"));
        ADD_FAILURE() << "no error";
    } catch (const kelto::EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("ROWNUM"))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QStringLiteral("segredo"))) << e.Message().toStdString();
    }
}
