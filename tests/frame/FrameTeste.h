#pragma once
// What the frame's tests share: a database file made from the schema (in a temporary folder),
// the host's connection to it and one-line SQL helpers.
#include "platform/sqlite/Connection.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVector>
#include <memory>

namespace kelto::teste {

inline const QString kSenhaDemo = QStringLiteral("demo-senha-teste");
inline const QString kSenhaRole = QStringLiteral("ROLE0TESTE0FRAME0123456789ABC");

struct BancoArquivo {
    explicit BancoArquivo(bool comDemo = false);
    QTemporaryDir pasta;
    QString caminho;
    std::shared_ptr<sql::Connection> host;  // as the host holds it: logged in when the demo has users
};

void Executa(sql::Connection& c, const QString& sql, const QVector<QVariant>& args = {});
QVector<QVector<QVariant>> Linhas(sql::Connection& c, const QString& sql);

// Called once from main: settings and translations of the test program, the database routines.
void PreparaAmbiente();

}  // namespace kelto::teste

// Readable failures for texts.
#include <ostream>
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
