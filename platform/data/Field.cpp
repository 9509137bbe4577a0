#include "platform/data/Field.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/DataSet.h"

#include <cmath>
#include <limits>

namespace kelto {

namespace {
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::LongLong: case QMetaType::Int:
    case QMetaType::UInt: case QMetaType::ULongLong: case QMetaType::Bool:
        return true;
    default: return false;
    }
}
bool isDate(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }
TDateTime dateOf(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? ToTDateTime(v.toDate()) : ToTDateTime(v.toDateTime());
}
qint64 roundToInt64(double d, const QString& name) {
    const double r = std::round(d);  // half away from zero
    if (!std::isfinite(r) || std::fabs(r) > 9.2e18)
        throw EConvertError(QStringLiteral("Value out of range for field '%1'").arg(name));
    return static_cast<qint64>(r);
}
}  // namespace

const QVariant& Field::raw() const { return owner_.fieldValue(*this); }

void Field::store(const QVariant& v) { owner_.setFieldValue(*this, convert(v)); }

QVariant Field::convert(const QVariant& v) const {
    if (v.isNull() || !v.isValid()) return {};
    switch (type_) {
    case FieldType::Unknown:
    case FieldType::String: {
        QString s;
        if (v.typeId() == QMetaType::QString) s = v.toString();
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) s = FloatToStr(v.toDouble());
        else if (isNumber(v)) s = QString::number(v.toLongLong());
        else if (isDate(v)) s = DateTimeToStr(dateOf(v));
        else s = v.toString();
        if (s.isEmpty()) return {};
        if (size_ > 0 && s.size() > size_) s.truncate(size_);
        return s;
    }
    case FieldType::Float:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return {};
            return StrToFloat(s);
        }
        if (isDate(v)) return dateOf(v);
        return v.toDouble();
    case FieldType::Integer:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return {};
            return StrToInt64(s);
        }
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return roundToInt64(v.toDouble(), name_);
        if (isDate(v)) return roundToInt64(dateOf(v), name_);
        return v.toLongLong();
    case FieldType::Date:
    case FieldType::DateTime: {
        double d;
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.trimmed().isEmpty()) return {};
            d = StrToDateTime(s);
        } else if (isDate(v)) {
            d = dateOf(v);
        } else {
            d = v.toDouble();
        }
        return type_ == FieldType::Date ? std::floor(d) : d;
    }
    }
    return {};
}

bool Field::IsNull() const { return raw().isNull(); }

QString Field::AsString() const {
    const QVariant& v = raw();
    if (v.isNull()) return {};
    switch (type_) {
    case FieldType::Float: return FloatToStr(v.toDouble());
    case FieldType::Integer: return QString::number(v.toLongLong());
    case FieldType::Date: return DateToStr(v.toDouble());
    case FieldType::DateTime: return DateTimeToStr(v.toDouble());
    default: return v.toString();
    }
}

double Field::AsFloat() const {
    const QVariant& v = raw();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return StrToFloat(v.toString());
    return v.toDouble();
}

qint64 Field::AsLargeInt() const {
    const QVariant& v = raw();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return StrToInt64(v.toString());
    if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
    return roundToInt64(v.toDouble(), name_);
}

int Field::AsInteger() const {
    const qint64 r = AsLargeInt();
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("Value out of range for field '%1'").arg(name_));
    return static_cast<int>(r);
}

TDateTime Field::AsDateTime() const {
    const QVariant& v = raw();
    if (v.isNull()) return 0;
    if (v.typeId() == QMetaType::QString) return StrToDateTime(v.toString());
    return v.toDouble();
}

QVariant Field::AsVariant() const {
    const QVariant& v = raw();
    if (v.isNull()) return {};
    switch (type_) {
    case FieldType::Date: return FromTDateTime(v.toDouble()).date();
    case FieldType::DateTime: return FromTDateTime(v.toDouble());
    default: return v;
    }
}

QString Field::DisplayText() const {
    const QVariant& v = raw();
    if (v.isNull() || displayFormat_.isEmpty()) return AsString();
    switch (type_) {
    case FieldType::Float:
    case FieldType::Integer: return FormatFloat(displayFormat_, v.toDouble());
    case FieldType::Date:
    case FieldType::DateTime: return FormatDateTime(displayFormat_, v.toDouble());
    default: return AsString();
    }
}

void Field::setAsString(const QString& v) { store(v); }
void Field::setAsFloat(double v) { store(v); }
void Field::setAsInteger(qint64 v) { store(v); }
void Field::setAsDateTime(TDateTime v) {
    // A day count, not an amount, even when it lands in a text column.
    if (type_ == FieldType::String || type_ == FieldType::Unknown) store(DateTimeToStr(v));
    else store(v);
}
void Field::setAsVariant(const QVariant& v) { store(v); }
void Field::Clear() { store(QVariant()); }

}  // namespace kelto
