// The Oracle layer as a whole: each construct gives Oracle's rows, or an error that names the
// construct and the statement; never other rows. One table of Oracle statements, their
// parameters and the rows Oracle gives (or the error), on a fixture of five numbered rows.
#include "platform/sqlite/Connection.h"
#include "platform/sqlite/Dialeto.h"
#include "LinhasTeste.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

using namespace kelto::sql;

namespace {

// LINHA: five rows as SQLite scans them (seq 1 to 5); OUTRA shares LINHA's column OBS, in the
// other order. CODIGO: codes kept as texts beside a number; LETRA: a code that is no number.
constexpr const char* kFixture = R"(
CREATE TABLE KELTO_FIN__LINHA(seq INTEGER, grp VARCHAR2(1), obs VARCHAR2(10), valor NUMBER(15,2));
INSERT INTO KELTO_FIN__LINHA VALUES (1, 'a', 'x', 10.5), (2, 'a', 'y', 20), (3, 'b', 'z', 0.25), (4, 'b', 'w', 7), (5, 'c', 'v', 1);
CREATE TABLE KELTO_FIN__OUTRA(seq INTEGER, obs VARCHAR2(10));
INSERT INTO KELTO_FIN__OUTRA VALUES (1, 'q'), (2, 'p'), (3, 'o');
CREATE TABLE KELTO_FIN__CODIGO(id INTEGER, cod VARCHAR2(10), num NUMBER(5));
INSERT INTO KELTO_FIN__CODIGO VALUES (1, '05', 5), (2, '10', 9), (3, '9', 10), (4, NULL, NULL);
CREATE INDEX KELTO_FIN__CODIGO_COD ON KELTO_FIN__CODIGO(cod);
CREATE TABLE KELTO_FIN__LETRA(id INTEGER, cod CHAR(2));
INSERT INTO KELTO_FIN__LETRA VALUES (1, '7'), (2, 'x');
)";

// One case in the table: a construct name for traces, an Oracle statement, the expected result and
// the values to bind.
struct Caso {
    // This text is shown by SCOPED_TRACE, so a failure names the construct that broke.
    const char* construcao;
    const char* sql;
    // An empty text expects no rows at all, as for a WHERE that matches nothing or an UPDATE of a
    // missing id.
    const char* esperado;  // rows "a|b;c|d" (NULL "~"), or "erro: " and a part of the message
    // Values for :1, :2 and so on, in order. Left empty, nothing is bound.
    QVariantList parametros = {};
};

