// Pass 4: ORDER BY puts NULLs last ascending and first descending, as Oracle does.

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include <QHash>

namespace kelto::sql::dialeto {

// Tokenizes once and notes, for each ORDER BY term, a suffix keyed by the index of the term's last
// significant token. It then rebuilds the text with each suffix written right after its token.
// Example: "ORDER BY a DESC, b" becomes "ORDER BY a DESC NULLS FIRST, b NULLS LAST".
QString passaOrdem(const QString& sql)
{
    Tokens t = tokeniza(sql);
    QVector<int> p = profundidades(t);
    QHash<int, QString> acrescimos;  // after token index
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].palavra("ORDER")) continue;
        int by = proximoSig(t, i);
        if (by < 0 || !t[by].palavra("BY")) continue;
        const int d = p[i];
        int ini = by + 1;
        // The term is the token range [a, b). An empty term, whose last significant token falls
        // before a, gets no suffix.
        auto fechaTermo = [&](int a, int b) {
            int ult = anteriorSig(t, b);
            if (ult < a) return;
            // A term that already says NULLS at the clause's own level keeps what it says.
            for (int j = a; j < b; ++j)
                if (p[j] == d && t[j].palavra("NULLS")) return;
            acrescimos[ult] = t[ult].palavra("DESC") ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        };
        int j = ini;
        for (; j < t.size(); ++j) {
            // A token below the ORDER's level is the parenthesis closing a subquery or window,
            // which ends the clause. Deeper tokens, such as function arguments and their commas,
            // are skipped.
            if (p[j] < d) break;
            if (p[j] > d) continue;
            if (t[j].simbolo(";")
                || umaDe(t[j],
                         {"LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT", "MINUS", "FOR", "ROWS", "FETCH", "RANGE", "GROUPS"}))
                break;
            if (t[j].simbolo(",")) {
                fechaTermo(ini, j);
                ini = j + 1;
            }
        }
        // The last term ends where the scan stopped, at a clause word, a ";", a closing
        // parenthesis or the end of the text.
        fechaTermo(ini, j);
    }
    // When no term needs a suffix, the input is returned untouched rather than rebuilt.
    if (acrescimos.isEmpty()) return sql;
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        out += t[i].s;
        auto it = acrescimos.constFind(i);
        if (it != acrescimos.constEnd()) out += *it;
    }
    return out;
}

}  // namespace kelto::sql::dialeto
