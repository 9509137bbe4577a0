// The Oracle functions as SQLite functions: each case's value and storage type, byte for byte,
// on one row of texts and numbers as SQLite hands them (an empty text, NULL, non-ASCII, a REAL
// that is whole, a date).
#include "platform/sqlite/Connection.h"
#include "LinhasTeste.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

using namespace kelto::sql;

namespace {

// 10/03/2024 14:05 and 11/03/2024 06:00, as TDateTime.
constexpr const char* kAmostra = R"(
CREATE TABLE KELTO_FIN__AMOSTRA(v, n, a, e, b, ea, i, g, r, ri, d, d2, x, s, z, u, bl);
INSERT INTO KELTO_FIN__AMOSTRA VALUES ('', NULL, 'ÇÃO', '  ab  ', '   ', '  ÇÃO ', 42, -7, 2.5, 3.0,
    45361.586805555555, 45362.25, '12.345-6/78', 'ABC', CAST(X'41004243' AS TEXT), CAST(X'8041C3' AS TEXT),
    X'00C3');
)";

// One Oracle expression evaluated over the single sample row, with the exact result expected.
struct Caso {
    const char* construcao;
    const char* expressao;  // Oracle, over the columns of the sample row
    const char* esperado;   // the value as SQLite's QUOTE and TYPEOF write it (teste::ValorCru), or the error
};

