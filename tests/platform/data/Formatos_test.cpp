/*
 * Tests the text conversions of the core with the module's fixed settings: comma for decimals, dot
 * for thousands, and day/month/year dates. Covered are general and masked float output, currency
 * output, strict parsing of floats, integers and dates, and date formatting. A FormatSettings
 * passed in replaces those defaults for a single call. The last test shows that a changed process
 * QLocale does not affect any result.
 */
#include "platform/core/Formatos.h"

#include "platform/core/Excecoes.h"

#include <QLocale>
#include <limits>
#include <gtest/gtest.h>

using namespace kelto;

namespace {
// Builds the expected TDateTime from calendar parts, so the expectations never depend on raw
// serial numbers.
TDateTime dt(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return ToTDateTime(QDateTime(QDate(y, m, d), QTime(h, n, s)));
}
}  // namespace

TEST(Formatos, FloatToStrUsesTheDecimalCommaAndGeneralFormat)
{
    struct Caso {
        double v;
        const char* texto;
    };
    // The exponent form starts at 1E-5 and at 1E15, while 0.0001 and numbers of 15 digits stay
    // plain. 0.1+0.2 prints as "0,3" after rounding to 15 significant digits. 1234567890123456 has
    // 16 digits, so it rounds to 15 and switches to the exponent form.
    const Caso casos[] = {
        {0, "0"},
        {12, "12"},
        {-12.5, "-12,5"},
        {1234567.89, "1234567,89"},
        {0.1 + 0.2, "0,3"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1.5e-7, "1,5E-7"},
        {-0.0, "0"},
        {-123456789012345.0, "-123456789012345"},
        {999999999999999.0, "999999999999999"},
        {-1e15, "-1E15"},
        {1234567890123456.0, "1,23456789012346E15"},
        {4.0e16, "4E16"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(FloatToStr(c.v), QString::fromUtf8(c.texto));
    }
}

TEST(Formatos, FormatFloatMasks)
{
    struct Caso {
        const char* mask;
        double v;
        const char* texto;
    };
    const Caso casos[] = {
        {"0.00", 1234.5, "1234,50"},
        {"0.00", 1.005, "1,01"},  // half away from zero on the decimal value
        {"0.00", -1.005, "-1,01"},
        {"0.00", 2.675, "2,68"},
        {"0.00", -0.001, "0,00"},  // no "-0,00"
        {"##,###,##0.00", 1234567.891, "1.234.567,89"},
        {"##,###,##0.00", 0, "0,00"},
        {"##,###,##0.00", -1234.5, "-1.234,50"},
        {"#,##0.00", 999.995, "1.000,00"},
        {"###,###,##0.00", 12, "12,00"},
        {"0", 2.5, "3"},
        {"000", 7, "007"},
        {"#.##", 1.5, "1,5"},
        {"R$ #,##0.00", 10, "R$ 10,00"},
        {"0.00;(0.00);zero", -3, "(3,00)"},
        {"0.00;(0.00);zero", 0, "zero"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mask) + " " + c.texto);
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.mask), c.v), QString::fromUtf8(c.texto));
    }
}

TEST(Formatos, CurrencyFormatOfTheRegionalSettings)
{
    // `dolar` puts the symbol in front with no space and uses a dot for decimals. `sufixo` puts
    // the symbol after the number with a space and shows no decimals, so 1234.5 rounds to "1.235".
    FormatSettings dolar;
    dolar.CurrencyString = QStringLiteral("US$");
    dolar.CurrencyFormat = 0;
    dolar.DecimalSeparator = u'.';
    dolar.ThousandSeparator = u',';
    FormatSettings sufixo;
    sufixo.CurrencyFormat = 3;
    sufixo.CurrencyDecimals = 0;
    struct Caso {
        const char* nome;
        const FormatSettings& fs;
        double v;
        const char* texto;
    };
    const Caso casos[] = {
        {"thousands and two decimals", ModuleFormatSettings(), 1234.5, "R$ 1.234,50"},
        {"rounding", ModuleFormatSettings(), 44.6655, "R$ 44,67"},
        {"zero", ModuleFormatSettings(), 0, "R$ 0,00"},
        {"negative", ModuleFormatSettings(), -1234567.891, "-R$ 1.234.567,89"},
        {"sign glued in front", dolar, 1234.5, "US$1,234.50"},
        {"sign after, no decimals", sufixo, 1234.5, "1.235 R$"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CurrToStrF(c.v, c.fs), QString::fromUtf8(c.texto));
    }
}

