#pragma once
// The values of one record packed into one block, as a data set keeps its records: a large result
// (a return file of 100,000 records, a payment of as many items) then takes a few bytes per value
// instead of a QVariant and a text buffer each. A value is null, a double, a qint64, a text (one
// byte a character when all of it is Latin-1) or bytes: the stored forms of Field::convert. Copies
// copy the block (a record's original values are kept only once a cached change touches it).
#include "platform/core/Windows1252.h"  // widenLatin1

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>
#include <cmath>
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
    int size() const
    {
        if (!block_) return 0;
        quint16 n;
        std::memcpy(&n, block_.get() + 4, sizeof n);
        return n;
    }
    Kind kind(int column) const;         // Null out of range
    QVariant value(int column) const;    // null out of range
    qsizetype length(int column) const;  // characters of a text, bytes of bytes; 0 otherwise
    // The value's kind, with the characters of a text stored one byte each in `text`.
    Kind latin1Text(int column, QByteArrayView& text) const;
    // The value's kind, with a Double in `real` and an Int64 in `integer`.
    Kind number(int column, double& real, qint64& integer) const;
    QVector<QVariant> unpack() const;

    // Every value of a row found in one pass, for a reader that goes over the columns of many
    // rows: each is then at hand, where the row's own look-up counts its way to the value. Valid
    // while the row is; the room is kept from one row to the next, and so are the values of the
    // base the rows are kept against: a row against the same base as the last one costs only the
    // values it holds itself.
    class Valores {
    public:
        // One value as le() found it: its kind and where its characters or its number lie.
        struct Valor {
            const char* dados = nullptr;
            quint32 tamanho = 0;  // characters of a text, bytes of bytes
            Kind kind = Kind::Null;
            bool curto = false;  // a number kept in 4 bytes
            double real() const
            {  // a Double's
                if (curto) return static_cast<double>(le32());
                double d;
                std::memcpy(&d, dados, sizeof d);
                return d;
            }
            qint64 integer() const
            {  // an Int64's
                if (curto) return le32();
                qint64 i;
                std::memcpy(&i, dados, sizeof i);
                return i;
            }
            QByteArrayView latin1() const { return QByteArrayView(dados, tamanho); }  // a Latin1's

        private:
            qint32 le32() const
            {
                qint32 i;
                std::memcpy(&i, dados, sizeof i);
                return i;
            }
        };

        void le(const PackedRow& row);
        // Inline: a reader asks for every column of every row. A null out of range.
        const Valor& operator[](int column) const
        {
            static const Valor nulo;
            return column >= 0 && static_cast<std::size_t>(column) < at_.size() ? at_[static_cast<std::size_t>(column)] : nulo;
        }

    private:
        void leInteira(const char* valores, int n);
        std::vector<Valor> at_;
        std::shared_ptr<const Comum> base_;  // held: its values stay where daBase_ finds them
        std::vector<Valor> daBase_;          // each of the base's values
        std::vector<quint64> proprios_;      // the columns of at_ holding the last row's own values
        bool sobreBase_ = false;             // at_ holds the base's values but for those columns
    };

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
        // Inline: a fetch stores a hundred of these a row.
        void null() { *inicia(1) = kNulo; }
        void real(double v)
        {
            char* p = inicia(9);
            if (cabeEm32(v)) return curto(p, kDouble32, static_cast<qint32>(v));
            *p = kDouble;
            std::memcpy(p + 1, &v, 8);
            size_ += 8;
        }
        // A whole number as real() stores it as a double: one that fits 32 bits as it is.
        void wholeReal(qint64 v)
        {
            if (v >= -2147483647 - 1 && v <= 2147483647) return curto(inicia(5), kDouble32, static_cast<qint32>(v));
            real(static_cast<double>(v));
        }
        void integer(qint64 v)
        {
            char* p = inicia(9);
            if (v >= -2147483647 - 1 && v <= 2147483647) return curto(p, kInt32, static_cast<qint32>(v));
            *p = kInt64;
            std::memcpy(p + 1, &v, 8);
            size_ += 8;
        }
        void text(QStringView v);
        void utf8(QByteArrayView v);  // a text as UTF-8 bytes: what text() stores for it decoded
        void latin1(QByteArrayView v)
        {  // a text of these characters, one byte each
            const auto n = static_cast<std::size_t>(v.size());
            if (n > 0xFF) return latin1Longo(v);
            char* p = inicia(2 + n);
            p[0] = kLatin1Curto;
            p[1] = static_cast<char>(n);
            if (n) std::memcpy(p + 2, v.data(), n);
            size_ += 1 + n;
        }
        // UTF-8 bytes that are all ASCII stored as latin1() stores them; false, and nothing
        // stored, when one is not.
        bool ascii(QByteArrayView v)
        {
            if (!isAsciiCurto(v)) return false;
            latin1(v);
            return true;
        }
        void bytes(QByteArrayView v);
        void variant(const QVariant& v);
        void copy(const PackedRow& from, int column);  // the value as it is, without decoding it
        int count() const { return static_cast<int>(offsets_.size()); }
        PackedRow take();
        // The row as take() gives it; kept as its values that differ from the base's when that is
        // smaller. `pequena`: it takes half the whole row's bytes or less.
        PackedRow take(const Base& base, bool& pequena);

    private:
        // The tags of PackedRow.cpp that these inline stores write.
        static constexpr char kNulo = 0, kDouble = 1, kInt64 = 2, kDouble32 = 6, kInt32 = 7, kLatin1Curto = 8;
        // The next value begun: room for at most n bytes, its tag byte counted in the row.
        char* inicia(std::size_t n)
        {
            if (size_ + n > capacity_) grow(size_ + n);
            offsets_.push_back(static_cast<quint32>(size_));
            return data_.get() + size_++;
        }
        void curto(char* p, char tag, qint32 v)
        {
            *p = tag;
            std::memcpy(p + 1, &v, 4);
            size_ += 4;
        }
        // isAscii() in a few loads for the few bytes of most texts.
        static bool isAsciiCurto(QByteArrayView v)
        {
            const char* p = v.data();
            const auto n = static_cast<std::size_t>(v.size());
            quint64 todos = 0;
            if (n >= 8) {
                if (n > 64) return isAscii(v);
                quint64 w;
                for (std::size_t i = 0; i + 8 <= n; i += 8) {
                    std::memcpy(&w, p + i, 8);
                    todos |= w;
                }
                std::memcpy(&w, p + n - 8, 8);  // the last bytes, some of them again
                todos |= w;
            } else if (n >= 4) {
                quint32 a, z;
                std::memcpy(&a, p, 4);
                std::memcpy(&z, p + n - 4, 4);
                todos = a | z;
            } else if (n) {
                todos = static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2])
                        | static_cast<unsigned char>(p[n - 1]);
            }
            return (todos & 0x8080808080808080ull) == 0;
        }
        void latin1Longo(QByteArrayView v);
        void start(quint8 tag);
        void append(const void* p, qsizetype n);
        char* room(std::size_t n);  // n more bytes at the end, uninitialised
        void grow(std::size_t needed);
        std::unique_ptr<char[]> data_;
        std::size_t size_ = 0, capacity_ = 0;
        std::vector<quint32> offsets_;
        std::vector<quint32> diferentes_;  // of take(base): the columns that differ from the base's
    };

    // A row set column by column in any order, each value stored as it comes, as the builder
    // stores it; a column set again keeps its last value. take() gives the row, the columns not
    // set null, and starts the next one empty: for a reader that fills its columns out of order.
    class Staging {
    public:
        explicit Staging(int columns);
        int count() const { return static_cast<int>(at_.size()); }
        void null(int column)
        {
            const auto c = static_cast<std::size_t>(column);
            if (c < proximo_) emOrdem_ = false;  // a value stored for it stays behind
            if (at_[c] != kNulo) dados_ -= fim_[c] - at_[c] - 1;
            at_[c] = kNulo;
        }
        // Inline: a reader sets a few dozen of these per record.
        void real(int column, double v)
        {
            char* p = room(column, 9);
            if (cabeEm32(v)) return fecha(column, curto(p, kDouble32, static_cast<qint32>(v)));
            *p = kDouble;
            std::memcpy(p + 1, &v, 8);
            fecha(column, 9);
        }
        void integer(int column, qint64 v)
        {
            char* p = room(column, 9);
            if (v >= -2147483647 - 1 && v <= 2147483647) return fecha(column, curto(p, kInt32, static_cast<qint32>(v)));
            *p = kInt64;
            std::memcpy(p + 1, &v, 8);
            fecha(column, 9);
        }
        void text(int column, QStringView v)
        {  // narrow when every character fits
            const auto n = static_cast<std::size_t>(v.size());
            if (n > 0xFF) return textoLongo(column, v);
            char* p = room(column, 2 + n);
            p[0] = kLatin1Curto;
            p[1] = static_cast<char>(n);
            // A short text, the usual one, narrowed here; a longer one sixteen bytes at a time.
            bool cabe;
            if (n <= 8) {
                char16_t todos = 0;  // any character past Latin-1 leaves a bit above the low byte
                const char16_t* t = v.utf16();
                for (std::size_t i = 0; i < n; ++i) {
                    todos |= t[i];
                    p[2 + i] = static_cast<char>(t[i]);
                }
                cabe = todos <= 0xFF;
            } else {
                cabe = narrowToLatin1(v, p + 2);
            }
            if (!cabe) {
                at_[static_cast<std::size_t>(column)] = kNulo;              // as room() left it for the count
                if (emOrdem_) proximo_ = static_cast<std::size_t>(column);  // and for the order
                return textoLongo(column, v);
            }
            fecha(column, 2 + n);
        }
        void bytes(int column, QByteArrayView v);
        PackedRow take();

    private:
        // The tags of PackedRow.cpp that these inline setters write.
        static constexpr char kDouble = 1, kInt64 = 2, kDouble32 = 6, kInt32 = 7, kLatin1Curto = 8;
        static constexpr quint32 kNulo = 0xFFFFFFFFu;
        // Room for at most n bytes of the column's value, after the values stored so far. While
        // the columns come in order, the ones passed over are stored null before it, so that the
        // values lie as the row's block holds them.
        char* room(int column, std::size_t n)
        {
            const auto c = static_cast<std::size_t>(column);
            if (emOrdem_) {
                if (c < proximo_)
                    emOrdem_ = false;
                else if (c > proximo_)
                    nulos(c);
                proximo_ = c + 1;
            }
            if (size_ + n > capacity_) grow(size_ + n);
            if (at_[c] != kNulo) dados_ -= fim_[c] - at_[c] - 1;  // back to a null's one byte
            at_[c] = static_cast<quint32>(size_);
            return data_.get() + size_;
        }
        static std::size_t curto(char* p, char tag, qint32 v)
        {
            *p = tag;
            std::memcpy(p + 1, &v, 4);
            return 5;
        }
        // The column's value took n bytes.
        void fecha(int column, std::size_t n)
        {
            size_ += n;
            const auto c = static_cast<std::size_t>(column);
            fim_[c] = static_cast<quint32>(size_);
            dados_ += n - 1;  // in place of a null's one byte
        }
        void textoLongo(int column, QStringView v);  // past 255 characters, or past Latin-1
        void nulos(std::size_t ate);                 // the columns from proximo_ to before `ate` stored null
        void grow(std::size_t needed);
        std::unique_ptr<char[]> data_;  // the values, in the order they came
        std::size_t size_ = 0, capacity_ = 0;
        std::vector<quint32> at_;   // each column's value in data_, or kNulo
        std::vector<quint32> fim_;  // and where it ends
        std::size_t dados_ = 0;     // the bytes of the row's values, a null's one byte included
        std::size_t proximo_ = 0;   // the column after the last one set
        bool emOrdem_ = true;       // every column set so far after the one before
    };

private:
    // A double stored in 4 bytes: a whole number of 32 bits, not -0.
    static bool cabeEm32(double v)
    {
        return v >= -2147483648.0 && v <= 2147483647.0 && v == static_cast<double>(static_cast<qint32>(v))
               && !(v == 0 && std::signbit(v));
    }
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
