/*
 * Converts numbers and dates to and from text under a FormatSettings object, never the process
 * locale. The number writers turn a double into a Decimal of at most 15 significant digits, round
 * it in decimal and then lay out its integer and fraction digits, so FloatToStr, FormatFloat and
 * CurrToStrF share that form. The readers check the whole text by hand before any library
 * conversion, and every rejection goes through invalid, which throws EConvertError. Dates are read
 * by splitting on the settings' separators in the order the short date format gives, and they are
 * written by walking a mask token by token.
 */
#include "platform/core/Formatos.h"

#include "platform/core/Excecoes.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kelto {

FormatSettings& ModuleFormatSettings()
{
    // A function-local static is built on the first call, and every later call returns that same
    // object, so a change made through it is seen by every call that takes the default settings.
    static FormatSettings settings;
    return settings;
}

namespace {

// A finite value as 0.d1d2...dn x 10^exp, with at most 15 significant digits (the precision
// the old platform printed with), so that decimal rounding sees 1,005 and not 1,00499999...
struct Decimal {
    // Kept apart from the digits, so rounding works on magnitudes and the sign is applied only
    // when the text is written.
    bool negative = false;
    QByteArray digits;  // no leading zeros; empty for zero
    int exp = 0;
};

Decimal toDecimal(double v)
{
    Decimal d;
    // Also taken by -0.0, which compares equal to zero, so negative zero comes out with no sign.
    if (v == 0.0) return d;
    d.negative = v < 0;
    char buf[40];
    // "%.14e" prints one digit before the point and 14 after, 15 significant in all; 1.005 gives
    // "1.00500000000000e+00", digits "1005" after trimming, exp 1.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    // "d.dddddddddddddde+XX"
    QByteArray s(buf);
    const int e = s.indexOf('e');
    d.digits = s.left(1) + s.mid(2, e - 2);
    // Plus one because the form here is 0.d1d2..., not d1.d2...: "e+00" means the first digit is
    // in the units place, which is exp 1.
    d.exp = s.mid(e + 1).toInt() + 1;
    while (d.digits.endsWith('0')) d.digits.chop(1);
    return d;
}

// Keeps `places` digits after the decimal point, half away from zero.
void roundTo(Decimal& d, int places)
{
    // keep counts the digits that survive; for 1.005 (digits "1005", exp 1) and 2 places, keep is
    // 3, digit '5' rounds up, and "100" becomes "101", that is 1.01.
    const int keep = d.exp + places;
    if (d.digits.isEmpty() || keep >= d.digits.size()) return;
    // The first digit lies at least two places past the last kept one, so the value is under half
    // a unit of the last place and rounds to zero. With keep 0, digits[0] still decides: 0.6 to 0
    // places gives "1", exp 1.
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[keep] >= '5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        // Every kept digit was a 9, so the carry adds a place: 9.996 to 2 places becomes "1000"
        // with exp 2, trimmed to "1", that is 10.
        if (i < 0) {
            d.digits.prepend('1');
            ++d.exp;
        } else
            d.digits[i] = static_cast<char>(d.digits[i] + 1);
    }
    while (d.digits.endsWith('0')) d.digits.chop(1);
    // Zero always has empty digits and exp 0, whichever value rounded to it; the negative flag is
    // left as it was, and callers test for zero by empty digits.
    if (d.digits.isEmpty()) d.exp = 0;
}

QString integerDigits(const Decimal& d)
{
    // Empty when the value is below 1; digits short of exp are padded with zeros, so "12" with exp
    // 4 gives "1200".
    if (d.digits.isEmpty() || d.exp <= 0) return {};
    QByteArray r = d.digits.left(d.exp);
    while (r.size() < d.exp) r.append('0');
    return QString::fromLatin1(r);
}

QString fractionDigits(const Decimal& d, int places)
{
    QByteArray r;
    for (int i = 0; i < places; ++i) {
        // A negative pos is a zero between the point and the first digit: digits "5", exp -1, 3
        // places read pos -1, 0, 1 and give "050" for 0.05.
        const int pos = d.exp + i;  // index into digits
        r.append(pos >= 0 && pos < d.digits.size() ? d.digits[pos] : '0');
    }
    return QString::fromLatin1(r);
}

