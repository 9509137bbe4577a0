#pragma once
// A fresh in-memory database per test, lent to "Data_Base" as the host lends its connection,
// with a small table; rows are checked through the engine directly, not through the data layer.
#include "platform/data/Database.h"
#include "platform/data/StatementLog.h"
#include "platform/sqlite/Connection.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kelto::teste {

inline std::shared_ptr<sql::Connection> abreMemoria()
{
    sql::ConnectionOptions o;
    o.path = QStringLiteral(":memory:");
    return sql::Connection::open(o);
}

class BaseDeTeste : public ::testing::Test {
protected:
    std::shared_ptr<sql::Connection> conn = abreMemoria();
    Database db{QStringLiteral("Data_Base")};

    void SetUp() override
    {
        conn->execScript(
            QStringLiteral("CREATE TABLE item (seq NUMBER(10), nome VARCHAR2(10), valor NUMBER(12,2), data DATE, qtd INTEGER);"
                           "INSERT INTO item VALUES (1, 'um', 10.5, 45000, 1), (2, 'dois', 20.25, 45001.5, 2),"
                           "                        (3, NULL, NULL, NULL, NULL);"));
        db.setHandle(conn.get());
        StatementLog::Clear();
    }

    // Every row of a statement, its columns joined by '|', nulls as "~".
    QStringList linhas(const QString& sql)
    {
        QStringList r;
        auto st = conn->prepare(sql);
        while (st->step()) {
            QStringList cols;
            for (int i = 0; i < st->columnCount(); ++i) {
                const QVariant v = st->column(i);
                cols.append(v.isNull() ? QStringLiteral("~") : v.toString());
            }
            r.append(cols.join(u'|'));
        }
        return r;
    }
};

}  // namespace kelto::teste
