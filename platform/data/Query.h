#pragma once
// A query: its SQL as a list of lines, named parameters, Open for a result and ExecSQL for the
// rest. Changing the SQL closes the query; parameters of the same name keep their values.
#include "platform/data/DataSet.h"
#include "platform/data/Param.h"
#include "platform/data/Strings.h"

namespace kelto {

class Query : public DataSet {
public:
    Query();
    ~Query() override;

    Strings SQL;
    Params& GetParams();  // parsed from the current SQL
    Param& ParamByName(const QString& name);
    int ParamCount() { return GetParams().Count(); }

    void ExecSQL();
    int RowsAffected() const { return rowsAffected_; }
    void Prepare() { GetParams(); }

protected:
    std::unique_ptr<sql::Statement> openCursor(sql::Connection& c) override;
    QString updateTableName() const override;

private:
    std::unique_ptr<sql::Statement> prepareBound(sql::Connection& c);
    void ensureParsed();

    Params params_;
    ParsedSql parsed_;
    QString text_;
    bool dirty_ = true;
    int rowsAffected_ = 0;
};

}  // namespace kelto
