#pragma once
// The state of several rows as one text to compare: the first column of every row a query
// gives, in the query's order, NULLs left out, joined by a separator. The joining is done here so
// that the query stays within the Oracle the connection translates.
#include "platform/sqlite/Connection.h"

#include <QString>
#include <QVariant>

namespace kelto::teste {

inline QString JuntaLinhas(sql::Connection& c, const QString& sql, const QString& separador = QStringLiteral(" "))
{
    QString r;
    bool primeira = true;
    auto st = c.prepare(sql);
    while (st->step()) {
        const QVariant v = st->column(0);
        if (v.isNull()) continue;
        if (!primeira) r += separador;
        r += v.toString();
        primeira = false;
    }
    return r;
}

}  // namespace kelto::teste
