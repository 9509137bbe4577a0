/*
 * Reads and writes one column of its owning data set: every reading fetches the value through the
 * owner, as a QVariant for the current record or for a given row, and turns it into the asked type
 * in a helper shared by both forms (stringOf, floatOf, variantOf, displayTextOf). Every setter
 * ends in store, which passes the value through convert into the field's stored form before the
 * owner keeps it. AssignString, AsFloat, AsLargeInt, AsDateTime and AsDate first ask the owner for
 * the value unboxed into a stored::Stored, and fall back to the QVariant path when that reading or
 * its conversion declines. The type and size that convert and the readers go by come from define.
 */
#include "platform/data/Field.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/DataSet.h"
#include "platform/data/StoredValue.h"

#include <cmath>
#include <limits>

namespace kelto {

namespace {
// Bool counts as a number, so in a text column true is stored as "1".
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool: return true;
    default: return false;
    }
}
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }
// A QDate or a QDateTime as the module's day count; callers pass only values that isDate accepts.
TDateTime dateOf(const QVariant& v)
{
    return v.typeId() == QMetaType::QDate ? ToTDateTime(v.toDate()) : ToTDateTime(v.toDateTime());
}
[[noreturn]] void outOfRange(const QString& name)
{
    throw EConvertError(QStringLiteral("Value out of range for field '%1'").arg(name));
}
// Rounds through stored::RoundedInt64 and raises EConvertError naming the field when that reports
// that the double cannot become a qint64.
qint64 roundToInt64(double d, const QString& name)
{
    qint64 r;
    if (!stored::RoundedInt64(d, r)) outOfRange(name);
    return r;
}
}  // namespace

QVariant Field::raw() const { return owner_.fieldValue(*this); }

QVariant Field::rawAt(int row) const { return owner_.RowValue(row, *this); }

// Every setter ends here, so convert's rules hold for all of them: empty text becomes null, text
// is cut to Size, and text is parsed strictly.
void Field::store(const QVariant& v) { owner_.setFieldValue(*this, convert(v)); }

QVariant Field::convert(const QVariant& v) const
{
    // A null or invalid value is null whatever the field type, before any type is checked.
    if (v.isNull() || !v.isValid()) return {};
    switch (type_) {
    // Blob: bytes are kept as they are and a text is encoded as UTF-8; any other type raises.
    case FieldType::Blob:
        if (v.typeId() == QMetaType::QByteArray) return v;
        if (v.typeId() == QMetaType::QString) return v.toString().toUtf8();
        throw EConvertError(QStringLiteral("Invalid value for blob field '%1'").arg(name_));
    case FieldType::Unknown:
    case FieldType::String: {
        QString s;
        if (v.typeId() == QMetaType::QString)
            s = v.toString();
        else if (v.typeId() == QMetaType::QByteArray)
            s = QString::fromLatin1(v.toByteArray());
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
            s = FloatToStr(v.toDouble());
        else if (isNumber(v))
            s = QString::number(v.toLongLong());
        else if (isDate(v))
            s = DateTimeToStr(dateOf(v));
        else
            s = v.toString();
        // Empty text, from any source, is stored as null. With Size 3, "abcdef" is kept as "abc";
        // a Size of 0 keeps every character.
        if (s.isEmpty()) return {};
        if (size_ > 0 && s.size() > size_) s.truncate(size_);
        return s;
    }
    case FieldType::Float:
        // Bytes leave the switch and reach the EConvertError at the end; the same holds in the
        // Integer and date branches.
        if (v.typeId() == QMetaType::QByteArray) break;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            // Blank text is null; any other text must parse wholly through StrToFloat.
            if (s.trimmed().isEmpty()) return {};
            return StrToFloat(s);
        }
        // A date becomes its day count as a double.
        if (isDate(v)) return dateOf(v);
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::ULongLong) {
            // A whole number beyond a double's 53 bits keeps every digit: a key of 18 digits must
            // reach a file as itself, not as its nearest double.
            const qint64 i = v.toLongLong();
            // Example: 9007199254740993 (2^53 + 1) stays a qint64, while 2^53 itself becomes a
            // double, which holds it exactly.
            if (i > kInteiroExato || i < -kInteiroExato) return i;
        }
        return v.toDouble();
    case FieldType::Integer:
        if (v.typeId() == QMetaType::QByteArray) break;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return {};
            return StrToInt64(s);
        }
        // A double, or a date's day count below, is rounded through roundToInt64, which raises
        // when the result falls outside qint64.
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return roundToInt64(v.toDouble(), name_);
        if (isDate(v)) return roundToInt64(dateOf(v), name_);
        // Other numbers, bool included, go through toLongLong.
        return v.toLongLong();
    case FieldType::Date:
    case FieldType::DateTime: {
        double d;
        if (v.typeId() == QMetaType::QByteArray) break;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return {};
            d = StrToDateTime(s);
        } else if (isDate(v)) {
            d = dateOf(v);
        } else {
            d = v.toDouble();
        }
        // A Date field drops the time of day: 45000.75 becomes 45000, and -0.25 becomes -1, since
        // floor goes down.
        return type_ == FieldType::Date ? std::floor(d) : d;
    }
    }
    throw EConvertError(QStringLiteral("Invalid value for field '%1'").arg(name_));
}