[[noreturn]] void invalid(const char* what, const QString& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

}  // namespace

QString FloatToStr(double value, const FormatSettings& fs)
{
    if (std::isnan(value)) return QStringLiteral("NAN");
    if (std::isinf(value)) return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // A whole number of up to 15 digits is its digits; the common case, without the decimal form.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) return QString::number(static_cast<qint64>(value));
    const Decimal d = toDecimal(value);
    if (d.digits.isEmpty()) return QStringLiteral("0");
    QString r = d.negative ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits);
    // Scientific only for 16 or more integer digits or more than three zeros after the point:
    // 1.5e-5 has digits "15", exp -4, and gives "1,5E-5".
    if (d.exp > 15 || d.exp < -3) {
        r += digits.left(1);
        if (digits.size() > 1) r += fs.DecimalSeparator + digits.mid(1);
        return r + u'E' + QString::number(d.exp - 1);
    }
    // 0.0015 has digits "15", exp -2, and becomes "0," then "00" then "15".
    if (d.exp <= 0) return r + u'0' + fs.DecimalSeparator + QString(-d.exp, u'0') + digits;
    r += integerDigits(d);
    // 12.5 has digits "125", exp 2: "12" and then ",5".
    if (digits.size() > d.exp) r += fs.DecimalSeparator + digits.mid(d.exp);
    return r;
}

QString FormatFloat(const QString& mask, double value, const FormatSettings& fs)
{
    if (std::isnan(value) || std::isinf(value)) return FloatToStr(value, fs);
    // Split the sections outside quotes.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            sections.last() += c;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            sections.last() += c;
            continue;
        }
        if (c == u';') {
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }

    struct Shape {
        QString prefix, suffix;
        int intPlaceholders = 0, minInt = 0, maxFrac = 0, minFrac = 0;
        bool thousands = false, hasPlaceholder = false;
    };
    // The prefix is the literal text before the first placeholder or point and the suffix the text
    // after the last. minInt counts the integer placeholders from the first '0' on, so "#,##0"
    // gives 1. minFrac is the position of the last '0' after the point, so "0.0#" gives maxFrac 2
    // and minFrac 1.
    auto shapeOf = [](const QString& sec) {
        Shape s;
        bool inFrac = false, seenZeroInInt = false;
        QString* literal = &s.prefix;
        QChar q;
        for (QChar c : sec) {
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    *literal += c;
                continue;
            }
            if (c == u'\'' || c == u'"') {
                q = c;
                continue;
            }
            if (c == u'0' || c == u'#') {
                s.hasPlaceholder = true;
                literal = &s.suffix;
                s.suffix.clear();  // text between placeholders is not kept
                if (inFrac) {
                    ++s.maxFrac;
                    if (c == u'0') s.minFrac = s.maxFrac;
                } else {
                    ++s.intPlaceholders;
                    if (c == u'0') seenZeroInInt = true;
                    if (seenZeroInInt) ++s.minInt;
                }
            } else if (c == u'.' && !inFrac) {
                inFrac = true;
                s.hasPlaceholder = true;
                literal = &s.suffix;
                s.suffix.clear();
            } else if (c == u',' && !inFrac) {  // anywhere in the integer part, as "Total:,0"
                s.thousands = true;
            } else {
                *literal += c;
            }
        }
        return s;
    };

    const Shape first = shapeOf(sections.value(0));
    Decimal d = toDecimal(value);
    // Rounded with the first section's places before a section is chosen, so -0.001 under "0.00"
    // counts as zero, not as negative.
    roundTo(d, first.maxFrac);
    const bool zero = d.digits.isEmpty();
    QString section = sections.value(0);
    bool sign = d.negative && !zero;
    // An empty second or third section falls back to the first; then a negative value keeps its
    // own "-". A chosen negative section prints no sign, and its literal text stands for one.
    if (zero && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
        sign = false;
    } else if (sign && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        sign = false;
    }
    const Shape s = section == sections.value(0) ? first : shapeOf(section);
    // A section with no placeholder is printed as its text alone: "0.00;;-" gives "-" for zero.
    if (!s.hasPlaceholder) return (sign ? QStringLiteral("-") : QString()) + s.prefix + s.suffix;
    // Rounded again only when the chosen section keeps a different number of places from the
    // first.
    if (s.maxFrac != first.maxFrac) {
        d = toDecimal(value);
        roundTo(d, s.maxFrac);
    }

    QString ip = integerDigits(d);
    if (ip.size() < s.minInt) ip = QString(s.minInt - ip.size(), u'0') + ip;
    if (s.thousands && ip.size() > 3) {
        QString grouped;
        const int n = ip.size();
        for (int i = 0; i < n; ++i) {
            // A separator goes before each digit with a multiple of three digits after it:
            // "1234567" (n 7) takes one before i 1 and one before i 4, giving "1.234.567".
            if (i > 0 && (n - i) % 3 == 0) grouped += fs.ThousandSeparator;
            grouped += ip[i];
        }
        ip = grouped;
    }
    QString fp = fractionDigits(d, s.maxFrac);
    while (fp.size() > s.minFrac && fp.endsWith(u'0')) fp.chop(1);
    QString r = sign ? QStringLiteral("-") : QString();
    r += s.prefix + ip;
    if (!fp.isEmpty()) r += fs.DecimalSeparator + fp;
    return r + s.suffix;
}

