#pragma once
// A fresh copy of the demo database for every case, opened as the user FINANCEIRO the way the
// host opens it (with the session's company set), and lent to "Data_Base" by its handle.
// The demo is created once per test program and copied, so each case starts from the same rows.
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"

#include <QString>
#include <memory>

namespace kelto::teste {

inline constexpr const char* kSenhaDemo = "senha de teste";
inline constexpr const char* kSenhaRole = "papel de teste";

class BancoLiteral {
public:
    BancoLiteral();  // a new copy of the demo, connected and attached
    ~BancoLiteral();
    BancoLiteral(const BancoLiteral&) = delete;
    BancoLiteral& operator=(const BancoLiteral&) = delete;

    sql::Connection& conexao() { return *conexao_; }
    Database& database() { return database_; }

private:
    QString caminho_;
    std::shared_ptr<sql::Connection> conexao_;
    Database database_{QStringLiteral("Data_Base")};
};

}  // namespace kelto::teste
