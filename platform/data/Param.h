#pragma once
// Named parameters of a query (":empresa"), parsed by the data layer itself: names are found
// outside string literals, quoted names and comments, compared without regard to case, and
// every occurrence of one name takes the same value (the engine sees ?1 ... ?n, one number per
// distinct name). A parameter never bound raises an error when the query runs: it is never
// sent as a silent NULL.
#include "platform/core/DataHora.h"
#include "platform/data/Field.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace kelto {

class Param {
public:
    explicit Param(QString name) : name_(std::move(name)) {}

    const QString& Name() const { return name_; }
    FieldType DataType() const { return type_; }
    bool Bound() const { return bound_; }
    bool IsNull() const { return bound_ && value_.isNull(); }

    void setAsString(const QString& v);
    void setAsFloat(double v);
    void setAsInteger(qint64 v);
    void setAsDate(TDateTime v);  // the time of day is dropped
    void setAsDate(const QDate& v);
    void setAsDateTime(TDateTime v);
    void setAsDateTime(const QDateTime& v);
    void setValue(const QVariant& v);  // the type follows the value; an invalid QVariant is NULL
    void Clear();                      // bound, to NULL

    QString AsString() const;
    double AsFloat() const;
    QVariant Value() const { return value_; }
    QVariant engineValue() const { return value_; }  // qint64, double (dates as TDateTime), QString or null

private:
    QString name_;
    FieldType type_ = FieldType::Unknown;
    QVariant value_;
    bool bound_ = false;
};

class Params {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    Param& operator[](int i) { return items_.at(i); }
    const Param& operator[](int i) const { return items_.at(i); }
    Param* FindParam(const QString& name);
    Param& ParamByName(const QString& name);  // EDatabaseError when there is none

    // A new list of names, keeping the values of the names that stay.
    void rebuild(const QStringList& names);

private:
    std::vector<Param> items_;
};

// The text for the engine (each named parameter replaced by ?N) and the distinct names in the
// order of their first occurrence.
struct ParsedSql {
    QString engineText;
    QStringList names;
};
ParsedSql ParseSqlParams(const QString& sql);

}  // namespace kelto
