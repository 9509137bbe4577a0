#include "platform/data/PackedRow.h"

#include "platform/core/Excecoes.h"

#include <cstring>
#include <limits>

namespace kelto {

namespace {

constexpr qsizetype kHeader = 3;

template <typename T>
T read(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

bool latin1(QStringView s) {
    for (QChar c : s)
        if (c.unicode() > 0xFF) return false;
    return true;
}

}  // namespace

PackedRow::PackedRow(const QVector<QVariant>& values) {
    Builder b;
    for (const QVariant& v : values) b.variant(v);
    *this = b.take();
}

int PackedRow::size() const { return block_.isEmpty() ? 0 : read<quint16>(block_.constData()); }

const char* PackedRow::valueAt(int column) const {
    if (column < 0 || column >= size()) return nullptr;
    const char* p = block_.constData();
    const bool wide = p[2] != 0;
    const qsizetype values = kHeader + size() * (wide ? 4 : 2);
    const quint32 off = wide ? read<quint32>(p + kHeader + column * 4) : read<quint16>(p + kHeader + column * 2);
    return p + values + off;
}

PackedRow::Kind PackedRow::kind(int column) const {
    const char* v = valueAt(column);
    return v ? static_cast<Kind>(*v) : Kind::Null;
}

QVariant PackedRow::value(int column) const {
    const char* v = valueAt(column);
    if (!v) return {};
    const char* d = v + 1;
    switch (static_cast<Kind>(*v)) {
    case Kind::Null: return {};
    case Kind::Double: return read<double>(d);
    case Kind::Int64: return read<qint64>(d);
    case Kind::Latin1: return QString::fromLatin1(d + 4, read<quint32>(d));
    case Kind::Utf16: {
        const auto n = static_cast<qsizetype>(read<quint32>(d));
        QString s(n, Qt::Uninitialized);
        std::memcpy(s.data(), d + 4, n * sizeof(char16_t));
        return s;
    }
    case Kind::Bytes: return QByteArray(d + 4, read<quint32>(d));
    }
    return {};
}

qsizetype PackedRow::length(int column) const {
    const char* v = valueAt(column);
    if (!v) return 0;
    switch (static_cast<Kind>(*v)) {
    case Kind::Latin1:
    case Kind::Utf16:
    case Kind::Bytes: return read<quint32>(v + 1);
    default: return 0;
    }
}

QVector<QVariant> PackedRow::unpack() const {
    QVector<QVariant> r(size());
    for (int i = 0; i < r.size(); ++i) r[i] = value(i);
    return r;
}

// ---- builder --------------------------------------------------------------------------------

void PackedRow::Builder::start(Kind k) {
    offsets_.push_back(static_cast<quint32>(data_.size()));
    data_.push_back(static_cast<char>(k));
}

void PackedRow::Builder::append(const void* p, qsizetype n) {
    const char* c = static_cast<const char*>(p);
    data_.insert(data_.end(), c, c + n);
}

void PackedRow::Builder::null() { start(Kind::Null); }

void PackedRow::Builder::real(double v) {
    start(Kind::Double);
    append(&v, sizeof v);
}

void PackedRow::Builder::integer(qint64 v) {
    start(Kind::Int64);
    append(&v, sizeof v);
}

void PackedRow::Builder::text(QStringView v) {
    const auto n = static_cast<quint32>(v.size());
    if (latin1(v)) {
        start(Kind::Latin1);
        append(&n, sizeof n);
        const std::size_t at = data_.size();
        data_.resize(at + n);
        char* out = data_.data() + at;
        for (qsizetype i = 0; i < v.size(); ++i) out[i] = static_cast<char>(v[i].unicode());
    } else {
        start(Kind::Utf16);
        append(&n, sizeof n);
        append(v.data(), v.size() * qsizetype(sizeof(char16_t)));
    }
}

void PackedRow::Builder::bytes(QByteArrayView v) {
    start(Kind::Bytes);
    const auto n = static_cast<quint32>(v.size());
    append(&n, sizeof n);
    append(v.data(), v.size());
}

void PackedRow::Builder::variant(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return null();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return real(v.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool: return integer(v.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong: {
        const qulonglong u = v.toULongLong();
        if (u > static_cast<qulonglong>(std::numeric_limits<qint64>::max())) return real(static_cast<double>(u));
        return integer(static_cast<qint64>(u));
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return bytes(b);
    }
    case QMetaType::QString: {
        const QString s = v.toString();
        return text(s);
    }
    default: {
        const QString s = v.toString();
        return text(s);
    }
    }
}

void PackedRow::Builder::copy(const PackedRow& from, int column) {
    const char* v = from.valueAt(column);
    if (!v) return null();
    qsizetype n = 1;
    switch (static_cast<Kind>(*v)) {
    case Kind::Null: break;
    case Kind::Double:
    case Kind::Int64: n += 8; break;
    case Kind::Latin1:
    case Kind::Bytes: n += 4 + read<quint32>(v + 1); break;
    case Kind::Utf16: n += 4 + qsizetype(read<quint32>(v + 1)) * 2; break;
    }
    offsets_.push_back(static_cast<quint32>(data_.size()));
    append(v, n);
}

PackedRow PackedRow::Builder::take() {
    if (offsets_.size() > std::numeric_limits<quint16>::max())
        throw EDatabaseError(QStringLiteral("Too many columns in one record"));
    const auto count = static_cast<quint16>(offsets_.size());
    const bool wide = data_.size() > std::numeric_limits<quint16>::max();
    const qsizetype offsets = count * (wide ? 4 : 2);
    PackedRow r;
    r.block_ = QByteArray(kHeader + offsets + static_cast<qsizetype>(data_.size()), Qt::Uninitialized);
    char* p = r.block_.data();
    std::memcpy(p, &count, 2);
    p[2] = wide ? 1 : 0;
    for (quint16 i = 0; i < count; ++i) {
        if (wide) {
            std::memcpy(p + kHeader + i * 4, &offsets_[i], 4);
        } else {
            const auto o = static_cast<quint16>(offsets_[i]);
            std::memcpy(p + kHeader + i * 2, &o, 2);
        }
    }
    if (!data_.empty()) std::memcpy(p + kHeader + offsets, data_.data(), data_.size());
    data_.clear();
    offsets_.clear();
    return r;
}

}  // namespace kelto
