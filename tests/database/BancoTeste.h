#pragma once
// Small helpers for the database tests: a fresh in-memory database with the schema and the demo
// data, and one-line queries.
#include "platform/sqlite/Connection.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>

namespace kelto::teste {

// Schema and demo data in a private in-memory database; the demo's directories go under a
// temporary folder that lives as long as the test program.
std::shared_ptr<sql::Connection> BancoDemoEmMemoria();
QString PastaTemporariaDosTestes();

QVariant Valor(sql::Connection& c, const QString& sql, const QVector<QVariant>& args = {});
QVector<QVector<QVariant>> Linhas(sql::Connection& c, const QString& sql, const QVector<QVariant>& args = {});
void Executa(sql::Connection& c, const QString& sql, const QVector<QVariant>& args = {});

}  // namespace kelto::teste
