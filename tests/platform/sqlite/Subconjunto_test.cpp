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

constexpr const char* kFixture = R"(
CREATE TABLE KELTO_FIN__TEXTO(id INTEGER, cod CHAR(3), nome VARCHAR2(20), quando DATE);
INSERT INTO KELTO_FIN__TEXTO VALUES (1, 'ab', 'x😀y', 45361.5), (2, 'cd ', 'ÇÃO', 2958465.0);
)";

struct Caso {
    const char* regra;
    const char* sql;
    const char* esperado;  // rows "a|b;c|d" (NULL "~"), or "erro: " and a part of the message
    QVariantList parametros = {};
};

const std::vector<Caso> kCasos = {
    // format models
    {"number format: S (leading sign) is an element", "select to_char(5, 'S999') from dual", "erro: \"S\""},
    {"number format: MI (trailing minus)", "select to_char(-5, '999MI') from dual", "erro: \"MI\""},
    {"number format: EEEE (scientific notation)", "select to_char(1234, '9.9EEEE') from dual", "erro: \"EEEE\""},
    {"number format: a bound model is refused when it runs",
     "select to_char(5, :1) from dual",
     "erro: ORA-01481",
     {QStringLiteral("$999")}},
    {"number format: 9 0 . , FM are translated", "select to_char(1234.5, 'FM9,990.00') from dual", "1,234.50"},
    {"date format: MON (abbreviated month name)", "select to_char(quando, 'DD-MON-YYYY') from kelto_fin.texto where id = 1",
     "erro: \"MON\""},
    {"date format: AM (meridian indicator)", "select to_char(quando, 'HH:MI AM') from kelto_fin.texto where id = 1",
     "erro: \"AM\""},
    {"date format: Q (quarter)", "select to_char(quando, 'Q') from kelto_fin.texto where id = 1", "erro: \"Q\""},
    {"date format: J (Julian day)", "select to_char(quando, 'J') from kelto_fin.texto where id = 1", "erro: \"J\""},
    {"date format: a bound element not known",
     "select to_char(quando, :1) from kelto_fin.texto where id = 1",
     "erro: ORA-01821",
     {QStringLiteral("DAY")}},
    {"date format: TO_DATE reads no element it does not know", "select to_date('10 MAR 2024', 'DD MON YYYY') from dual",
     "erro: \"MON\""},
    {"date format: punctuation and quoted text are copied",
     "select to_char(quando, 'DD/MM/YYYY \"at\" HH24:MI') from kelto_fin.texto where id = 1", "10/03/2024 at 12:00"},
    {"TO_DATE: YY is the current century's year, RR the nearest century's",
     "select to_char(to_date('75', 'YY'), 'YYYY') - to_char(to_date('00', 'YY'), 'YYYY'), "
     "to_char(to_date('75', 'RR'), 'YYYY') - to_char(to_date('00', 'RR'), 'YYYY') from dual",
     "75|-25"},
    {"date format: a mask that changes from row to row",
     "select to_char(quando, decode(id, 1, 'DD', 'YYYY')) from kelto_fin.texto order by id", "10;9999"},
    {"TO_DATE: RR's 75 is the nearest century's", "select to_char(to_date('01/01/75', 'DD/MM/RR'), 'YYYY') from dual", "1975"},
    {"TO_DATE: HH without a meridian is before noon", "select to_char(to_date('12:30', 'HH:MI'), 'HH24MI') from dual", "0030"},
    {"TO_DATE: a field left out is the current month's first day",
     "select count(*) from dual where trunc(to_date('10:30', 'HH24:MI')) = trunc(sysdate, 'MM')", "1"},
    {"TO_DATE: input beyond the mask", "select to_date('10/03/2024 10', 'DD/MM/YYYY') from dual", "erro: ORA-01830"},
    {"TO_DATE: a month beyond 12", "select to_date('10/13/2024', 'DD/MM/YYYY') from dual", "erro: ORA-01843"},
    {"TO_DATE: a day beyond the month", "select to_date('30/02/2024', 'DD/MM/YYYY') from dual", "erro: ORA-01847"},
    {"TO_NUMBER(text, format): the format's group and point",
     "select to_number('1,234.50', '9,999.99'), to_number('-12', '99') from dual", "1234.5|-12"},
    {"TO_NUMBER(text, format): more digits than the format holds", "select to_number('123', '99') from dual", "erro: ORA-01722"},
    {"TO_NUMBER(text, format): a point the format has not", "select to_number('1.5', '99') from dual", "erro: ORA-01722"},
    {"TO_NUMBER(text, format): an element not translated", "select to_number('$12', '$99') from dual", "erro: \"$\""},
    // text: CHAR, DECODE, characters
    {"blank-padded comparison: two literals", "select 1 from dual where 'a ' = 'a' and 'b' > 'a  '", "1"},
    {"blank-padded comparison: a CHAR column and a literal",
     "select id from kelto_fin.texto where cod = 'cd' union all select id from kelto_fin.texto where 'ab   ' = cod", "2;1"},
    {"blank-padded comparison: a CHAR column IN and BETWEEN literals",
     "select id from kelto_fin.texto where cod in ('cd', 'x') union all select id from kelto_fin.texto where cod between "
     "'ab  ' and 'ab'",
     "2;1"},
    {"nonpadded comparison: a VARCHAR2 column and a literal", "select count(*) from kelto_fin.texto where nome = 'ÇÃO '", "0"},
    {"DECODE: a text first search compares texts", "select decode(10, '10.0', 'num', 'txt') from dual", "txt"},
    {"DECODE: a number first search reads texts as numbers", "select decode('10.0', 10, 'num', 'txt') from dual", "num"},
    {"DECODE: a later search takes the first search's type", "select decode(5, '05', 'a', 5, 'b', 'c') from dual", "b"},
    {"DECODE: a text that is no number beside a number search", "select decode('x', 1, 'a', 'b') from dual", "erro: ORA-01722"},
    {"DECODE: the result takes the first result's type",
     "select typeof(decode(2, 1, 'a', 2, 5)), typeof(decode(2, 1, 7, 2, '5')) from dual", "text|integer"},
    {"SUBSTR counts characters beyond the BMP", "select substr(nome, 3), substr(nome, 2, 1) from kelto_fin.texto where id = 1",
     "y|😀"},
    {"INSTR counts characters beyond the BMP", "select instr(nome, 'y'), length(nome) from kelto_fin.texto where id = 1", "3|3"},
    {"INSTR backward from the end", "select instr('abcabc', 'bc', -1), instr('abcabc', 'bc', -3) from dual", "5|2"},
    {"INSTR: an occurrence below 1", "select instr('abc', 'b', 1, 0) from dual", "erro: ORA-01428"},
    // dates
    {"dates: a year beyond 9999", "select to_char(quando + 1, 'DD/MM/YYYY') from kelto_fin.texto where id = 2",
     "erro: ORA-01841"},
    {"dates: 31/12/9999 is the last day", "select to_char(quando, 'DD/MM/YYYY') from kelto_fin.texto where id = 2", "31/12/9999"},
    {"dates: TRUNC beyond 9999", "select trunc(quando + 400, 'YYYY') from kelto_fin.texto where id = 2", "erro: ORA-01841"},
    {"dates: year 0", "select to_date('01/01/0000', 'DD/MM/YYYY') from dual", "erro: ORA-01841"},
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
    {"a literal mask of TRUNC not translated", "select trunc(quando, 'Q') from kelto_fin.texto", "erro: TRUNC of a date"},
    // ROWNUM's one rule: a literal and a bound count keep the same rows
    {"ROWNUM > 0 keeps every row (literal)", "select count(*) from (select id from kelto_fin.texto where rownum > 0)", "2"},
    {"ROWNUM > 0 keeps every row (bound)", "select count(*) from (select id from kelto_fin.texto where rownum > :1)", "2", {0}},
    {"ROWNUM >= 2 gives no row (literal and bound)",
     "select count(*) from (select id from kelto_fin.texto where rownum >= 2) where id < :1",
     "0",
     {9}},
};

}  // namespace