bool Field::IsNull() const { return owner_.fieldIsNull(*this); }
bool Field::IsNullAt(int row) const { return rawAt(row).isNull(); }

// Turns a stored value into text for its field type; null gives the empty string.
QString Field::stringOf(const QVariant& v) const
{
    if (v.isNull()) return {};
    switch (type_) {
    case FieldType::Float:
        // A qint64 in a Float field, the form convert keeps for whole numbers beyond 2^53, prints
        // every digit instead of going through FloatToStr.
        if (v.typeId() == QMetaType::LongLong) return QString::number(v.toLongLong());
        return FloatToStr(v.toDouble());
    case FieldType::Integer: return QString::number(v.toLongLong());
    case FieldType::Date: return DateToStr(v.toDouble());
    case FieldType::DateTime: return DateTimeToStr(v.toDouble());
    // Blob bytes become one character a byte.
    case FieldType::Blob: return QString::fromLatin1(v.toByteArray());
    default: return v.toString();
    }
}
QString Field::AsString() const { return stringOf(raw()); }

void Field::AssignString(QString& into) const
{
    // A text kept one byte a character, the usual case, or a whole number is written in place: a
    // loop over the rows of a query reading into the same texts then allocates nothing.
    stored::Stored v;
    bool read = false;
    // Only text and number fields try the unboxed reading. A null text comes back as a null
    // latin1_ and is marked Null.
    if (type_ == FieldType::String || type_ == FieldType::Unknown) {
        read = owner_.fieldNullOrLatin1(*this, v.latin1_);
        v.kind = v.latin1_.isNull() ? PackedRow::Kind::Null : PackedRow::Kind::Latin1;
    } else if (type_ == FieldType::Float || type_ == FieldType::Integer) {
        read = owner_.fieldNumber(*this, v.kind, v.real_, v.integer_);
    }
    // Any other type, an unboxed reading the owner declines, or a form stored::AssignString cannot
    // write in place falls back to a full AsString.
    if (!read || !stored::AssignString(type_, v, into)) into = AsString();
}
QString Field::AsStringAt(int row) const { return stringOf(rawAt(row)); }

// Null reads as 0. Text must parse wholly through StrToFloat, which raises otherwise, and bytes
// raise.
double Field::floatOf(const QVariant& v) const
{
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return StrToFloat(v.toString());
    if (v.typeId() == QMetaType::QByteArray) throw EConvertError(QStringLiteral("Invalid value for field '%1'").arg(name_));
    return v.toDouble();
}
// A number kept as one is read without a QVariant: the item loops read many a row. The value as
// a double when it is null (0) or a number, as AsFloat and AsDateTime give it.
bool Field::doubleRead(double& out) const
{
    stored::Stored v;
    return owner_.fieldNumber(*this, v.kind, v.real_, v.integer_) && stored::AsFloat(v, out);
}

// The unboxed reading comes first; anything it declines goes through raw() and floatOf.
double Field::AsFloat() const
{
    double d;
    if (doubleRead(d)) return d;
    return floatOf(raw());
}
// At a row there is only the QVariant path.
double Field::AsFloatAt(int row) const { return floatOf(rawAt(row)); }

