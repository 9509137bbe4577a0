// Pass 3: ROWNUM. Oracle numbers the rows as the WHERE gives them, before they are grouped, made
// DISTINCT, counted by a window or sorted; "WHERE ... AND rownum <= n" keeps the first n of them.
// - A plain SELECT (no grouping, DISTINCT, aggregate, window, ORDER BY or compound) takes a LIMIT.
// - Otherwise the limit goes where Oracle applies it, under the rest of the SELECT: over one
//   table or subquery, "SELECT list FROM (WITH kelto_linhas AS MATERIALIZED (SELECT * FROM item WHERE
//   rest LIMIT n) SELECT * FROM kelto_linhas) alias GROUP BY ..." (materialized, so that SQLite
//   cannot let the outer ORDER BY choose which rows the LIMIT takes);
//   over a join, the rows are those whose tables' rows are among the first n of the join:
//   "WHERE rest AND (a.rowid, b.rowid) IN (SELECT a.rowid, b.rowid FROM ... WHERE rest LIMIT n)".
//   The SELECT keeps its own names, so a qualified ORDER BY or one of a column not selected
//   sorts as it reads.
// To sort first, Oracle writes the sorted select as a subquery:
// "SELECT * FROM (SELECT c FROM t ORDER BY c) WHERE rownum <= n", which becomes a plain LIMIT.
// LimiteRownum gives the LIMIT of a literal n here, and of a bound n at run time through
// kelto_limite_rownum, so that NULL or a count below 1 gives no row (a negative LIMIT would give
// every row). A ROWNUM condition of any other shape (beside OR, inside
// parentheses, in a DELETE) is refused with an error that names it.
// As a column, ROWNUM numbers the rows.

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include "platform/core/Excecoes.h"
#include "platform/sqlite/FuncoesOracle.h"

