// DATE arithmetic in the Oracle layer: every row is an Oracle statement over dates with a time of
// day (bound as QDateTime values, or read from a DATE column), the rule of Oracle's SQL Language
// Reference it follows, and the rows Oracle gives. A DATE is a whole number of seconds: a date
// minus a date is its number of days, a date plus n days is a date again, to the second.
#include "platform/sqlite/Connection.h"
#include "LinhasTeste.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <vector>

using namespace kelto::sql;

namespace {

QVariant em(int ano, int mes, int dia, int h, int m, int s) { return QDateTime(QDate(ano, mes, dia), QTime(h, m, s)); }

struct Caso {
    const char* regra;  // the rule of Oracle's documentation the row follows
    const char* sql;
    const char* esperado;     // rows "a|b;c|d" (NULL "~"), or "erro: " and a part of the message
    QVariantList parametros;  // in the order the statement first names them
};

const QVariant k10h = em(2026, 3, 10, 10, 0, 0);

const std::vector<Caso> kCasos = {
    {"DATE - DATE is a number of days: one second is 1/86400 of a day",
     "select (:b - :a) * 86400 from dual",
     "1",
     {em(2026, 3, 10, 10, 0, 1), k10h}},
    {"DATE - DATE: nine seconds", "select (:b - :a) * 86400 from dual", "9", {em(2026, 3, 10, 10, 0, 9), k10h}},
    {"DATE - DATE: ten hours", "select (:b - :a) * 24 from dual", "10", {em(2026, 3, 10, 11, 0, 7), em(2026, 3, 10, 1, 0, 7)}},
    {"DATE - DATE: a year and a second",
     "select (:b - :a) * 86400 from dual",
     "31536001",
     {em(2026, 3, 10, 10, 0, 1), em(2025, 3, 10, 10, 0, 0)}},
    {"DATE - DATE across midnight",
     "select (:b - :a) * 86400 from dual",
     "86399",
     {em(2026, 3, 11, 9, 59, 59), em(2026, 3, 10, 10, 0, 0)}},
    {"DATE - DATE divided, and as a text",
     "select (:b - :a) / 2 * 86400, to_char(:b - :a) from dual",
     "18000|.416666666666667",
     {em(2026, 3, 10, 11, 0, 7), em(2026, 3, 10, 1, 0, 7)}},
    {"DATE - DATE is one second, compared",
     "select 1 from dual where :b - :a = 1 / 86400",
     "1",
     {em(2026, 3, 10, 10, 0, 1), k10h}},
    {"DATE + n: a date plus 1/86400 is the next second",
     "select to_char(:a + 1 / 86400, 'HH24MI'), to_char(:a + 1 / 86400 - 1 / 86400, 'HH24MI') from dual",
     "1001|1000",
     {em(2026, 3, 10, 10, 0, 59)}},
    {"DATE + n is a date equal to the one of the next second",
     "select 1 from dual where :a + 1 / 86400 = :b",
     "1",
     {em(2026, 3, 10, 10, 0, 7), em(2026, 3, 10, 10, 0, 8)}},
    {"DATE + n - DATE is n: an hour",
     "select (:a + 1 / 24) - :a from dual where (:a + 1 / 24) - :a = 1 / 24",
     "0.0416666666666667",
     {em(2026, 3, 10, 10, 0, 1)}},
    {"DATE - n: sixty seconds earlier, the date of that second",
     "select to_char(:a - 60 / 86400, 'DD/MM/YYYY HH24:MI') from dual where :a - 60 / 86400 = :b",
     "09/03/2026 23:59",
     {em(2026, 3, 10, 0, 0, 59), em(2026, 3, 9, 23, 59, 59)}},
    {"TRUNC of a difference of dates in minutes",
     "select trunc((:b - :a) * 1440), trunc((:b - :a) * 24, 1) from dual",
     "7|0.1",
     {em(2026, 3, 10, 10, 7, 0), k10h}},
    {"TRUNC of a date plus half a day: the nearest day",
     "select to_char(trunc(:a + 0.5), 'DD/MM HH24:MI'), to_char(trunc(:b + 0.5), 'DD/MM HH24:MI') from dual",
     "10/03 00:00|11/03 00:00",
     {em(2026, 3, 10, 11, 59, 59), em(2026, 3, 10, 12, 0, 0)}},
    {"a date beyond 31/12/9999 from date arithmetic is ORA-01841",
     "select to_char(:a + 1 / 86400, 'DD/MM/YYYY') from dual",
     "erro: ORA-01841",
     {em(9999, 12, 31, 23, 59, 59)}},
    // NUMBER arithmetic stays decimal: amounts and their sums are the values they were
    {"NUMBER is decimal: amounts and their sums", "select 0.1 + 0.2, 12.34 - 0.34, 99999999.99 + 0.01, 10.5 - 0.25 from dual",
     "0.3|12|100000000|10.25"},
    {"NUMBER is decimal: a sum compared with its decimal total", "select 1 from dual where 0.1 + 0.2 + 1234.56 = 1234.86", "1"},
    {"NUMBER of 15 digits keeps them", "select 0.123456789012345 * 3, 0.123456789012345 + 0.000000000000001 from dual",
     "0.370370367037035|0.123456789012346"},
    // a NUMBER below a day that is a whole number of seconds at 15 digits is still its decimal
    {"NUMBER is decimal: a third of 15 digits is not a third",
     "select 0.333333333333333 * 3, 0.333333333333333 + 0.333333333333333 from dual", "0.999999999999999|0.666666666666666"},
    {"NUMBER is decimal: a quotient rounded to 15 digits stays rounded",
     "select 10 / 3 * 3, trunc(100000 / 3 * 3), 1 / 3 * 3 from dual", "9.99999999999999|99999|0.999999999999999"},
    {"an amount plus days is a decimal", "select 1234.56 + 2, 0.5 + 0.5, 1 - 0.01 from dual", "1236.56|1|0.99"},
};

}  // namespace

TEST(DatasOracle, EveryCaseGivesOraclesRowsOrIsRefused)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.regra);
        teste::ConfereCaso(*con, c.sql, c.esperado, c.parametros);
    }
}

// Dates written into a DATE column and read back compute as the bound values do.
TEST(DatasOracle, DateColumnsDifferByWholeSeconds)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    con->execScript(QStringLiteral("CREATE TABLE KELTO_FIN__PASSO(seq INTEGER, dt DATE);"));
    auto ins = con->prepare(QStringLiteral("insert into kelto_fin.passo (seq, dt) values (:s, :d)"));
    const QDateTime base(QDate(2026, 3, 10), QTime(10, 0, 0));
    for (int s : {0, 1, 7, 3600}) {
        ins->bind(1, s);
        ins->bind(2, base.addSecs(s));
        ins->step();
        ins->reset();
    }
    teste::ConfereCaso(*con,
                       "select b.seq, (b.dt - a.dt) * 86400 from kelto_fin.passo a, kelto_fin.passo b "
                       "where a.seq = 0 and b.seq > 0 and b.dt - a.dt = b.seq / 86400 order by b.seq",
                       "1|1;7|7;3600|3600");
}
