// Pass 7: totals over an empty window. For "COUNT(*) OVER ()" SQLite keeps every row of the
// query in a scratch table before it gives the first one, which for a wide listing of many
// rows costs more than computing the rows. In the one form where the rows provably stay the
// same, the totals come instead from one aggregate row over a second pass of the subquery that
// reads only what the totals need:
//   SELECT V.*, COUNT(*) OVER () N, SUM(V.X) OVER () S FROM (a UNION ALL b) V
// becomes
//   SELECT V.*, kelto_janela.kelto_j1 N, kelto_janela.kelto_j2 S FROM (a UNION ALL b) V
//     CROSS JOIN (SELECT COUNT(*) AS kelto_j1, SUM(X) AS kelto_j2 FROM (a' UNION ALL b')) kelto_janela
// where a' and b' keep only the column X. One statement reads one snapshot, so both passes see
// the same rows; CROSS JOIN keeps the subquery as the outer loop, so the rows keep their order.

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace kelto::sql::dialeto {

namespace {

bool agregado(const Token& k) { return umaDe(k, {"COUNT", "SUM", "MIN", "MAX"}); }

// Words that may stand before a parenthesis without being a call.
bool palavraAntesDeParenteses(const Token& k)
{
    return umaDe(k, {"IN",   "EXISTS", "AND",  "OR",   "NOT", "ON",   "FROM",    "JOIN", "WHERE", "SELECT", "USING", "CAST",
                     "THEN", "ELSE",   "WHEN", "CASE", "IS",  "LIKE", "BETWEEN", "ALL",  "ANY",   "SOME",   "AS",    "BY"});
}

// Functions that give the same value for the same arguments and change nothing.
bool funcaoPura(const Token& k)
{
    static const QSet<QString> f = {"NVL",           "DECODE",        "KELTO_CONCAT", "KELTO_NUM_SOMA", "KELTO_NUM_SUB",
                                    "KELTO_NUM_MUL", "KELTO_NUM_DIV", "KELTO_DIV",    "KELTO_SOMA",     "KELTO_SUB",
                                    "KELTO_MUL",     "TO_NUMBER",     "TO_CHAR",      "TRUNC",          "SUBSTR",
                                    "REPLACE",       "TRIM",          "LPAD",         "RPAD",           "UPPER",
                                    "LOWER",         "LENGTH",        "ROUND",        "COALESCE"};
    return f.contains(k.s.toUpper());
}

// The output name of a select item, as SQLite names a column of a subquery; empty when the
// item is not a plain column or an aliased expression.
QString nomeDoItem(const Tokens& t, const QVector<int>& sig)
{
    const int n = sig.size();
    if (n == 0) return {};
    const Token& ult = t[sig[n - 1]];
    if (ult.tipo != T::Palavra || palavraReservada(ult) || umaDe(ult, {"NULL", "END", "TRUE", "FALSE"})) return {};
    if (n == 1) return ult.s.toUpper();
    const Token& ant = t[sig[n - 2]];
    if (ant.palavra("AS")) return n > 2 ? ult.s.toUpper() : QString();
    if (ant.simbolo(".")) {
        // a.b or s.a.b, nothing else
        if (n == 3 && t[sig[0]].tipo == T::Palavra) return ult.s.toUpper();
        if (n == 5 && t[sig[2]].tipo == T::Palavra && t[sig[1]].simbolo(".") && t[sig[0]].tipo == T::Palavra)
            return ult.s.toUpper();
        return {};
    }
    const bool operando = ant.simbolo(")") || ant.palavra("END") || ant.tipo == T::Literal || ant.tipo == T::Numero
                          || ant.tipo == T::Parametro || ant.tipo == T::Aspas
                          || (ant.tipo == T::Palavra && !palavraReservada(ant));
    return operando ? ult.s.toUpper() : QString();
}

QVector<int> significativos(const Tokens& t, int a, int b)
{
    QVector<int> r;
    for (int i = std::max(a, 0); i < b; ++i)
        if (t[i].sig()) r.push_back(i);
    return r;
}

}  // namespace

QString passaJanelaVazia(const QString& sql)
{
    if (!sql.contains(QLatin1String("OVER"), Qt::CaseInsensitive)) return sql;
    const Tokens t = tokeniza(sql);
    const QVector<int> p = profundidades(t);
    const int s0 = proximoSig(t, -1);
    if (s0 < 0 || !t[s0].palavra("SELECT") || p[s0] != 0) return sql;
    const Select sel = analisaSelect(t, p, s0);
    if (sel.from < 0 || sel.where >= 0) return sql;
    const int primeiro = proximoSig(t, s0);
    if (primeiro < 0 || umaDe(t[primeiro], {"DISTINCT", "ALL", "UNIQUE"})) return sql;

    // FROM ( subquery ) alias, and nothing after it
    const int abre = proximoSig(t, sel.from);
    if (abre < 0 || !t[abre].simbolo("(")) return sql;
    const int fecha = fechaParenteses(t, abre);
    if (fecha < 0) return sql;
    int aliasSub = proximoSig(t, fecha);
    if (aliasSub >= 0 && t[aliasSub].palavra("AS")) aliasSub = proximoSig(t, aliasSub);
    if (aliasSub < 0 || t[aliasSub].tipo != T::Palavra || palavraReservada(t[aliasSub])) return sql;
    const int resto = proximoSig(t, aliasSub);
    if (resto >= 0 && !(t[resto].simbolo(";") && proximoSig(t, resto) < 0)) return sql;
    const QString alias = t[aliasSub].s.toUpper();

    // The outer list: every window is a whole aliased item "F(arg) OVER ()".
    struct Janela {
        int de, ate;     // tokens replaced: [de, ate]
        QString funcao;  // upper case
        QString coluna;  // empty for COUNT(*)
    };
    QVector<Janela> janelas;
    QSet<int> usados;
    for (auto [a, b] : divide(t, p, s0 + 1, sel.from, 0, false)) {
        const QVector<int> sg = significativos(t, a, b);
        if (sg.size() == 1 && t[sg[0]].simbolo("*")) return sql;  // would take the totals' columns too
        if (sg.size() < 7 || !agregado(t[sg[0]]) || !t[sg[1]].simbolo("(")) continue;
        const int fechaArg = fechaParenteses(t, sg[1]);
        const QVector<int> arg = significativos(t, sg[1] + 1, fechaArg);
        const int over = proximoSig(t, fechaArg);
        const int o1 = over >= 0 ? proximoSig(t, over) : -1;
        const int o2 = o1 >= 0 ? proximoSig(t, o1) : -1;
        if (over < 0 || !t[over].palavra("OVER") || o1 < 0 || !t[o1].simbolo("(") || o2 < 0 || !t[o2].simbolo(")")) continue;
        // what follows is the alias and nothing else
        QVector<int> depois = significativos(t, o2 + 1, b);
        if (!depois.isEmpty() && t[depois[0]].palavra("AS")) depois.removeFirst();
        if (depois.size() != 1 || (t[depois[0]].tipo != T::Palavra && t[depois[0]].tipo != T::Aspas)
            || palavraReservada(t[depois[0]]))
            return sql;
        Janela j{sg[0], o2, t[sg[0]].s.toUpper(), {}};
        if (arg.size() == 1 && t[arg[0]].simbolo("*")) {
            if (j.funcao != QLatin1String("COUNT")) return sql;
        } else if (arg.size() == 1 && t[arg[0]].tipo == T::Palavra && !palavraReservada(t[arg[0]])) {
            j.coluna = t[arg[0]].s.toUpper();
        } else if (arg.size() == 3 && t[arg[0]].s.toUpper() == alias && t[arg[1]].simbolo(".") && t[arg[2]].tipo == T::Palavra) {
            j.coluna = t[arg[2]].s.toUpper();
        } else {
            return sql;
        }
        for (int i = j.de; i <= j.ate; ++i) usados.insert(i);
        janelas.push_back(j);
    }
    if (janelas.isEmpty()) return sql;
    // No other window, aggregate or row count anywhere in the outer list.
    for (int i = s0 + 1; i < sel.from; ++i) {
        if (usados.contains(i) || t[i].tipo != T::Palavra) continue;
        if (t[i].palavra("OVER") || t[i].palavra("KELTO_ROWNUM")) return sql;
        const int q = proximoSig(t, i);
        if (agregado(t[i]) && q >= 0 && t[q].simbolo("(")) return sql;
    }

    // The subquery: SELECTs joined by UNION ALL, none grouped, sorted, limited or distinct.
    const int d = p[abre] + 1;
    struct Ramo {
        int select, from, fim;
        QVector<QPair<int, int>> itens;
    };
    QVector<Ramo> ramos;
    int ini = abre + 1;
    auto fechaRamo = [&](int fim) {
        const int s = proximoSig(t, ini - 1);
        if (s < 0 || s >= fim || !t[s].palavra("SELECT")) return false;
        const int q = proximoSig(t, s);
        if (q < 0 || umaDe(t[q], {"DISTINCT", "ALL", "UNIQUE"})) return false;
        Ramo r{s, -1, fim, {}};
        for (int i = s + 1; i < fim; ++i)
            if (p[i] == d && t[i].palavra("FROM")) {
                r.from = i;
                break;
            }
        r.itens = divide(t, p, s + 1, r.from >= 0 ? r.from : fim, d, false);
        ramos.push_back(r);
        return true;
    };
    for (int i = abre + 1; i < fecha; ++i) {
        if (p[i] != d) continue;
        if (umaDe(t[i],
                  {"GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "WINDOW", "EXCEPT", "INTERSECT", "MINUS", "WITH", "VALUES"}))
            return sql;
        if (t[i].palavra("UNION")) {
            const int all = proximoSig(t, i);
            if (all < 0 || !t[all].palavra("ALL")) return sql;
            if (!fechaRamo(i)) return sql;
            ini = all + 1;
            i = all;
        }
    }
    if (!fechaRamo(fecha)) return sql;
    // An aggregate in any item would make a branch one row.
    for (const Ramo& r : ramos) {
        if (r.itens.size() != ramos[0].itens.size()) return sql;
        for (int i = r.select + 1; i < (r.from >= 0 ? r.from : r.fim); ++i) {
            if (p[i] != d || t[i].tipo != T::Palavra) continue;
            const int q = proximoSig(t, i);
            if ((agregado(t[i]) || t[i].palavra("KELTO_ROWNUM")) && q >= 0 && t[q].simbolo("(")) return sql;
        }
        for (auto [a, b] : r.itens) {
            const QVector<int> sg = significativos(t, a, b);
            // "*" leaves the positions unknown; a quoted name is not told apart here
            if (sg.isEmpty() || t[sg.last()].simbolo("*") || t[sg.last()].tipo == T::Aspas) return sql;
        }
    }

    // The columns the totals read, by the first branch's names.
    QStringList colunas;
    QVector<int> posicoes;
    for (const Janela& j : janelas) {
        if (j.coluna.isEmpty() || colunas.contains(j.coluna)) continue;
        int achada = -1;
        for (int k = 0; k < ramos[0].itens.size(); ++k) {
            const auto [a, b] = ramos[0].itens[k];
            if (nomeDoItem(t, significativos(t, a, b)) != j.coluna) continue;
            if (achada >= 0) return sql;  // named twice
            achada = k;
        }
        if (achada < 0) return sql;
        colunas << j.coluna;
        posicoes << achada;
    }

    // The reduced branches; what they still run must be free of side effects.
    QStringList reduzidos;
    for (const Ramo& r : ramos) {
        QVector<QPair<int, int>> partes;
        for (int k : posicoes) partes.push_back(r.itens[k]);
        if (r.from >= 0) partes.push_back({r.from, r.fim});
        QString texto = QStringLiteral("SELECT ");
        if (posicoes.isEmpty()) texto += QLatin1String("1 ");
        for (int k = 0; k < partes.size(); ++k) {
            const auto [a, b] = partes[k];
            for (int i = a; i < b; ++i) {
                if (t[i].tipo != T::Palavra) continue;
                const int q = proximoSig(t, i);
                if (q < 0 || !t[q].simbolo("(")) continue;
                if (t[i].palavra("OVER") || (!funcaoPura(t[i]) && !palavraAntesDeParenteses(t[i]) && !agregado(t[i]))) return sql;
            }
            if (k > 0 && k < posicoes.size()) texto += QLatin1String(", ");
            for (int i = a; i < b; ++i) texto += t[i].tipo == T::Comentario ? QStringLiteral(" ") : t[i].s;
            texto += QLatin1Char(' ');
        }
        reduzidos << texto.trimmed();
    }

    QString totais;
    QString out = junta(t, 0, s0 + 1);
    int copiado = s0 + 1;
    for (int n = 0; n < janelas.size(); ++n) {
        const Janela& j = janelas[n];
        const QString nome = QStringLiteral("kelto_j%1").arg(n + 1);
        out += junta(t, copiado, j.de) + QLatin1String("kelto_janela.") + nome;
        copiado = j.ate + 1;
        if (n > 0) totais += QLatin1String(", ");
        totais +=
            j.funcao + QLatin1Char('(') + (j.coluna.isEmpty() ? QStringLiteral("*") : j.coluna) + QLatin1String(") AS ") + nome;
    }
    out += junta(t, copiado, aliasSub + 1);
    out += QLatin1String(" CROSS JOIN (SELECT ") + totais + QLatin1String(" FROM (")
           + reduzidos.join(QLatin1String(" UNION ALL ")) + QLatin1String(")) kelto_janela");
    out += junta(t, aliasSub + 1, t.size());
    return out;
}

}  // namespace kelto::sql::dialeto
