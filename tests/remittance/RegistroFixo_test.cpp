/*
 * Tests the fixed-width record routines. PreencheCampo fills one field by its picture and applies
 * its steps in order. Renderiza and RenderizaEm build a line from a Tabela, whose fields each give
 * first and last column, picture, reader and steps. MoldeRegistro must render exactly what
 * Renderiza renders. ComDiferencas derives a table by replacing some of a base table's fields, and
 * ProblemasDeCobertura reports layout faults. The expected texts show that a value longer than its
 * field is cut only by Primeiros; otherwise the field lengthens and everything after it shifts.
 */
#include "remittance/RegistroFixo.h"

#include "shared/U_RotinasTexto.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

// Failures print the text, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kelto {
namespace {

using enum Passo;

// One case: a value, its picture, the field width, the steps in the order they run, and the exact
// text the field must become.
struct Preenche {
    const char* nome;
    QString valor;
    Pic pic;
    int largura;
    std::vector<Passo> passos;
    QString esperado;
};

TEST(PreencheCampo, FillsAppliesStepsInOrderAndCutsOnlyWhenTold)
{
    // Worked order example: Digitos on "12.345.678/0001-90" leaves 14 digits that fit width 14,
    // while Primeiros first keeps "12.345.678/000", whose 11 digits are zero-filled to
    // "00012345678000". A Num sign stays in front of the fill, so "-1234" at width 8 is nine
    // characters.
    const Preenche casos[] = {
        {"zeros on the left", u"123"_qs, Pic::Num, 5, {}, u"00123"_qs},
        {"blanks on the right", u"AB"_qs, Pic::Alfa, 4, {}, u"AB  "_qs},
        {"empty number", u""_qs, Pic::Num, 3, {}, u"000"_qs},
        {"empty text", u""_qs, Pic::Alfa, 2, {}, u"  "_qs},
        {"long number never cut", u"123456"_qs, Pic::Num, 5, {}, u"123456"_qs},
        {"long text never cut", u"ABCDEF"_qs, Pic::Alfa, 4, {}, u"ABCDEF"_qs},
        {"first n cuts", u"123456"_qs, Pic::Num, 5, {Primeiros}, u"12345"_qs},
        // upper case first leaves the accented small letter small once folded
        {"cut, upper, fold", u"José da Silva"_qs, Pic::Alfa, 6, {Primeiros, Maiusculas, SemAcentos}, u"JOSe D"_qs},
        {"fold, cut, upper", u"José da Silva"_qs, Pic::Alfa, 6, {SemAcentos, Primeiros, Maiusculas}, u"JOSE D"_qs},
        {"digits before cut", u"12.345.678/0001-90"_qs, Pic::Num, 14, {Digitos, Primeiros}, u"12345678000190"_qs},
        {"digits of a CPF", u"123.456.789-09"_qs, Pic::Num, 14, {Digitos, Primeiros}, u"00012345678909"_qs},
        {"cut before digits keeps fewer", u"12.345.678/0001-90"_qs, Pic::Num, 14, {Primeiros, Digitos}, u"00012345678000"_qs},
        {"trim", u" x "_qs, Pic::Alfa, 3, {Apara}, u"x  "_qs},
        {"negative amount keeps its sign in front", u"-1234"_qs, Pic::Num, 8, {}, u"-00001234"_qs},
        {"sub-record taken as it is", u"AB 12"_qs, Pic::Sub, 8, {}, u"AB 12"_qs},
        {"sub-record of nothing writes nothing", u""_qs, Pic::Sub, 3, {}, u""_qs},
        // the steps work on the value already in the record: each keeps or shortens it
        {"negative amount that fills the field lengthens it", u"-12345"_qs, Pic::Num, 5, {}, u"-12345"_qs},
        {"trim shows the sign", u"  -12 "_qs, Pic::Num, 5, {Apara}, u"-00012"_qs},
        {"digits of no digit", u"abc"_qs, Pic::Num, 3, {Digitos}, u"000"_qs},
        {"quotes folded to blanks", u"D'AVILA \"X\""_qs, Pic::Alfa, 12, {SemAcentos}, u"D AVILA  X  "_qs},
        {"fold, upper and cut of a long accented name",
         u"ação é útil mais além"_qs,
         Pic::Alfa,
         10,
         {SemAcentos, Maiusculas, Primeiros},
         u"ACAO E UTI"_qs},
        {"cut, then trim of what is left", u" 1 2 3 4"_qs, Pic::Alfa, 4, {Primeiros, Apara}, u"1 2 "_qs},
        // values of eight characters and more go in blocks of eight, the last over the one before
        {"upper of exactly eight", u"abcdefgh"_qs, Pic::Alfa, 8, {Maiusculas}, u"ABCDEFGH"_qs},
        {"upper of nine, only a-z", u"`az{@AZé9"_qs, Pic::Alfa, 10, {Maiusculas}, u"`AZ{@AZé9 "_qs},
        {"fold of an accent in the last block only", u"ABCDEFGHIJé"_qs, Pic::Alfa, 11, {SemAcentos}, u"ABCDEFGHIJe"_qs},
        {"fold of a quote ninth", u"ABCDEFGH'"_qs, Pic::Alfa, 9, {SemAcentos}, u"ABCDEFGH "_qs},
    };
    // Every case runs under its name, so a failure tells which one broke.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PreencheCampo(c.valor, c.pic, c.largura, c.passos), c.esperado);
    }
}

