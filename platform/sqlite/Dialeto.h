#pragma once
// The Oracle dialect as the module writes it, turned into what SQLite runs. A tokenizer-based
// rewriter: string literals, quoted identifiers, comments and ?N placeholders pass untouched.
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

namespace kelto::sql {

// A parameter compared with a column, whose bound value decides what Oracle compares: a number
// beside a text column would read the column as a number (the rewrite cannot tell the value), a
// text beside a number column is read as a number.
struct ParametroComparado {
    QString parametro;  // as the SQLite text writes it: "?1"
    QString coluna;     // as the statement writes it
    bool colunaTexto = false;
};

// One unit of work that a statement or an anonymous block stands for.
struct Comando {
    enum class Tipo { Sql, Commit, Rollback, SetRole };
    Tipo tipo = Tipo::Sql;
    QString sql;                             // Sql: the SQLite text
    QString papel;                           // SetRole: the role, upper case
    QString senha;                           // SetRole: the password as written (literal), or empty
    int senhaParametro = 0;                  // SetRole: ?N holding the password, or 0
    QVector<ParametroComparado> comparados;  // Sql: parameters beside a column of known type
    QString oracle;                          // Sql with parameters compared: the statement, for messages
};

struct OpcoesDialeto {
    // Tells whether a qualified name ("KELTO.PKG_KELTO.GET_EMPRESA", upper case) is a routine, so
    // that a call written without parentheses is recognised. Unset: the middle part begins with PKG_.
    std::function<bool(const QString&)> ehRotina;
    // The declared types of a table's columns by name (both upper case), given the table's SQLite
    // name in upper case; nullptr when there is no such table. Unset: no column's type is known.
    std::function<const QHash<QString, QString>*(const QString&)> colunas;
};

// The SQLite name of a routine or object given by its qualified Oracle name: dots become "__".
QString NomeSqlite(const QString& nomeQualificado);

// A statement, or a block "BEGIN ... END;", as the commands to run in order.
QVector<Comando> TraduzOracle(const QString& oracleSql, const OpcoesDialeto& opcoes = {});

// The SQLite text of one statement (the commands of a block joined by "; ").
QString ReescreveOracle(const QString& oracleSql, const OpcoesDialeto& opcoes = {});

// Highest ?N of a SQLite text (0 when none).
int MaiorParametro(const QString& sqliteSql);

}  // namespace kelto::sql
