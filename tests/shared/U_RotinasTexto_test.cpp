/*
 * Checks the text helpers used for fixed-width records and names: digit filtering, trimming of
 * plain spaces, padding and alignment, character runs, month names, splitting a day-count date
 * into parts, accent folding by table, ASCII-only case changes, zero-filled number formatting and
 * character replacement. Most tests run a table of cases under SCOPED_TRACE so that a failure
 * names the input. The padders share one rule: input longer than the width comes back whole.
 */
#include "shared/U_RotinasTexto.h"

#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {

// Wraps the input in double quotes for the trace, so leading and trailing blanks and the empty
// string stay visible in a failure message.
std::string Nome(const QString& s) { return ("\"" + s + "\"").toStdString(); }

struct CasoTexto {
    QString entrada;
    QString esperado;
};

}  // namespace

TEST(SomenteNumeros, KeepsOnlyAsciiDigitsInOrder)
{
    const CasoTexto casos[] = {
        {u"a1b2"_s, u"12"_s},
        {u""_s, u""_s},
        {u"11.222.333/0001-81"_s, u"11222333000181"_s},
        {u"sem digitos"_s, u""_s},
        {u"\u0661\u0662 ²³ 7"_s, u"7"_s},  // other scripts' digits and superscripts are not digits
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada));
        EXPECT_EQ(SomenteNumeros(c.entrada), c.esperado);
    }
}

TEST(TiraEspacos, RemovesOnlyU0020AtTheEnds)
{
    struct Caso {
        QString entrada, esquerda, direita, ambos;
    };
    // Each row gives the left-only, right-only and both-ends results; inner blanks are kept in all
    // three.
    const Caso casos[] = {
        {u"   x"_s, u"x"_s, u"   x"_s, u"x"_s},
        {u"x  "_s, u"x  "_s, u"x"_s, u"x"_s},
        {u"   "_s, u""_s, u""_s, u""_s},
        {u""_s, u""_s, u""_s, u""_s},
        {u" a b "_s, u"a b "_s, u" a b"_s, u"a b"_s},
        {u" \tx\t "_s, u"\tx\t "_s, u" \tx\t"_s, u"\tx\t"_s},  // a tab is not a space
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada));
        EXPECT_EQ(TiraEspacosEsquerda(c.entrada), c.esquerda);
        EXPECT_EQ(TiraEspacosDireita(c.entrada), c.direita);
        EXPECT_EQ(TiraEspacos(c.entrada), c.ambos);
    }
}

TEST(AlinhaDireita, TrimsThenPadsLeftAndNeverCuts)
{
    struct Caso {
        QString entrada;
        int largura;
        QString esperado;
    };
    // AlinhaDireita trims plain spaces, then pads on the left to the width. " 12 " becomes "12"
    // and gets three spaces for width 5, and a longer string is returned as is. A leading tab
    // survives the trim and is padded ahead of.
    const Caso casos[] = {
        {u" 12 "_s, 5, u"   12"_s}, {u"123456"_s, 4, u"123456"_s}, {u"1234"_s, 4, u"1234"_s},
        {u""_s, 3, u"   "_s},       {u"  "_s, 0, u""_s},           {u"\t1"_s, 4, u"  \t1"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada) + " largura " + std::to_string(c.largura));
        EXPECT_EQ(AlinhaDireita(c.entrada, c.largura), c.esperado);
    }
}

TEST(RepeteCaractere, RunsOfACharacterAndOfSpaces)
{
    struct Caso {
        int n;
        QString x, espacos;
    };
    // Zero and negative counts both give the empty string rather than an error.
    const Caso casos[] = {
        {3, u"xxx"_s, u"   "_s},
        {1, u"x"_s, u" "_s},
        {0, u""_s, u""_s},
        {-3, u""_s, u""_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(RepeteCaractere(u'x', c.n), c.x);
        EXPECT_EQ(Espacos(c.n), c.espacos);
    }
}

TEST(RetZeroRetSpace, PadToTheWidthAndNeverCut)
{
    struct Caso {
        QString entrada;
        int quant;
        QString zeros, espacos;
    };
    // RetZero pads on the left with zeros and RetSpace on the right with spaces. A width at or
    // below the length, zero and negative included, returns the input unchanged.
    const Caso casos[] = {
        {u"123"_s, 5, u"00123"_s, u"123  "_s},
        {u"AB"_s, 4, u"00AB"_s, u"AB  "_s},
        {u""_s, 3, u"000"_s, u"   "_s},
        {u"123456"_s, 5, u"123456"_s, u"123456"_s},  // the verifier refuses the long record
        {u"12"_s, 2, u"12"_s, u"12"_s},
        {u"7"_s, 0, u"7"_s, u"7"_s},
        {u"7"_s, -2, u"7"_s, u"7"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada) + " quant " + std::to_string(c.quant));
        EXPECT_EQ(RetZero(c.entrada, c.quant), c.zeros);
        EXPECT_EQ(RetSpace(c.entrada, c.quant), c.espacos);
    }
}