namespace {

bool asciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// [+-] digits [sep digits] [e [+-] digits], with a digit on at least one side of the separator.
// Written out by hand: this runs for every number read from a bank file.
bool isFloatText(QStringView t, QChar sep)
{
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && asciiDigit(t[i])) ++i, ++digits;
    if (i < n && t[i] == sep) {
        ++i;
        while (i < n && asciiDigit(t[i])) ++i, ++digits;
    }
    // A lone separator or a bare sign has no digit and is refused, while "1," and ",5" pass. The
    // thousand separator is never accepted.
    if (digits == 0) return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) ++i;
        // An 'e' must be followed by at least one digit, after an optional sign.
        if (i == n || !asciiDigit(t[i])) return false;
        while (i < n && asciiDigit(t[i])) ++i;
    }
    // Any character left over, such as a second separator, makes the text invalid.
    return i == n;
}

}  // namespace

QString CurrToStrF(double value, const FormatSettings& fs)
{
    QString mascara = QStringLiteral("#,##0");
    // With CurrencyDecimals 2 the mask is "#,##0.00"; zero or fewer decimals leave "#,##0".
    if (fs.CurrencyDecimals > 0) mascara += u'.' + QString(fs.CurrencyDecimals, u'0');
    QString numero = FormatFloat(mascara, value, fs);
    // The sign is taken from the number and put in front of the currency string: -1234.5 with
    // format 2 gives "-R$ 1.234,50".
    const bool negativo = numero.startsWith(u'-');
    if (negativo) numero.remove(0, 1);
    const QString& s = fs.CurrencyString;
    QString r;
    switch (fs.CurrencyFormat) {
    case 0: r = s + numero; break;
    case 1: r = numero + s; break;
    case 3: r = numero + u' ' + s; break;
    // Format 2 and any value outside 0 to 3.
    default: r = s + u' ' + numero; break;
    }
    return negativo ? u'-' + r : r;
}

double StrToFloat(const QString& text, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    // The check comes first, so a '.' is refused when the separator is ',', and the text that
    // reaches the conversion is all ASCII.
    if (!isFloatText(t, fs.DecimalSeparator)) invalid("floating point value", text);
    // Only ASCII from here on; the C form with '.' for the separator.
    char buf[64];
    const qsizetype n = t.size();
    double v = 0;
    bool ok = false;
    // Short text is copied into the stack buffer, with the separator rewritten as '.'; the cast to
    // char is exact because every character is ASCII here.
    if (n < static_cast<qsizetype>(sizeof buf)) {
        for (qsizetype i = 0; i < n; ++i) buf[i] = t[i] == fs.DecimalSeparator ? '.' : static_cast<char>(t[i].unicode());
        v = QByteArrayView(buf, n).toDouble(&ok);  // locale-independent, as QString::toDouble
    } else {
        QString c = t;
        c.replace(fs.DecimalSeparator, u'.');
        v = c.toDouble(&ok);
    }
    // A text that the conversion refuses, or one whose magnitude is too large, as "1e400", is
    // rejected rather than returned as infinity.
    if (!ok || std::isinf(v)) invalid("floating point value", text);
    return v;
}