qint64 Field::AsLargeInt() const
{
    stored::Stored s;
    // A number read unboxed that stored::AsLargeInt accepts is returned at once. A double it
    // refuses raises here, without retrying through raw().
    if (owner_.fieldNumber(*this, s.kind, s.real_, s.integer_)) {
        qint64 r;
        if (stored::AsLargeInt(s, r)) return r;
        if (s.kind == PackedRow::Kind::Double) outOfRange(name_);
    }
    const QVariant v = raw();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return StrToInt64(v.toString());
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    if (v.typeId() == QMetaType::QByteArray) throw EConvertError(QStringLiteral("Invalid value for field '%1'").arg(name_));
    // Any remaining number, a double or a day count among them, is rounded through roundToInt64.
    return roundToInt64(v.toDouble(), name_);
}

// Built on AsLargeInt, so floats round the same way. 3000000000 passes AsLargeInt but raises here,
// because it exceeds int.
int Field::AsInteger() const
{
    const qint64 r = AsLargeInt();
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("Value out of range for field '%1'").arg(name_));
    return static_cast<int>(r);
}

// Same order as AsFloat: the unboxed number first, then raw(). Text is parsed as a date and time,
// and bytes raise.
TDateTime Field::AsDateTime() const
{
    double d;
    if (doubleRead(d)) return d;
    const QVariant v = raw();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return StrToDateTime(v.toString());
    if (v.typeId() == QMetaType::QByteArray) throw EConvertError(QStringLiteral("Invalid value for field '%1'").arg(name_));
    return v.toDouble();
}

// A null gives an invalid QDate rather than the day of 0. Otherwise the result is the unboxed
// reading when stored::AsDate accepts it, or else DiaDe of AsDateTime.
QDate Field::AsDate() const
{
    stored::Stored s;
    QDate d;
    if (owner_.fieldNumber(*this, s.kind, s.real_, s.integer_) && stored::AsDate(s, d)) return d;
    return IsNull() ? QDate() : DiaDe(AsDateTime());
}

// Date and DateTime fields hold day counts, which are handed back as QDate and QDateTime; other
// types give the stored value as it is.
QVariant Field::variantOf(const QVariant& v) const
{
    if (v.isNull()) return {};
    switch (type_) {
    case FieldType::Date: return DiaDe(v.toDouble());
    case FieldType::DateTime: return FromTDateTime(v.toDouble());
    default: return v;
    }
}
QVariant Field::AsVariant() const { return variantOf(raw()); }
QVariant Field::AsVariantAt(int row) const { return variantOf(rawAt(row)); }

QByteArray Field::AsBytes() const
{
    // Bytes are returned as they are; any other value is AsString encoded in UTF-8.
    const QVariant v = raw();
    if (v.isNull()) return {};
    if (v.typeId() == QMetaType::QByteArray) return v.toByteArray();
    return AsString().toUtf8();
}

QString Field::displayTextOf(const QVariant& v) const
{
    // A non-null blob shows "(BLOB)" whatever the display format; a null, or a field without a
    // format, shows its plain text.
    if (type_ == FieldType::Blob && !v.isNull()) return QStringLiteral("(BLOB)");
    if (v.isNull() || displayFormat_.isEmpty()) return stringOf(v);
    switch (type_) {
    case FieldType::Float:
    // Integers are formatted as doubles through the same number mask.
    case FieldType::Integer: return FormatFloat(displayFormat_, v.toDouble());
    case FieldType::Date:
    case FieldType::DateTime: return FormatDateTime(displayFormat_, v.toDouble());
    default: return stringOf(v);
    }
}
QString Field::DisplayText() const { return displayTextOf(raw()); }
QString Field::DisplayTextAt(int row) const { return displayTextOf(rawAt(row)); }

void Field::setAsString(const QString& v) { store(v); }
void Field::setAsFloat(double v) { store(v); }
void Field::setAsInteger(qint64 v) { store(v); }
void Field::setAsDateTime(TDateTime v)
{
    // A day count, not an amount, even when it lands in a text column.
    if (type_ == FieldType::String || type_ == FieldType::Unknown)
        store(DateTimeToStr(v));
    else
        store(v);
}
void Field::setAsVariant(const QVariant& v) { store(v); }
// A null byte array clears the field rather than storing empty bytes.
void Field::setAsBytes(const QByteArray& v) { store(v.isNull() ? QVariant() : QVariant(v)); }
void Field::Clear() { store(QVariant()); }

}  // namespace kelto
