// Pass 3: ROWNUM. "WHERE ... rownum <= n" becomes LIMIT n; as a column it numbers the rows.
// Oracle numbers the rows as the WHERE gives them, before they are sorted: beside an ORDER BY
// of its own SELECT the limit takes the first n rows and the ORDER BY sorts only those, so
// "SELECT c FROM t WHERE rownum <= n ORDER BY c" becomes
// "SELECT * FROM (WITH kelto_linhas AS MATERIALIZED (SELECT c FROM t LIMIT n) SELECT * FROM
// kelto_linhas) ORDER BY c": materialized, so that SQLite cannot let the sorting choose the rows
// (an unsorted LIMIT may take any n rows, and SQLite would take the first n in the outer order).
// To sort first, Oracle writes the sorted select as a subquery:
// "SELECT * FROM (SELECT c FROM t ORDER BY c) WHERE rownum <= n", which becomes a plain LIMIT.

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

// The ORDER BY clause [ob, fim) as it reads outside the subquery that holds its columns: a
// qualified name (t.c, s.t.c) is the subquery's column c.
QString ordemFora(const Tokens& t, int ob, int fim) {
    QString r;
    for (int j = ob; j < fim; ++j) {
        const bool nome = t[j].tipo == T::Palavra || t[j].tipo == T::Aspas;
        if (nome && j + 2 < fim && t[j + 1].simbolo(".") && (t[j + 2].tipo == T::Palavra || t[j + 2].tipo == T::Aspas)) {
            ++j;
            continue;
        }
        r += t[j].s;
    }
    return r;
}

// The ORDER BY of the SELECT [s, fim) at its own level, or -1.
int ordemDoSelect(const Tokens& t, const QVector<int>& p, int s, int fim) {
    for (int j = s + 1; j < fim; ++j)
        if (p[j] == p[s] && t[j].palavra("ORDER")) {
            const int by = proximoSig(t, j);
            if (by >= 0 && t[by].palavra("BY")) return j;
        }
    return -1;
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
                const QString depoisDoSelect = (sel.fim < t.size() ? QLatin1String(" ") : QString()) + junta(t, sel.fim, t.size());
                if (const int ob = ordemDoSelect(t, p, s, sel.fim); ob > ate) {
                    QString dentro = junta(t, s, de) + QLatin1Char(' ') + junta(t, ate, ob);
                    while (dentro.endsWith(QLatin1Char(' ')) || dentro.endsWith(QLatin1Char('\n'))) dentro.chop(1);
                    sql = junta(t, 0, s) + QLatin1String("SELECT * FROM (WITH kelto_linhas AS MATERIALIZED (") + dentro +
                          QLatin1String(" LIMIT ") + limite + QLatin1String(") SELECT * FROM kelto_linhas) ") +
                          ordemFora(t, ob, sel.fim) + depoisDoSelect;
                } else {
                    QString antes = junta(t, 0, de);
                    QString meio = junta(t, ate, sel.fim);
                    while (meio.endsWith(QLatin1Char(' ')) || meio.endsWith(QLatin1Char('\n'))) meio.chop(1);
                    sql = antes + QLatin1Char(' ') + meio + QLatin1String(" LIMIT ") + limite + depoisDoSelect;
                }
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
