/*
 * Packs one record into a single heap block and reads values back without unpacking it. A block
 * starts with seven header bytes (its total size, the column count and a flag byte), then one
 * offset for every kPasso columns, 16 or 32 bits wide by kLargo, then each value as a tag byte and
 * its data, back to back. Builder appends values in column order and take makes the block. take
 * against a Base may instead write only the values that differ from the base, marked in a bitmap,
 * with the rest read through the base's shared pointers. Staging takes values in any column order,
 * and Valores decodes a whole row at once.
 */
#include "platform/data/PackedRow.h"

#include "platform/core/Excecoes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelto {

namespace {

// Header: four bytes of total size, two of column count, and one of flags (kLargo, kDiferenca).
constexpr qsizetype kHeader = 7;
constexpr int kPasso = 4;       // one offset kept per this many columns: a value is found at most three on
constexpr char kLargo = 1;      // offsets of 32 bits
constexpr char kDiferenca = 2;  // the values that differ from a base

// How a value is laid out: its kind, in a narrower form where the value allows.
enum Tag : quint8 { tNull, tDouble, tInt64, tLatin1, tUtf16, tBytes, tDouble32, tInt32, tLatin1Curto };

// Reads a T from any address, since the block packs values with no alignment.
template <typename T>
T read(const char* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

}  // namespace

// Writes the low byte of every character of in to out, which needs room for in.size() bytes, and
// returns whether each character fit Latin-1; when it returns false, the bytes written are not the
// text. Example: é (U+00E9) narrows to the byte 0xE9, while € (U+20AC) makes it return false.
bool narrowToLatin1(QStringView in, char* out)
{
    const auto* p = reinterpret_cast<const char16_t*>(in.data());
    const qsizetype n = in.size();
    qsizetype i = 0;
    char16_t todos = 0;  // any character past Latin-1 leaves a bit above the low byte
#if defined(__SSE2__)
    // Eight characters at a time: all of them are ORed together for the test at the end and packed
    // to bytes with saturation, which matters only for characters that test then rejects.
    __m128i altos = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        altos = _mm_or_si128(altos, v);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(v, v));
    }
    // Every one of the 16 bytes of the masked OR must be zero, giving a movemask of 0xFFFF, for
    // each character so far to fit.
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(altos, _mm_set1_epi16(char16_t(0xFF00))), _mm_setzero_si128())) != 0xFFFF)
        return false;
#endif
    for (; i < n; ++i) {
        todos |= p[i];
        out[i] = static_cast<char>(p[i]);
    }
    return todos <= 0xFF;
}

// Tests eight bytes at a time against the high bit of each, then the rest one by one.
bool isAscii(QByteArrayView bytes)
{
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8)
        if (read<quint64>(p + i) & 0x8080808080808080ull) return false;
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return false;
    return true;
}