// Worked examples. 'x' || 2.5 || 3.0 gives 'x2.53' because the whole REAL 3.0 is written as 3.
// LPAD to 300 gives length 300, and its last five characters from position 296 are "00ABC",
// together "30000ABC". SUBSTR('ABC', -3, 2) starts at the third character from the end, 'A',
// giving 'AB'. FM9990 rounds 2.5 to 3. REPLACE('aaaa', 'aa', 'b') scans left to right without
// reusing matched characters, giving 'bb'.
const Caso kCasos[] = {
    {"|| of ASCII texts and numbers", "s || i || g", "'ABC42-7'|text"},
    {"|| of a REAL", "'x' || r || ri", "'x2.53'|text"},
    {"|| of empty texts is NULL", "v || v", "NULL|null"},
    {"|| with NULL", "n || s || n", "'ABC'|text"},
    {"|| of non-ASCII", "a || s", "'ÇÃOABC'|text"},
    {"REPLACE of punctuation", "replace(replace(replace(x, '-', ''), '.', ''), '/', '')", "'12345678'|text"},
    {"REPLACE without a third argument", "replace(x, '.')", "'12345-6/78'|text"},
    {"REPLACE by NULL removes", "replace(s, 'B', n)", "'AC'|text"},
    {"REPLACE of an empty search", "replace(s, v, 'z')", "'ABC'|text"},
    {"REPLACE of an empty text", "replace(v, 'a', 'b')", "NULL|null"},
    {"REPLACE in a number", "replace(i, 4, 'x')", "'x2'|text"},
    {"REPLACE does not overlap", "replace('aaaa', 'aa', 'b')", "'bb'|text"},
    {"REPLACE to empty is NULL", "replace('--', '-', '')", "NULL|null"},
    {"REPLACE non-ASCII", "replace(a, 'Ã', 'A')", "'ÇAO'|text"},
    {"REPLACE ASCII in non-ASCII", "replace(a, 'O', '0')", "'ÇÃ0'|text"},
    {"REPLACE one character for one", "replace(x, '.', ',')", "'12,345-6/78'|text"},
    {"REPLACE at both ends", "replace('-a-', '-', n)", "'a'|text"},
    {"REPLACE of several characters", "replace(x, '345', 'Z')", "'12.Z-6/78'|text"},
    {"REPLACE by a longer text", "replace(x, '-', '--')", "'12.345--6/78'|text"},
    {"REPLACE with a NULL search", "replace(s, n, 'z')", "'ABC'|text"},
    {"REPLACE of NULL", "replace(n, 'a', 'b')", "NULL|null"},
    {"REPLACE where nothing matches", "replace(s, 'Z', 'y')", "'ABC'|text"},
    {"REPLACE by non-ASCII where nothing matches", "replace(s, 'Z', 'Ç')", "'ABC'|text"},
    {"REPLACE by non-ASCII", "replace(s, 'B', 'Ç')", "'AÇC'|text"},
    {"REPLACE of non-ASCII by ASCII", "replace(ea, 'Ã', 'A')", "'  ÇAO '|text"},
    {"REPLACE in a REAL", "replace(r, '.', ',')", "'2,5'|text"},
    {"REPLACE leaves nothing", "replace(replace(x, '1', n), '2.345-6/78', n)", "NULL|null"},
    {"TRIM both sides", "trim(e)", "'ab'|text"},
    {"TRIM of blanks is NULL", "trim(b)", "NULL|null"},
    {"TRIM of a REAL", "trim(r)", "'2.5'|text"},
    {"TRIM of a number", "trim(g)", "'-7'|text"},
    {"TRIM of non-ASCII", "trim(ea)", "'ÇÃO'|text"},
    {"TRIM keeps the blanks inside", "trim('  a b  ')", "'a b'|text"},
    {"TRIM of NULL", "trim(n)", "NULL|null"},
    {"SUBSTR to the end", "substr(s, 2)", "'BC'|text"},
    {"SUBSTR from 0", "substr(s, 0, 2)", "'AB'|text"},
    {"SUBSTR from the end", "substr(s, -2, 5)", "'BC'|text"},
    {"SUBSTR past the end is NULL", "substr(s, 4)", "NULL|null"},
    {"SUBSTR of no length is NULL", "substr(s, 2, 0)", "NULL|null"},
    {"SUBSTR before the start is NULL", "substr(s, -9)", "NULL|null"},
    {"SUBSTR of a number", "substr(i, 2)", "'2'|text"},
    {"SUBSTR of a REAL", "substr(r, 1, 2)", "'2.'|text"},
    {"SUBSTR with a text position", "substr(s, '2', 1)", "'B'|text"},
    {"SUBSTR of an empty text", "substr(v, 1)", "NULL|null"},
    {"SUBSTR non-ASCII", "substr(a, 2, 1)", "'Ã'|text"},
    {"SUBSTR the last one", "substr(s, -1)", "'C'|text"},
    {"SUBSTR from the end, cut", "substr(s, -3, 2)", "'AB'|text"},
    {"SUBSTR non-ASCII from the end", "substr(a, -2)", "'ÃO'|text"},
    {"SUBSTR non-ASCII past the end is NULL", "substr(a, 4)", "NULL|null"},
    {"SUBSTR with a NULL length", "substr(s, 1, n)", "NULL|null"},
    {"SUBSTR with a NULL position", "substr(s, n)", "NULL|null"},
    {"SUBSTR with a REAL position", "substr(s, 2.9, 1)", "'B'|text"},
    {"LPAD with zeros", "lpad(s, 6, '0')", "'000ABC'|text"},
    {"RPAD with blanks", "rpad(s, 6)", "'ABC   '|text"},
    {"LPAD cuts", "lpad(s, 2)", "'AB'|text"},
    {"RPAD with two characters", "rpad(s, 8, 'xy')", "'ABCxyxyx'|text"},
    {"LPAD of a number with a number", "lpad(i, 5, 0)", "'00042'|text"},
    {"LPAD to 0 is NULL", "lpad(s, 0)", "NULL|null"},
    {"LPAD to a negative width is NULL", "lpad(s, -1)", "NULL|null"},
    {"RPAD of a REAL", "rpad(r, 5, '0')", "'2.500'|text"},
    {"LPAD of an empty text is NULL", "lpad(v, 3, '0')", "NULL|null"},
    {"LPAD of non-ASCII", "lpad(a, 5, '*')", "'**ÇÃO'|text"},
    {"RPAD with non-ASCII filling", "rpad(s, 5, 'Ç')", "'ABCÇÇ'|text"},
    {"LPAD with two characters, cut", "lpad(s, 8, 'xy')", "'xyxyxABC'|text"},
    {"RPAD to its own width", "rpad(s, 3, '0')", "'ABC'|text"},
    {"LPAD with a NULL filling", "lpad(s, 5, n)", "NULL|null"},
    {"LPAD to a NULL width", "lpad(s, n)", "NULL|null"},
    {"RPAD of non-ASCII cuts characters", "rpad(a, 2)", "'ÇÃ'|text"},
    {"LPAD of non-ASCII with two characters", "lpad(a, 6, 'xy')", "'xyxÇÃO'|text"},
    {"LPAD beyond 256 bytes", "length(lpad(s, 300, '0')) || substr(lpad(s, 300, '0'), 296)", "'30000ABC'|text"},
    {"|| beyond 256 bytes", "length(rpad('a', 200, 'b') || rpad('c', 200, 'd'))", "400|integer"},
    {"LENGTH of ASCII", "length(s)", "3|integer"},
    {"LENGTH counts characters", "length(a)", "3|integer"},
    {"LENGTH of a function's text", "length(replace(x, '.', n))", "10|integer"},
    {"LENGTH of non-ASCII made by a function", "length(a || 'x')", "4|integer"},
    {"LENGTH of an integer", "length(g)", "2|integer"},
    {"LENGTH of a whole REAL is of its Oracle text", "length(ri)", "1|integer"},
    {"LENGTH of a REAL", "length(r)", "3|integer"},
    {"LENGTH of NULL", "length(n)", "NULL|null"},
    {"LENGTH of an empty text", "length(v)", "0|integer"},
    {"LENGTH of bytes", "length(bl)", "2|integer"},
    {"LENGTH stops at a zero", "length(z)", "1|integer"},
    {"LENGTH of bytes that are no UTF-8", "length(u)", "3|integer"},
    {"TO_CHAR YYYYMMDD", "to_char(d, 'YYYYMMDD')", "'20240310'|text"},
    {"TO_CHAR DDMMYYYY", "to_char(d, 'DDMMYYYY')", "'10032024'|text"},
    {"TO_CHAR HH24MI", "to_char(d, 'HH24MI')", "'1405'|text"},
    {"TO_CHAR D", "to_char(d, 'D')", "'1'|text"},
    {"TO_CHAR date and time", "to_char(d, 'DD/MM/YYYY HH24:MI')", "'10/03/2024 14:05'|text"},
    {"TO_CHAR lower case", "to_char(d2, 'dd/mm/yyyy hh24')", "'11/03/2024 06'|text"},
    {"TO_CHAR of a whole day", "to_char(ri, 'DD/MM/YYYY HH24:MI')", "'02/01/1900 00:00'|text"},
    {"TO_CHAR non-ASCII mask", "to_char(d, 'DD Ç MM')", "'10 Ç 03'|text"},
    {"TO_CHAR letters of no element the layer translates", "to_char(d, 'Y R H M S F MON DY')",
     "erro: the date format element \"Y\" of TO_CHAR(..., 'Y R H M S F MON DY') is not translated, in: select "
     "to_char(d, 'Y R H M S F MON DY') from kelto_fin.amostra"},
    {"TO_CHAR hours and minutes", "to_char(d2, 'hh24:mi')", "'06:00'|text"},
    {"TO_CHAR of a number with a date mask", "to_char(i, 'YYYY')", "'1900'|text"},
    {"TO_CHAR of a text", "to_char(s)", "'ABC'|text"},
    {"TO_CHAR of an integer", "to_char(g)", "'-7'|text"},
    {"TO_CHAR of a REAL", "to_char(r)", "'2.5'|text"},
    {"TO_CHAR of a whole REAL", "to_char(ri)", "'3'|text"},
    {"TO_CHAR of non-ASCII", "to_char(a)", "'ÇÃO'|text"},
    {"TO_CHAR of NULL", "to_char(n, 'DD')", "NULL|null"},
    {"TO_CHAR with a NULL mask", "to_char(d, n)", "NULL|null"},
    {"TO_CHAR of a text with a date mask", "to_char(s, 'DD')", "erro: ORA-01722: invalid number"},
    {"TO_CHAR number mask", "to_char(r, 'FM9990')", "'3'|text"},
    {"TO_CHAR number mask with sign", "to_char(g, '999')", "'  -7'|text"},
    {"DECODE of equal ASCII", "decode(s, 'ABC', 1, 2)", "1|integer"},
    {"DECODE of different ASCII", "decode(s, 'abc', 1, 2)", "2|integer"},
    {"DECODE of non-ASCII", "decode(a, 'ÇÃO', 1, 2)", "1|integer"},
    {"DECODE of a day of the week", "decode(to_char(d, 'D'), '7', 2, '1', 1, 0)", "1|integer"},
    {"DECODE of a number and a text", "decode(i, '42', 'y', 'n')", "'y'|text"},
    {"DECODE of empty and NULL", "decode(v, n, 'nulos', 'x')", "'nulos'|text"},
};

}  // namespace