qint64 StrToInt64(const QString& text)
{
    const QString t = text.trimmed();
    // At most one leading sign; every other character must be an ASCII digit.
    qsizetype i = !t.isEmpty() && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    // An empty text, or one that is only a sign, is not a number.
    if (i == t.size()) invalid("integer value", text);
    for (; i < t.size(); ++i)
        if (!asciiDigit(t[i])) invalid("integer value", text);
    bool ok = false;
    // toLongLong fails on a value outside the qint64 range, so digits that passed the check can
    // still be rejected here.
    const qint64 v = t.toLongLong(&ok);
    if (!ok) invalid("integer value", text);
    return v;
}

int StrToInt(const QString& text)
{
    const qint64 v = StrToInt64(text);
    // Read as 64 bits first, so "3000000000" is refused by this range check and does not wrap.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) invalid("integer value", text);
    return static_cast<int>(v);
}

int StrToIntDef(const QString& text, int defaultValue)
{
    // Only EConvertError is caught; the default stands for any text that StrToInt refuses.
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return defaultValue;
    }
}

QString DateToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime(fs.ShortDateFormat, value, fs); }

QString TimeToStr(TDateTime value, const FormatSettings& fs) { return FormatDateTime(fs.LongTimeFormat, value, fs); }

QString DateTimeToStr(TDateTime value, const FormatSettings& fs)
{
    QString r = FormatDateTime(fs.ShortDateFormat, value, fs);
    // The time is added only when it is not exactly midnight.
    if (HoraDe(value).msecsSinceStartOfDay() != 0) r += u' ' + FormatDateTime(fs.LongTimeFormat, value, fs);
    return r;
}

