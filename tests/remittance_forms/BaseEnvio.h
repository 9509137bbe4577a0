#pragma once
// A copy of the demo database for each test, logged in as FINANCEIRO (who holds the sending
// right) and attached to "Data_Base", with empty remittance directories, a fixed clock and the
// scripted seam that fails the test on any dialog it did not expect.
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace kelto::teste {

inline const QString kSenhaDemo = QStringLiteral("demo-123");

struct Roteiro : ui::ScriptedDialogs {
    Roteiro()
    {
        onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    }
};

class BaseEnvio : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    void conecta(const QString& usuario);
    QVariant valor(const QString& sql);
    void exec(const QString& sql);
    QString dirRemessa(int conta);  // the account's remittance directory, as stored

    std::unique_ptr<QTemporaryDir> pasta_;
    QString arquivo_;
    std::shared_ptr<sql::Connection> con_;
    std::unique_ptr<Database> db_;
    Roteiro roteiro;
    std::unique_ptr<ui::ScopedDialogs> seam_;
};

}  // namespace kelto::teste
