// The subset the Oracle layer declares: inside it a statement gives Oracle's rows, outside it the
// statement is refused before it runs, naming the construct and the statement. Each row names the
// rule of Oracle's SQL Language Reference it follows.
#include "platform/sqlite/Connection.h"
#include "platform/sqlite/Dialeto.h"
#include "LinhasTeste.h"

#include "platform/core/DataHora.h"
#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace kelto::sql;

namespace {

// The two rows give the cases their data. Row 1 has the CHAR(3) code 'ab', a name whose middle
// character lies beyond the BMP, and a day count the cases expect to print as 10/03/2024 12:00.
// Row 2 has a code with a trailing blank, accented capitals, and a day count the cases expect to
// print as 31/12/9999, so adding one day to it passes the last date. No kelto_fin.rascunho table
// is created, and every case naming it expects a refusal.
constexpr const char* kFixture = R"(
CREATE TABLE KELTO_FIN__TEXTO(id INTEGER, cod CHAR(3), nome VARCHAR2(20), quando DATE);
INSERT INTO KELTO_FIN__TEXTO VALUES (1, 'ab', 'x😀y', 45361.5), (2, 'cd ', 'ÇÃO', 2958465.0);
)";

// One row of the table of cases. Unlike NumerosOracle's, it carries values to bind, for masks and
// counts known only when the statement runs; there the expected refusal is an ORA- code rather
// than the construct's name.
struct Caso {
    // The rule the row follows, passed to SCOPED_TRACE so a failing row reports it.
    const char* regra;
    const char* sql;
    const char* esperado;  // rows "a|b;c|d" (NULL "~"), or "erro: " and a part of the message
    // Bound in order to :1, :2, ... through bind(i + 1, ...); empty by default, so most rows bind
    // nothing.
    QVariantList parametros = {};
};

