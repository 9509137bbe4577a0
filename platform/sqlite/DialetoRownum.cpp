// Pass 3: ROWNUM. Oracle numbers the rows as the WHERE gives them, before they are grouped, made
// DISTINCT, counted by a window or sorted; "WHERE ... AND rownum <= n" keeps the first n of them.
// A plain SELECT (no grouping, DISTINCT, aggregate, window, ORDER BY or compound) takes a LIMIT;
// beside any of those the condition is refused. To sort first, Oracle writes the sorted select as a
// subquery: "SELECT * FROM (SELECT c FROM t ORDER BY c) WHERE rownum <= n", which is a plain
// SELECT. The LIMIT is kelto_limite_rownum(n, op), so that NULL or a count below 1 gives no row (a
// negative LIMIT would give every row). A ROWNUM condition of any other shape (beside OR, inside
// parentheses, in a DELETE) is refused with an error that names it.
// As a column, ROWNUM numbers the rows.

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include "platform/core/Excecoes.h"

#include <algorithm>

namespace kelto::sql::dialeto {

namespace {

int selectQueContem(const Tokens& t, const QVector<int>& p, int i)
{
    for (int j = i; j >= 0; --j)
        if (p[j] == p[i] && t[j].palavra("SELECT"))
            return j;
        else if (p[j] < p[i])
            return -1;
    return -1;
}

// A ROWNUM column of the statement's own SELECT, with no ORDER BY (Oracle numbers before
// sorting), grouping, DISTINCT, compound or window of its own, is a plain count of the rows
// as they come out: kelto_rownum(0) counts them without the window that row_number() costs.
// Anywhere else (subqueries may run once per outer row) the window stays.
bool rownumContavel(const Tokens& t, const QVector<int>& p, int i)
{
    if (p[i] != 0) return false;
    const int s = selectQueContem(t, p, i);
    if (s < 0 || anteriorSig(t, s) >= 0) return false;
    const Select sel = analisaSelect(t, p, s);
    if (sel.from >= 0 && i > sel.from) return false;
    for (int j = s + 1; j < t.size(); ++j) {
        if (p[j] != 0) continue;
        if (umaDe(t[j],
                  {"ORDER", "GROUP", "HAVING", "DISTINCT", "UNIQUE", "UNION", "EXCEPT", "INTERSECT", "MINUS", "CONNECT", "OVER"}))
            return false;
        if (t[j].simbolo(";") && proximoSig(t, j) >= 0) return false;
    }
    return true;
}

// The innermost SELECT whose clauses hold token i, or -1.
int selectDe(const Tokens& t, const QVector<int>& p, int i)
{
    for (int j = i; j >= 0; --j)
        if (t[j].palavra("SELECT") && p[j] <= p[i] && analisaSelect(t, p, j).fim > i) return j;
    return -1;
}

[[noreturn]] void recusa(const QString& oque) { throw EDatabaseError(QStringLiteral("ROWNUM: %1 is not translated").arg(oque)); }

// Whether LIMIT alone keeps Oracle's meaning for the SELECT at s.
bool limiteSimples(const Tokens& t, const QVector<int>& p, const Select& sel)
{
    const int d = p[sel.inicio];
    if (sel.from < 0) return false;
    for (int j = sel.inicio + 1; j < sel.fim; ++j) {
        if (p[j] != d) continue;
        if (umaDe(t[j], {"GROUP", "HAVING", "ORDER", "DISTINCT", "UNIQUE", "OVER", "WINDOW"})) return false;
        if (j < sel.from && umaDe(t[j], {"COUNT", "SUM", "MIN", "MAX"})) {
            const int q = proximoSig(t, j);
            if (q >= 0 && t[q].simbolo("(")) return false;
        }
    }
    // a branch of a compound: the LIMIT would be the compound's
    if (sel.fim < t.size() && umaDe(t[sel.fim], {"UNION", "EXCEPT", "INTERSECT", "MINUS"})) return false;
    for (int j = sel.inicio - 1; j >= 0 && p[j] >= d; --j)
        if (p[j] == d && umaDe(t[j], {"UNION", "EXCEPT", "INTERSECT", "MINUS"})) return false;
    return true;
}

}  // namespace

QString passaRownum(QString sql)
{
    for (int guarda = 0; guarda < 100; ++guarda) {
        Tokens t = tokeniza(sql);
        QVector<int> p = profundidades(t);
        bool mudou = false;
        for (int i = 0; i < t.size() && !mudou; ++i) {
            if (!t[i].palavra("ROWNUM")) continue;
            int ant = anteriorSig(t, i);
            if (ant >= 0 && (t[ant].simbolo(".") || t[ant].palavra("AS"))) continue;
            const int s = selectDe(t, p, i);
            if (s < 0) {
                if (proximoSig(t, -1) >= 0 && !t[proximoSig(t, -1)].palavra("SELECT") && !t[proximoSig(t, -1)].palavra("WITH"))
                    recusa(QStringLiteral("ROWNUM outside a query"));
            }
            const Select sel = s >= 0 ? analisaSelect(t, p, s) : Select{};
            const bool emWhere = s >= 0 && sel.where >= 0 && i > sel.where && i < sel.fimWhere;
            if (emWhere) {
                const int d = p[s];
                if (p[i] != d) recusa(QStringLiteral("a ROWNUM condition inside parentheses"));
                for (int j = sel.where + 1; j < sel.fimWhere; ++j)
                    if (p[j] == d && t[j].palavra("OR")) recusa(QStringLiteral("a ROWNUM condition beside OR"));
                for (int j = sel.fimWhere; j < sel.fim; ++j)
                    if (p[j] == d && t[j].palavra("LIMIT")) recusa(QStringLiteral("a second ROWNUM condition"));
                // the conjunct that holds ROWNUM: "ROWNUM op n" or "n op ROWNUM"
                const auto partes = divide(t, p, sel.where + 1, sel.fimWhere, d, true);
                int parte = -1;
                for (int k = 0; k < partes.size(); ++k)
                    if (partes[k].first <= i && i < partes[k].second) parte = k;
                QVector<int> sg;
                for (int j = partes[parte].first; j < partes[parte].second; ++j)
                    if (t[j].sig()) sg.push_back(j);
                const QString condicao = junta(t, partes[parte].first, partes[parte].second).trimmed();
                const bool aEsquerda = !sg.isEmpty() && sg[0] == i;
                QVector<int> valor = aEsquerda ? sg.mid(2) : sg.mid(0, std::max<qsizetype>(sg.size() - 2, 0));
                const int o = aEsquerda ? (sg.size() > 1 ? sg[1] : -1) : (sg.size() > 1 ? sg[sg.size() - 2] : -1);
                if (sg.size() < 3 || (!aEsquerda && sg.last() != i) || o < 0)
                    recusa(QStringLiteral("the condition \"%1\"").arg(condicao));
                static const char* const ops[] = {"<=", "<", "=", ">=", ">"};
                static const char* const inversos[] = {">=", ">", "=", "<=", "<"};
                QString op;
                for (int k = 0; k < 5; ++k)
                    if (t[o].simbolo(ops[k])) op = QLatin1String(aEsquerda ? ops[k] : inversos[k]);
                const bool negativo = valor.size() == 2 && t[valor[0]].simbolo("-");
                if (negativo) valor.removeFirst();
                if (op.isEmpty() || valor.size() != 1 || (t[valor[0]].tipo != T::Numero && t[valor[0]].tipo != T::Parametro)
                    || (negativo && t[valor[0]].tipo != T::Numero))
                    recusa(QStringLiteral("the condition \"%1\"").arg(condicao));
                if (!limiteSimples(t, p, sel))
                    recusa(QStringLiteral("the condition \"%1\" beside grouping, DISTINCT, an aggregate, a window, ORDER BY or a "
                                          "compound")
                               .arg(condicao));
                // the WHERE without that conjunct
                QString resto;
                for (int k = 0; k < partes.size(); ++k) {
                    if (k == parte) continue;
                    const QString c = junta(t, partes[k].first, partes[k].second).trimmed();
                    resto += (resto.isEmpty() ? QString() : QStringLiteral(" AND ")) + c;
                }
                const QString depoisWhere = junta(t, sel.fimWhere, sel.fim).trimmed();
                sql = junta(t, 0, sel.where).trimmed() + (resto.isEmpty() ? QString() : QStringLiteral(" WHERE ") + resto)
                      + (depoisWhere.isEmpty() ? QString() : QLatin1String(" ") + depoisWhere)
                      + QStringLiteral(" LIMIT kelto_limite_rownum(%1%2, '%3')")
                            .arg(negativo ? QStringLiteral("-") : QString(), t[valor[0]].s, op)
                      + (sel.fim < t.size() ? QLatin1String(" ") : QString()) + junta(t, sel.fim, t.size());
                mudou = true;
            } else {
                if (s >= 0 && sel.from >= 0 && i > sel.from) {
                    bool ordem = false;
                    for (int j = sel.from; j < i; ++j)
                        if (p[j] == p[s] && t[j].palavra("ORDER")) ordem = true;
                    if (!ordem) recusa(QStringLiteral("ROWNUM in this clause"));
                }
                int depois = proximoSig(t, i);
                bool semAlias = depois < 0 || t[depois].simbolo(",") || t[depois].palavra("FROM");
                sql = junta(t, 0, i)
                      + (rownumContavel(t, p, i) ? QLatin1String("kelto_rownum(0)") : QLatin1String("row_number() OVER ()"))
                      + (semAlias ? QLatin1String(" AS ROWNUM") : QString()) + junta(t, i + 1, t.size());
                mudou = true;
            }
        }
        if (!mudou) return sql;
    }
    return sql;
}

}  // namespace kelto::sql::dialeto