// One connection and the same sample row serve every case, since no expression writes. Each
// expression is placed in "select ... from kelto_fin.amostra", which the translation maps to
// KELTO_FIN__AMOSTRA. The first column of the row is then rendered raw, so a text '3' and an
// integer 3 compare as different.
TEST(FuncoesOracle, ValuesAndTypesOfEveryCase)
{
    auto con = Connection::open({QStringLiteral(":memory:"), {}, {}});
    // Decoded as UTF-8 because the sample row holds non-ASCII text.
    con->execScript(QString::fromUtf8(kAmostra));
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.construcao);
        const QString e = QString::fromUtf8(c.expressao);
        std::string obtido;
        // prepare sits inside the try, so an expression refused during translation is caught like
        // a run-time error. The unknown TO_CHAR element case expects such a refusal, whose message
        // quotes the whole statement.
        try {
            // The expression text is spliced into the SQL as it stands, with nothing bound, so
            // literals and column names reach the translation exactly as written in the case.
            auto st = con->prepare(QStringLiteral("select %1 from kelto_fin.amostra").arg(e));
            // The sample table holds exactly one row, so one step reaches the value.
            EXPECT_TRUE(st->step());
            // rawColumn keeps SQLite's own storage class, which the type half of each expected
            // string checks.
            obtido = teste::ValorCru(st->rawColumn(0)).toStdString();
        } catch (const kelto::EDatabaseError& erro) {
            // Errors share the comparison with values, prefixed "erro: ", so an error case fails
            // if a value comes back instead and the reverse.
            obtido = "erro: " + erro.Message().toStdString();
        }
        // The expression is streamed as well, so a failure shows the exact Oracle text next to the
        // trace label.
        EXPECT_EQ(obtido, c.esperado) << c.expressao;
    }
}
