/*
 * Holds a connection under a name registered without regard to case, looked up with Find. It
 * either opens its own connection from the SERVER NAME, USER NAME and PASSWORD params or adopts a
 * handle given from outside. It tracks the data sets that use it, so closing it, replacing the
 * handle or destroying it closes those data sets first. Data sets register and unregister
 * themselves, and closing one unregisters it.
 */
#include "platform/data/Database.h"

#include "platform/core/Excecoes.h"
#include "platform/data/DataSet.h"
#include "platform/sqlite/Connection.h"

#include <QHash>
#include <algorithm>

namespace kelto {
namespace {
QHash<QString, Database*>& registry()
{
    // A function-local static keyed by the lowercased name, shared by every Database.
    static QHash<QString, Database*> live;
    return live;
}
}  // namespace

Database::Database(const QString& databaseName) { setDatabaseName(databaseName); }

Database::~Database()
{
    try {
        Close();
    } catch (...) {
        // a destructor must not throw; the data sets are closed in memory anyway
    }
    // After closing, each data set still listed is told that its database is gone. Then the name
    // leaves the registry.
    for (DataSet* ds : dataSets_) ds->databaseGone();
    if (!name_.isEmpty()) registry().remove(name_.toLower());
}

void Database::setDatabaseName(const QString& name)
{
    // A name differing only in case keeps the registry entry and changes just the spelling.
    if (name.compare(name_, Qt::CaseInsensitive) == 0) {
        name_ = name;
        return;
    }
    auto& reg = registry();
    // A duplicate throws before the old name is removed, so the object keeps its registration.
    if (!name.isEmpty() && reg.contains(name.toLower()))
        throw EDatabaseError(QStringLiteral("Duplicate database name '%1'").arg(name));
    if (!name_.isEmpty()) reg.remove(name_.toLower());
    name_ = name;
    if (!name_.isEmpty()) reg.insert(name_.toLower(), this);
}

Database* Database::Find(const QString& name) { return registry().value(name.toLower(), nullptr); }

void* Database::Handle() const { return connection_; }

void Database::setHandle(void* handle)
{
    // The adopted handle is not owned: the data sets are closed and any owned connection is
    // dropped before it is stored.
    CloseDataSets();
    own_.reset();
    connection_ = static_cast<sql::Connection*>(handle);
}

void Database::Open()
{
    // An existing connection, owned or adopted, is kept as it is.
    if (connection_) return;
    sql::ConnectionOptions options;
    options.path = Params.Values(QStringLiteral("SERVER NAME"));
    options.user = Params.Values(QStringLiteral("USER NAME"));
    options.password = Params.Values(QStringLiteral("PASSWORD"));
    own_ = sql::Connection::open(options);
    connection_ = own_.get();
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A failing AfterConnect undoes the connection before the error is passed on.
            CloseDataSets();
            own_.reset();
            connection_ = nullptr;
            throw;
        }
    }
}

void Database::Close()
{
    CloseDataSets();
    own_.reset();
    connection_ = nullptr;
}

void Database::CloseDataSets()
{
    // Closing unregisters, so walk a copy.
    const auto open = dataSets_;
    for (DataSet* ds : open) ds->Close();
}

void Database::StartTransaction() { connection().startTransaction(); }
void Database::Commit() { connection().commit(); }
void Database::Rollback() { connection().rollback(); }
bool Database::InTransaction() const { return connection_ && connection_->inTransaction(); }

sql::Connection& Database::connection()
{
    if (!connection_) throw EDatabaseError(QStringLiteral("Database '%1' is not connected").arg(name_));
    return *connection_;
}

void Database::registerDataSet(DataSet* ds)
{
    // Registering the same data set twice leaves one entry.
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void Database::unregisterDataSet(DataSet* ds)
{
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

}  // namespace kelto
