#pragma once
// What the dialect's tables of cases compare: a statement's rows as one text.
#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"
#include "platform/sqlite/Dialeto.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QVariantList>

#include <string>

namespace kelto::sql::teste {

// Rows as "a|b;c|d", NULL as "~".
inline QString linhas(Statement& st)
{
    QStringList rs;
    while (st.step()) {
        QStringList cs;
        for (int i = 0; i < st.columnCount(); ++i) {
            QVariant v = st.column(i);
            cs << (v.isValid() ? v.toString() : QStringLiteral("~"));
        }
        rs << cs.join(QLatin1Char('|'));
    }
    return rs.join(QLatin1Char(';'));
}

// A value as SQLite holds it, written as its QUOTE and TYPEOF would write it ("'ab'|text",
// "42|integer", "2.5|real", "NULL|null"), read from the row rather than by SQL of SQLite's own.
inline QString ValorCru(const Statement::Raw& r)
{
    using K = Statement::Raw::Kind;
    switch (r.kind) {
    case K::Null: return QStringLiteral("NULL|null");
    case K::Integer: return QString::number(r.integer) + QStringLiteral("|integer");
    case K::Real: {
        QString s = QString::number(r.real, 'g', 15);
        if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e'))) s += QLatin1String(".0");
        return s + QStringLiteral("|real");
    }
    case K::Text:
        return QLatin1Char('\'') + QString::fromUtf8(r.bytes).replace(QLatin1String("'"), QLatin1String("''"))
               + QStringLiteral("'|text");
    case K::Blob:
        return QStringLiteral("X'") + QString::fromLatin1(r.bytes.toByteArray().toHex().toUpper()) + QStringLiteral("'|blob");
    }
    return {};
}

// One row of a table of cases: the statement's rows, or "erro: " and a part of its refusal; a
// refusal of the layer's own (not an ORA- error) names the statement it refuses.
inline void ConfereCaso(Connection& con, const char* sqlUtf8, const std::string& esperado, const QVariantList& parametros = {})
{
    const QString sql = QString::fromUtf8(sqlUtf8);
    QString traducao;
    try {
        traducao = ReescreveOracle(sql);
    } catch (const kelto::Exception&) {}
    try {
        auto st = con.prepare(sql);
        for (int i = 0; i < parametros.size(); ++i) st->bind(i + 1, parametros[i]);
        EXPECT_EQ(linhas(*st).toStdString(), esperado) << traducao.toStdString();
    } catch (const kelto::Exception& e) {
        const QString m = e.Message();
        if (esperado.rfind("erro: ", 0) != 0) {
            ADD_FAILURE() << m.toStdString() << "\n  " << traducao.toStdString();
            return;
        }
        EXPECT_TRUE(m.contains(QString::fromStdString(esperado.substr(6)))) << m.toStdString();
        if (!m.startsWith(QLatin1String("ORA-"))) {
            EXPECT_TRUE(m.contains(sql, Qt::CaseInsensitive)) << m.toStdString();
        }
    }
}

}  // namespace kelto::sql::teste