// A row expecting "erro: " passes only when prepare or step throws kelto::Exception. Its message
// must contain the text after "erro: " and, unless it begins with "ORA-", the statement itself in
// any letter case. A row expecting rows fails on any such exception. For example "select id % 2
// ..." must throw a message holding both "operator %" and the whole statement.
const std::vector<Caso> kCasos = {
    // format models
    {"number format: S (leading sign) is an element", "select to_char(5, 'S999') from dual", "erro: \"S\""},
    {"number format: MI (trailing minus)", "select to_char(-5, '999MI') from dual", "erro: \"MI\""},
    {"number format: EEEE (scientific notation)", "select to_char(1234, '9EEEE') from dual", "erro: \"EEEE\""},
    {"number format: . (decimal point)", "select to_char(1234.5, 'FM9990.00') from dual", "erro: element \".\""},
    {"number format: , (group separator)", "select to_char(1234, '9,999') from dual", "erro: element \",\""},
    {"number format: D (decimal character)", "select to_char(1234.5, '9999D99') from dual", "erro: element \"D\""},
    {"number format: G (group character)", "select to_char(1234, '9G999') from dual", "erro: element \"G\""},
    {"number format: a bound model is refused when it runs",
     "select to_char(5, :1) from dual",
     "erro: ORA-01481",
     {QStringLiteral("999.9")}},
    {"number format: FM 9 0 are translated, the number rounded to a whole one",
     "select to_char(1234.5, 'FM000009'), to_char(-7, '0099'), to_char(5, '99'), to_char(0, 'FM9') from dual",
     "001235|-0007|  5|0"},
    {"number format: more digits than the mask", "select to_char(1234, '999') from dual", "####"},
    {"date format: MON (abbreviated month name)", "select to_char(quando, 'DD-MON-YYYY') from kelto_fin.texto where id = 1",
     "erro: \"MON\""},
    {"date format: AM (meridian indicator)", "select to_char(quando, 'HH24:MI AM') from kelto_fin.texto where id = 1",
     "erro: \"AM\""},
    {"date format: Q (quarter)", "select to_char(quando, 'Q') from kelto_fin.texto where id = 1", "erro: \"Q\""},
    {"date format: J (Julian day)", "select to_char(quando, 'J') from kelto_fin.texto where id = 1", "erro: \"J\""},
    {"date format: RRRR", "select to_char(quando, 'DD/MM/RRRR') from kelto_fin.texto", "erro: \"RRRR\""},
    {"date format: YY", "select to_char(quando, 'DDMMYY') from kelto_fin.texto", "erro: \"YY\""},
    {"date format: RR", "select to_char(quando, 'RR') from kelto_fin.texto", "erro: \"RR\""},
    {"date format: DDD (day of the year)", "select to_char(quando, 'DDD') from kelto_fin.texto", "erro: \"DDD\""},
    {"date format: HH12", "select to_char(quando, 'HH12:MI') from kelto_fin.texto", "erro: \"HH12\""},
    {"date format: HH", "select to_char(quando, 'HH:MI') from kelto_fin.texto", "erro: \"HH\""},
    {"date format: SS (seconds)", "select to_char(quando, 'HH24MISS') from kelto_fin.texto", "erro: \"SS\""},
    {"date format: FM", "select to_char(quando, 'FMDD/MM') from kelto_fin.texto", "erro: \"FMDD\""},
    {"date format: \"quoted text\"", "select to_char(quando, 'DD \"de\" MM') from kelto_fin.texto", "erro: \"\"de\""},
    {"date format: a bound element not known",
     "select to_char(quando, :1) from kelto_fin.texto where id = 1",
     "erro: ORA-01821",
     {QStringLiteral("DD/MM/YY")}},
    {"date format: punctuation is copied, letters in either case",
     "select to_char(quando, 'dd/mm/yyyy hh24:mi d') from kelto_fin.texto where id = 1", "10/03/2024 12:00 1"},
    {"date format: a mask that changes from row to row",
     "select to_char(quando, decode(id, 1, 'DD', 'YYYY')) from kelto_fin.texto order by id", "10;9999"},
    // functions and forms the layer does not translate
    {"TO_DATE", "select to_date('10/03/2024', 'DD/MM/YYYY') from dual", "erro: function TO_DATE"},
    {"TO_NUMBER(text, format)", "select to_number('1,234.50', '9,999.99') from dual", "erro: TO_NUMBER with 2 arguments"},
    {"TRUNC of a date to a unit", "select trunc(quando, 'MM') from kelto_fin.texto", "erro: TRUNC of a date to 'MM'"},
    {"TRUNC of a date to a bound unit",
     "select trunc(quando, :1) from kelto_fin.texto",
     "erro: ORA-01722",
     {QStringLiteral("YYYY")}},
    {"INSTR", "select instr(nome, 'y') from kelto_fin.texto", "erro: function INSTR"},
    {"LTRIM", "select ltrim(nome) from kelto_fin.texto", "erro: function LTRIM"},
    {"RTRIM", "select rtrim(nome, 'y') from kelto_fin.texto", "erro: function RTRIM"},
    {"GREATEST", "select greatest(id, 2) from kelto_fin.texto", "erro: function GREATEST"},
    {"LEAST", "select least(id, 2) from kelto_fin.texto", "erro: function LEAST"},
    {"INITCAP", "select initcap(nome) from kelto_fin.texto", "erro: function INITCAP"},
    {"AVG", "select avg(id) from kelto_fin.texto", "erro: function AVG"},
    {"FLOOR", "select floor(id / 2) from kelto_fin.texto", "erro: function FLOOR"},
    {"CEIL", "select ceil(id / 2) from kelto_fin.texto", "erro: function CEIL"},
    {"MOD", "select mod(id, 2) from kelto_fin.texto", "erro: function MOD"},
    {"ABS", "select abs(id) from kelto_fin.texto", "erro: function ABS"},
    {"SQLite's TYPEOF", "select typeof(id) from kelto_fin.texto", "erro: function TYPEOF"},
    {"SQLite's QUOTE", "select quote(nome) from kelto_fin.texto", "erro: function QUOTE"},
    {"SQLite's CAST", "select cast(id as text) from kelto_fin.texto", "erro: function CAST"},
    {"SQLite's GROUP_CONCAT", "select group_concat(nome) from kelto_fin.texto", "erro: function GROUP_CONCAT"},
    {"SQLite's HEX", "select hex(nome) from kelto_fin.texto", "erro: function HEX"},
    {"SQLite's CHAR", "select char(65) from dual", "erro: function CHAR"},
    {"SQLite's % (Oracle has MOD)", "select id % 2 from kelto_fin.texto", "erro: operator %"},
    {"SQLite's LIMIT (Oracle has ROWNUM)", "select id from kelto_fin.texto limit 1", "erro: LIMIT"},
    {"MINUS", "select id from kelto_fin.texto minus select 2 from dual", "erro: MINUS"},
    {"TRUNCATE TABLE", "truncate table kelto_fin.rascunho", "erro: statement TRUNCATE"},
    // SQLite's own syntax, which Oracle reads otherwise or not at all
    {"SQLite's hexadecimal literal (Oracle reads 0 named x10)", "select 0x10 from dual", "erro: the literal 0x10"},
    {"SQLite's blob literal", "select x'41' from dual", "erro: the literal x'41'"},
    {"Oracle's national text literal", "select n'a' from dual", "erro: the literal n'a'"},
    {"SQLite's TRUE and FALSE (Oracle's SQL has no BOOLEAN)", "select true from dual", "erro: TRUE"},
    {"SQLite's IS as equality", "select 1 from dual where 1 is 1", "erro: IS without NULL"},
    {"SQLite's IS NOT as inequality", "select 1 from dual where 1 is not 2", "erro: IS without NULL"},
    {"IS NULL and IS NOT NULL stay", "select 1 from dual where null is null and 1 is not null", "1"},
    {"a SELECT needs FROM", "select 1 from dual where 1 in (select 1 union select 2)", "erro: a SELECT without FROM"},
    {"SQLite's VALUES as a query", "select 1 from dual where exists (values(1))", "erro: VALUES but as INSERT INTO"},
    {"SQLite's INSERT OR REPLACE", "insert or replace into kelto_fin.rascunho (id) values (9)",
     "erro: INSERT but as INSERT INTO"},
    {"SQLite's upsert", "insert into kelto_fin.rascunho (id) values (1) on conflict do nothing", "erro: CONFLICT"},
    {"SQLite's EXCEPT (Oracle's MINUS is refused too)", "select 1 from dual except select 2 from dual", "erro: EXCEPT"},
    {"SQLite's COLLATE", "select id from kelto_fin.texto where nome = nome collate nocase", "erro: COLLATE"},
    {"NATURAL JOIN", "select 1 from dual natural join dual", "erro: NATURAL"},
    // text: CHAR, DECODE, characters
    {"blank-padded comparison: two literals", "select 1 from dual where 'a ' = 'a'", "erro: blank-padded in Oracle"},
    {"blank-padded comparison: a CHAR column and a literal", "select id from kelto_fin.texto where 'ab   ' = cod",
     "erro: a comparison of 'ab   ' with cod, blank-padded"},
    {"blank-padded comparison: a CHAR column IN literals", "select id from kelto_fin.texto where cod in ('cd', 'x')",
     "erro: blank-padded in Oracle"},
    {"blank-padded comparison: a CHAR column BETWEEN literals",
     "select id from kelto_fin.texto where cod between 'ab  ' and 'ab'", "erro: blank-padded in Oracle"},
    {"nonpadded comparison: a VARCHAR2 column and a literal", "select count(*) from kelto_fin.texto where nome = 'ÇÃO '", "0"},
    {"DECODE: a text first search compares texts", "select decode(10, '10.0', 'num', 'txt') from dual", "txt"},
    {"DECODE: a number first search reads texts as numbers", "select decode('10.0', 10, 'num', 'txt') from dual", "num"},
    {"DECODE: a later search takes the first search's type", "select decode(5, '05', 'a', 5, 'b', 'c') from dual", "b"},
    {"DECODE: a text that is no number beside a number search", "select decode('x', 1, 'a', 'b') from dual", "erro: ORA-01722"},
    {"SUBSTR counts characters beyond the BMP", "select substr(nome, 3), substr(nome, 2, 1) from kelto_fin.texto where id = 1",
     "y|😀"},
    {"LENGTH counts characters beyond the BMP", "select length(nome) from kelto_fin.texto where id = 1", "3"},
    // dates
    {"dates: a year beyond 9999", "select to_char(quando + 1, 'DD/MM/YYYY') from kelto_fin.texto where id = 2",
     "erro: ORA-01841"},
    {"dates: 31/12/9999 is the last day", "select to_char(quando, 'DD/MM/YYYY') from kelto_fin.texto where id = 2", "31/12/9999"},
    {"dates: a year before 1", "select to_char(quando - 800000, 'DD/MM/YYYY') from kelto_fin.texto where id = 1",
     "erro: ORA-01841"},
    {"dates: a huge day count", "select to_char(1e300, 'DD/MM/YYYY') from dual", "erro: ORA-01841"},
    // refusals by name
    {"sequences: NEXTVAL", "select kelto_fin.seq_lote.nextval from dual", "erro: sequence KELTO_FIN.SEQ_LOTE.NEXTVAL"},
    {"sequences: CURRVAL", "insert into kelto_fin.texto (id) values (seq_lote.currval)", "erro: sequence SEQ_LOTE.CURRVAL"},
    {"MERGE", "merge into kelto_fin.texto t using dual on (t.id = 1) when matched then update set t.nome = 'z'",
     "erro: statement MERGE"},
    {"TRIM(LEADING ... FROM ...)", "select trim(leading '0' from '007') from dual", "erro: TRIM(LEADING ... FROM ...)"},
    {"a function the layer does not translate", "select nvl2(nome, 1, 2) from kelto_fin.texto", "erro: function NVL2"},
    {"a SQLite function that is not Oracle's", "select ifnull(nome, 'x') from kelto_fin.texto", "erro: function IFNULL"},
    {"an argument form not translated", "select max(id, 2) from kelto_fin.texto", "erro: MAX with 2 arguments"},
    {"an operator of SQLite's", "select id & 2 from kelto_fin.texto", "erro: operator &"},
    {"== is SQLite's", "select id from kelto_fin.texto where id == 1", "erro: operator =="},
    {"GLOB is SQLite's", "select id from kelto_fin.texto where nome glob 'x*'", "erro: GLOB"},
    {"CONNECT BY", "select id from kelto_fin.texto connect by prior id = id", "erro: CONNECT"},
    {"ROUND of a date with a format", "select round(quando, 'YYYY') from kelto_fin.texto", "erro: ROUND of a date to 'YYYY'"},
    // ROWNUM's one rule: a literal and a bound count keep the same rows
    {"ROWNUM > 0 keeps every row (literal)", "select count(*) from (select id from kelto_fin.texto where rownum > 0)", "2"},
    {"ROWNUM > 0 keeps every row (bound)", "select count(*) from (select id from kelto_fin.texto where rownum > :1)", "2", {0}},
    {"ROWNUM >= 2 gives no row (literal and bound)",
     "select count(*) from (select id from kelto_fin.texto where rownum >= 2) where id < :1",
     "0",
     {9}},
};

}  // namespace

