// How a data set's changes reach its table: the cached updates and the statements written for
// an insert, an update or a delete.
#include "platform/data/DataSet.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetShared.h"
#include "platform/data/Param.h"
#include "platform/data/StatementLog.h"
#include "platform/data/UpdateSQL.h"
#include "platform/sqlite/Connection.h"

#include <QRegularExpression>
#include <algorithm>

namespace kelto {

using dataset::dbError;
using dataset::sameValue;

namespace {

// Allows a letter or underscore first, then letters, digits, _, $ or #. A name such as "TOTAL
// VALUE" or "A.B" fails, so writable keeps it out of generated statements.
bool isIdentifier(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return re.match(s).hasMatch();
}
}  // namespace

// ---- cached updates -------------------------------------------------------------------------

void DataSet::setCachedUpdates(bool on)
{
    // Turning cached updates off while changes are pending throws, and the setting stays on.
    if (on == cachedUpdates_) return;
    if (!on && UpdatesPending()) dbError(QStringLiteral("Cached updates are pending; apply or cancel them first"));
    cachedUpdates_ = on;
}

bool DataSet::UpdatesPending() const
{
    // Records marked Deleted stay in records_ until a commit, so they count as pending too.
    return std::any_of(records_.begin(), records_.end(), [](const Record& r) { return r.status != UpdateStatus::Unmodified; });
}

UpdateStatus DataSet::RecordUpdateStatus() const
{
    const Record* r = current();
    return r ? r->status : UpdateStatus::Unmodified;
}

void DataSet::applyWith(const Strings& statements, const Record& r)
{
    // Each parameter takes its value from the field of the same name, matched without regard to
    // case. A name with the OLD_ prefix drops those four characters and reads the record's
    // original values, or its current ones when it has none. An example is :OLD_PRICE taking PRICE
    // as it was read. When two fields match, the last one wins.
    if (statements.Count() == 0) return;
    const ParsedSql parsed = ParseSqlParams(statements.Text());
    QVector<QPair<QString, QVariant>> values;
    for (const QString& name : parsed.names) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString fieldName = old ? name.mid(4) : name;
        const Field* f = nullptr;
        for (const auto& x : fields_)
            if (x->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) f = x.get();
        if (!f) dbError(QStringLiteral("Field '%1' not found").arg(fieldName));
        const PackedRow& src = old && !r.original().isEmpty() ? r.original() : r.values;
        values.append({name, src.value(f->Index())});
    }
    execNamed(statements.Text(), values);
}

void DataSet::ApplyUpdates()
{
    // Changed records are written in the order of records_. An error stops the loop before
    // CommitUpdates, so every status stays as it was, but statements already run are not undone
    // here.
    checkBrowseMode();
    for (const Record& r : records_) {
        if (r.status == UpdateStatus::Unmodified) continue;
        // The update object's statement is chosen by status. Without it, a statement is generated
        // from the original and current values.
        if (updateObject_) {
            const Strings& s = r.status == UpdateStatus::Modified   ? updateObject_->ModifySQL
                               : r.status == UpdateStatus::Inserted ? updateObject_->InsertSQL
                                                                    : updateObject_->DeleteSQL;
            applyWith(s, r);
        } else if (r.status == UpdateStatus::Modified) {
            writeUpdate(r, r.original().unpack(), r.values.unpack());
        } else if (r.status == UpdateStatus::Inserted) {
            // The ROWID returned here is not kept; the record stays as it is in memory.
            writeInsert(r.values.unpack());
        } else {
            writeDelete(r, r.original().unpack());
        }
    }
    CommitUpdates();
}

void DataSet::CommitUpdates()
{
    // Deleted records go, the others become Unmodified. Position returns to the same record by id,
    // else to the old index.
    const qint64 id = current() ? current()->id : -1;
    records_.erase(
        std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return r.status == UpdateStatus::Deleted; }),
        records_.end());
    for (Record& r : records_) {
        r.status = UpdateStatus::Unmodified;
        r.clearOriginal();
    }
    const int pos = cur_;
    rebuildView();
    positionOn(id, pos);
    notify(DataEvent::DataChanged);
}

void DataSet::CancelUpdates()
{
    checkActive();
    // Any open edit is cancelled first. Inserted records are removed, Modified and Deleted ones
    // get their original values back, and the data set moves to the first row.
    Cancel();
    records_.erase(
        std::remove_if(records_.begin(), records_.end(), [](const Record& r) { return r.status == UpdateStatus::Inserted; }),
        records_.end());
    for (Record& r : records_) {
        if (r.status != UpdateStatus::Unmodified) r.values = r.original();
        r.status = UpdateStatus::Unmodified;
        r.clearOriginal();
    }
    rebuildView();
    positionOn(-1, 0);
    notify(DataEvent::DataChanged);
}

// ---- writes to the table --------------------------------------------------------------------

bool DataSet::writable(const Field& f) const
{
    // ROWID is excluded, so it is never set, inserted or compared as a column.
    return isIdentifier(f.FieldName()) && f.FieldName().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) != 0;
}

