// Pass 2: Oracle outer joins. "FROM a, b WHERE a.x = b.x(+)" becomes "FROM a LEFT JOIN b ON a.x = b.x".

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include "platform/core/Excecoes.h"

#include <QHash>
#include <QSet>

namespace kelto::sql::dialeto {

namespace {

// Rewrites one SELECT into saida and returns true, or returns false with saida untouched when
// there is no WHERE, an explicit JOIN, a top-level OR, or no "(+)" at the SELECT's own depth.
bool reescreveJuncao(const Tokens& t, const QVector<int>& p, const Select& s, QString& saida)
{
    if (s.from < 0 || s.where < 0) return false;
    const int d = p[s.inicio];
    // Only plain comma joins and a WHERE that is a conjunction.
    for (int i = s.from + 1; i < s.fimFrom; ++i)
        if (p[i] == d && umaDe(t[i], {"JOIN"})) return false;
    bool temMais = false;
    for (int i = s.where + 1; i < s.fimWhere; ++i) {
        if (p[i] == d && t[i].palavra("OR")) return false;
        if (t[i].simbolo("(") && p[i] == d) {
            int a = proximoSig(t, i), b = a >= 0 ? proximoSig(t, a) : -1;
            if (a >= 0 && t[a].simbolo("+") && b >= 0 && t[b].simbolo(")")) temMais = true;
        }
    }
    if (!temMais) return false;

    struct Item {
        QString texto, alias;
        bool opcional = false;
        QStringList condicoes;
        QSet<QString> depende;
    };
    QVector<Item> itens;
    // The alias is the last significant token of each top-level FROM item, so "emp e" gives E and
    // a bare "dept" gives DEPT.
    for (auto [a, b] : divide(t, p, s.from + 1, s.fimFrom, d, false)) {
        Item it;
        it.texto = junta(t, a, b).trimmed();
        int ult = anteriorSig(t, b);
        if (ult < a) return false;
        it.alias = t[ult].s.toUpper();
        itens.push_back(it);
    }
    auto achaItem = [&](const QString& alias) {
        for (int k = 0; k < itens.size(); ++k)
            if (itens[k].alias == alias) return k;
        return -1;
    };

    QStringList resto;
    for (auto [a, b] : divide(t, p, s.where + 1, s.fimWhere, d, true)) {
        QString texto;
        QString opcional;
        QSet<QString> qualificadores;
        for (int i = a; i < b; ++i) {
            if (t[i].simbolo("(")) {
                int x = proximoSig(t, i), y = x >= 0 ? proximoSig(t, x) : -1;
                // The "(+)" is left out of texto and the alias before its column names the
                // optional table: "a.x = b.x(+)" gives opcional B and texto "a.x = b.x".
                if (x >= 0 && y >= 0 && y < b && t[x].simbolo("+") && t[y].simbolo(")")) {
                    // alias . column (+)
                    int col = anteriorSig(t, i), ponto = col >= 0 ? anteriorSig(t, col) : -1;
                    int q = ponto >= 0 ? anteriorSig(t, ponto) : -1;
                    // Only the alias.column form is accepted before the marker.
                    if (q < 0 || !t[ponto].simbolo(".")) return false;
                    opcional = t[q].s.toUpper();
                    i = y;
                    continue;
                }
            }
            if (t[i].tipo == T::Palavra) {
                int prox = proximoSig(t, i);
                if (prox >= 0 && t[prox].simbolo(".")) qualificadores.insert(t[i].s.toUpper());
            }
            texto += t[i].s;
        }
        texto = texto.trimmed();
        if (opcional.isEmpty()) {
            resto.push_back(texto);
            continue;
        }
        // The condition goes to that table's ON, and every other alias it qualifies, such as A
        // above, becomes a dependency, so B is joined only after A is already in FROM.
        int k = achaItem(opcional);
        if (k < 0) return false;
        itens[k].opcional = true;
        itens[k].condicoes.push_back(texto);
        qualificadores.remove(opcional);
        itens[k].depende.unite(qualificadores);
    }

    QStringList obrigatorios;
    for (const Item& it : itens)
        if (!it.opcional) obrigatorios.push_back(it.texto);
    // With every table optional there is no table to start the FROM from.
    if (obrigatorios.isEmpty()) return false;
    QString from = obrigatorios.join(QLatin1String(", "));
    QSet<QString> postos;
    for (const Item& it : itens)
        if (!it.opcional) postos.insert(it.alias);
    QVector<bool> feito(itens.size(), false);
    // Each round joins the optional items whose dependencies among the FROM aliases are already
    // placed. A name that is not a FROM alias is ignored, and itens.size() rounds are enough for
    // every item.
    for (int volta = 0; volta < itens.size(); ++volta) {
        for (int k = 0; k < itens.size(); ++k) {
            const Item& it = itens[k];
            if (!it.opcional || feito[k]) continue;
            bool pronto = true;
            for (const QString& q : it.depende)
                if (achaItem(q) >= 0 && !postos.contains(q)) pronto = false;
            // On the last round a cycle is broken in written order.
            if (!pronto && volta < itens.size() - 1) continue;
            from += QLatin1String(" LEFT JOIN ") + it.texto + QLatin1String(" ON ") + it.condicoes.join(QLatin1String(" AND "));
            postos.insert(it.alias);
            feito[k] = true;
        }
    }
    // The new text is the tokens up to FROM, the rebuilt FROM, the conditions without "(+)" as
    // WHERE, and then everything from the end of the old WHERE.
    saida = junta(t, 0, s.from + 1) + QLatin1Char(' ') + from + QLatin1Char(' ');
    if (!resto.isEmpty()) saida += QLatin1String("WHERE ") + resto.join(QLatin1String(" AND ")) + QLatin1Char(' ');
    saida += junta(t, s.fimWhere, t.size());
    return true;
}

}  // namespace

// Every rewrite shifts token positions, so the text is tokenized again after each change. Pass n
// skips the first n SELECT keywords, so a rewritten SELECT is not tried twice.
QString passaJuncoes(QString sql)
{
    for (int n = 0;; ++n) {
        Tokens t = tokeniza(sql);
        QVector<int> p = profundidades(t);
        int visto = 0;
        bool mudou = false;
        for (int i = 0; i < t.size() && !mudou; ++i) {
            if (!t[i].palavra("SELECT")) continue;
            if (visto++ < n) continue;
            QString saida;
            if (reescreveJuncao(t, p, analisaSelect(t, p, i), saida)) {
                sql = saida;
                mudou = true;
            }
        }
        // The loop ends once n reaches the number of SELECT keywords in the current text.
        if (visto <= n) return sql;
    }
}

}  // namespace kelto::sql::dialeto