TEST(Formatos, StrToFloatIsStrict)
{
    struct Caso {
        const char* texto;
        double v;
    };
    // Accepted are: surrounding whitespace, including tab and CR/LF; a sign; a leading or trailing
    // comma; an exponent in either case; and any number of leading zeros.
    const Caso bons[] = {{"12,5", 12.5},
                         {" -3 ", -3},
                         {"+0,25", 0.25},
                         {",5", 0.5},
                         {"1,5E3", 1500},
                         {"007", 7},
                         {"5,", 5},
                         {"2e-2", 0.02},
                         {"-,5E+1", -5},
                         {"\t8\r\n", 8},
                         {"000000000000000000000000000000000000000000000000000000000000000000012,5", 12.5}};
    for (const auto& c : bons) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(StrToFloat(QString::fromUtf8(c.texto)), c.v);
    }
    // Rejected are, among others: a dot as the decimal mark, a thousands separator, trailing text,
    // a second comma or sign, a currency symbol, a lone sign or separator, an exponent without
    // digits, an inner space, and 1E400, which overflows.
    const char* maus[] = {"",  "  ", "12.5", "1.234,5", "12,5x", "abc", "1,2,3",   "--1",   "R$ 1",     ",",
                          "+", "-,", "E5",   "1E",      "1E+",   "1 2", "1,5E3,0", "1E400", "\xd9\xa3", "1\xd9\xa3"};
    for (const char* t : maus) {
        SCOPED_TRACE(t);
        EXPECT_THROW(StrToFloat(QString::fromUtf8(t)), EConvertError);
    }
    FormatSettings ponto;
    ponto.DecimalSeparator = u'.';
    // With the dot as the separator, the dot is accepted and the comma becomes an error.
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("12.5"), ponto), 12.5);
    EXPECT_THROW(StrToFloat(QStringLiteral("12,5"), ponto), EConvertError);
    try {
        StrToFloat(QStringLiteral("x1"));
        FAIL();
    } catch (const EConvertError& e) {
        // The message quotes the rejected input.
        EXPECT_EQ(e.Message(), QStringLiteral("'x1' is not a valid floating point value"));
    }
}

TEST(Formatos, IntegersAreStrict)
{
    EXPECT_EQ(StrToInt(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(StrToInt(QStringLiteral("-7")), -7);
    EXPECT_EQ(StrToInt64(QStringLiteral("9000000000")), 9000000000LL);
    EXPECT_EQ(StrToInt(QStringLiteral("+8")), 8);
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());
    // One past the largest qint64 is an overflow, not a wrap.
    EXPECT_THROW(StrToInt64(QStringLiteral("9223372036854775808")), EConvertError);
    // "9000000000" fits in qint64 but not in int, so StrToInt rejects it while StrToInt64 took it
    // above. StrToIntDef gives the default for every bad input instead of throwing.
    const char* maus[] = {"", "4,2", "42a", "9000000000", " ", "+", "-", "+-1", "1e3", "\xd9\xa3"};
    for (const char* t : maus) {
        SCOPED_TRACE(t);
        EXPECT_THROW(StrToInt(QString::fromUtf8(t)), EConvertError);
        EXPECT_EQ(StrToIntDef(QString::fromUtf8(t), -1), -1);
    }
}

TEST(Formatos, DatesInTheModuleFormat)
{
    EXPECT_EQ(DateToStr(dt(2025, 2, 3)), QStringLiteral("03/02/2025"));
    // DateToStr drops the time, and DateTimeToStr leaves the time out when it is midnight.
    EXPECT_EQ(DateToStr(dt(2025, 2, 3, 15, 30)), QStringLiteral("03/02/2025"));
    EXPECT_EQ(DateTimeToStr(dt(2025, 2, 3)), QStringLiteral("03/02/2025"));
    EXPECT_EQ(DateTimeToStr(dt(2025, 2, 3, 8, 5, 9)), QStringLiteral("03/02/2025 08:05:09"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddmmyyyy"), dt(2025, 12, 1)), QStringLiteral("01122025"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyymmdd hhnnss"), dt(2025, 12, 1, 7, 8, 9)), QStringLiteral("20251201 070809"));
    EXPECT_EQ(FormatDateTime(QStringLiteral("hh:mm"), dt(2025, 12, 1, 7, 8)), QStringLiteral("07:08"));  // minutes after hours
    // Single letters give unpadded numbers, and quoted text is copied as a literal.
    EXPECT_EQ(FormatDateTime(QStringLiteral("d/m/yy 'às' h"), dt(2025, 3, 4, 9)), QStringLiteral("4/3/25 às 9"));
}