TEST(NomeMes, TwelveNamesAndEmptyOutside)
{
    const QString nomes[] = {u"Janeiro"_s, u"Fevereiro"_s, u"Março"_s,    u"Abril"_s,   u"Maio"_s,     u"Junho"_s,
                             u"Julho"_s,   u"Agosto"_s,    u"Setembro"_s, u"Outubro"_s, u"Novembro"_s, u"Dezembro"_s};
    // The cast is needed because NomeMes takes a quint8; 0, 13 and 255 below check both sides of
    // the valid range and the top of the type.
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        EXPECT_EQ(NomeMes(static_cast<quint8>(m)), nomes[m - 1]);
    }
    EXPECT_EQ(NomeMes(0), QString());
    EXPECT_EQ(NomeMes(13), QString());
    EXPECT_EQ(NomeMes(255), QString());
}

TEST(DecompoeDataHora, FillsTheSevenPartsInOrder)
{
    struct Caso {
        const char* nome;
        TDateTime dt;
        TDataHoraDecomposta p;
    };
    // TDateTime counts days from the epoch at 0.0 and keeps the time of day as the fraction. So
    // 0.5 is noon, and the second case builds its time as seconds over 86400.
    const Caso casos[] = {
        {"epoch", 0.0, {1899, 12, 30, 0, 0, 0, 0}},
        {"2025-02-22 18:30:15.250", 45710.0 + (18 * 3600 + 30 * 60 + 15.25) / 86400.0, {2025, 2, 22, 18, 30, 15, 250}},
        {"2024-02-29 23:59:59.999",
         ToTDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999))),
         {2024, 2, 29, 23, 59, 59, 999}},
        {"2000-01-01 noon", ToTDateTime(QDate(2000, 1, 1)) + 0.5, {2000, 1, 1, 12, 0, 0, 0}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TDataHoraDecomposta p;
        p.Ano = 9999;  // filled in place: every field is overwritten
        DecompoeDataHora(p, c.dt);
        EXPECT_EQ(p.Ano, c.p.Ano);
        EXPECT_EQ(p.Mes, c.p.Mes);
        EXPECT_EQ(p.Dia, c.p.Dia);
        EXPECT_EQ(p.Hora, c.p.Hora);
        EXPECT_EQ(p.Minuto, c.p.Minuto);
        EXPECT_EQ(p.Segundo, c.p.Segundo);
        EXPECT_EQ(p.Milissegundo, c.p.Milissegundo);
    }
}

// The whole folding table, written from the layout of accented characters, one column per line.
TEST(RemoveAcentos, FoldsEveryCharacterOfTheTable)
{
    struct Linha {
        QString de;
        QChar para;
    };
    // The first row folds to a blank, quotes included, which is how the name case below turns both
    // kinds of quote into spaces.
    const Linha tabela[] = {
        {u"\"'\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D\u2020\u2021"_s, u' '},
        {u"ÀÁÂÃÄÅÆ"_s, u'A'},
        {u"Ç"_s, u'C'},
        {u"Ð"_s, u'D'},
        {u"ÈÉÊË"_s, u'E'},
        {u"¡ÌÍÎÏ"_s, u'I'},
        {u"Ñ"_s, u'N'},
        {u"ÒÓÔÕÖØ"_s, u'O'},
        {u"Œ"_s, u'R'},
        {u"œŠ"_s, u'S'},
        {u"ÙÚÛ"_s, u'U'},
        {u"ÝŸ"_s, u'Y'},
        {u"Ž"_s, u'Z'},
        {u"¦ªàáâãäåæ"_s, u'a'},
        {u"ß"_s, u'b'},
        {u"¢ç"_s, u'c'},
        {u"èéêë"_s, u'e'},
        {u"ƒ"_s, u'f'},
        {u"ìíîï"_s, u'i'},
        {u"ñ"_s, u'n'},
        {u"§°ºòóôõöø"_s, u'o'},
        {u"µùúû"_s, u'u'},
        {u"¥ýÿ"_s, u'y'},
        {u"ž"_s, u'z'},
        {u"²"_s, u'2'},
        {u"³"_s, u'3'},
    };
    int total = 0;
    for (const auto& l : tabela) {
        SCOPED_TRACE(Nome(l.de));
        EXPECT_EQ(RemoveAcentos(l.de), QString(l.de.size(), l.para));
        total += static_cast<int>(l.de.size());
    }
    // 93 is the character count of all rows together. The scan below must find exactly that many
    // changed characters, so every folded character is in the table and no other is.
    EXPECT_EQ(total, 93);

    // Cross-check: no other character of the basic plane is touched.
    int dobrados = 0;
    // Starts at 1 to skip NUL, and skips 0xD800 to 0xDFFF, whose surrogate code units do not stand
    // for characters on their own.
    for (char32_t cp = 1; cp <= 0xFFFF; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        const QString s(QChar(static_cast<char16_t>(cp)));
        if (RemoveAcentos(s) != s) ++dobrados;
    }
    EXPECT_EQ(dobrados, 93);
}