// Runs every row of kCasos against the fixture; a failing row does not stop the rest, since
// ConfereCaso reports through EXPECT and ADD_FAILURE rather than fatal assertions.
TEST(Subconjunto, InsideGivesOraclesRowsOutsideIsRefusedByName)
{
    // Each test opens its own in-memory database, so nothing carries from one test to the next.
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    // Runs before any case, since the rows on kelto_fin.texto count on exactly these two rows, as
    // the "2" expected from ROWNUM > 0 shows.
    con->execScript(QString::fromUtf8(kFixture));
    // The rows share one connection and run in order. Every row that writes (INSERT, TRUNCATE,
    // MERGE) expects a refusal, so while the rows pass, the fixture's two rows stay as they were
    // for the rows after them.
    for (const Caso& c : kCasos) {
        // The trace holds for the whole ConfereCaso call, so an EXPECT failing inside it reports
        // the row's rule beside the Oracle translation ConfereCaso prints.
        SCOPED_TRACE(c.regra);
        // ConfereCaso also runs ReescreveOracle on the text, only to print the translation beside
        // a failure; a refusal there is ignored and the statement is still prepared.
        teste::ConfereCaso(*con, c.sql, c.esperado, c.parametros);
    }
}

// What a value is as SQLite holds it: a whole number an INTEGER, DECODE's result of the first
// result's type.
TEST(Subconjunto, AWholeResultIsAnIntegerAndDecodeTakesTheFirstResultsType)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    // Each of the five columns is a case of how a value is stored. 6 / 2 is whole, so it is the
    // INTEGER 3, while 7 / 2 stays the REAL 3.5. TO_NUMBER of '1.5e2' is the whole 150. DECODE's
    // first result 'a' is text, so the chosen 5 comes back as the text '5'. When the first result
    // is 7, the chosen '5' comes back as the integer 5.
    auto st = con->prepare(
        QStringLiteral("select 6 / 2, to_number('1.5e2'), decode(2, 1, 'a', 2, 5), decode(2, 1, 7, 2, '5'), 7 / 2 from dual"));
    // The statement gives one row; ASSERT ends the test when it gives none, instead of reading
    // columns of no row.
    ASSERT_TRUE(st->step());
    QStringList obtidos;
    // rawColumn and ValorCru keep the storage kind, which the toString in linhas would flatten:
    // the integer 5 and the text '5' would both read as "5" there.
    for (int i = 0; i < st->columnCount(); ++i) obtidos << teste::ValorCru(st->rawColumn(i));
    EXPECT_EQ(obtidos.join(QLatin1Char(';')).toStdString(), "3|integer;150|integer;'5'|text;5|integer;3.5|real");
}

