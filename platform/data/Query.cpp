/*
 * Runs an SQL text, held as a list of lines, against the database connection, and parses its named
 * parameters only when they are first needed after a change. A change to SQL closes the query and
 * marks it dirty. ensureParsed then takes a snapshot of the text, parses it again and rebuilds the
 * parameter list, keeping the values of names that survive. prepareBound checks, logs, prepares
 * and binds, and both openCursor and ExecSQL go through it.
 */
#include "platform/data/Query.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/data/StatementLog.h"
#include "platform/sqlite/Connection.h"

#include <QRegularExpression>

namespace kelto {

Query::Query()
{
    SQL.setOnChange([this] {
        Close();
        dirty_ = true;
    });
}

Query::~Query() = default;

void Query::ensureParsed()
{
    if (!dirty_) return;
    text_ = SQL.Text();
    parsed_ = ParseSqlParams(text_);
    params_.rebuild(parsed_.names);
    dirty_ = false;
}

Params& Query::GetParams()
{
    ensureParsed();
    return params_;
}

Param& Query::ParamByName(const QString& name) { return GetParams().ParamByName(name); }

std::unique_ptr<sql::Statement> Query::prepareBound(sql::Connection& c)
{
    ensureParsed();
    // Every parameter must be bound before anything is prepared. Binding by position i+1 works
    // because params_ follows the order of parsed_.names, which numbered the placeholders.
    for (int i = 0; i < params_.Count(); ++i)
        if (!params_[i].Bound()) throw EDatabaseError(QStringLiteral("No value for parameter '%1'").arg(params_[i].Name()));
    StatementLog::Record(text_);
    auto stmt = c.prepare(parsed_.engineText);
    for (int i = 0; i < params_.Count(); ++i) stmt->bind(i + 1, params_[i].engineValue());
    return stmt;
}

std::unique_ptr<sql::Statement> Query::openCursor(sql::Connection& c)
{
    auto stmt = prepareBound(c);
    // A statement with no result columns cannot back a cursor, so it is refused here instead of
    // opening empty.
    if (stmt->columnCount() == 0) throw EDatabaseError(QStringLiteral("Error creating cursor handle"));
    return stmt;
}

void Query::ExecSQL()
{
    Database& db = database();
    auto stmt = prepareBound(db.connection());
    // Steps to the end so the whole statement runs before changes() is read.
    while (stmt->step()) {}
    rowsAffected_ = stmt->changes();
}

QString Query::updateTableName() const
{
    // Live edits only for a plain select from one table: "SELECT ... FROM name [alias]
    // [WHERE|ORDER BY ...]". Joins, groups and unions stay read-only.
    static const QRegularExpression re(
        QStringLiteral("^\\s*SELECT\\s.*?\\sFROM\\s+([A-Za-z_][A-Za-z0-9_$#]*(?:\\.[A-Za-z_][A-Za-z0-9_$#]*)?)"
                       "(?:\\s+(?!WHERE\\b|ORDER\\b)[A-Za-z_][A-Za-z0-9_]*)?\\s*(?:(?:WHERE|ORDER\\s+BY)\\b(.*))?$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // Comments are blanked first so that a FROM or keyword inside one cannot affect the match. For
    // example, 'SELECT * FROM clientes c WHERE id = :id' yields 'clientes', and an empty result
    // means read-only.
    QString text = SQL.Text();
    static const QRegularExpression comments(QStringLiteral("/\\*.*?\\*/|--[^\\n]*"),
                                             QRegularExpression::DotMatchesEverythingOption);
    text.replace(comments, QStringLiteral(" "));
    const auto m = re.match(text);
    if (!m.hasMatch()) return {};
    static const QRegularExpression notPlain(
        QStringLiteral("\\b(JOIN|GROUP\\s+BY|UNION|DISTINCT)\\b|,\\s*[A-Za-z_][A-Za-z0-9_.]*\\s*(WHERE|$)"),
        QRegularExpression::CaseInsensitiveOption);
    if (notPlain.match(text).hasMatch()) return {};
    if (m.captured(1).compare(QLatin1String("DUAL"), Qt::CaseInsensitive) == 0) return {};
    return m.captured(1);
}

}  // namespace kelto
