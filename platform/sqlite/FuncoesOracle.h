#pragma once
// Oracle's built-in functions as SQLite functions (the subset's, Subconjunto.cpp), the
// arithmetic and the concatenation that the rewrite writes, and ROWNUM's count and limit.
#include <QVariant>

struct sqlite3;
struct sqlite3_value;
struct sqlite3_context;

namespace kelto::sql {

void RegistraFuncoesOracle(sqlite3* db);

QVariant ValorSqlite(sqlite3_value* v);                         // NULL -> invalid QVariant
void ResultadoSqlite(sqlite3_context* ctx, const QVariant& v);  // same binding rules as statements

// Oracle's text of a number without a mask: "7" for 7.0, ".5" for 0.5, "-1.25".
QString TextoNumeroOracle(const QVariant& v);

}  // namespace kelto::sql