// A day count beyond what a date can be is no date, not undefined behaviour.
TEST(Subconjunto, AHugeDayCountIsNoDate)
{
    // No value here is a day count a date can hold. 1e19 is past the largest 64-bit integer, about
    // 9.22e18, 1e300 and -1e300 are far beyond either bound, and infinity and NaN have no integer
    // value at all. Converting any of them straight to an integer type is undefined behaviour in
    // C++.
    for (double v : {1e300, -1e300, 1e19, std::numeric_limits<double>::infinity(), std::nan("")}) {
        // Both the date part and the time part of the same day count must come back invalid.
        EXPECT_FALSE(kelto::DiaDe(v).isValid());
        EXPECT_FALSE(kelto::HoraDe(v).isValid());
    }
}

// A statement cut short anywhere is rewritten or refused, never read beyond its end.
TEST(Subconjunto, AStatementCutShortIsRewrittenOrRefused)
{
    // The statement strings together constructs the rewriter treats specially: a WITH clause,
    // TRUNC and TO_CHAR with a mask, TRIM(LEADING ... FROM), a sequence's NEXTVAL, DECODE, an
    // analytic COUNT, a padded literal in IN, BETWEEN and =, and ROWNUM with a bind. Some prefix
    // therefore ends inside each of them, in a quote, a parenthesis or a keyword.
    const QString inteiro =
        QStringLiteral("with n(i) as (select 1 from dual) select trunc(x, 'MM'), trim(leading '0' from c), to_char(d, 'DD/MM'), "
                       "kelto.seq.nextval, decode(a, 'x', 1), count(*) over (order by a) from kelto_fin.t where c in ('a ', 'b') "
                       "and c between 'a' and 'b ' and 'a ' = c and rownum <= :1");
    // n runs from 0 to the full length inclusive, so the empty text and the whole statement are
    // both rewritten.
    for (int n = 0; n <= inteiro.size(); ++n) {
        // The trace gives the prefix length of a failing step.
        SCOPED_TRACE(n);
        // Each prefix must either return or throw kelto::Exception. The rewritten text is
        // discarded and not compared, and any other exception escapes and fails the test.
        try {
            ReescreveOracle(inteiro.left(n));
        } catch (const kelto::Exception&) {}
    }
}
