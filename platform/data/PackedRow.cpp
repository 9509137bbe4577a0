#include "platform/data/PackedRow.h"

#include "platform/core/Excecoes.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace kelto {

namespace {

constexpr qsizetype kHeader = 7;
constexpr int kPasso = 8;  // one offset kept per this many columns

// How a value is laid out: its kind, in a narrower form where the value allows.
enum Tag : quint8 { tNull, tDouble, tInt64, tLatin1, tUtf16, tBytes, tDouble32, tInt32, tLatin1Curto };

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

// Bytes a value takes, its tag included.
qsizetype tamanho(const char* v) {
    switch (static_cast<Tag>(*v)) {
    case tNull: return 1;
    case tDouble:
    case tInt64: return 9;
    case tDouble32:
    case tInt32: return 5;
    case tLatin1:
    case tBytes: return 5 + qsizetype(read<quint32>(v + 1));
    case tUtf16: return 5 + qsizetype(read<quint32>(v + 1)) * 2;
    case tLatin1Curto: return 2 + qsizetype(static_cast<quint8>(v[1]));
    }
    return 1;
}

bool cabeEm32(double v) {
    return v >= -2147483648.0 && v <= 2147483647.0 && v == static_cast<double>(static_cast<qint32>(v))
           && !(v == 0 && std::signbit(v));
}

}  // namespace

PackedRow::PackedRow(const QVector<QVariant>& values) {
    Builder b;
    for (const QVariant& v : values) b.variant(v);
    *this = b.take();
}

PackedRow::PackedRow(const PackedRow& o) { *this = o; }

PackedRow& PackedRow::operator=(const PackedRow& o) {
    if (this == &o) return *this;
    if (!o.block_) {
        block_.reset();
        return *this;
    }
    const quint32 n = read<quint32>(o.block_.get());
    block_ = std::make_unique_for_overwrite<char[]>(n);
    std::memcpy(block_.get(), o.block_.get(), n);
    return *this;
}

int PackedRow::size() const { return block_ ? read<quint16>(block_.get() + 4) : 0; }

const char* PackedRow::valueAt(int column) const {
    const int n = size();
    if (column < 0 || column >= n) return nullptr;
    const char* p = block_.get();
    const bool wide = p[6] != 0;
    const int marcas = (n + kPasso - 1) / kPasso;
    const char* valores = p + kHeader + marcas * (wide ? 4 : 2);
    const int m = column / kPasso;
    const quint32 off = wide ? read<quint32>(p + kHeader + m * 4) : read<quint16>(p + kHeader + m * 2);
    const char* v = valores + off;
    for (int i = m * kPasso; i < column; ++i) v += tamanho(v);
    return v;
}

PackedRow::Kind PackedRow::kind(int column) const {
    const char* v = valueAt(column);
    if (!v) return Kind::Null;
    switch (static_cast<Tag>(*v)) {
    case tNull: return Kind::Null;
    case tDouble:
    case tDouble32: return Kind::Double;
    case tInt64:
    case tInt32: return Kind::Int64;
    case tLatin1:
    case tLatin1Curto: return Kind::Latin1;
    case tUtf16: return Kind::Utf16;
    case tBytes: return Kind::Bytes;
    }
    return Kind::Null;
}

QVariant PackedRow::value(int column) const {
    const char* v = valueAt(column);
    if (!v) return {};
    const char* d = v + 1;
    switch (static_cast<Tag>(*v)) {
    case tNull: return {};
    case tDouble: return read<double>(d);
    case tDouble32: return static_cast<double>(read<qint32>(d));
    case tInt64: return read<qint64>(d);
    case tInt32: return static_cast<qint64>(read<qint32>(d));
    case tLatin1: return QString::fromLatin1(d + 4, read<quint32>(d));
    case tLatin1Curto: return QString::fromLatin1(d + 1, static_cast<quint8>(*d));
    case tUtf16: {
        const auto n = static_cast<qsizetype>(read<quint32>(d));
        QString s(n, Qt::Uninitialized);
        if (n > 0) std::memcpy(s.data(), d + 4, n * sizeof(char16_t));
        return s;
    }
    case tBytes: return QByteArray(d + 4, read<quint32>(d));
    }
    return {};
}

qsizetype PackedRow::length(int column) const {
    const char* v = valueAt(column);
    if (!v) return 0;
    switch (static_cast<Tag>(*v)) {
    case tLatin1:
    case tUtf16:
    case tBytes: return read<quint32>(v + 1);
    case tLatin1Curto: return static_cast<quint8>(v[1]);
    default: return 0;
    }
}

QVector<QVariant> PackedRow::unpack() const {
    QVector<QVariant> r(size());
    for (int i = 0; i < r.size(); ++i) r[i] = value(i);
    return r;
}

// ---- builder --------------------------------------------------------------------------------