#include <QStringList>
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
        if (j < sel.from && umaDe(t[j], {"COUNT", "SUM", "MIN", "MAX", "AVG", "TOTAL", "GROUP_CONCAT"})) {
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

struct ItemFrom {
    int de, ate;    // tokens of the table or subquery and its alias
    QString alias;  // empty for an unnamed subquery
    bool subconsulta;
};

// The tables of a FROM clause [a, b) at level d, split at commas and JOINs.
QVector<ItemFrom> itensFrom(const Tokens& t, const QVector<int>& p, int a, int b, int d)
{
    QVector<ItemFrom> r;
    int ini = a;
    bool dentro = true;  // between an item's start and its end
    auto fecha = [&](int fim) {
        if (!dentro) return;
        dentro = false;
        QVector<int> sg;
        for (int j = ini; j < fim; ++j)
            if (t[j].sig()) sg.push_back(j);
        if (sg.isEmpty()) return;
        ItemFrom it{ini, fim, {}, t[sg[0]].simbolo("(")};
        const Token& ult = t[sg.last()];
        if ((ult.tipo == T::Palavra || ult.tipo == T::Aspas) && !palavraReservada(ult) && !(it.subconsulta && sg.size() == 1))
            it.alias = ult.s;
        r.push_back(it);
    };
    for (int j = a; j < b; ++j) {
        if (p[j] != d) continue;
        if (t[j].simbolo(",")) {
            fecha(j);
            ini = j + 1;
            dentro = true;
        } else if (umaDe(t[j], {"LEFT", "RIGHT", "INNER", "OUTER", "CROSS", "FULL", "NATURAL", "ON", "USING"})) {
            fecha(j);
        } else if (t[j].palavra("JOIN")) {
            fecha(j);
            ini = j + 1;
            dentro = true;
        }
    }
    fecha(b);
    return r;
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
                QString limite;
                if (t[valor[0]].tipo == T::Numero) {
                    const qint64 n = LimiteRownum(op, (negativo ? -1 : 1) * t[valor[0]].s.toDouble());
                    if (n >= 0) limite = QString::number(n);
                } else {
                    limite = QStringLiteral("kelto_limite_rownum(%1, '%2')").arg(t[valor[0]].s, op);
                }
                // the WHERE without that conjunct
                QString resto;
                for (int k = 0; k < partes.size(); ++k) {
                    if (k == parte) continue;
                    const QString c = junta(t, partes[k].first, partes[k].second).trimmed();
                    resto += (resto.isEmpty() ? QString() : QStringLiteral(" AND ")) + c;
                }
                const QString fimSelect = (sel.fim < t.size() ? QLatin1String(" ") : QString()) + junta(t, sel.fim, t.size());
                const QString depoisWhere = junta(t, sel.fimWhere, sel.fim).trimmed();
                const QString antesWhere = junta(t, 0, sel.where).trimmed();
                auto comWhere = [&](const QString& c) { return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c; };
                auto comLimite = [&] { return limite.isEmpty() ? QString() : QStringLiteral(" LIMIT ") + limite; };
                if (limite.isEmpty() && !resto.isEmpty()) {
                    sql = antesWhere + comWhere(resto) + (depoisWhere.isEmpty() ? QString() : QLatin1String(" ") + depoisWhere)
                          + fimSelect;
                } else if (limite.isEmpty()) {
                    sql = antesWhere + (depoisWhere.isEmpty() ? QString() : QLatin1String(" ") + depoisWhere) + fimSelect;
                } else if (limiteSimples(t, p, sel)) {
                    sql = antesWhere + comWhere(resto) + (depoisWhere.isEmpty() ? QString() : QLatin1String(" ") + depoisWhere)
                          + comLimite() + fimSelect;
                } else {
                    const QVector<ItemFrom> itens = itensFrom(t, p, sel.from + 1, sel.fimFrom, d);
                    if (itens.isEmpty()) recusa(QStringLiteral("the condition \"%1\" without a FROM").arg(condicao));
                    const QString lista = junta(t, s, sel.from).trimmed();
                    const QString from = junta(t, sel.from + 1, sel.fimFrom).trimmed();
                    if (itens.size() == 1) {
                        // materialized, so that SQLite cannot let the outer sorting choose the rows
                        sql = junta(t, 0, s) + lista + QLatin1String(" FROM (WITH kelto_linhas AS MATERIALIZED (SELECT * FROM ")
                              + from + comWhere(resto) + comLimite() + QLatin1String(") SELECT * FROM kelto_linhas)")
                              + (itens[0].alias.isEmpty() ? QString() : QLatin1Char(' ') + itens[0].alias)
                              + (depoisWhere.isEmpty() ? QString() : QLatin1String(" ") + depoisWhere) + fimSelect;
                    } else {
                        QStringList linhas;
                        for (const ItemFrom& it : itens) {
                            if (it.subconsulta || it.alias.isEmpty())
                                recusa(QStringLiteral("the condition \"%1\" over a join with a subquery").arg(condicao));
                            linhas << QStringLiteral("coalesce(%1.rowid, 'x')").arg(it.alias);
                        }
                        for (int j = sel.from; j < sel.fimWhere; ++j)
                            if (t[j].simbolo("?"))
                                recusa(QStringLiteral("the condition \"%1\" beside an unnumbered parameter").arg(condicao));
                        const QString tupla = QLatin1Char('(') + linhas.join(QLatin1String(", ")) + QLatin1Char(')');
                        const QString filtro = tupla + QLatin1String(" IN (SELECT ") + linhas.join(QLatin1String(", "))
                                               + QLatin1String(" FROM ") + from + comWhere(resto) + comLimite()
                                               + QLatin1Char(')');
                        sql = antesWhere + QLatin1String(" WHERE ")
                              + (resto.isEmpty() ? QString() : QLatin1Char('(') + resto + QLatin1String(") AND ")) + filtro
                              + (depoisWhere.isEmpty() ? QString() : QLatin1String(" ") + depoisWhere) + fimSelect;
                    }
                }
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