// All cases run in order on one connection and one fixture. The single UPDATE names id 99, which
// no fixture row has, so every later case sees the rows as inserted. Worked example: cod > 9 reads
// the texts 05, 10 and 9 as the numbers 5, 10 and 9 and keeps only id 2, while cod > '5' compares
// texts, where only 9 sorts after 5, giving id 3. ROWNUM = 2 gives no row, since the first row,
// numbered 1, is rejected and no row ever reaches 2.
const std::vector<Caso> kCasos = {
    // division of NUMBERs, wherever it stands
    {"7 / 2", "select 7 / 2 from dual", "3.5"},
    {"a whole-number column / 2", "select seq / 2 from kelto_fin.linha where seq = 5", "2.5"},
    {"a whole quotient", "select 6 / 2 from dual", "3"},
    {"a negative quotient", "select -7 / 2 from dual", "-3.5"},
    {"a quotient of decimals", "select 7.5 / 2.5, 1 / 8 from dual", "3|0.125"},
    {"division is left-associative", "select 10 / 4 / 5, 10 / 4 * 2, 2 * 7 / 4 from dual", "0.5|5|3.5"},
    {"division of a sum", "select (seq + 1) / 4 from kelto_fin.linha where seq = 2", "0.75"},
    {"division of a text that is a number", "select '7' / 2 from dual", "3.5"},
    {"division by NULL", "select 7 / null, nvl(null, 7) / 2 from dual", "~|3.5"},
    {"division by zero", "select 7 / 0 from dual", "erro: ORA-01476"},
    {"division of aggregates", "select sum(seq) / count(*) from kelto_fin.linha where seq <= 4", "2.5"},
    {"division in WHERE", "select seq from kelto_fin.linha where seq / 2 = 1.5", "3"},
    {"division beside ||", "select 'V' || 7 / 2 from dual", "V3.5"},
    {"division of a parameter", "select :1 / :2 from dual", "0.75", {3, 4}},
    {"division of a REAL column", "select valor / 2 from kelto_fin.linha where seq = 3", "0.125"},
    {"division inside TO_CHAR", "select to_char(10 / 4) from dual", "2.5"},
    {"division inside TO_CHAR with a mask", "select to_char(7 / 2, 'FM9990'), to_char(2 / 3, 'FM9990') from dual", "4|1"},
    {"division of 30 digits, rounded at the mask",
     "select to_char(to_number('123456789012345678901234567891') / 7, 'FM999999999999999999999999999999') from dual",
     "17636684144620811271604938270"},
    {"division in a subquery's column", "select x from (select seq / 4 x from kelto_fin.linha where seq = 1)", "0.25"},
    // reading a number with an exponent, and the exact range
    {"TO_NUMBER with a large exponent", "select to_number('99999999999e30') from dual", "9.9999999999e+40"},
    {"TO_NUMBER of 35 digits and an exponent", "select to_number('12345678901234567890123456789012345e10') from dual",
     "erro: ORA-01426"},
    {"TO_NUMBER with an exponent, whole", "select to_number('1.5e2') from dual", "150"},
    {"TO_NUMBER with a negative exponent", "select to_number('25e-2') from dual", "0.25"},
    {"TO_NUMBER of 30 digits is exact",
     "select to_char(to_number('123456789012345678901234567890'), 'FM9999999999999999999999999999990') from dual",
     "123456789012345678901234567890"},
    {"a product beyond the exact range",
     "select to_char(to_number('999999999999999999999999999999') * to_number('999999999999999999999999999999'), 'FM9') "
     "from dual",
     "erro: ORA-01426"},
    {"a sum beyond the exact range",
     "select to_char(to_number('999999999999999999999999999999999999') + 1, 'FM9999999999999999999999999999999999999') from dual",
     "erro: ORA-01426"},
    {"a sum at large scales",
     "select to_char(to_number('0.000000000000000000000000000001') + to_number('100000000'), 'FM9') from dual",
     "erro: ORA-01426"},
    {"an exponent beyond the exact range inside TO_CHAR", "select to_char(to_number('1e40') + 1, 'FM9') from dual",
     "erro: ORA-01426"},
    // the text functions over every letter
    {"UPPER of accented letters", "select upper('ação'), upper('éíóúâêôàüñ') from dual", "AÇÃO|ÉÍÓÚÂÊÔÀÜÑ"},
    {"LOWER of accented letters", "select lower('AÇÃO'), lower('ÉÍÓÚÂÊÔÀÜÑ') from dual", "ação|éíóúâêôàüñ"},
    {"UPPER and LOWER of ASCII", "select upper('abc') || lower('DEF') from dual", "ABCdef"},
    {"UPPER of a column", "select upper(obs || 'ç') from kelto_fin.linha where seq = 1", "XÇ"},
    {"UPPER of NULL and of an empty text", "select upper(null), lower('') from dual", "~|~"},
    {"UPPER of a number", "select upper(2.50) from dual", "2.5"},
    // LENGTH of a number measures its Oracle text
    {"LENGTH of a whole REAL", "select length(7.0) from dual", "1"},
    {"LENGTH of a fraction below 1", "select length(0.5), length(-0.5) from dual", "2|3"},
    {"LENGTH of a number", "select length(10), length(2.50), length(valor) from kelto_fin.linha where seq = 1", "2|3|4"},
    // comparisons convert to the number's type
    {"a number greater than a text", "select 1 from dual where 10 > '9'", "1"},
    {"a text less than a number", "select 1 from dual where '9' < 10", "1"},
    {"a number equal to a text", "select 1 from dual where 10 = '10.0'", "1"},
    {"a number compared with no number", "select 1 from dual where 10 > 'x'", "erro: ORA-01722"},
    // a text column beside a number is read as a number; beside a text it stays a text
    {"a text column = a number", "select id from kelto_fin.codigo where cod = 5", "1"},
    {"a text column > a number", "select id from kelto_fin.codigo where cod > 9", "2"},
    {"a number < a text column", "select id from kelto_fin.codigo where 9 < cod", "2"},
    {"a text column <> a number", "select id from kelto_fin.codigo where cod <> 5 order by id", "2;3"},
    {"a text column >= a negative number", "select count(*) from kelto_fin.codigo where cod >= -1", "3"},
    {"a text column = a sum", "select id from kelto_fin.codigo where cod = 4 + 1", "1"},
    {"a text column = a text", "select id from kelto_fin.codigo where cod = '05'", "1"},
    {"a text column > a text", "select id from kelto_fin.codigo where cod > '5' order by id", "3"},
    {"a text column beside a number, with NULLs", "select id from kelto_fin.codigo where cod < 100 or cod is null order by id",
     "1;2;3;4"},
    {"a text column NULL beside a number", "select count(*) from kelto_fin.codigo where not (cod = 5)", "2"},
    {"a text that is no number beside a number", "select id from kelto_fin.letra where cod = 7", "erro: ORA-01722"},
    {"a CHAR column beside a literal", "select id from kelto_fin.letra where cod <> 'x' and id = 1",
     "erro: blank-padded in Oracle"},
    {"a qualified text column of a joined table",
     "select l.seq from kelto_fin.linha l, kelto_fin.codigo c where l.seq = c.id and c.cod = 5", "1"},
    {"a qualified text column in JOIN ... ON",
     "select c.id, l.seq from kelto_fin.codigo c join kelto_fin.linha l on c.cod = l.seq + 0 order by c.id", "1|5"},
    {"a text column in a subquery",
     "select seq from kelto_fin.linha where seq in (select id from kelto_fin.codigo where cod > 9)", "2"},
    {"a text column BETWEEN numbers", "select id from kelto_fin.codigo where cod between 6 and 10 order by id", "2;3"},
    {"a text column NOT BETWEEN numbers", "select id from kelto_fin.codigo where cod not between 6 and 10", "1"},
    {"a text column BETWEEN texts", "select id from kelto_fin.codigo where cod between '1' and '5' order by id", "2"},
    {"a text column IN a list of numbers", "select id from kelto_fin.codigo where cod in (5, 10) order by id", "1;2"},
    {"a text column NOT IN a list of numbers", "select id from kelto_fin.codigo where cod not in (5, 10)", "3"},
    {"a text column IN a list of texts", "select id from kelto_fin.codigo where cod in ('5', '10')", "2"},
    {"a text column IN a list of a text and a number", "select id from kelto_fin.codigo where cod in ('05', 10)", "erro: IN"},
    {"a text column = a value of no known type", "select id from kelto_fin.codigo where cod = nvl(null, '05')",
     "erro: a value of no known type compared with a text column"},
    {"a text column = a subquery", "select id from kelto_fin.codigo where cod = (select max(cod) from kelto_fin.codigo)",
     "erro: a value of no known type compared with a text column"},
    {"a column of a subquery in FROM beside a number",
     "select x.id from (select id, cod from kelto_fin.codigo) x where x.cod = 5", "1"},
    {"a text function beside a number", "select id from kelto_fin.codigo where substr(cod, 1, 2) = 5", "1"},
    {"a number column = a text", "select id from kelto_fin.codigo where num = '9'", "2"},
    {"a number column > a text", "select id from kelto_fin.codigo where num > '9'", "3"},
    {"a number column IN a list of texts", "select id from kelto_fin.codigo where num in ('5', '10') order by id", "1;3"},
    {"a number column beside a text that is no number", "select id from kelto_fin.codigo where num = 'x'", "erro: ORA-01722"},
    {"a text column = a number bound", "select id from kelto_fin.codigo where cod = :1", "erro: TO_NUMBER(cod)", {5}},
    {"a text column = a text bound", "select id from kelto_fin.codigo where cod = :1", "1", {QStringLiteral("05")}},
    {"a text column = a text bound, not as a number",
     "select id from kelto_fin.codigo where cod = :1",
     "",
     {QStringLiteral("5")}},
    {"a text column = NULL bound", "select id from kelto_fin.codigo where cod = :1", "", {QVariant()}},
    {"a number column = a text bound that is no number",
     "select id from kelto_fin.codigo where num = :1",
     "erro: ORA-01722",
     {QStringLiteral("x")}},
    {"a number column = a text bound", "select id from kelto_fin.codigo where num = :1", "2", {QStringLiteral("9")}},
    {"a number bound beside a number", "select id from kelto_fin.codigo where :1 = 5 and id = 1", "1", {QStringLiteral("5.0")}},
    {"a text column set to a number", "update kelto_fin.codigo set cod = 5 where id = 99", ""},
    // ROWNUM: the limit of a plain SELECT; beside grouping, DISTINCT, an aggregate, a window, sorting
    // or a compound it is refused
    {"COUNT beside ROWNUM = 1", "select count(*) from kelto_fin.linha where rownum = 1", "erro: beside grouping, DISTINCT"},
    {"SUM beside ROWNUM <= 2", "select sum(seq) from kelto_fin.linha where rownum <= 2", "erro: beside grouping, DISTINCT"},
    {"MAX beside ROWNUM < 4", "select max(seq) from kelto_fin.linha where rownum < 4", "erro: beside grouping, DISTINCT"},
    {"GROUP BY beside ROWNUM", "select grp, count(*) from kelto_fin.linha where rownum <= 2 group by grp",
     "erro: beside grouping, DISTINCT"},
    {"DISTINCT beside ROWNUM", "select distinct grp from kelto_fin.linha where rownum <= 3 order by grp",
     "erro: beside grouping, DISTINCT"},
    {"COUNT OVER () beside ROWNUM", "select seq, count(*) over () from kelto_fin.linha where rownum <= 2",
     "erro: beside grouping, DISTINCT"},
    {"ROWNUM <= :n below 1", "select seq from kelto_fin.linha where rownum <= :1", "", {-1}},
    {"ROWNUM < :n of 0", "select seq from kelto_fin.linha where rownum < :1", "", {0}},
    {"ROWNUM < :n of 1", "select seq from kelto_fin.linha where rownum < :1", "", {1}},
    {"ROWNUM <= :n", "select seq from kelto_fin.linha where rownum <= :1", "1;2", {2}},
    {"ROWNUM < :n", "select seq from kelto_fin.linha where rownum < :1", "1;2", {3}},
    {"ROWNUM = :n of 2", "select seq from kelto_fin.linha where rownum = :1", "", {2}},
    {"ROWNUM = :n of 1", "select seq from kelto_fin.linha where rownum = :1", "1", {1}},
    {"ROWNUM <= NULL", "select seq from kelto_fin.linha where rownum <= :1", "", {QVariant()}},
    {"ROWNUM <= a fraction", "select seq from kelto_fin.linha where rownum <= 2.5", "1;2"},
    {"ROWNUM <= :n of a fraction", "select seq from kelto_fin.linha where rownum < :1", "1;2;3", {3.5}},
    {"ROWNUM > 1 gives no row", "select seq from kelto_fin.linha where rownum > 1", ""},
    {"ROWNUM >= 1 keeps every row", "select seq from kelto_fin.linha where rownum >= 1 and seq < 3", "1;2"},
    {"n >= ROWNUM", "select seq from kelto_fin.linha where 2 >= rownum", "1;2"},
    {"ROWNUM beside OR", "select seq from kelto_fin.linha where seq = 1 or seq = 2 and rownum <= 1", "erro: ROWNUM"},
    {"ROWNUM in parentheses beside OR", "select seq from kelto_fin.linha where (seq = 4 or rownum <= 1)", "erro: ROWNUM"},
    {"ROWNUM in a DELETE", "delete from kelto_fin.linha where rownum <= 1", "erro: ROWNUM"},  // refused: nothing changes
    {"qualified ORDER BY over two tables that share a column",
     "select l.seq, o.obs from kelto_fin.linha l, kelto_fin.outra o where l.seq = o.seq and rownum <= 2 order by l.obs desc",
     "erro: beside grouping, DISTINCT"},
    {"ORDER BY a column not selected", "select seq from kelto_fin.linha where rownum <= 2 order by obs desc",
     "erro: beside grouping, DISTINCT"},
    {"COUNT over a join beside ROWNUM",
     "select count(*) from kelto_fin.linha l, kelto_fin.outra o where l.seq = o.seq and rownum <= 2",
     "erro: beside grouping, DISTINCT"},
    {"ROWNUM beside a UNION",
     "select seq from kelto_fin.linha where rownum <= 1 union all select seq from kelto_fin.outra where seq = 2",
     "erro: beside grouping, DISTINCT"},
    {"ROWNUM column and limit beside ORDER BY", "select rownum, seq from kelto_fin.linha where rownum <= 2 order by seq desc",
     "erro: beside grouping, DISTINCT"},
    {"ROWNUM over a sorted subquery", "select seq from (select seq from kelto_fin.linha order by seq desc) where rownum <= 2",
     "5;4"},
    {"GROUP BY over a sorted subquery beside ROWNUM",
     "select grp, count(*) from (select grp from kelto_fin.linha order by seq desc) where rownum <= 3 group by grp order by grp",
     "erro: beside grouping, DISTINCT"},
    // the aggregates and the window function the module uses, with Oracle's meaning
    {"ROW_NUMBER numbers the rows in the window's order",
     "select seq, row_number() over (order by valor desc) from kelto_fin.linha order by seq", "1|2;2|1;3|5;4|3;5|4"},
    {"ROW_NUMBER starts again in each partition",
     "select seq, row_number() over (partition by grp order by seq desc) from kelto_fin.linha order by seq",
     "1|2;2|1;3|2;4|1;5|1"},
    {"COALESCE is its first argument that is not NULL, and '' is NULL",
     "select coalesce(null, '', 'x', 'y'), coalesce(num, id * 100) from kelto_fin.codigo where id = 4", "x|400"},
    {"MIN and MAX of a NUMBER column compare numbers, of a text column texts",
     "select min(valor), max(valor), min(obs), max(grp) from kelto_fin.linha", "0.25|20|v|c"},
    {"MIN, MAX and COUNT of a column leave its NULLs out",
     "select min(cod), max(cod), count(cod), count(*) from kelto_fin.codigo", "05|9|3|4"},
};

}  // namespace

