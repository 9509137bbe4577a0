#pragma once
// A table read whole, in the order of its index fields, and edited live by ROWID (scratch
// tables such as the cheque print list have no key).
#include "platform/data/DataSet.h"

#include <QVariantList>

namespace kelto {

class Table : public DataSet {
public:
    const QString& TableName() const { return tableName_; }
    void setTableName(const QString& name);  // a plain [SCHEMA.]NAME, else EDatabaseError
    const QString& IndexFieldNames() const { return indexFieldNames_; }
    void setIndexFieldNames(const QString& names);  // "DOCUMENTO" or "A;B"; reopens when open

    // Locate on the index fields.
    bool FindKey(const QVariantList& values);

protected:
    std::unique_ptr<sql::Statement> openCursor(sql::Connection& c) override;
    int rowIdColumn(const sql::Statement&) const override { return 0; }
    bool showsRowId() const override { return false; }
    QString updateTableName() const override { return tableName_; }

private:
    QString tableName_;
    QString indexFieldNames_;
};

}  // namespace kelto