namespace {

// One to maxLen ASCII digits, blanks around allowed; -1 when it is not that.
int numberPart(QStringView p, int maxLen, int& length)
{
    p = p.trimmed();
    // The length is taken after trimming, so the caller knows how many digits were written: "0025"
    // is four digits and is not windowed.
    length = static_cast<int>(p.size());
    if (p.isEmpty() || p.size() > maxLen) return -1;
    int v = 0;
    for (QChar c : p) {
        if (c < u'0' || c > u'9') return -1;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// Parses the date part; returns false when it is not one.
bool parseDate(QStringView t, const FormatSettings& fs, QDate& out)
{
    const qsizetype s1 = t.indexOf(fs.DateSeparator);
    const qsizetype s2 = s1 < 0 ? -1 : t.indexOf(fs.DateSeparator, s1 + 1);
    // Exactly two separators; a third makes the text not a date.
    if (s2 < 0 || t.indexOf(fs.DateSeparator, s2 + 1) >= 0) return false;
    const QStringView parts[3] = {t.left(s1), t.mid(s1 + 1, s2 - s1 - 1), t.mid(s2 + 1)};
    // Order of day, month and year as the short date format gives it.
    char order[3];
    int found = 0;
    // The first d, m and y met, in either case, give the order: "dd/mm/yyyy" gives d, m, y and
    // "yyyy/mm/dd" gives y, m, d.
    for (QChar c : fs.ShortDateFormat) {
        const char l = static_cast<char>(c.toLower().unicode() < 128 ? c.toLower().unicode() : 0);
        if ((l == 'd' || l == 'm' || l == 'y') && std::find(order, order + found, l) == order + found && found < 3)
            order[found++] = l;
    }
    // A format that lacks one of the three letters falls back to day, month, year.
    if (found != 3) {
        order[0] = 'd';
        order[1] = 'm';
        order[2] = 'y';
    }
    int d = 0, m = 0, y = 0;
    for (int i = 0; i < 3; ++i) {
        int length = 0;
        const int v = numberPart(parts[i], order[i] == 'y' ? 4 : 2, length);
        if (v < 0) return false;
        if (order[i] == 'd')
            d = v;
        else if (order[i] == 'm')
            m = v;
        else {
            y = v;
            // A year of one or two digits is placed within the hundred years from base on: with a
            // base of 1980, "25" becomes 1925, under the base, so 2025, and "95" becomes 1995. A
            // window of zero or less only adds the base's century.
            if (length <= 2) {
                const int base = QDate::currentDate().year() - fs.TwoDigitYearCenturyWindow;
                y += base / 100 * 100;
                if (fs.TwoDigitYearCenturyWindow > 0 && y < base) y += 100;
            }
        }
    }
    // QDate refuses an impossible day, such as 31 in a 30-day month, so the check happens there.
    out = QDate(y, m, d);
    return out.isValid();
}

bool parseTime(const QString& t, const FormatSettings& fs, QTime& out)
{
    // Two or three parts of one or two digits each. QTime then refuses a value out of range, such
    // as hour 24 or minute 60.
    const QStringList parts = t.split(fs.TimeSeparator);
    if (parts.size() < 2 || parts.size() > 3) return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        const QString p = parts[i];
        if (p.isEmpty() || p.size() > 2) return false;
        for (QChar c : p)
            if (c < u'0' || c > u'9') return false;
        v[i] = p.toInt();
    }
    out = QTime(v[0], v[1], v[2]);
    return out.isValid();
}

}  // namespace

TDateTime StrToDate(const QString& text, const FormatSettings& fs)
{
    QDate d;
    if (!parseDate(text.trimmed(), fs, d)) invalid("date", text);
    return ToTDateTime(d);
}

TDateTime StrToDateTime(const QString& text, const FormatSettings& fs)
{
    const QString t = text.trimmed();
    // The first blank separates the date from the time; the time part is trimmed, so extra blanks
    // between the two are allowed.
    const int blank = t.indexOf(u' ');
    QDate d;
    // Stays midnight when the text has no time.
    QTime tm(0, 0);
    const bool ok = blank < 0 ? parseDate(t, fs, d)
                              : parseDate(QStringView(t).left(blank), fs, d) && parseTime(t.mid(blank + 1).trimmed(), fs, tm);
    if (!ok) invalid("date and time", text);
    return ToTDateTime(QDateTime(d, tm));
}

QString FormatDateTime(const QString& mask, TDateTime value, const FormatSettings& fs)
{
    const QDate d = DiaDe(value);
    const QTime t = HoraDe(value);
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString r;
    bool afterHour = false;
    const int n = mask.size();
    for (int i = 0; i < n;) {
        const QChar c = mask[i];
        // A quoted run is copied without its quotes; a quote that is never closed takes in the
        // rest of the mask.
        if (c == u'\'' || c == u'"') {
            const int end = mask.indexOf(c, i + 1);
            const int stop = end < 0 ? n : end;
            r += mask.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const QChar lc = c.toLower();
        int run = 1;
        while (i + run < n && mask[i + run].toLower() == lc) ++run;
        switch (lc.unicode()) {
        case 'd':
            r += run >= 2 ? two(d.day()) : QString::number(d.day());
            afterHour = false;
            break;
        case 'm':
            // Only an 'h' run turns afterHour on. 'd', 'm', 'y', 'n', 's' and 'z' turn it off,
            // while separators, literals and quoted text leave it as it is, so in "hh:mm" the 'm'
            // gives minutes.
            if (afterHour)
                r += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            else
                r += run >= 2 ? two(d.month()) : QString::number(d.month());
            afterHour = false;
            break;
        case 'y':
            // Any run of three or more gives four digits.
            r += run <= 2 ? two(d.year() % 100) : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            afterHour = false;
            break;
        case 'h':
            r += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            afterHour = true;
            break;
        case 'n':
            r += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            afterHour = false;
            break;
        case 's':
            r += run >= 2 ? two(t.second()) : QString::number(t.second());
            afterHour = false;
            break;
        case 'z':
            // "zzz" pads to three digits; a shorter run prints the milliseconds with no padding.
            r += run >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            afterHour = false;
            break;
        case '/': r += QString(run, fs.DateSeparator); break;
        case ':': r += QString(run, fs.TimeSeparator); break;
        default: r += mask.mid(i, run); break;
        }
        i += run;
    }
    return r;
}

}  // namespace kelto