// The statements name kelto_fin.linha and similar tables, yet the expected rows are those inserted
// into KELTO_FIN__LINHA and the others. So the layer resolves a schema-qualified name to the
// double-underscore table.
TEST(CamadaOracle, EveryConstructGivesOraclesRowsOrNamesItself)
{
    // A fresh in-memory SQLite database per test, so no state from another test can leak in.
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    // The fixture is loaded once, and every case below reads the same tables.
    con->execScript(QString::fromUtf8(kFixture));
    for (const Caso& c : kCasos) {
        // The trace puts the construct's name on any failure inside ConfereCaso.
        SCOPED_TRACE(c.construcao);
        // The statement, the expected text in Caso's format and the parameters go to ConfereCaso,
        // on the same connection for every case.
        teste::ConfereCaso(*con, c.sql, c.esperado, c.parametros);
    }
}

// A text column compared with texts keeps its index: only a number beside it reads it as one.
TEST(CamadaOracle, ATextColumnBesideTextsKeepsItsIndex)
{
    // A separate database, so the plan reflects only the fixture's tables and its one index on
    // cod.
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    con->execScript(QString::fromUtf8(kFixture));
    // Each condition compares cod only with texts or with a bound text. The last one reaches the
    // column through the alias c.
    for (const char* onde : {"cod = '05'", "cod = :1", "cod in ('5', '10')", "cod between '1' and '5'", "c.cod > :1"}) {
        SCOPED_TRACE(onde);
        // SQLite's EXPLAIN QUERY PLAN returns the plan as rows instead of running the query, so
        // the index use can be read as text.
        auto st = con->prepare(
            QStringLiteral("explain query plan select c.id from kelto_fin.codigo c where %1").arg(QLatin1String(onde)));
        // Only conditions with a placeholder get a bind, and it is the text 5, so the comparison
        // stays between texts.
        if (QString::fromLatin1(onde).contains(QLatin1Char(':'))) st->bind(1, QStringLiteral("5"));
        // The plan must name the index on cod. Reading the column as a number, as happens beside a
        // number, is what the test checks does not happen here.
        EXPECT_TRUE(teste::linhas(*st).contains(QLatin1String("INDEX KELTO_FIN__CODIGO_COD")));
    }
}