// The buffer grows by doubling and is kept between rows: a row costs its one block, nothing else.
void PackedRow::Builder::grow(std::size_t needed) {
    std::size_t c = capacity_ ? capacity_ : 256;
    while (c < needed) c *= 2;
    auto novo = std::make_unique_for_overwrite<char[]>(c);
    if (size_) std::memcpy(novo.get(), data_.get(), size_);
    data_ = std::move(novo);
    capacity_ = c;
}

inline char* PackedRow::Builder::room(std::size_t n) {
    if (size_ + n > capacity_) grow(size_ + n);
    char* p = data_.get() + size_;
    size_ += n;
    return p;
}

void PackedRow::Builder::start(quint8 tag) {
    offsets_.push_back(static_cast<quint32>(size_));
    *room(1) = static_cast<char>(tag);
}

void PackedRow::Builder::append(const void* p, qsizetype n) {
    if (n <= 0) return;  // an empty text or byte run may come without storage
    std::memcpy(room(static_cast<std::size_t>(n)), p, static_cast<std::size_t>(n));
}

void PackedRow::Builder::null() { start(tNull); }

void PackedRow::Builder::real(double v) {
    if (cabeEm32(v)) {
        start(tDouble32);
        const auto i = static_cast<qint32>(v);
        append(&i, sizeof i);
        return;
    }
    start(tDouble);
    append(&v, sizeof v);
}

void PackedRow::Builder::integer(qint64 v) {
    if (v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max()) {
        start(tInt32);
        const auto i = static_cast<qint32>(v);
        append(&i, sizeof i);
        return;
    }
    start(tInt64);
    append(&v, sizeof v);
}

void PackedRow::Builder::text(QStringView v) {
    const auto n = static_cast<quint32>(v.size());
    if (n <= 0xFF) {
        // Narrowed as it is checked; a character past Latin-1 takes the value back to UTF-16.
        const std::size_t inicio = size_;
        start(tLatin1Curto);
        char* out = room(n + 1);
        *out++ = static_cast<char>(n);
        const char16_t* in = reinterpret_cast<const char16_t*>(v.data());
        char16_t todos = 0;
        for (quint32 i = 0; i < n; ++i) {
            const char16_t c = in[i];
            todos |= c;
            out[i] = static_cast<char>(c);
        }
        if (todos <= 0xFF) return;  // no character past Latin-1: any one would leave a high bit
        size_ = inicio;
        offsets_.pop_back();
    }
    if (latin1(v)) {
        start(tLatin1);
        append(&n, sizeof n);
        char* out = room(n);
        for (qsizetype i = 0; i < v.size(); ++i) out[i] = static_cast<char>(v[i].unicode());
    } else {
        start(tUtf16);
        append(&n, sizeof n);
        append(v.data(), v.size() * qsizetype(sizeof(char16_t)));
    }
}

void PackedRow::Builder::utf8(QByteArrayView v) {
    // ASCII, the usual case, is its own Latin-1 and needs no decoding.
    for (const char c : v)
        if (static_cast<unsigned char>(c) >= 0x80) return text(QString::fromUtf8(v));
    const auto n = static_cast<quint32>(v.size());
    if (n <= 0xFF) {
        start(tLatin1Curto);
        char* out = room(n + 1);
        *out = static_cast<char>(n);
        if (n) std::memcpy(out + 1, v.data(), n);
        return;
    }
    start(tLatin1);
    append(&n, sizeof n);
    append(v.data(), v.size());
}

void PackedRow::Builder::bytes(QByteArrayView v) {
    start(tBytes);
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
    offsets_.push_back(static_cast<quint32>(size_));
    append(v, tamanho(v));
}

PackedRow PackedRow::Builder::take() {
    if (offsets_.size() > std::numeric_limits<quint16>::max())
        throw EDatabaseError(QStringLiteral("Too many columns in one record"));
    const auto count = static_cast<quint16>(offsets_.size());
    const bool wide = size_ > std::numeric_limits<quint16>::max();
    const int marcas = (count + kPasso - 1) / kPasso;
    const qsizetype offsets = marcas * (wide ? 4 : 2);
    PackedRow r;
    const auto bytes = static_cast<quint32>(kHeader + offsets + static_cast<qsizetype>(size_));
    r.block_ = std::make_unique_for_overwrite<char[]>(bytes);
    char* p = r.block_.get();
    std::memcpy(p, &bytes, 4);
    std::memcpy(p + 4, &count, 2);
    p[6] = wide ? 1 : 0;
    for (int m = 0; m < marcas; ++m) {
        const quint32 o = offsets_[static_cast<std::size_t>(m) * kPasso];
        if (wide) {
            std::memcpy(p + kHeader + m * 4, &o, 4);
        } else {
            const auto o16 = static_cast<quint16>(o);
            std::memcpy(p + kHeader + m * 2, &o16, 2);
        }
    }
    if (size_) std::memcpy(p + kHeader + offsets, data_.get(), size_);
    size_ = 0;
    offsets_.clear();
    return r;
}

}  // namespace kelto
