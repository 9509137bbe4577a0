#pragma once
// The rewrite passes from the Oracle dialect to SQLite, in the order that a statement goes
// through them; each takes the text the one before gave.
#include <QString>

#include <QVector>

namespace kelto::sql {
struct OpcoesDialeto;
struct ParametroComparado;
}  // namespace kelto::sql

namespace kelto::sql::dialeto {

QString passaPalavras(const QString& sql, const OpcoesDialeto& op);
QString passaAliasDoAlvo(const QString& sql);
QString passaJuncoes(QString sql);
QString passaRownum(QString sql);
QString passaOrdem(const QString& sql);
QString passaConcatenacao(QString sql);
QString passaNumeros(QString sql);
QString passaComparacoes(const QString& sql, const OpcoesDialeto& op, QVector<ParametroComparado>& comparados);
QString passaJanelaVazia(const QString& sql);

}  // namespace kelto::sql::dialeto