// The columns' types are read again once a table is dropped and made anew.
TEST(CamadaOracle, ATableMadeAnewIsTypedAnew)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    // x starts as a text column holding 05.
    con->execScript(QStringLiteral("CREATE TABLE KELTO_FIN__MUDA(x VARCHAR2(5)); INSERT INTO KELTO_FIN__MUDA VALUES ('05')"));
    const QString sql = QStringLiteral("select count(*) from kelto_fin.muda where x = :1");
    {
        // The block ends the first statement before the table is dropped.
        auto st = con->prepare(sql);
        // Binding a number to a comparison with a text column is refused at bind time, as in the
        // case of a text column with a number bound.
        EXPECT_THROW(st->bind(1, 5), kelto::EDatabaseError);
    }
    con->exec(QStringLiteral("drop table kelto_fin.muda"));
    // The table gets the same name but x becomes a number column.
    con->exec(QStringLiteral("create table kelto_fin.muda(x number(5))"));
    con->exec(QStringLiteral("insert into kelto_fin.muda values (5)"));
    // A statement prepared after the change reads x as a number, so the same bind of 5 is now
    // accepted.
    auto st = con->prepare(sql);
    st->bind(1, 5);
    // The single count row, 1, is the row holding 5.
    EXPECT_EQ(teste::linhas(*st).toStdString(), "1");
}