TEST(RemoveAcentos, NamesQuotesAndKeptCharacters)
{
    const CasoTexto casos[] = {
        {u"José Antônio Conceição"_s, u"Jose Antonio Conceicao"_s},
        {u"D'Ávila \"Ltda\""_s, u"D Avila  Ltda "_s},
        {u"Müller Ünal \u00D7 \u00F0 \u0161 \u00A8\u00AB\u00AD\u00AE\u00AF\u00B4\u00B7\u00B8\u00B9\u00BB"_s,
         u"Müller Ünal \u00D7 \u00F0 \u0161 \u00A8\u00AB\u00AD\u00AE\u00AF\u00B4\u00B7\u00B8\u00B9\u00BB"_s},
        {u""_s, u""_s},
        {u"N° 12, 1ª"_s, u"No 12, 1a"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada));
        EXPECT_EQ(RemoveAcentos(c.entrada), c.esperado);
    }
}

TEST(UpperLowerCase, OnlyAsciiLettersChange)
{
    struct Caso {
        QString entrada, maiusculas, minusculas;
    };
    // Accented letters keep their case both ways: ã stays small in the upper-case result and Ç
    // stays capital in the lower-case one.
    const Caso casos[] = {
        {u"Fábrica São João"_s, u"FáBRICA SãO JOãO"_s, u"fábrica são joão"_s},
        {u"ÇÃO ção 123-xZ"_s, u"ÇÃO çãO 123-XZ"_s, u"ÇÃo ção 123-xz"_s},
        {u""_s, u""_s, u""_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada));
        EXPECT_EQ(UpperCase(c.entrada), c.maiusculas);
        EXPECT_EQ(LowerCase(c.entrada), c.minusculas);
    }
    // Upper case, then folded: an accented small letter ends as a plain small letter.
    EXPECT_EQ(RemoveAcentos(UpperCase(u"Fábrica São João"_s)), u"FaBRICA SaO JOaO"_s);
}

TEST(FormataNumero, ZeroFilledDigitsAndNeverCut)
{
    struct Caso {
        QString entrada, com15, com8;
    };
    // Non-digits are dropped and leading zeros removed before padding. A CNPJ loses its
    // punctuation and gets one zero on the left to reach 15, while its 14 digits already exceed 8
    // and stay whole. All zeros, or no digits at all, give a field of zeros.
    const Caso casos[] = {
        {u""_s, u"000000000000000"_s, u"00000000"_s},
        {u"abc"_s, u"000000000000000"_s, u"00000000"_s},
        {u"0000"_s, u"000000000000000"_s, u"00000000"_s},
        {u"7"_s, u"000000000000007"_s, u"00000007"_s},
        {u"11.222.333/0001-81"_s, u"011222333000181"_s, u"11222333000181"_s},
        {u"05/03/2024"_s, u"000000005032024"_s, u"05032024"_s},
        {u"123456789"_s, u"000000123456789"_s, u"123456789"_s},
        {u"000123456789012345678"_s, u"123456789012345678"_s, u"123456789012345678"_s},
        // Beyond 18 significant digits the number is still written exactly, digit by digit.
        {u"98765432109876543210123"_s, u"98765432109876543210123"_s, u"98765432109876543210123"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada));
        EXPECT_EQ(FormataNumero15(c.entrada), c.com15);
        EXPECT_EQ(FormataNumero8(c.entrada), c.com8);
    }
}

TEST(TrocaCaractere, ReplacesEveryOccurrence)
{
    struct Caso {
        QString entrada;
        QChar de, para;
        QString esperado;
    };
    // Every occurrence changes, runs of the character included; an input without it, or an empty
    // one, comes back unchanged.
    const Caso casos[] = {
        {u"1.234.567"_s, u'.', u',', u"1,234,567"_s},
        {u"sem ponto"_s, u'.', u',', u"sem ponto"_s},
        {u""_s, u'.', u',', u""_s},
        {u"a b  c"_s, u' ', u'_', u"a_b__c"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(Nome(c.entrada));
        EXPECT_EQ(TrocaCaractere(c.entrada, c.de, c.para), c.esperado);
    }
}
