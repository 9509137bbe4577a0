// NUMBER in the Oracle layer: every row is an Oracle statement, the rule of Oracle's SQL Language
// Reference it follows, and the rows Oracle gives, or the refusal of what the layer does not hold
// (a value holds 15 significant digits, or a whole number of 64 bits). A statement computes in
// decimals wherever it computes, and SQLite's own functions whose meaning differs never answer.
#include "platform/sqlite/Connection.h"
#include "platform/sqlite/Dialeto.h"
#include "LinhasTeste.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kelto::sql;

namespace {

// VALOR: amounts whose sum a double does not hold (0.1 + 0.2 + 0.3), and no amount.
constexpr const char* kFixture = R"(
CREATE TABLE KELTO_FIN__VALOR(seq INTEGER, valor NUMBER(15,2), cod VARCHAR2(30));
INSERT INTO KELTO_FIN__VALOR VALUES (1, 0.1, '12a'), (2, 0.2, '-12345678901234567890'), (3, 0.3, '7'), (4, NULL, '10');
)";

struct Caso {
    const char* regra;  // the rule of Oracle's documentation the row follows
    const char* sql;
    const char* esperado;  // rows "a|b;c|d" (NULL "~"), or "erro: " and a part of the message
};

const std::vector<Caso> kCasos = {
    // NUMBER arithmetic is decimal ("Numeric Data Types", "Arithmetic Operators")
    {"NUMBER is decimal: 2.01 * 100 is 201, and TRUNC keeps it", "select trunc(2.01 * 100) from dual", "201"},
    {"NUMBER is decimal: a product", "select 1.1 * 3, 4.35 * 100 from dual", "3.3|435"},
    {"NUMBER is decimal: a sum compared with its decimal total", "select 1 from dual where 0.1 + 0.2 = 0.3", "1"},
    {"NUMBER is decimal: a difference", "select 0.3 - 0.1 from dual", "0.2"},
    {"NUMBER is decimal: TRUNC of a product of a sum", "select trunc((0.1 + 0.2) * 10), trunc((0.1 + 0.7) * 10) from dual",
     "3|8"},
    {"SUM of NUMBER values is their decimal sum", "select sum(valor) from kelto_fin.valor", "0.6"},
    {"SUM compared with the decimal total", "select count(valor) from kelto_fin.valor having sum(valor) = 0.6", "3"},
    {"SUM as an analytic function", "select sum(valor) over (order by seq) from kelto_fin.valor", "0.1;0.3;0.6;0.6"},
    {"SUM of no row is NULL", "select sum(valor) from kelto_fin.valor where seq > 9", "~"},
    {"a quotient is rounded to the precision: 2 / 3 * 3 is 2", "select 2 / 3 * 3 from dual", "2"},
    {"arithmetic on columns", "select seq * valor + 1 from kelto_fin.valor where seq = 3", "1.9"},
    {"NUMBER is decimal: a product compared with its decimal value", "select 1 from dual where 0.1 * 3 = 0.3", "1"},
    {"precedence: * before +, left to right", "select 1 + 2 * 3 - 4, 10 - 2 - 3, -2 + 5 from dual", "3|5|3"},
    {"a negative operand", "select 5 * -2, 5 - -2, (-0.1) + 0.3 from dual", "-10|7|0.2"},
    {"NULL in arithmetic is NULL", "select 1 + null, null * 2 from dual", "~|~"},
    {"COUNT(*) times a number", "select count(*) * 0.1 from kelto_fin.valor", "0.4"},
    // numbers beyond what a value holds keep their digits or are refused ("NUMBER Data Type": 38 digits)
    {"a whole number of 18 digits is exact", "select 123456789012345678 + 1 from dual", "123456789012345679"},
    {"a sum past 64 bits is refused, not rounded", "select 9223372036854775807 + 1 from dual", "erro: ORA-01426"},
    {"a literal of 18 significant digits with a fraction is refused", "select 1234567890.12345678 from dual",
     "erro: 1234567890.12345678"},
    {"a literal past 64 bits of 20 digits is refused", "select 12345678901234567890 * 1 from dual", "erro: 12345678901234567890"},
    {"TO_NUMBER of a long text compares as a number, or is refused",
     "select 1 from dual where to_number('-12345678901234567890') < 0", "erro: ORA-01426"},
    {"TO_NUMBER of a long text column compared", "select seq from kelto_fin.valor where seq = 2 and to_number(cod) < 0",
     "erro: TO_NUMBER of -12345678901234567890"},
    {"TO_NUMBER orders as a number", "select seq from kelto_fin.valor where seq > 2 order by to_number(cod) desc", "4;3"},
    {"TO_NUMBER of a long text ordered", "select seq from kelto_fin.valor where seq = 2 order by to_number(cod)",
     "erro: ORA-01426"},
    {"TO_NUMBER of a long text in arithmetic is refused, not rounded", "select to_number('1234567890.123456789') * 1 from dual",
     "erro: ORA-01426"},
    {"TO_NUMBER of a long text keeps its digits in TO_CHAR",
     "select to_char(to_number('1234567890123456789012'), 'FM9999999999999999999999') from dual", "1234567890123456789012"},
    {"TO_NUMBER of a long text elsewhere is refused, not a text", "select to_number('1234567890.123456789') from dual",
     "erro: ORA-01426"},
    {"TO_CHAR of exact arithmetic keeps every digit, a sign too",
     "select to_char(-to_number('123456789012345678901234567890') * 2, 'FM999999999999999999999999999999') from dual",
     "-246913578024691357802469135780"},
    {"TO_CHAR of exact arithmetic over a call",
     "select to_char(nvl(to_number('1234567890123'), 0) * 1000000000, 'FM9999999999999999999999') from dual",
     "1234567890123000000000"},
    {"TO_CHAR without a number mask computes as everywhere", "select to_char(0.1 + 0.2) from dual", ".3"},
    // a TO_NUMBER beyond what a value holds keeps its digits in TO_CHAR's arithmetic only; anywhere
    // else it would compare, order or convert as a text ("Numeric Precedence": a number)
    {"TO_NUMBER through NVL compared as a number", "select 1 from dual where nvl(to_number('-12345678901234567890'), 0) < 0",
     "erro: TO_NUMBER of -12345678901234567890"},
    {"TO_NUMBER through DECODE compared as a number",
     "select 1 from dual where decode(1, 1, to_number('-12345678901234567890'), 0) < 0", "erro: ORA-01426"},
    {"TO_NUMBER through CASE compared as a number",
     "select 1 from dual where case when 1 = 1 then to_number('-12345678901234567890') end < 0", "erro: ORA-01426"},
    {"TO_NUMBER as a subquery's column compared as a number",
     "select 1 from (select to_number('-12345678901234567890') n from dual) where n < 0", "erro: ORA-01426"},
    {"TO_NUMBER through NVL ordered as a number",
     "select seq from kelto_fin.valor where seq < 3 order by nvl(to_number(replace(cod, 'a', '99999999999999999')), 0)",
     "erro: ORA-01426"},
    {"TO_NUMBER through NVL inside TO_CHAR's arithmetic",
     "select to_char(nvl(to_number('12345678901234567890'), 0) + 1, 'FM999999999999999999999') from dual", "erro: ORA-01426"},
    {"TO_NUMBER of 30 digits as TO_CHAR's argument keeps them",
     "select to_char(to_number('123456789012345678901234567890'), 'FM999999999999999999999999999999') from dual",
     "123456789012345678901234567890"},
    // SQLite's functions answer with Oracle's meaning ("ROUND (number)", "TRUNC (number)", "MOD",
    // "Implicit Data Conversion", "LIKE Condition")
    {"ROUND with negative places rounds left of the point",
     "select round(1250, -2), round(1249.9, -2), round(-1250, -2) from dual", "1300|1200|-1300"},
    {"ROUND is half away from zero", "select round(2.675, 2), round(1.005, 2), round(-2.5) from dual", "2.68|1.01|-3"},
    {"ROUND with places of a product", "select round(1.15 * 3, 2) from dual", "3.45"},
    {"ROUND with places written as a text", "select round(1.15 * 3, '2'), trunc(2.789, ' 1') from dual", "3.45|2.7"},
    {"TRUNC with places of a product", "select trunc(4.35 * 100, 0), trunc(0.7 * 3, 1), trunc(1234.5678, -2) from dual",
     "435|2.1|1200"},
    {"TRUNC of a negative number goes toward zero", "select trunc(-2.5), trunc(-0.07 * 100, 0) from dual", "-2|-7"},
    {"a text that is no number in arithmetic is ORA-01722", "select 'x' + 1 from dual", "erro: ORA-01722"},
    {"a text with a numeric prefix is no number", "select '12a' * 2 from dual", "erro: ORA-01722"},
    {"a text column that is no number in arithmetic", "select cod + 0 from kelto_fin.valor where seq = 1", "erro: ORA-01722"},
    {"a text that is a number in arithmetic", "select '7' * 2, cod * 2 from kelto_fin.valor where seq = 3", "14|14"},
    {"TRUNC of a text that is no number", "select trunc('x') from dual", "erro: ORA-01722"},
    {"LIKE on a number converts it to Oracle's text", "select seq from kelto_fin.valor where valor like '.3%'", "3"},
    {"LIKE on a sum", "select 1 from dual where 0.1 + 0.2 like '.3'", "1"},
    {"ROUND of a date with a format is refused", "select round(sysdate, 'MM') from dual", "erro: ROUND of a date"},
};

}  // namespace

