#pragma once
// What a page report walks: rows with named fields, in order. The data layer's Query is adapted
// to it later; MemoryRows serves tests and reports built from rows already read.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kelto::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    virtual QStringList Fields() const = 0;                  // names of the current row's fields
    virtual QVariant Value(const QString& field) const = 0;  // of the current row
};

// Rows held in memory; field names are matched without regard to case, as the database's are.
class MemoryRows : public RowSource {
public:
    explicit MemoryRows(QStringList fields, QList<QVariantList> rows = {});
    void append(const QVariantList& row) { rows_ << row; }

    void First() override { at_ = 0; }
    void Next() override
    {
        if (at_ < rows_.size()) ++at_;
    }
    bool Eof() const override { return at_ >= rows_.size(); }
    QStringList Fields() const override { return fields_; }
    QVariant Value(const QString& field) const override;  // EDatabaseError for an unknown field

private:
    QStringList fields_;
    QList<QVariantList> rows_;
    qsizetype at_ = 0;
};

}  // namespace kelto::report