// The steps give what the text routines give, wherever in the value the character is.
TEST(PreencheCampo, UpperAndFoldAsTheTextRoutinesAtEveryPosition)
{
    const QString letras = u"abcdefghijklmnopqrstuvwxyz"_qs;
    // Accented letters, both quotes, two raw code points and the characters just outside a-z are
    // each placed at every position of every length from 1 to 20, so values cross the blocks of
    // eight.
    const char16_t especiais[] = {u'é', u'Ç', u'"', u'\'', 0x9F, 0xA0, u'`', u'{', u'ü'};
    for (int n = 1; n <= 20; ++n)
        for (int k = 0; k < n; ++k)
            for (char16_t e : especiais) {
                QString v = letras.left(n);
                v[k] = QChar(e);
                SCOPED_TRACE(v.toStdString());
                // The width equals the value's length, so no fill or cut hides a difference from
                // the text routines used as reference.
                EXPECT_EQ(PreencheCampo(v, Pic::Alfa, n, {SemAcentos}), RemoveAcentos(v));
                EXPECT_EQ(PreencheCampo(v, Pic::Alfa, n, {Maiusculas}), UpperCase(v));
            }
}

struct Brinquedo {
    QString codigo;
    QString nome;
};

// A 12-column table: code zero-filled in 1-3, a fixed X in 4, blanks in 5-8, and the name cut to
// four and upper-cased in 9-12.
Tabela<Brinquedo> Base()
{
    return {u"brinquedo"_qs,
            12,
            {{1, 3, Pic::Num, [](const Brinquedo& b) { return b.codigo; }, {}, {}},
             Fixo<Brinquedo>(4, 4, Pic::Alfa, u"X"_qs),
             Brancos<Brinquedo>(5, 8),
             {9, 12, Pic::Alfa, [](const Brinquedo& b) { return b.nome; }, {}, {Primeiros, Maiusculas}}}};
}

TEST(Renderiza, WritesEveryFieldInPositionOrder)
{
    // "12345" is longer than its three columns and has no Primeiros, so it is written whole and
    // the rest moves two columns, giving 14 characters.
    EXPECT_EQ(Renderiza(Base(), Brinquedo{u"7"_qs, u"abcdef"_qs}), u"007X    ABCD"_qs);
    // a source without "first n" lengthens the line
    EXPECT_EQ(Renderiza(Base(), Brinquedo{u"12345"_qs, u"ab"_qs}), u"12345X    AB  "_qs);
}

// A number reader writes the digits QString::number gives, filled as that text would be.
TEST(Renderiza, NumberReadersWriteWhatTheirTextWould)
{
    struct Conta {
        qint64 valor;
    };
    // The reader gives a NumeroCampo holding the qint64 rather than text; both qint64 limits give
    // texts far wider than 5.
    const Tabela<Conta> t{u"conta"_qs, 5, {{1, 5, Pic::Num, [](const Conta& c) { return NumeroCampo{c.valor}; }, {}, {}}}};
    const qint64 casos[] = {
        0, 7, 12345, 123456, -5, -12345, std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min()};
    for (qint64 v : casos) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Renderiza(t, Conta{v}), PreencheCampo(QString::number(v), Pic::Num, 5, {}));
    }
}

