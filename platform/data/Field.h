#pragma once
// One column of an open data set, read and written through the current record. Conversions are
// strict and use the module's format settings: a text that is not wholly a number read AsFloat
// raises EConvertError, a number shows with a decimal comma, a date as "dd/mm/yyyy".
#include "platform/core/DataHora.h"

#include <QString>
#include <QVariant>

namespace kelto {

class DataSet;

enum class FieldType { Unknown, String, Integer, Float, Date, DateTime };

class Field {
public:
    Field(DataSet& owner, QString name) : owner_(owner), name_(std::move(name)), label_(name_) {}
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    const QString& FieldName() const { return name_; }
    int Index() const { return index_; }  // -1 once the column left the result
    FieldType DataType() const { return type_; }
    int Size() const { return size_; }    // text columns: longest text kept (0: no limit)
    DataSet& Owner() const { return owner_; }

    const QString& DisplayLabel() const { return label_; }
    void setDisplayLabel(const QString& label) { label_ = label; }
    const QString& DisplayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& mask) { displayFormat_ = mask; }
    bool Visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }

    bool IsNull() const;
    QString AsString() const;       // empty for null
    double AsFloat() const;         // 0 for null
    int AsInteger() const;          // 0 for null; rounds a float; out of range raises
    qint64 AsLargeInt() const;
    TDateTime AsDateTime() const;   // 0 for null
    QVariant AsVariant() const;     // null, QString, double, qint64, QDate or QDateTime
    QString DisplayText() const;    // AsString through the display format, if any

    // Writing needs the data set in edit or insert state. An empty text is NULL (as in Oracle);
    // a text longer than Size() is cut.
    void setAsString(const QString& v);
    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsDateTime(TDateTime v);
    void setAsVariant(const QVariant& v);
    void Clear();

    // The stored form of a value for this field: QString, double, qint64, or double day counts.
    QVariant convert(const QVariant& v) const;

    // Set by the data set when it opens.
    void define(int index, FieldType type, int size) { index_ = index; type_ = type; size_ = size; }

private:
    const QVariant& raw() const;
    void store(const QVariant& v);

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
