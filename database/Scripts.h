#pragma once
// The SQL scripts of database/schema and database/demo, built into the library so a database
// can be created without the source tree.
#include <QString>

namespace kelto::db {

QString ScriptEsquema();  // every schema file, in dependency order
QString ScriptDemo();     // demo/demo.sql, with its placeholders {HOJE} and {DADOS}

}  // namespace kelto::db
