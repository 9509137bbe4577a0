#pragma once
// A fresh in-memory database with one small table of customers, attached as "Data_Base",
// the strict scripted dialog seam, and a capture of the application's exception handler.
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/EventGuard.h"
#include "tests/platform/ui/StrictDialogs.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace kelto::teste {

class BaseClientes : public ::testing::Test {
protected:
    BaseClientes()
    {
        sql::ConnectionOptions o;
        o.path = QStringLiteral(":memory:");
        con_ = sql::Connection::open(o);
        con_->exec(QStringLiteral("create table CLIENTE (CODIGO integer, NOME varchar(40), ATIVO integer)"));
        con_->exec(QStringLiteral("insert into CLIENTE values (1, 'ALFA', 1), (2, 'BETA', 1), (3, 'GAMA', 0),"
                                  " (4, 'D''AVILA', 1), (5, 'alfinete', 0)"));
        db_.setHandle(con_.get());
        anterior_ = ui::setExceptionHandler([this](QObject*, const kelto::Exception& e) { erros << e.Message(); });
    }
    ~BaseClientes() override
    {
        ui::setExceptionHandler(anterior_);
        db_.setHandle(nullptr);
    }
    void exec(const QString& s) { con_->exec(s); }

    ui::StrictDialogs dialogos;
    QStringList erros;  // what reached the application's exception handler

private:
    std::shared_ptr<sql::Connection> con_;
    Database db_{QStringLiteral("Data_Base")};
    ui::ExceptionHandler anterior_;
};

}  // namespace kelto::teste