TEST(NumerosOracle, EveryCaseGivesOraclesRowsOrIsRefused)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    con->execScript(QString::fromUtf8(kFixture));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.regra);
        teste::ConfereCaso(*con, c.sql, c.esperado);
    }
}

// Nesting beyond what the layer handles is refused in words, never the stack spent.
TEST(NumerosOracle, DeepNestingIsRefusedNotACrash)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    const int n = 20000;
    const QString dentro = QString(n, QLatin1Char('(')) + QLatin1String("1 + 2") + QString(n, QLatin1Char(')'));
    const QString menos = QStringLiteral("- ").repeated(n) + QLatin1String("1");
    for (const QString& sql : {QStringLiteral("select to_char(%1, '999') from dual").arg(dentro),
                               QStringLiteral("select to_char(%1 * 2, '999') from dual").arg(menos),
                               QStringLiteral("select 1 from dual where %1 = 3").arg(dentro)}) {
        SCOPED_TRACE(sql.left(60).toStdString());
        try {
            auto st = con->prepare(sql);
            teste::linhas(*st);
            ADD_FAILURE() << "no refusal";
        } catch (const kelto::EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String("not translated"))) << e.Message().left(200).toStdString();
        }
    }
}

// The arithmetic a statement writes beside an indexed column keeps the index.
TEST(NumerosOracle, ArithmeticBesideAnIndexedColumnKeepsTheIndex)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    con->execScript(QString::fromUtf8(kFixture));
    con->exec(QStringLiteral("create index kelto_fin.valor_seq on kelto_fin.valor(seq)"));
    auto st = con->prepare(QStringLiteral("explain query plan select valor from kelto_fin.valor where seq = :1 + 1"));
    st->bind(1, 1);
    EXPECT_TRUE(teste::linhas(*st).contains(QLatin1String("INDEX"))) << "no index";
}