// One text holds record after record: each rendering replaces the last whole, and a line that
// someone kept (a list of the lines) is not touched by the next.
TEST(RenderizaEm, ReusesItsTextAndLeavesALineKeptElsewhere)
{
    // One text is rendered into again and again; the copy kept in the list must still read the
    // longer first record.
    QString linha;
    QStringList guardadas;
    RenderizaEm(linha, Base(), Brinquedo{u"123456"_qs, u"abcd"_qs});
    guardadas << linha;
    RenderizaEm(linha, Base(), Brinquedo{u"7"_qs, u"xy"_qs});
    EXPECT_EQ(linha, u"007X    XY  "_qs);
    EXPECT_EQ(guardadas.at(0), u"123456X    ABCD"_qs);
    RenderizaEm(linha, Base(), Brinquedo{u"7"_qs, u"ab"_qs});
    EXPECT_EQ(linha, u"007X    AB  "_qs);
    // after what the text holds, AcrescentaCampo adds one field
    AcrescentaCampo(linha, u"9"_qs, Pic::Num, 2, {});
    EXPECT_EQ(linha, u"007X    AB  09"_qs);
}

// Over its model line a table renders what Renderiza renders, also when a value does not fit
// its field and the rest of the record moves.
TEST(MoldeRegistro, RendersWhatRenderizaRenders)
{
    struct Fonte {
        QString codigo;
        QString nome;
        qint64 numero = 0;
        QString sub;
    };
    // 40 columns mixing every kind of field: fixed, blanks, zeros, each picture, each step, a Sub
    // field, and the same number in widths 5 and 6, so an overflow in one field shifts all the
    // fields after it.
    const Tabela<Fonte> t{u"molde"_qs,
                          40,
                          {Fixo<Fonte>(1, 2, Pic::Num, u"9"_qs),
                           {3, 5, Pic::Num, [](const Fonte& f) { return f.codigo; }, {}, {}},
                           Fixo<Fonte>(6, 6, Pic::Alfa, u"X"_qs),
                           Brancos<Fonte>(7, 8),
                           {9, 14, Pic::Alfa, [](const Fonte& f) { return f.nome; }, {}, {Primeiros, Maiusculas, SemAcentos}},
                           {15, 19, Pic::Num, [](const Fonte& f) { return NumeroCampo{f.numero}; }, {}, {}},
                           Zeros<Fonte>(20, 21),
                           {22, 25, Pic::Alfa, [](const Fonte& f) { return f.nome; }, {}, {SemAcentos}},
                           {26, 29, Pic::Num, [](const Fonte& f) { return f.codigo; }, {}, {Digitos}},
                           {30, 32, Pic::Sub, [](const Fonte& f) { return f.sub; }, {}, {}},
                           {33, 38, Pic::Num, [](const Fonte& f) { return NumeroCampo{f.numero}; }, {}, {}},
                           Fixo<Fonte>(39, 40, Pic::Alfa, u"FIM"_qs)}};
    struct Caso {
        const char* nome;
        Fonte f;
    };
    // Most cases push a value past its field or empty it, so the model's precomputed columns no
    // longer line up.
    const Caso casos[] = {
        {"every value fits", {u"7"_qs, u"joão"_qs, 42, {}}},
        {"empty values", {{}, {}, 0, {}}},
        {"a full field", {u"123"_qs, u"abcdef"_qs, 99999, {}}},
        {"a code longer than its field", {u"12345"_qs, u"ab"_qs, 1, {}}},
        {"a negative code", {u"-1"_qs, u"ab"_qs, 1, {}}},
        {"a name cut to its field, the other one longer", {u"1"_qs, u"élan vital"_qs, 1, {}}},
        {"a number with more digits than its field", {u"1"_qs, u"a"_qs, 123456, {}}},
        {"a number longer than every field", {u"1"_qs, u"a"_qs, std::numeric_limits<qint64>::max(), {}}},
        {"a negative number", {u"1"_qs, u"a"_qs, -5, {}}},
        {"the smallest number", {u"1"_qs, u"a"_qs, std::numeric_limits<qint64>::min(), {}}},
        {"a sub-record", {u"1"_qs, u"a"_qs, 3, u"AB CD"_qs}},
        {"numbers with zeros among their digits", {u"1"_qs, u"a"_qs, 10, {}}},
        {"one hundred", {u"1"_qs, u"a"_qs, 100, {}}},
        {"an odd count of digits", {u"1"_qs, u"a"_qs, 10203, {}}},
        {"one digit more than the first number field", {u"1"_qs, u"a"_qs, 100000, {}}},
        {"one digit more than the second", {u"1"_qs, u"a"_qs, 1000000, {}}},
        {"digits of a code with none", {u"x-"_qs, u"a"_qs, 3, {}}},
    };
    // One model is built and reused across every case, so each render must start again from the
    // model after a shifted line.
    const MoldeRegistro<Fonte> molde(t);
    QString linha;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        molde.RenderizaEm(linha, c.f);
        EXPECT_EQ(linha, Renderiza(t, c.f));
    }
    // the record after one that did not fit is over the model again
    molde.RenderizaEm(linha, casos[0].f);
    // Trace: "9" becomes "09" and "7" becomes "007". "joão" is upper-cased before folding, giving
    // "JOaO" padded to six. 42 gives "00042", zeros give "00", the folded name gives "joao" and
    // the code gives "0007". The empty Sub writes nothing, 42 at width 6 gives "000042", and "FIM"
    // is not cut, so the line has 38 characters.
    EXPECT_EQ(linha, u"09007X  JOaO  0004200joao0007000042FIM"_qs);
    // a line kept elsewhere is left as it is
    const QString guardada = linha;
    molde.RenderizaEm(linha, casos[3].f);
    EXPECT_EQ(guardada, u"09007X  JOaO  0004200joao0007000042FIM"_qs);
    EXPECT_EQ(linha, Renderiza(t, casos[3].f));
}

