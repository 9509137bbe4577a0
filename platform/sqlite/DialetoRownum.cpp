// Pass 3: ROWNUM. "WHERE ... rownum <= n" becomes LIMIT n; as a column it numbers the rows.

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include <algorithm>

namespace kelto::sql::dialeto {

namespace {

int selectQueContem(const Tokens& t, const QVector<int>& p, int i) {
    for (int j = i; j >= 0; --j)
        if (p[j] == p[i] && t[j].palavra("SELECT")) return j;
        else if (p[j] < p[i]) return -1;
    return -1;
}

// A ROWNUM column of the statement's own SELECT, with no ORDER BY (Oracle numbers before
// sorting), grouping, DISTINCT, compound or window of its own, is a plain count of the rows
// as they come out: kelto_rownum(0) counts them without the window that row_number() costs.
// Anywhere else (subqueries may run once per outer row) the window stays.
bool rownumContavel(const Tokens& t, const QVector<int>& p, int i) {
    if (p[i] != 0) return false;
    const int s = selectQueContem(t, p, i);
    if (s < 0 || anteriorSig(t, s) >= 0) return false;
    const Select sel = analisaSelect(t, p, s);
    if (sel.from >= 0 && i > sel.from) return false;
    for (int j = s + 1; j < t.size(); ++j) {
        if (p[j] != 0) continue;
        if (umaDe(t[j], {"ORDER", "GROUP", "HAVING", "DISTINCT", "UNIQUE", "UNION", "EXCEPT", "INTERSECT", "MINUS",
                         "CONNECT", "OVER"}))
            return false;
        if (t[j].simbolo(";") && proximoSig(t, j) >= 0) return false;
    }
    return true;
}

}  // namespace

QString passaRownum(QString sql) {
    for (int guarda = 0; guarda < 100; ++guarda) {
        Tokens t = tokeniza(sql);
        QVector<int> p = profundidades(t);
        bool mudou = false;
        for (int i = 0; i < t.size() && !mudou; ++i) {
            if (!t[i].palavra("ROWNUM")) continue;
            int ant = anteriorSig(t, i);
            if (ant >= 0 && (t[ant].simbolo(".") || t[ant].palavra("AS"))) continue;
            int op = proximoSig(t, i);
            int v = op >= 0 ? proximoSig(t, op) : -1;
            bool condicao = ant >= 0 && (t[ant].palavra("WHERE") || t[ant].palavra("AND")) && op >= 0 && v >= 0 &&
                            (t[op].simbolo("=") || t[op].simbolo("<=") || t[op].simbolo("<")) &&
                            (t[v].tipo == T::Numero || t[v].tipo == T::Parametro);
            if (condicao) {
                int s = selectQueContem(t, p, i);
                if (s < 0) continue;
                Select sel = analisaSelect(t, p, s);
                QString limite;
                if (t[v].tipo == T::Numero) {
                    qint64 n = t[v].s.toLongLong();
                    if (t[op].simbolo("=")) n = n == 1 ? 1 : 0;
                    else if (t[op].simbolo("<")) n = n - 1;
                    limite = QString::number(std::max<qint64>(n, 0));
                } else {
                    limite = t[op].simbolo("<") ? t[v].s + QLatin1String(" - 1") : t[v].s;
                    if (t[op].simbolo("=")) limite = QStringLiteral("CASE WHEN %1 = 1 THEN 1 ELSE 0 END").arg(t[v].s);
                }
                int depois = proximoSig(t, v);
                int de, ate;  // tokens removed: [de, ate)
                if (t[ant].palavra("WHERE")) {
                    if (depois >= 0 && depois < sel.fim && t[depois].palavra("AND")) {
                        de = i;
                        ate = depois + 1;
                    } else {
                        de = ant;
                        ate = v + 1;
                    }
                } else {
                    de = ant;
                    ate = v + 1;
                }
                QString antes = junta(t, 0, de);
                QString meio = junta(t, ate, sel.fim);
                while (meio.endsWith(QLatin1Char(' ')) || meio.endsWith(QLatin1Char('\n'))) meio.chop(1);
                sql = antes + QLatin1Char(' ') + meio + QLatin1String(" LIMIT ") + limite +
                      (sel.fim < t.size() ? QLatin1String(" ") : QString()) + junta(t, sel.fim, t.size());
                mudou = true;
            } else {
                int depois = proximoSig(t, i);
                bool semAlias = depois < 0 || t[depois].simbolo(",") || t[depois].palavra("FROM");
                sql = junta(t, 0, i) +
                      (rownumContavel(t, p, i) ? QLatin1String("kelto_rownum(0)") : QLatin1String("row_number() OVER ()")) +
                      (semAlias ? QLatin1String(" AS ROWNUM") : QString()) + junta(t, i + 1, t.size());
                mudou = true;
            }
        }
        if (!mudou) return sql;
    }
    return sql;
}

}  // namespace kelto::sql::dialeto
