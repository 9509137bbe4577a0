#pragma once
// The module's own number and date formats. The clerks' screens and the bank files rely on the
// Brazilian conventions (decimal comma, day before month) whatever the workstation's locale is,
// so nothing here reads the process locale: every routine takes the settings object, by default
// the module's one instance.
//
// Every conversion from text is strict: a text that is not wholly a number or a date raises
// EConvertError (leading and trailing blanks are allowed, as the old platform allowed them).
#include "platform/core/DataHora.h"

#include <QChar>
#include <QString>

namespace kelto {

struct FormatSettings {
    QChar DecimalSeparator = u',';
    QChar ThousandSeparator = u'.';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    int TwoDigitYearCenturyWindow = 50;  // "25" is read as the year within 50 years of today
    // Money as the Brazilian regional settings show it: "R$ 1.234,50", "-R$ 1.234,50".
    // CurrencyFormat: 0 "R$1", 1 "1R$", 2 "R$ 1", 3 "1 R$"; a negative amount takes a leading "-".
    QString CurrencyString = QStringLiteral("R$");
    int CurrencyFormat = 2;
    int CurrencyDecimals = 2;
};

// The module's settings; the life cycle sets the short date format at load.
FormatSettings& ModuleFormatSettings();

// General format: up to 15 significant digits, no thousand separators, no trailing zeros;
// scientific notation only for very large or very small magnitudes ("1E15", "1,5E-5").
QString FloatToStr(double value, const FormatSettings& fs = ModuleFormatSettings());

// Masks such as "0.00", "#,##0.00", "##,###,##0.00": '0' a digit always shown, '#' a digit shown
// when significant, '.' the decimal separator, ',' anywhere in the integer part turns on thousand
// grouping; quoted text and other characters are copied. "pos;neg;zero" sections are honoured.
// Rounds half away from zero on the value's 15-digit decimal form, so 1,005 gives "1,01".
QString FormatFloat(const QString& mask, double value, const FormatSettings& fs = ModuleFormatSettings());

// The amount in the currency format of the settings, with thousand separators and
// CurrencyDecimals decimals (rounded as FormatFloat rounds).
QString CurrToStrF(double value, const FormatSettings& fs = ModuleFormatSettings());

double StrToFloat(const QString& text, const FormatSettings& fs = ModuleFormatSettings());
int StrToInt(const QString& text);
qint64 StrToInt64(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);

QString DateToStr(TDateTime value, const FormatSettings& fs = ModuleFormatSettings());
// The date, then the time unless it is exactly midnight.
QString DateTimeToStr(TDateTime value, const FormatSettings& fs = ModuleFormatSettings());
QString TimeToStr(TDateTime value, const FormatSettings& fs = ModuleFormatSettings());
// Day, month and year in the order of the short date format; one or two digits for the day and
// the month, two or four for the year. The result is midnight of that day.
TDateTime StrToDate(const QString& text, const FormatSettings& fs = ModuleFormatSettings());
// A date, optionally followed by a blank and hh:nn or hh:nn:ss.
TDateTime StrToDateTime(const QString& text, const FormatSettings& fs = ModuleFormatSettings());

// Masks of d, dd, m, mm, yy, yyyy, h, hh, n, nn, s, ss, zzz, '/' and ':' (the settings'
// separators) and quoted literals; "mm" right after an hour means minutes, as it always did.
QString FormatDateTime(const QString& mask, TDateTime value, const FormatSettings& fs = ModuleFormatSettings());

}  // namespace kelto