TEST(ComDiferencas, ReplacesWholeFieldsAndSplitsRunsOfBlanks)
{
    // The fixed "42" over 6-7 splits the blanks 5-8 into single blanks at 5 and 8. The code field
    // becomes Alfa "ZZ" padded to "ZZ ".
    const auto banco = ComDiferencas(
        Base(), u"banco"_qs,
        {Fixo<Brinquedo>(6, 7, Pic::Num, u"42"_qs), {1, 3, Pic::Alfa, [](const Brinquedo&) { return u"ZZ"_qs; }, {}, {}}});
    // No problems means the split left neither gap nor overlap.
    EXPECT_TRUE(ProblemasDeCobertura(banco).isEmpty()) << ProblemasDeCobertura(banco).join(u'\n').toStdString();
    EXPECT_EQ(Renderiza(banco, Brinquedo{u"7"_qs, u"abcd"_qs}), u"ZZ X 42 ABCD"_qs);
    // The base table is built fresh here and must still render as before.
    EXPECT_EQ(Renderiza(Base(), Brinquedo{u"7"_qs, u"abcd"_qs}), u"007X    ABCD"_qs) << "the base is untouched";
}

TEST(ComDiferencas, RefusesToCutAFieldThatHasASource)
{
    // Column 2 lies inside the code field 1-3, and 8-9 straddles the blanks and the name field.
    // Both cut a field that has a reader.
    EXPECT_THROW(ComDiferencas(Base(), u"mau"_qs, {Brancos<Brinquedo>(2, 2)}), std::invalid_argument);
    EXPECT_THROW(ComDiferencas(Base(), u"mau"_qs, {Brancos<Brinquedo>(8, 9)}), std::invalid_argument);
}

TEST(ProblemasDeCobertura, FindsGapsOverlapsShortTablesAndLongFixedTexts)
{
    struct Caso {
        const char* nome;
        std::vector<Campo<Brinquedo>> campos;
        int problemas;
    };
    // In a 12-column table each faulty case has exactly one fault: column 6 uncovered, column 7
    // twice, the table ending at 11, or "ABC" in two columns.
    const Caso casos[] = {
        {"exact", {Brancos<Brinquedo>(1, 6), Zeros<Brinquedo>(7, 12)}, 0},
        {"gap", {Brancos<Brinquedo>(1, 5), Zeros<Brinquedo>(7, 12)}, 1},
        {"overlap", {Brancos<Brinquedo>(1, 7), Zeros<Brinquedo>(7, 12)}, 1},
        {"short", {Brancos<Brinquedo>(1, 6), Zeros<Brinquedo>(7, 11)}, 1},
        {"fixed text too long", {Fixo<Brinquedo>(1, 2, Pic::Alfa, u"ABC"_qs), Zeros<Brinquedo>(3, 12)}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Only the number of problems is checked, not their text.
        EXPECT_EQ(ProblemasDeCobertura(Tabela<Brinquedo>{u"t"_qs, 12, c.campos}).size(), c.problemas);
    }
}

}  // namespace
}  // namespace kelto
