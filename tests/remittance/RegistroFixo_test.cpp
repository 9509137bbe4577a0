#include "remittance/RegistroFixo.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

// Failures print the text, not its bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kelto {
namespace {

using enum Passo;

struct Preenche {
    const char* nome;
    QString valor;
    Pic pic;
    int largura;
    std::vector<Passo> passos;
    QString esperado;
};

TEST(PreencheCampo, FillsAppliesStepsInOrderAndCutsOnlyWhenTold) {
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
        {"fold, upper and cut of a long accented name", u"ação é útil mais além"_qs, Pic::Alfa, 10,
         {SemAcentos, Maiusculas, Primeiros}, u"ACAO E UTI"_qs},
        {"cut, then trim of what is left", u" 1 2 3 4"_qs, Pic::Alfa, 4, {Primeiros, Apara}, u"1 2 "_qs},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(PreencheCampo(c.valor, c.pic, c.largura, c.passos), c.esperado);
    }
}

struct Brinquedo {
    QString codigo;
    QString nome;
};

Tabela<Brinquedo> Base() {
    return {u"brinquedo"_qs, 12,
            {{1, 3, Pic::Num, [](const Brinquedo& b) { return b.codigo; }, {}, {}},
             Fixo<Brinquedo>(4, 4, Pic::Alfa, u"X"_qs),
             Brancos<Brinquedo>(5, 8),
             {9, 12, Pic::Alfa, [](const Brinquedo& b) { return b.nome; }, {}, {Primeiros, Maiusculas}}}};
}

TEST(Renderiza, WritesEveryFieldInPositionOrder) {
    EXPECT_EQ(Renderiza(Base(), Brinquedo{u"7"_qs, u"abcdef"_qs}), u"007X    ABCD"_qs);
    // a source without "first n" lengthens the line
    EXPECT_EQ(Renderiza(Base(), Brinquedo{u"12345"_qs, u"ab"_qs}), u"12345X    AB  "_qs);
}

// A number reader writes the digits QString::number gives, filled as that text would be.
TEST(Renderiza, NumberReadersWriteWhatTheirTextWould) {
    struct Conta {
        qint64 valor;
    };
    const Tabela<Conta> t{u"conta"_qs, 5, {{1, 5, Pic::Num, [](const Conta& c) { return NumeroCampo{c.valor}; }, {}, {}}}};
    const qint64 casos[] = {0, 7, 12345, 123456, -5, -12345, std::numeric_limits<qint64>::max(),
                            std::numeric_limits<qint64>::min()};
    for (qint64 v : casos) {
        SCOPED_TRACE(v);
        EXPECT_EQ(Renderiza(t, Conta{v}), PreencheCampo(QString::number(v), Pic::Num, 5, {}));
    }
}

// One text holds record after record: each rendering replaces the last whole, and a line that
// someone kept (a list of the lines) is not touched by the next.
TEST(RenderizaEm, ReusesItsTextAndLeavesALineKeptElsewhere) {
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

TEST(ComDiferencas, ReplacesWholeFieldsAndSplitsRunsOfBlanks) {
    const auto banco = ComDiferencas(Base(), u"banco"_qs,
                                     {Fixo<Brinquedo>(6, 7, Pic::Num, u"42"_qs),
                                      {1, 3, Pic::Alfa, [](const Brinquedo&) { return u"ZZ"_qs; }, {}, {}}});
    EXPECT_TRUE(ProblemasDeCobertura(banco).isEmpty()) << ProblemasDeCobertura(banco).join(u'\n').toStdString();
    EXPECT_EQ(Renderiza(banco, Brinquedo{u"7"_qs, u"abcd"_qs}), u"ZZ X 42 ABCD"_qs);
    EXPECT_EQ(Renderiza(Base(), Brinquedo{u"7"_qs, u"abcd"_qs}), u"007X    ABCD"_qs) << "the base is untouched";
}

TEST(ComDiferencas, RefusesToCutAFieldThatHasASource) {
    EXPECT_THROW(ComDiferencas(Base(), u"mau"_qs, {Brancos<Brinquedo>(2, 2)}), std::invalid_argument);
    EXPECT_THROW(ComDiferencas(Base(), u"mau"_qs, {Brancos<Brinquedo>(8, 9)}), std::invalid_argument);
}

TEST(ProblemasDeCobertura, FindsGapsOverlapsShortTablesAndLongFixedTexts) {
    struct Caso {
        const char* nome;
        std::vector<Campo<Brinquedo>> campos;
        int problemas;
    };
    const Caso casos[] = {
        {"exact", {Brancos<Brinquedo>(1, 6), Zeros<Brinquedo>(7, 12)}, 0},
        {"gap", {Brancos<Brinquedo>(1, 5), Zeros<Brinquedo>(7, 12)}, 1},
        {"overlap", {Brancos<Brinquedo>(1, 7), Zeros<Brinquedo>(7, 12)}, 1},
        {"short", {Brancos<Brinquedo>(1, 6), Zeros<Brinquedo>(7, 11)}, 1},
        {"fixed text too long", {Fixo<Brinquedo>(1, 2, Pic::Alfa, u"ABC"_qs), Zeros<Brinquedo>(3, 12)}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ProblemasDeCobertura(Tabela<Brinquedo>{u"t"_qs, 12, c.campos}).size(), c.problemas);
    }
}

}  // namespace
}  // namespace kelto
