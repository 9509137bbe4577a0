#pragma once
// A fresh in-memory database for one test: the KELTO and KELTO_FIS schemas from database/, the
// connection attached to "Data_Base", and small stand-ins for the database packages the forms
// call, which count their calls so a test can tell that the clean-up ran.
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace kelto::teste {

class BancoTeste {
public:
    BancoTeste();
    ~BancoTeste();

    void exec(const QString& sql);
    QVariant valor(const QString& sql);  // first column of the first row
    sql::Connection& conexao() { return *con_; }

    int gravaChamadas = 0;
    int zeraChamadas = 0;
    bool falhaMensagem = false;  // MENSAGEM_ERRO raises
    QList<QVariantList> origem;  // rows GRAVA_INCONSISTENCIA writes

private:
    std::shared_ptr<sql::Connection> con_;
    Database db_{QStringLiteral("Data_Base")};
};

// The scripted seam that makes any unexpected dialog a test failure.
struct Roteiro : ui::ScriptedDialogs {
    Roteiro()
    {
        onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    }
};

}  // namespace kelto::teste
