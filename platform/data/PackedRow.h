#pragma once
// The values of one record packed into one block, as a data set keeps its records: a large result
// (a return file of 100,000 records, a payment of as many items) then takes a few bytes per value
// instead of a QVariant and a text buffer each. A value is null, a double, a qint64, a text (one
// byte a character when all of it is Latin-1) or bytes: the stored forms of Field::convert. Copies
// copy the block (a record's original values are kept only once a cached change touches it).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>
#include <cstring>
#include <memory>
#include <vector>

namespace kelto {

// The characters one byte each into `out` (room for in.size()); false, and `out` of no use, when
// one is past Latin-1.
bool narrowToLatin1(QStringView in, char* out);
bool isAscii(QByteArrayView bytes);

class PackedRow {
    struct Comum;  // a base row, each of its values found once

public:
    enum class Kind : quint8 { Null, Double, Int64, Latin1, Utf16, Bytes };

    PackedRow() = default;
    PackedRow(const PackedRow& o);
    PackedRow& operator=(const PackedRow& o);
    PackedRow(PackedRow&&) noexcept = default;
    PackedRow& operator=(PackedRow&&) noexcept = default;
    // QString, double, qint64, QByteArray and null as themselves; the other integer types as
    // qint64, float as double, anything else as its text.
    explicit PackedRow(const QVector<QVariant>& values);

    bool isEmpty() const { return !block_; }  // not even a record of no columns
    int size() const {
        if (!block_) return 0;
        quint16 n;
        std::memcpy(&n, block_.get() + 4, sizeof n);
        return n;
    }
    Kind kind(int column) const;   // Null out of range
    QVariant value(int column) const;  // null out of range
    qsizetype length(int column) const;  // characters of a text, bytes of bytes; 0 otherwise
    // The value's kind, with the characters of a text stored one byte each in `text`.
    Kind latin1Text(int column, QByteArrayView& text) const;
    // The value's kind, with a Double in `real` and an Int64 in `integer`.
    Kind number(int column, double& real, qint64& integer) const;
    QVector<QVariant> unpack() const;

    // One value of a row packed at once; its views must stay valid until pack() returns. A
    // Latin1 text is its characters one byte each in `bytes`; a Utf16 one is `text` (stored
    // narrow all the same when every character fits).
    struct Value {
        Kind kind = Kind::Null;
        double real = 0;
        qint64 integer = 0;
        QStringView text;
        QByteArrayView bytes;
    };
    // The row of these values, each stored as the builder stores it: sized first, then written
    // once into its block.
    static PackedRow pack(const Value* values, int count);

    // A row that the rows of a result around it resemble (the same company, supplier, constants):
    // a row built against it keeps only the values that differ, and shares it for the others.
    class Base {
    public:
        Base() = default;
        explicit Base(PackedRow row);
        bool isEmpty() const { return !d_; }

    private:
        friend class PackedRow;
        std::shared_ptr<const Comum> d_;
    };

    // Builds a row column by column, in order; one allocation per row. Reusable after take().
    class Builder {
    public:
        void null();
        void real(double v);
        void integer(qint64 v);
        void text(QStringView v);
        void utf8(QByteArrayView v);  // a text as UTF-8 bytes: what text() stores for it decoded
        void latin1(QByteArrayView v);  // a text of these characters, one byte each
        void bytes(QByteArrayView v);
        void variant(const QVariant& v);
        void copy(const PackedRow& from, int column);  // the value as it is, without decoding it
        int count() const { return static_cast<int>(offsets_.size()); }
        PackedRow take();
        // The row as take() gives it; kept as its values that differ from the base's when that is
        // smaller. `pequena`: it takes half the whole row's bytes or less.
        PackedRow take(const Base& base, bool& pequena);

    private:
        void start(quint8 tag);
        void append(const void* p, qsizetype n);
        char* startLatin1(quint32 n);
        char* room(std::size_t n);  // n more bytes at the end, uninitialised
        void grow(std::size_t needed);
        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0, capacity_ = 0;
        std::vector<quint32> offsets_;
    };

private:
    // [bytes of the block: quint32][count: quint16][flags: quint8, 1 wide, 2 against a base][offsets
    // of columns 0, 4, 8...: quint16, or quint32 when wide][values]. A value is a tag byte, then its
    // number (8 bytes, or 4 for a whole one that fits) or its length (1 byte for a short text, else
    // 4) and characters or bytes. A column is found from the offset before it, at most three values
    // on. Against a base, one bit a column after the flags tells the values the block holds (the
    // others are the base's), then their count (quint16), their offsets and the values.
    const char* valueAt(int column) const;
    std::unique_ptr<char[]> block_;
    std::shared_ptr<const Comum> base_;  // of a row kept against a base
};

}  // namespace kelto
