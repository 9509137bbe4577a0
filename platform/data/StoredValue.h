#pragma once
// A value as a data set stores it (PackedRow's kinds), read as Field reads it. Field reads its
// current record's value through these, and so do the readers that go over the stored values of
// many rows without a field call per value (a payment's items, a return's items fetched at once),
// so that the rule is written once. Each reads a null, a number or a text kept one byte a
// character; any other value it leaves (false) to the field, which reads it or refuses it.
//
// A value V gives `kind` and, for its kind only, real(), integer() or latin1():
// PackedRow::Valores::Valor, or a Stored below.
#include "platform/core/DataHora.h"
#include "platform/data/Field.h"
#include "platform/data/PackedRow.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <cmath>
#include <cstring>

namespace kelto::stored {

using Kind = PackedRow::Kind;

// A stored value taken apart: its kind, with its number or its characters.
struct Stored {
    Kind kind = Kind::Null;
    double real_ = 0;
    qint64 integer_ = 0;
    QByteArrayView latin1_;
    double real() const { return real_; }
    qint64 integer() const { return integer_; }
    QByteArrayView latin1() const { return latin1_; }
};

// A double rounded half away from zero to a whole number, as AsLargeInt and AsInteger take it;
// false when it is out of range or no number, which the field refuses.
inline bool RoundedInt64(double d, qint64& out)
{
    if (std::fabs(d) < 1e15 && static_cast<double>(static_cast<qint64>(d)) == d) {  // whole, the usual case
        out = static_cast<qint64>(d);
        return true;
    }
    const double r = std::round(d);
    if (!(std::fabs(r) <= 9.2e18)) return false;
    out = static_cast<qint64>(r);
    return true;
}

// AsFloat and AsDateTime: a null 0, a number as a double.
template <class V>
inline bool AsFloat(const V& v, double& out)
{
    switch (v.kind) {
    case Kind::Null: out = 0; return true;
    case Kind::Double: out = v.real(); return true;
    case Kind::Int64: out = static_cast<double>(v.integer()); return true;
    default: return false;
    }
}

// AsLargeInt: a null 0, a double rounded (RoundedInt64). False for a double out of range too.
template <class V>
inline bool AsLargeInt(const V& v, qint64& out)
{
    switch (v.kind) {
    case Kind::Null: out = 0; return true;
    case Kind::Int64: out = v.integer(); return true;
    case Kind::Double: return RoundedInt64(v.real(), out);
    default: return false;
    }
}

// AsDate: the calendar day of AsDateTime; a null no date.
template <class V>
inline bool AsDate(const V& v, QDate& out)
{
    if (v.kind == Kind::Null) {
        out = QDate();
        return true;
    }
    double d;
    if (!AsFloat(v, d)) return false;
    out = DiaDe(d);
    return true;
}

// QString::number(n), written in into's own buffer.
inline void Digits(qint64 n, QString& into)
{
    char16_t d[20];
    char16_t* p = d + 20;
    quint64 u = n < 0 ? 0 - quint64(n) : quint64(n);
    do {
        *--p = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (n < 0) *--p = u'-';
    const qsizetype size = d + 20 - p;
    if (into.size() != size) into.resize(size);
    std::memcpy(static_cast<void*>(into.data()), p, std::size_t(size) * sizeof(char16_t));
}

// AssignString of a field of this type, in into's own buffer when it can: a loop over the rows
// reading into the same texts then allocates nothing. A null is a null text; a text its
// characters (an empty one is not a null: the field reads it); a number of a number field as it
// shows a whole one, its digits (any other number the field formats).
template <class V>
inline bool AssignString(FieldType type, const V& v, QString& into)
{
    if (v.kind == Kind::Null) {
        if (!into.isNull()) into = QString();
        return true;
    }
    switch (type) {
    case FieldType::String:
    case FieldType::Unknown: {
        if (v.kind != Kind::Latin1) return false;
        const QByteArrayView t = v.latin1();
        const qsizetype n = t.size();
        if (n == 0) return false;
        if (into.size() != n) into.resize(n);
        char16_t* d = reinterpret_cast<char16_t*>(into.data());  // its own copy when shared
        if (n <= 3) {                                            // a code of a letter or two, many a row: not worth a call
            for (qsizetype i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(t[i]);
            return true;
        }
        widenLatin1(t, d);
        return true;
    }
    case FieldType::Float:
        if (v.kind == Kind::Int64) {
            Digits(v.integer(), into);
            return true;
        }
        if (v.kind == Kind::Double) {
            const double d = v.real();
            if (!(std::fabs(d) < 1e15) || d != std::trunc(d)) return false;
            Digits(static_cast<qint64>(d), into);
            return true;
        }
        return false;
    case FieldType::Integer:
        if (v.kind != Kind::Int64) return false;
        Digits(v.integer(), into);
        return true;
    default: return false;
    }
}

}  // namespace kelto::stored