namespace {

// Bytes a value takes, its tag included.
qsizetype tamanho(const char* v)
{
    // Example: a short Latin-1 text of 3 characters takes 2 + 3 = 5 bytes, and a UTF-16 text of 3
    // takes 5 + 6 = 11. An unknown tag counts as one byte.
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

}  // namespace

// What a base shares with the rows built against it: a row holding every value itself, plus each
// column's value pointer and byte size, read once so that a difference row's unmarked column costs
// one look-up. The pointers point into row's block, which moving the row does not move.
struct PackedRow::Comum {
    PackedRow row;
    std::vector<const char*> at;    // each column's value in the row
    std::vector<quint32> tamanhos;  // and its bytes, tag included
};

// Builds through a Builder, one value per element, in order.
PackedRow::PackedRow(const QVector<QVariant>& values)
{
    Builder b;
    for (const QVariant& v : values) b.variant(v);
    *this = b.take();
}

PackedRow::PackedRow(const PackedRow& o) { *this = o; }

// Copies the whole block, whose length is its first four bytes, and shares the base, so a copy of
// a difference row reads through the same base.
PackedRow& PackedRow::operator=(const PackedRow& o)
{
    if (this == &o) return *this;
    base_ = o.base_;
    if (!o.block_) {
        block_.reset();
        return *this;
    }
    const quint32 n = read<quint32>(o.block_.get());
    block_ = std::make_unique_for_overwrite<char[]>(n);
    std::memcpy(block_.get(), o.block_.get(), n);
    return *this;
}

namespace {

// Bits set, counted in the word (the build targets no popcount instruction).
inline int uns(quint64 x)
{
    // Counts bits by summing pairs, then nibbles, then bytes, and adds up the bytes through the
    // multiply into the top byte; 0b1011 gives 3.
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

// The bits set before `column`: the place of its value among the block's own.
int ordem(const unsigned char* bits, int column)
{
    // Whole eight-byte words before the column's byte are counted first. The rest, up to and
    // including that byte, is copied into one word and masked below the column. Example: column 10
    // lies in byte 1, so two bytes are copied and their low 10 bits counted.
    const int byte = column >> 3;
    int r = 0, i = 0;
    for (; i + 8 <= byte; i += 8) r += uns(read<quint64>(reinterpret_cast<const char*>(bits) + i));
    quint64 resto = 0;
    std::memcpy(&resto, bits + i, static_cast<std::size_t>(byte - i + 1));
    const int dentro = (byte - i) * 8 + (column & 7);  // bits of the rest before the column
    return r + uns(resto & ((quint64(1) << dentro) - 1));
}

}  // namespace

// Returns the start of the column's tagged value, or nullptr for a column outside the row, which
// readers take as null.
const char* PackedRow::valueAt(int column) const
{
    const int n = size();
    if (column < 0 || column >= n) return nullptr;
    const char* p = block_.get();
    const bool wide = (p[6] & kLargo) != 0;
    const char* marcas = p + kHeader;
    int k = column, proprios = n;
    if (p[6] & kDiferenca) {
        const auto* bits = reinterpret_cast<const unsigned char*>(marcas);
        // In a difference row, an unmarked column's value is the base's own; a marked one is the
        // k-th of the row's own values.
        if (!(bits[column >> 3] & (1u << (column & 7)))) return base_->at[static_cast<std::size_t>(column)];
        k = ordem(bits, column);
        // After the bitmap of (n + 7) / 8 bytes comes a quint16 count of own values, and the
        // offsets cover those only.
        marcas += (n + 7) / 8;
        proprios = read<quint16>(marcas);
        marcas += 2;
    }
    const char* valores = marcas + ((proprios + kPasso - 1) / kPasso) * (wide ? 4 : 2);
    const int m = k / kPasso;
    // The kept offset is that of value m * kPasso, and the loop then steps over the values in
    // between. Example: k = 6 jumps to value 4 and steps over two.
    const quint32 off = wide ? read<quint32>(marcas + m * 4) : read<quint16>(marcas + m * 2);
    const char* v = valores + off;
    for (int i = m * kPasso; i < k; ++i) v += tamanho(v);
    return v;
}

namespace {

// Narrow forms report the same kind as their wide ones, and a missing value reads as null.
PackedRow::Kind kindOf(const char* v)
{
    using K = PackedRow::Kind;
    if (!v) return K::Null;
    switch (static_cast<Tag>(*v)) {
    case tNull: return K::Null;
    case tDouble:
    case tDouble32: return K::Double;
    case tInt64:
    case tInt32: return K::Int64;
    case tLatin1:
    case tLatin1Curto: return K::Latin1;
    case tUtf16: return K::Utf16;
    case tBytes: return K::Bytes;
    }
    return K::Null;
}

QVariant valueOf(const char* v)
{
    if (!v) return {};
    const char* d = v + 1;
    switch (static_cast<Tag>(*v)) {
    case tNull: return {};
    case tDouble: return read<double>(d);
    // tDouble32 keeps a double as a 32-bit whole number, which is read back as a double.
    case tDouble32: return static_cast<double>(read<qint32>(d));
    case tInt64: return read<qint64>(d);
    case tInt32: return static_cast<qint64>(read<qint32>(d));
    case tLatin1: return QString::fromLatin1(d + 4, read<quint32>(d));
    case tLatin1Curto: return QString::fromLatin1(d + 1, static_cast<quint8>(*d));
    // UTF-16 characters are copied straight into a string of that length.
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

// Characters for a text, bytes for a byte run, and 0 for numbers, nulls and missing values.
qsizetype lengthOf(const char* v)
{
    if (!v) return 0;
    switch (static_cast<Tag>(*v)) {
    case tLatin1:
    case tUtf16:
    case tBytes: return read<quint32>(v + 1);
    case tLatin1Curto: return static_cast<quint8>(v[1]);
    default: return 0;
    }
}

}  // namespace

PackedRow::Kind PackedRow::kind(int column) const { return kindOf(valueAt(column)); }

// text views the characters inside the block, so it lasts only as long as this row and its base.
// It stays empty unless the value is Latin-1, while the returned kind still tells a null from
// UTF-16 or another kind.
PackedRow::Kind PackedRow::latin1Text(int column, QByteArrayView& text) const
{
    const char* v = valueAt(column);
    text = {};
    if (v && *v == tLatin1Curto)
        text = QByteArrayView(v + 2, static_cast<quint8>(v[1]));
    else if (v && *v == tLatin1)
        text = QByteArrayView(v + 5, read<quint32>(v + 1));
    return kindOf(v);
}
namespace {

// The value at v as a reader takes it; returns the bytes it takes, its tag included.
inline std::size_t decodifica(const char* v, PackedRow::Valores::Valor& out)
{
    using K = PackedRow::Kind;
    // Fills out with where the value's data starts, its length for texts and bytes, its kind, and
    // true for the 32-bit number forms; a null leaves out empty and takes one byte.
    switch (static_cast<Tag>(*v)) {
    case tNull: break;
    case tDouble: out = {v + 1, 0, K::Double, false}; return 9;
    case tDouble32: out = {v + 1, 0, K::Double, true}; return 5;
    case tInt64: out = {v + 1, 0, K::Int64, false}; return 9;
    case tInt32: out = {v + 1, 0, K::Int64, true}; return 5;
    case tLatin1Curto: {
        const auto n = static_cast<quint8>(v[1]);
        out = {v + 2, n, K::Latin1, false};
        return 2 + std::size_t(n);
    }
    case tLatin1: {
        const quint32 n = read<quint32>(v + 1);
        out = {v + 5, n, K::Latin1, false};
        return 5 + std::size_t(n);
    }
    case tUtf16: {
        const quint32 n = read<quint32>(v + 1);
        out = {v + 5, n, K::Utf16, false};
        return 5 + 2 * std::size_t(n);
    }
    case tBytes: {
        const quint32 n = read<quint32>(v + 1);
        out = {v + 5, n, K::Bytes, false};
        return 5 + std::size_t(n);
    }
    }
    out = {};
    return 1;
}

}  // namespace

// The row's own values lie one after the other: they are walked in order, without the offsets
// that a look-up of one column counts from.
void PackedRow::Valores::le(const PackedRow& row)
{
    const int n = row.size();
    // An empty row clears the values and forgets that they lay over a base.
    if (n == 0) {
        at_.clear();
        sobreBase_ = false;
        return;
    }
    const char* p = row.block_.get();
    const bool wide = (p[6] & kLargo) != 0;
    // A row without a bitmap holds every value itself and is read straight through.
    if (!(p[6] & kDiferenca)) return leInteira(p + kHeader + ((n + kPasso - 1) / kPasso) * (wide ? 4 : 2), n);
    const auto* bits = reinterpret_cast<const unsigned char*>(p + kHeader);
    const char* marcas = p + kHeader + (n + 7) / 8;
    const int proprios = read<quint16>(marcas);
    const char* v = marcas + 2 + ((proprios + kPasso - 1) / kPasso) * (wide ? 4 : 2);
    const std::size_t palavras = (static_cast<std::size_t>(n) + 63) / 64;
    // A new base has its values decoded once into daBase_, and later rows against the same base
    // reuse them.
    if (row.base_ != base_) {
        base_ = row.base_;
        daBase_.resize(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) decodifica(base_->at[static_cast<std::size_t>(c)], daBase_[static_cast<std::size_t>(c)]);
        sobreBase_ = false;
    }
    // After a full row, every column starts again from the base's values, and no column counts as
    // overwritten.
    if (!sobreBase_) {
        at_ = daBase_;
        proprios_.assign(palavras, 0);
        sobreBase_ = true;
    }
    // Column by column in order, word by word of the row's bits: the last row's own values go
    // back to the base's, this row's are read.
    const std::size_t bytesBits = (static_cast<std::size_t>(n) + 7) / 8;
    Valor* const out = at_.data();
    const Valor* const daBase = daBase_.data();
    for (std::size_t w = 0; w < palavras; ++w) {
        quint64 agora = 0;
        // The last word may take fewer than eight bytes of the bitmap, and bits past the n-th
        // column are cleared. Example: n = 70 gives two words, the second made from one byte and
        // masked to its low 6 bits.
        std::memcpy(&agora, bits + w * 8, std::min<std::size_t>(8, bytesBits - w * 8));
        if (w + 1 == palavras && n % 64) agora &= (quint64(1) << (n % 64)) - 1;
        // Columns the last row held as its own but this one does not go back to the base's value,
        // so at_ is right without copying every column again.
        for (quint64 volta = proprios_[w] & ~agora; volta; volta &= volta - 1) {
            const std::size_t c = w * 64 + static_cast<std::size_t>(std::countr_zero(volta));
            out[c] = daBase[c];
        }
        // Own values lie in ascending column order, the same order the bits are taken in here, so
        // v just moves forward.
        for (quint64 meus = agora; meus; meus &= meus - 1)
            v += decodifica(v, out[w * 64 + static_cast<std::size_t>(std::countr_zero(meus))]);
        // This row's bits are kept so the next row can undo them.
        proprios_[w] = agora;
    }
}

// A row that holds every value itself.
void PackedRow::Valores::leInteira(const char* v, int n)
{
    // Decodes every value in turn. The next difference row will start again from the base's
    // values.
    at_.resize(static_cast<std::size_t>(n));
    sobreBase_ = false;
    Valor* const out = at_.data();
    for (int c = 0; c < n; ++c) v += decodifica(v, out[c]);
}

// Sets only real for a double, only integer for a whole number, and neither for other kinds; the
// returned kind tells which one to read.
PackedRow::Kind PackedRow::number(int column, double& real, qint64& integer) const
{
    const char* v = valueAt(column);
    if (!v) return Kind::Null;
    switch (static_cast<Tag>(*v)) {
    case tDouble: real = read<double>(v + 1); break;
    case tDouble32: real = static_cast<double>(read<qint32>(v + 1)); break;
    case tInt64: integer = read<qint64>(v + 1); break;
    case tInt32: integer = static_cast<qint64>(read<qint32>(v + 1)); break;
    default: break;
    }
    return kindOf(v);
}
QVariant PackedRow::value(int column) const { return valueOf(valueAt(column)); }
qsizetype PackedRow::length(int column) const { return lengthOf(valueAt(column)); }

QVector<QVariant> PackedRow::unpack() const
{
    QVector<QVariant> r(size());
    for (int i = 0; i < r.size(); ++i) r[i] = value(i);
    return r;
}

// ---- any order -------------------------------------------------------------------------------

namespace {

template <typename T>
char* put(char* out, T v)
{
    // Writes v unaligned and returns the byte after it.
    std::memcpy(out, &v, sizeof v);
    return out + sizeof v;
}

// A text's tag, length and characters from `out` on, which has room for 5 + 2 * its size: one
// byte a character when every one fits Latin-1 (narrowed as it is checked), UTF-16 otherwise.
// Returns the end of what it wrote.
char* escreveTexto(char* out, QStringView v)
{
    // The Latin-1 header is written first and the characters are narrowed after it; when one does
    // not fit, the value is written again from out as UTF-16. A text of at most 255 characters
    // takes the two-byte short header. Example: abc takes 5 bytes, and one € takes 1 + 4 + 2 = 7.
    const auto n = static_cast<std::size_t>(v.size());
    char* p = out;
    if (n <= 0xFF) {
        *p++ = static_cast<char>(tLatin1Curto);
        *p++ = static_cast<char>(n);
    } else {
        *p++ = static_cast<char>(tLatin1);
        p = put(p, static_cast<quint32>(n));
    }
    if (narrowToLatin1(v, p)) return p + n;
    p = out;
    *p++ = static_cast<char>(tUtf16);
    p = put(p, static_cast<quint32>(n));
    if (n) std::memcpy(p, v.data(), 2 * n);
    return p + 2 * n;
}

}  // namespace

PackedRow::Staging::Staging(int columns)
    : at_(static_cast<std::size_t>(std::max(columns, 0)), kNulo), fim_(at_.size(), 0), dados_(at_.size())
{
    // PackedRow's constants must equal the tags the block uses.
    static_assert(kDouble == tDouble && kInt64 == tInt64 && kDouble32 == tDouble32 && kInt32 == tInt32
                  && kLatin1Curto == tLatin1Curto);
    // The column count is kept in 16 bits, so more than 65535 columns raise.
    if (columns > std::numeric_limits<quint16>::max()) throw EDatabaseError(QStringLiteral("Too many columns in one record"));
}

void PackedRow::Staging::grow(std::size_t needed)
{
    // Grows to at least double, never below what is needed and never below 1024 bytes, and copies
    // over what is written so far.
    const std::size_t c = std::max<std::size_t>({2 * capacity_, needed, 1024});
    auto novo = std::make_unique_for_overwrite<char[]>(c);
    if (size_) std::memcpy(novo.get(), data_.get(), size_);
    data_ = std::move(novo);
    capacity_ = c;
}

void PackedRow::Staging::textoLongo(int column, QStringView v)
{
    // Reserves the widest form, 5 bytes plus 2 a character, and closes the column with the bytes
    // escreveTexto actually wrote.
    char* const p = room(column, 5 + 2 * static_cast<std::size_t>(v.size()));
    fecha(column, static_cast<std::size_t>(escreveTexto(p, v) - p));
}

void PackedRow::Staging::bytes(int column, QByteArrayView v)
{
    const auto n = static_cast<std::size_t>(v.size());
    // A tag, a 32-bit length and the bytes.
    char* p = room(column, 5 + n);
    *p = static_cast<char>(tBytes);
    put(p + 1, static_cast<quint32>(n));
    if (n) std::memcpy(p + 5, v.data(), n);
    fecha(column, 5 + n);
}

void PackedRow::Staging::nulos(std::size_t ate)
{
    // Writes a null tag for each column from proximo_ up to ate, in order, recording each one's
    // start and end in data_.
    const std::size_t n = ate - proximo_;
    if (size_ + n > capacity_) grow(size_ + n);
    char* p = data_.get() + size_;
    for (std::size_t c = proximo_; c < ate; ++c) {
        *p++ = static_cast<char>(tNull);
        at_[c] = static_cast<quint32>(size_);
        fim_[c] = static_cast<quint32>(++size_);
    }
}

PackedRow PackedRow::Staging::take()
{
    const std::size_t count = at_.size();
    // In order, the columns never given are filled with nulls, so the values run without gaps.
    if (emOrdem_ && proximo_ < count) nulos(count);
    const std::size_t dados = dados_;  // in order, the bytes stored: every column holds one value
    // Offsets become 32-bit once the values pass 65535 bytes.
    const bool wide = dados > std::numeric_limits<quint16>::max();
    const std::size_t marcas = (count + kPasso - 1) / kPasso;
    const std::size_t inicio = kHeader + marcas * (wide ? 4 : 2);
    const auto total = static_cast<quint32>(inicio + dados);
    PackedRow r;
    r.block_ = std::make_unique_for_overwrite<char[]>(total);
    char* const p = r.block_.get();
    put(p, total);
    put(p + 4, static_cast<quint16>(count));
    p[6] = wide ? kLargo : 0;
    const char* const valores = data_.get();
    if (emOrdem_) {
        // The values already lie in the block's order: one copy, the offsets read from where
        // every fourth column begins.
        for (std::size_t m = 0; m < marcas; ++m) {
            if (wide)
                put(p + kHeader + m * 4, at_[m * kPasso]);
            else
                put(p + kHeader + m * 2, static_cast<quint16>(at_[m * kPasso]));
        }
        if (dados) std::memcpy(p + inicio, valores, dados);
        // In either branch every column is reset to no value for the next row.
        std::fill(at_.begin(), at_.end(), kNulo);
    } else {
        // Otherwise the values are written column by column: an offset at every fourth column,
        // relative to the start of the values, and a null tag for any column never given.
        char* out = p + inicio;
        for (std::size_t c = 0; c < count; ++c) {
            if (c % kPasso == 0) {
                const auto o = static_cast<quint32>(out - (p + inicio));
                if (wide)
                    put(p + kHeader + (c / kPasso) * 4, o);
                else
                    put(p + kHeader + (c / kPasso) * 2, static_cast<quint16>(o));
            }
            if (at_[c] == kNulo) {
                *out++ = static_cast<char>(tNull);
                continue;
            }
            const std::size_t n = fim_[c] - at_[c];
            std::memcpy(out, valores + at_[c], n);
            out += n;
            at_[c] = kNulo;
        }
    }
    // The staging buffer is kept, and the next row starts empty and in order.
    size_ = 0;
    dados_ = count;
    proximo_ = 0;
    emOrdem_ = true;
    return r;
}

// ---- builder --------------------------------------------------------------------------------

// The buffer grows by doubling and is kept between rows: a row costs its one block, nothing else.
void PackedRow::Builder::grow(std::size_t needed)
{
    static_assert(kNulo == tNull && kDouble == tDouble && kInt64 == tInt64 && kDouble32 == tDouble32 && kInt32 == tInt32
                  && kLatin1Curto == tLatin1Curto);
    // Starts at 256 bytes and doubles until the need fits.
    std::size_t c = capacity_ ? capacity_ : 256;
    while (c < needed) c *= 2;
    auto novo = std::make_unique_for_overwrite<char[]>(c);
    if (size_) std::memcpy(novo.get(), data_.get(), size_);
    data_ = std::move(novo);
    capacity_ = c;
}

// Hands out n bytes at the end and counts them as used; the pointer lasts until the next growth.
inline char* PackedRow::Builder::room(std::size_t n)
{
    if (size_ + n > capacity_) grow(size_ + n);
    char* p = data_.get() + size_;
    size_ += n;
    return p;
}

void PackedRow::Builder::start(quint8 tag)
{
    // Each value's start is recorded before its tag, and take keeps every fourth one.
    offsets_.push_back(static_cast<quint32>(size_));
    *room(1) = static_cast<char>(tag);
}

void PackedRow::Builder::append(const void* p, qsizetype n)
{
    if (n <= 0) return;  // an empty text or byte run may come without storage
    std::memcpy(room(static_cast<std::size_t>(n)), p, static_cast<std::size_t>(n));
}

// Always the long Latin-1 form whatever the length, from bytes taken as already Latin-1.
void PackedRow::Builder::latin1Longo(QByteArrayView v)
{
    start(tLatin1);
    const auto n = static_cast<quint32>(v.size());
    append(&n, sizeof n);
    append(v.data(), v.size());
}

void PackedRow::Builder::text(QStringView v)
{
    // Reserves the widest form and then keeps only what escreveTexto wrote: a 3-character Latin-1
    // text reserves 11 bytes and keeps 5.
    offsets_.push_back(static_cast<quint32>(size_));
    const std::size_t inicio = size_;
    char* const p = room(5 + 2 * static_cast<std::size_t>(v.size()));  // the widest it may take
    size_ = inicio + static_cast<std::size_t>(escreveTexto(p, v) - p);
}

// Bytes that ascii does not take are decoded from UTF-8 and stored through text.
void PackedRow::Builder::utf8(QByteArrayView v)
{
    // ASCII, the usual case, is its own Latin-1 and needs no decoding.
    if (!ascii(v)) text(QString::fromUtf8(v));
}

void PackedRow::Builder::bytes(QByteArrayView v)
{
    start(tBytes);
    const auto n = static_cast<quint32>(v.size());
    append(&n, sizeof n);
    append(v.data(), v.size());
}

void PackedRow::Builder::variant(const QVariant& v)
{
    // A null or invalid variant is stored as a null value.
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
        // An unsigned value past qint64 becomes a double, which may not hold every digit: 2^64 - 1
        // becomes 1.8446744073709552e19.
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
    // Any other type, a date among them, is stored as its toString text.
    default: {
        const QString s = v.toString();
        return text(s);
    }
    }
}

void PackedRow::Builder::copy(const PackedRow& from, int column)
{
    // Copies the tagged bytes as they are; from a difference row, an unmarked column comes from
    // its base.
    const char* v = from.valueAt(column);
    if (!v) return null();
    offsets_.push_back(static_cast<quint32>(size_));
    append(v, tamanho(v));
}

PackedRow::Base::Base(PackedRow row)
{
    const int n = row.size();
    auto d = std::make_shared<Comum>();
    // A difference row is flattened into one that holds every value, so a base never depends on
    // another.
    if (row.base_) {
        // A base holds every value itself: rows built against it never reach a base's base.
        Builder b;
        for (int c = 0; c < n; ++c) b.copy(row, c);
        d->row = b.take();
    } else {
        d->row = std::move(row);  // the block does not move
    }
    d->at.resize(static_cast<std::size_t>(n));
    d->tamanhos.resize(static_cast<std::size_t>(n));
    // Each column's value pointer and size, used by take and for reading unmarked columns.
    for (int c = 0; c < n; ++c) {
        d->at[c] = d->row.valueAt(c);
        d->tamanhos[c] = static_cast<quint32>(tamanho(d->at[c]));
    }
    d_ = std::move(d);
}

namespace {

// Two values of n bytes: the tag, then the rest, most of them a few bytes compared in two loads
// each, which may overlap. A null is its tag.
inline bool mesmos(const char* a, const char* b, std::size_t n)
{
    // Tags must match first. Up to 4 bytes, the last, middle and second bytes cover every byte
    // after the tag; up to 16, two overlapping loads cover them all, so 12 bytes compare bytes 0
    // to 7 and 4 to 11.
    if (*a != *b) return false;
    if (n <= 4) return n == 1 || (a[n - 1] == b[n - 1] && a[n / 2] == b[n / 2] && a[1] == b[1]);
    if (n > 16) return std::memcmp(a + 1, b + 1, n - 1) == 0;
    if (n >= 8) return read<quint64>(a) == read<quint64>(b) && read<quint64>(a + n - 8) == read<quint64>(b + n - 8);
    return read<quint32>(a + 1) == read<quint32>(b + 1) && read<quint32>(a + n - 4) == read<quint32>(b + n - 4);
}

}  // namespace

PackedRow PackedRow::Builder::take(const Base& base, bool& pequena)
{
    // pequena tells the caller whether the difference row is at most half the size of the full
    // one.
    pequena = false;
    const std::size_t count = offsets_.size();
    const Comum* comum = base.d_.get();
    // Without a base, with a different column count, or with too many columns, the full row is
    // built.
    if (!comum || comum->at.size() != count || count > std::numeric_limits<quint16>::max()) return take();
    // Which values differ, and the bytes they take; the end of the last value after the others'.
    offsets_.push_back(static_cast<quint32>(size_));
    // With the buffer's end pushed as one more offset, each value's size is a difference of
    // neighbouring offsets; that extra offset is popped after the scan.
    const quint32* const off = offsets_.data();
    const char* const dados = data_.get();
    const char* const* const at = comum->at.data();
    const quint32* const tamanhos = comum->tamanhos.data();
    const std::size_t bytesBits = (count + 7) / 8;
    unsigned char bitsLocal[64] = {};
    std::unique_ptr<unsigned char[]> bitsMuitos;
    unsigned char* bits = bitsLocal;
    // The bitmap lives on the stack up to 512 columns and on the heap beyond.
    if (bytesBits > sizeof bitsLocal) bits = (bitsMuitos = std::make_unique<unsigned char[]>(bytesBits)).get();
    diferentes_.clear();
    std::size_t bytesProprios = 0;
    for (std::size_t c = 0; c < count; ++c) {
        const std::size_t n = off[c + 1] - off[c];
        // A value equal in size and bytes to the base's is left to the base.
        if (n == tamanhos[c] && mesmos(dados + off[c], at[c], n)) continue;
        bits[c >> 3] |= static_cast<unsigned char>(1u << (c & 7));
        diferentes_.push_back(static_cast<quint32>(c));
        bytesProprios += n;
    }
    offsets_.pop_back();
    const std::size_t proprios = diferentes_.size();
    const bool wide = bytesProprios > std::numeric_limits<quint16>::max();
    const std::size_t marcas = (proprios + kPasso - 1) / kPasso;
    // Header, bitmap, own-value count, offsets and own values.
    const std::size_t total = kHeader + bytesBits + 2 + marcas * (wide ? 4 : 2) + bytesProprios;
    // What take() would build; the difference row is used only when it is strictly smaller.
    // Example: 10 columns of 100 bytes with one 9-byte value changed give 7 + 2 + 2 + 2 + 9 = 22
    // against 7 + 6 + 100 = 113, so pequena is true.
    const std::size_t inteira = kHeader + ((count + kPasso - 1) / kPasso) * (size_ > 0xFFFF ? 4 : 2) + size_;
    if (total >= inteira) return take();
    pequena = total * 2 <= inteira;
    PackedRow r;
    r.block_ = std::make_unique_for_overwrite<char[]>(total);
    char* p = r.block_.get();
    put(p, static_cast<quint32>(total));
    put(p + 4, static_cast<quint16>(count));
    p[6] = static_cast<char>(kDiferenca | (wide ? kLargo : 0));
    std::memcpy(p + kHeader, bits, bytesBits);
    put(p + kHeader + bytesBits, static_cast<quint16>(proprios));
    char* const offs = p + kHeader + bytesBits + 2;
    char* const valores = offs + marcas * (wide ? 4 : 2);
    char* out = valores;
    // The values that differ copied a run of neighbouring columns at a time.
    const quint32* const dif = diferentes_.data();
    // Neighbouring differing columns also lie next to each other in the buffer, so each run takes
    // one copy.
    for (std::size_t i = 0; i < proprios;) {
        std::size_t j = i + 1;
        while (j < proprios && dif[j] == dif[j - 1] + 1) ++j;
        // The run ends where the column after it starts, or at the buffer's end for the last
        // column.
        const std::size_t de = off[dif[i]], ate = dif[j - 1] + 1 < count ? off[dif[j - 1] + 1] : size_;
        // Offsets are due at own values 0, 4, 8 and so on; those inside this run are taken from
        // their place within it.
        for (std::size_t k = (i + kPasso - 1) / kPasso * kPasso; k < j; k += kPasso) {
            const auto o = static_cast<quint32>(out - valores + (off[dif[k]] - de));
            if (wide)
                put(offs + (k / kPasso) * 4, o);
            else
                put(offs + (k / kPasso) * 2, static_cast<quint16>(o));
        }
        std::memcpy(out, dados + de, ate - de);
        out += ate - de;
        i = j;
    }
    // The row shares the base's data, which keeps its pointers alive while the row lives.
    r.base_ = base.d_;
    // The buffer is kept for the next row.
    size_ = 0;
    offsets_.clear();
    return r;
}

PackedRow PackedRow::Builder::take()
{
    // The column count is kept in 16 bits.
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
    // The flag byte is kLargo when wide and never kDiferenca.
    p[6] = wide ? 1 : 0;
    // One offset for each fourth value, relative to the start of the values.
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
