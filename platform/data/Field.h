#pragma once
// One column of an open data set, read and written through the current record. Conversions are
// strict and use the module's format settings: a text that is not wholly a number read AsFloat
// raises EConvertError, a number shows with a decimal comma, a date as "dd/mm/yyyy".
// A blob holds bytes: AsBytes and AsVariant give them, AsString gives them one character a byte.
#include "platform/core/DataHora.h"
#include "platform/data/PackedRow.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace kelto {

class DataSet;

enum class FieldType { Unknown, String, Integer, Float, Date, DateTime, Blob };

// Every whole number up to this one is a double: a Float field keeps a larger one as itself.
inline constexpr qint64 kInteiroExato = qint64(1) << 53;

class Field {
public:
    Field(DataSet& owner, QString name) : owner_(owner), name_(std::move(name)), label_(name_) {}
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& FieldName() const { return name_; }
    int Index() const { return index_; }  // -1 once the column left the result
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }  // text columns: longest text kept (0: no limit)
    DataSet& Owner() const { return owner_; }

    const QString& DisplayLabel() const { return label_; }
    void setDisplayLabel(const QString& label) { label_ = label; }
    const QString& DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    bool Visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    bool IsNull() const;
    QString AsString() const;                // empty for null
    void AssignString(QString& into) const;  // into = AsString(), in into's own buffer when it can
    double AsFloat() const;                  // 0 for null
    int AsInteger() const;                   // 0 for null; rounds a float; out of range raises
    qint64 AsLargeInt() const;
    TDateTime AsDateTime() const;  // 0 for null
    QDate AsDate() const;          // AsDateTime's calendar day; no date for null
    QVariant AsVariant() const;    // null, QString, double, qint64, QDate, QDateTime or QByteArray
    QByteArray AsBytes() const;    // a blob's bytes; other types their text in UTF-8
    QString DisplayText() const;   // AsString through the display format, if any; "(BLOB)" for bytes

    // The same readings of the data set's visible record at a place (see DataSet::RowValue),
    // without moving its cursor.
    bool IsNullAt(int row) const;
    QString AsStringAt(int row) const;
    double AsFloatAt(int row) const;
    QVariant AsVariantAt(int row) const;
    QString DisplayTextAt(int row) const;

    // Writing needs the data set in edit or insert state. An empty text is NULL (as in Oracle);
    // a text longer than Size() is cut.
    void setAsString(const QString& v);
    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsDateTime(TDateTime v);
    void setAsVariant(const QVariant& v);
    void setAsBytes(const QByteArray& v);
    void Clear();

    // The stored form of a value for this field: QString, double, qint64, double day counts,
    // or QByteArray. A float field keeps a whole number that a double cannot hold exactly as
    // qint64.
    QVariant convert(const QVariant& v) const;

    // Set by the data set when it opens.
    void define(int index, FieldType type, int size)
    {
        index_ = index;
        type_ = type;
        size_ = size;
    }

private:
    QVariant raw() const;
    QVariant rawAt(int row) const;
    void store(const QVariant& v);
    QString stringOf(const QVariant& v) const;
    double floatOf(const QVariant& v) const;
    bool doubleRead(double& out) const;
    QVariant variantOf(const QVariant& v) const;
    QString displayTextOf(const QVariant& v) const;

    DataSet& owner_;
    QString name_;
    QString label_;
    QString displayFormat_;
    int index_ = -1;
    FieldType type_ = FieldType::String;
    int size_ = 0;
    bool visible_ = true;
};

}  // namespace kelto
