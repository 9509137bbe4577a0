#pragma once
// Every statement text the data layer hands to the engine, as the module wrote it (lines
// joined with CR LF, named parameters still named), before any rewriting. Tests assert the SQL
// the module ran from it. Only the most recent statements are kept, so a long return reading
// does not grow it without end. Values bound to parameters are never recorded, and the password
// of "SET ROLE ... IDENTIFIED BY" is masked.
#include <QString>
#include <QStringList>

namespace kelto {

class StatementLog {
public:
    static constexpr int kMaxEntries = 10000;
    static void Record(const QString& sql);
    static QStringList Entries();
    static void Clear();
};

}  // namespace kelto
