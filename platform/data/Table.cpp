/*
 * Opens a whole table as a data set, selecting its ROWID and every column, ordered by the index
 * fields separated by semicolons, and looks records up by those fields. Table and field names are
 * checked against a plain identifier pattern, with an optional one-dot prefix, before they go into
 * statement text.
 */
#include "platform/data/Table.h"

#include "platform/core/Excecoes.h"
#include "platform/data/StatementLog.h"
#include "platform/sqlite/Connection.h"

#include <QRegularExpression>

namespace kelto {

namespace {
const QRegularExpression& identifier()
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*(\\.[A-Za-z_][A-Za-z0-9_$#]*)?$"));
    return re;
}
}  // namespace

void Table::setTableName(const QString& name)
{
    // The name lands in the statement text, so only a plain name is taken.
    if (!name.isEmpty() && !identifier().match(name).hasMatch())
        throw EDatabaseError(QStringLiteral("Invalid table name '%1'").arg(name));
    // An empty name is accepted here, but opening then raises 'Missing table name'.
    Close();
    tableName_ = name;
}

void Table::setIndexFieldNames(const QString& names)
{
    for (const QString& n : names.split(u';', Qt::SkipEmptyParts))
        if (!identifier().match(n.trimmed()).hasMatch()) throw EDatabaseError(QStringLiteral("Invalid index field '%1'").arg(n));
    indexFieldNames_ = names;
    // An open table is reopened so the new order takes effect.
    if (Active()) {
        Close();
        Open();
    }
}

std::unique_ptr<sql::Statement> Table::openCursor(sql::Connection& c)
{
    if (tableName_.isEmpty()) throw EDatabaseError(QStringLiteral("Missing table name"));
    QString sql = QStringLiteral("SELECT ROWID, T.* FROM %1 T").arg(tableName_);
    QStringList order;
    for (const QString& n : indexFieldNames_.split(u';', Qt::SkipEmptyParts)) order.append(n.trimmed());
    // For example, 'nome; codigo' becomes ' ORDER BY nome, codigo'.
    if (!order.isEmpty()) sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    StatementLog::Record(sql);
    return c.prepare(sql);
}

bool Table::FindKey(const QVariantList& values)
{
    const QStringList names = indexFieldNames_.split(u';', Qt::SkipEmptyParts);
    if (names.isEmpty()) throw EDatabaseError(QStringLiteral("No index fields for FindKey"));
    // Only the leading index fields are used, one for each value given. A single value goes to
    // Locate by itself, and several go as a list.
    QStringList used = names.mid(0, values.size());
    return Locate(used.join(u';'), used.size() == 1 ? values.value(0) : QVariant(values));
}

}  // namespace kelto