TEST(Formatos, StrToDateReadsDayMonthYearStrictly)
{
    struct Caso {
        const char* texto;
        TDateTime v;
    };
    const Caso bons[] = {
        {"01/02/2023", dt(2023, 2, 1)}, {"1/2/2023", dt(2023, 2, 1)}, {" 29/02/2024 ", dt(2024, 2, 29)},
        {"31/12/99", dt(1999, 12, 31)}, {"01/01/25", dt(2025, 1, 1)},  // within 50 years of today
    };
    for (const auto& c : bons) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(StrToDate(QString::fromUtf8(c.texto)), c.v);
    }
    // Rejected are: zero fields, a day past the end of its month, 29/02 in a non-leap year,
    // another order or separator, a missing year, a time after the date, letters, month 13, and
    // blanks.
    const char* maus[] = {"",      "00/00/0000",       "31/04/2023", "29/02/2023", "2023-02-01",
                          "01/02", "01/02/2023 10:00", "aa/bb/cccc", "01/13/2023", "  /  /"};
    for (const char* t : maus) {
        SCOPED_TRACE(t);
        EXPECT_THROW(StrToDate(QString::fromUtf8(t)), EConvertError);
    }
    // StrToDateTime accepts a time without seconds.
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("03/02/2025 08:05")), dt(2025, 2, 3, 8, 5));
    // Another order and separator, as the settings give them.
    FormatSettings iso;
    iso.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    iso.DateSeparator = u'-';
    // The order of the parts comes from ShortDateFormat, and the separator from DateSeparator.
    EXPECT_DOUBLE_EQ(StrToDate(QStringLiteral("2023-02-01"), iso), dt(2023, 2, 1));
    EXPECT_DOUBLE_EQ(StrToDateTime(QStringLiteral("2023-2-1 10:30:15"), iso), dt(2023, 2, 1, 10, 30, 15));
    EXPECT_THROW(StrToDate(QStringLiteral("01/02/2023"), iso), EConvertError);
    EXPECT_THROW(StrToDate(QStringLiteral("2023-02-01-"), iso), EConvertError);
    // An hour of 25 makes the whole date-time invalid.
    EXPECT_THROW(StrToDateTime(QStringLiteral("03/02/2025 25:00")), EConvertError);
}

TEST(Formatos, TheProcessLocaleIsNeverUsed)
{
    const QLocale before;
    // Under US English, a locale-driven routine would use a dot for decimals and month/day order.
    // The expectations below show that none of them change. The checks are non-fatal, so the
    // default locale is restored even when one fails.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1.234,50"));
    EXPECT_DOUBLE_EQ(StrToFloat(QStringLiteral("1,5")), 1.5);
    EXPECT_EQ(DateToStr(dt(2025, 2, 3)), QStringLiteral("03/02/2025"));
    QLocale::setDefault(before);
}
