#pragma once
// The database component of the module: found by its database name without regard to case
// ("Data_Base" and "data_base" are one), carrying a parameter list of NAME=value lines, and
// either attached to a connection the host lends it or connected by itself from its parameters.
//
// Attaching to a handle never runs AfterConnect (the host's session is already set up);
// connecting by itself does, and a failure there drops the connection again, so a session
// without its role or company is never left open.
#include "platform/data/Strings.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kelto::sql {
class Connection;
}

namespace kelto {

class DataSet;

class Database {
public:
    explicit Database(const QString& databaseName = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& DatabaseName() const { return name_; }
    void setDatabaseName(const QString& name);  // a name already in use raises EDatabaseError

    Strings Params;                               // "SERVER NAME", "USER NAME", "PASSWORD", ...
    std::function<void(Database&)> AfterConnect;  // runs only when it connects by itself

    // The host's connection (a kelto::sql::Connection*). Setting a handle attaches to it,
    // nullptr detaches; either way the data sets are closed first. Never owned.
    void* Handle() const;
    void setHandle(void* handle);

    // Connects by itself when neither attached nor connected: "SERVER NAME" is the database
    // file, "USER NAME" and "PASSWORD" the login. The password is never kept elsewhere.
    void Open();
    // Closes the data sets, then drops its own connection or detaches from the host's.
    void Close();
    bool Connected() const { return connection_ != nullptr; }
    void CloseDataSets();

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // The engine behind it; raises EDatabaseError when not connected.
    sql::Connection& connection();

    // The live database of that name, or nullptr.
    static Database* Find(const QString& name);

    // Data sets register while they are open, so Close can close them.
    void registerDataSet(DataSet* ds);
    void unregisterDataSet(DataSet* ds);

private:
    QString name_;
    sql::Connection* connection_ = nullptr;  // the one in use: own_ or the host's
    std::shared_ptr<sql::Connection> own_;
    std::vector<DataSet*> dataSets_;
};

}  // namespace kelto
