#pragma once
// What the dialect's tables of cases compare: a statement's rows as one text.
#include "platform/sqlite/Connection.h"

#include <QStringList>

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

}  // namespace kelto::sql::teste