TEST(Subconjunto, InsideGivesOraclesRowsOutsideIsRefusedByName)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    con->execScript(QString::fromUtf8(kFixture));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.regra);
        teste::ConfereCaso(*con, c.sql, c.esperado, c.parametros);
    }
}

// A day count beyond what a date can be is no date, not undefined behaviour.
TEST(Subconjunto, AHugeDayCountIsNoDate)
{
    for (double v : {1e300, -1e300, 1e19, std::numeric_limits<double>::infinity(), std::nan("")}) {
        EXPECT_FALSE(kelto::DiaDe(v).isValid());
        EXPECT_FALSE(kelto::HoraDe(v).isValid());
    }
}

// A statement cut short anywhere is rewritten or refused, never read beyond its end.
TEST(Subconjunto, AStatementCutShortIsRewrittenOrRefused)
{
    const QString inteiro =
        QStringLiteral("with n(i) as (select 1 from dual) select cast(x as text), trim(leading '0' from c), to_char(d, 'DD/MM'), "
                       "kelto.seq.nextval, decode(a, 'x', 1), count(*) over (order by a) from kelto_fin.t where c in ('a ', 'b') "
                       "and c between 'a' and 'b ' and 'a ' = c and rownum <= :1");
    for (int n = 0; n <= inteiro.size(); ++n) {
        SCOPED_TRACE(n);
        try {
            ReescreveOracle(inteiro.left(n));
        } catch (const kelto::Exception&) {}
    }
}