int DataSet::execNamed(const QString& text, const QVector<QPair<QString, QVariant>>& values)
{
    // Parameters are matched to values by name without regard to case, and the first pair wins. A
    // missing value throws before the statement runs. Binding is 1-based, in the order of the
    // parsed names, and the statement is stepped once. The count of changed rows is returned.
    Database& db = db_ ? *db_ : database();
    const ParsedSql parsed = ParseSqlParams(text);
    StatementLog::Record(text);
    auto stmt = db.connection().prepare(parsed.engineText);
    for (int i = 0; i < parsed.names.size(); ++i) {
        const QVariant* v = nullptr;
        for (const auto& p : values)
            if (p.first.compare(parsed.names[i], Qt::CaseInsensitive) == 0) {
                v = &p.second;
                break;
            }
        if (!v) dbError(QStringLiteral("No value for parameter '%1'").arg(parsed.names[i]));
        stmt->bind(i + 1, *v);
    }
    stmt->step();
    return stmt->changes();
}

void DataSet::whereClause(const Record& r, const QVector<QVariant>& oldValues, QString& sql,
                          QVector<QPair<QString, QVariant>>& values)
{
    // With a ROWID the record is found by it alone, and the column values are not compared.
    if (const QVariant rowId = r.rowId(); !rowId.isNull()) {
        sql += QStringLiteral(" WHERE ROWID = :OLD_ROWID");
        values.append({QStringLiteral("OLD_ROWID"), rowId});
        return;
    }
    // No ROWID: the record is the one whose columns all still hold the values as read.
    QStringList terms;
    for (const auto& f : fields_) {
        if (!writable(*f)) continue;
        const QVariant& v = oldValues[f->Index()];
        if (v.isNull()) {
            terms.append(f->FieldName() + QStringLiteral(" IS NULL"));
        } else {
            terms.append(QStringLiteral("%1 = :OLD_%1").arg(f->FieldName()));
            values.append({QStringLiteral("OLD_") + f->FieldName(), v});
        }
    }
    // With no writable field nothing can identify the record, so the data set counts as read-only.
    if (terms.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

QVariant DataSet::writeInsert(const QVector<QVariant>& values)
{
    const QString table = updateTableName();
    if (table.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    QStringList cols, marks;
    QVector<QPair<QString, QVariant>> binds;
    for (const auto& f : fields_) {
        // Null values are left out of the column list. An all-null record throws.
        if (!writable(*f) || values[f->Index()].isNull()) continue;
        cols.append(f->FieldName());
        marks.append(u':' + f->FieldName());
        binds.append({f->FieldName(), values[f->Index()]});
    }
    if (cols.isEmpty()) dbError(QStringLiteral("Cannot insert an empty record"));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u", "), marks.join(u", "));
    if (rowIdCol_ < 0) {
        execNamed(sql, binds);
        return {};
    }
    // The new record's ROWID, so that it can be edited or deleted afterwards.
    Database& db = *db_;
    // RETURNING ROWID is added only to the prepared text, and the log records the statement
    // without it. The binds are positional, in the order of the columns, which matches the marks
    // because each name appears once.
    const ParsedSql parsed = ParseSqlParams(sql + QStringLiteral(" RETURNING ROWID"));
    StatementLog::Record(sql);
    auto stmt = db.connection().prepare(parsed.engineText);
    for (int i = 0; i < binds.size(); ++i) stmt->bind(i + 1, binds[i].second);
    QVariant rowId;
    if (stmt->step()) rowId = stmt->column(0);
    // Steps to the end so the statement completes after the first row is read.
    while (stmt->step()) {}
    return rowId;
}

void DataSet::writeUpdate(const Record& r, const QVector<QVariant>& oldValues, const QVector<QVariant>& newValues)
{
    const QString table = updateTableName();
    if (table.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    QStringList sets;
    QVector<QPair<QString, QVariant>> binds;
    for (const auto& f : fields_) {
        // Only columns whose value differs from the one read are set. When none differ, no
        // statement runs.
        if (!writable(*f) || sameValue(oldValues[f->Index()], newValues[f->Index()])) continue;
        sets.append(QStringLiteral("%1 = :%1").arg(f->FieldName()));
        binds.append({f->FieldName(), newValues[f->Index()]});
    }
    if (sets.isEmpty()) return;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(u", "));
    whereClause(r, oldValues, sql, binds);
    // No row changed means the WHERE matched nothing: the record was changed or removed since it
    // was read.
    if (execNamed(sql, binds) == 0) dbError(QStringLiteral("Couldn't perform the edit because another user changed the record."));
}

void DataSet::writeDelete(const Record& r, const QVector<QVariant>& oldValues)
{
    const QString table = updateTableName();
    if (table.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    QString sql = QStringLiteral("DELETE FROM %1").arg(table);
    QVector<QPair<QString, QVariant>> binds;
    whereClause(r, oldValues, sql, binds);
    if (execNamed(sql, binds) == 0) dbError(QStringLiteral("Couldn't perform the edit because another user changed the record."));
}
}  // namespace kelto
