#include "platform/sqlite/Dialeto.h"

#include "platform/core/Excecoes.h"

#include <QSet>
#include <algorithm>

namespace kelto::sql {
namespace {

// ---------------------------------------------------------------------------------------------
// Tokens

enum class T { Espaco, Comentario, Palavra, Aspas, Literal, Numero, Parametro, Simbolo };

struct Token {
    T tipo;
    QString s;
    bool sig() const { return tipo != T::Espaco && tipo != T::Comentario; }
    bool palavra(const char* w) const { return tipo == T::Palavra && s.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }
    bool simbolo(const char* w) const { return tipo == T::Simbolo && s == QLatin1String(w); }
};

using Tokens = QVector<Token>;

bool inicioPalavra(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool restoPalavra(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

Tokens tokeniza(const QString& s) {
    Tokens out;
    const int n = s.size();
    int i = 0;
    auto add = [&](T t, int ini) { out.push_back({t, s.mid(ini, i - ini)}); };
    while (i < n) {
        const int ini = i;
        const QChar c = s[i];
        const QChar prox = i + 1 < n ? s[i + 1] : QChar();
        if (c.isSpace()) {
            while (i < n && s[i].isSpace()) ++i;
            add(T::Espaco, ini);
        } else if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
            while (i < n && s[i] != QLatin1Char('\n')) ++i;
            add(T::Comentario, ini);
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            int fim = s.indexOf(QLatin1String("*/"), i + 2);
            i = fim < 0 ? n : fim + 2;
            add(T::Comentario, ini);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    if (i + 1 < n && s[i + 1] == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            add(c == QLatin1Char('\'') ? T::Literal : T::Aspas, ini);
        } else if (inicioPalavra(c)) {
            while (i < n && restoPalavra(s[i])) ++i;
            add(T::Palavra, ini);
        } else if (c.isDigit() || (c == QLatin1Char('.') && prox.isDigit())) {
            while (i < n && s[i].isDigit()) ++i;
            if (i < n && s[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && s[i].isDigit()) ++i;
            }
            if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
                int j = i + 1;
                if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) ++j;
                if (j < n && s[j].isDigit()) {
                    i = j;
                    while (i < n && s[i].isDigit()) ++i;
                }
            }
            add(T::Numero, ini);
        } else if ((c == QLatin1Char('?') || c == QLatin1Char(':')) && (prox.isLetterOrNumber() || prox == QLatin1Char('_'))) {
            ++i;
            while (i < n && restoPalavra(s[i])) ++i;
            add(T::Parametro, ini);
        } else {
            static const char* const duplos[] = {"||", "<=", ">=", "<>", "!=", "=>", ":="};
            i = ini + 1;
            for (const char* d : duplos)
                if (s.mid(ini, 2) == QLatin1String(d)) i = ini + 2;
            add(T::Simbolo, ini);
        }
    }
    return out;
}

QString junta(const Tokens& t, int a, int b) {
    QString r;
    for (int i = std::max(a, 0); i < b && i < t.size(); ++i) r += t[i].s;
    return r;
}

// Nesting level of every token; a parenthesis has the level outside it.
QVector<int> profundidades(const Tokens& t) {
    QVector<int> p(t.size());
    int d = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].simbolo(")")) --d;
        p[i] = d;
        if (t[i].simbolo("(")) ++d;
    }
    return p;
}

int proximoSig(const Tokens& t, int i) {
    for (++i; i < t.size(); ++i)
        if (t[i].sig()) return i;
    return -1;
}
int anteriorSig(const Tokens& t, int i) {
    for (--i; i >= 0; --i)
        if (t[i].sig()) return i;
    return -1;
}
int fechaParenteses(const Tokens& t, int abre) {
    int d = 0;
    for (int i = abre; i < t.size(); ++i) {
        if (t[i].simbolo("(")) ++d;
        else if (t[i].simbolo(")") && --d == 0) return i;
    }
    return -1;
}
int abreParenteses(const Tokens& t, int fecha) {
    int d = 0;
    for (int i = fecha; i >= 0; --i) {
        if (t[i].simbolo(")")) ++d;
        else if (t[i].simbolo("(") && --d == 0) return i;
    }
    return -1;
}

bool umaDe(const Token& k, std::initializer_list<const char*> ws) {
    for (const char* w : ws)
        if (k.palavra(w)) return true;
    return false;
}

const QSet<QString>& esquemas() {
    static const QSet<QString> s = {"KELTO", "KELTO_FIS", "KELTO_FIN", "KELTO_MAT", "KELTO_VEN", "KELTO_COOP", "KELTO_RH", "KELTO_GER"};
    return s;
}

// Words that are never a function name or an operand, when walking out from an operator.
bool palavraReservada(const Token& k) {
    static const QSet<QString> r = {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "ON", "EXISTS", "THEN",
                                    "ELSE", "WHEN", "AS", "IS", "BY", "VALUES", "SET", "RETURN", "CASE", "LIKE",
                                    "BETWEEN", "UNION", "ALL", "DISTINCT", "INTO", "HAVING", "GROUP", "ORDER",
                                    "EXCEPT", "INTERSECT", "MINUS", "USING", "JOIN", "ESCAPE"};
    return k.tipo == T::Palavra && r.contains(k.s.toUpper());
}

// "(+)" starting at token i.
bool juncaoExterna(const Tokens& t, int i) {
    int a = proximoSig(t, i), b = a >= 0 ? proximoSig(t, a) : -1;
    return t[i].simbolo("(") && a >= 0 && t[a].simbolo("+") && b >= 0 && t[b].simbolo(")");
}

// The clause keyword that token i stands in, at its own level ("SELECT", "WHERE", ...).
QString clausulaDe(const Tokens& t, int i) {
    int d = 0;
    for (int j = i - 1; j >= 0; --j) {
        if (t[j].simbolo(")")) ++d;
        else if (t[j].simbolo("(")) {
            if (d == 0) return QStringLiteral("(");
            --d;
        } else if (d == 0 && umaDe(t[j], {"SELECT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "SET", "VALUES", "ON"}))
            return t[j].s.toUpper();
    }
    return {};
}

// True when token i (the one after a table name) is not an alias.
bool semAlias(const Tokens& t, int i) {
    if (i < 0) return true;
    if (t[i].simbolo(",") || t[i].simbolo(")") || t[i].simbolo(";")) return true;
    return umaDe(t[i], {"WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "MINUS", "JOIN", "LEFT",
                        "RIGHT", "INNER", "OUTER", "CROSS", "FULL", "NATURAL", "ON", "USING", "SET", "LIMIT", "CONNECT",
                        "START", "FOR", "VALUES"});
}

// ---------------------------------------------------------------------------------------------
// Pass 1: words. '' is NULL, :N is ?N, schema-qualified names, pseudo-columns, MINUS, DELETE
// without FROM.

QString passaPalavras(const QString& sql, const OpcoesDialeto& op) {
    Tokens t = tokeniza(sql);
    QString out;
    auto ehRotina = [&](const QString& nome) {
        if (op.ehRotina) return op.ehRotina(nome);
        return nome.section(QLatin1Char('.'), 1, 1).startsWith(QLatin1String("PKG_"));
    };
    for (int i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        const int ant = anteriorSig(t, i);
        const bool aposPonto = ant >= 0 && t[ant].simbolo(".");
        if (k.tipo == T::Literal && k.s == QLatin1String("''")) {
            out += QLatin1String("NULL");
        } else if (k.tipo == T::Parametro && k.s.startsWith(QLatin1Char(':')) && k.s.mid(1).toInt() > 0 &&
                   k.s.mid(1).toInt() < 1000) {
            out += QLatin1Char('?') + k.s.mid(1);
        } else if (k.tipo == T::Palavra && !aposPonto && esquemas().contains(k.s.toUpper())) {
            // SCHEMA . OBJECT [ . MEMBER ]
            int p1 = proximoSig(t, i);
            int o1 = p1 >= 0 ? proximoSig(t, p1) : -1;
            if (p1 < 0 || !t[p1].simbolo(".") || o1 < 0 || (t[o1].tipo != T::Palavra && t[o1].tipo != T::Aspas)) {
                out += k.s;
                continue;
            }
            QString nome = k.s + QLatin1String("__") + t[o1].s;
            QString qualificado = k.s.toUpper() + QLatin1Char('.') + t[o1].s.toUpper();
            if (t[o1].tipo == T::Aspas)
                nome = QLatin1Char('"') + k.s + QLatin1String("__") + t[o1].s.mid(1);
            int fim = o1;
            int p2 = proximoSig(t, o1);
            int o2 = p2 >= 0 ? proximoSig(t, p2) : -1;
            if (p2 >= 0 && t[p2].simbolo(".") && o2 >= 0 && t[o2].tipo == T::Palavra) {
                QString tres = qualificado + QLatin1Char('.') + t[o2].s.toUpper();
                int depois = proximoSig(t, o2);
                bool chamada = depois >= 0 && t[depois].simbolo("(") && !juncaoExterna(t, depois);
                if (chamada || ehRotina(tres)) {
                    nome += QLatin1String("__") + t[o2].s;
                    if (!chamada) nome += QLatin1String("()");
                } else {
                    // SCHEMA.TABLE.COLUMN: the table goes by its own name (see the alias below)
                    nome = t[o1].s + QLatin1Char('.') + t[o2].s;
                }
                fim = o2;
            } else {
                int depois = proximoSig(t, o1);
                bool chamada = depois >= 0 && t[depois].simbolo("(");
                const bool ehTabela =
                    ant >= 0 && (umaDe(t[ant], {"FROM", "JOIN", "UPDATE", "DELETE"}) ||
                                 (t[ant].simbolo(",") && clausulaDe(t, i) == QLatin1String("FROM")));
                if (!chamada && t[o1].tipo == T::Palavra && ehRotina(qualificado) && !ehTabela &&
                    !(ant >= 0 && umaDe(t[ant], {"INTO", "TABLE"})) && !(ant >= 0 && t[ant].simbolo(",")))
                    nome += QLatin1String("()");
                // Oracle lets "kelto_fin.banco" be named "banco"; the SQLite table needs that alias.
                if (ehTabela && !chamada && t[o1].tipo == T::Palavra && semAlias(t, depois))
                    nome += QLatin1String(" AS ") + t[o1].s;
            }
            out += nome;
            i = fim;
        } else if (k.tipo == T::Palavra && !aposPonto &&
                   (k.palavra("SYSDATE") || k.palavra("UID") || k.palavra("USER"))) {
            int depois = proximoSig(t, i);
            if (depois >= 0 && (t[depois].simbolo("(") || t[depois].simbolo("."))) {
                out += k.s;
            } else {
                out += k.s.toLower() + QLatin1String("()");
                // unaliased in a select list, the column keeps Oracle's name
                bool fimDeColuna = depois < 0 || t[depois].simbolo(",") || t[depois].palavra("FROM");
                if (fimDeColuna && clausulaDe(t, i) == QLatin1String("SELECT")) out += QLatin1String(" AS ") + k.s.toUpper();
            }
        } else if (k.palavra("MINUS")) {
            out += QLatin1String("EXCEPT");
        } else if (k.palavra("TRUNCATE") && ant < 0) {
            int tab = proximoSig(t, i);
            out += QLatin1String("DELETE FROM");
            if (tab >= 0 && t[tab].palavra("TABLE")) i = tab;
        } else if (k.palavra("DELETE") && ant < 0) {
            out += k.s;
            int depois = proximoSig(t, i);
            if (depois >= 0 && !t[depois].palavra("FROM")) out += QLatin1String(" FROM");
        } else {
            out += k.s;
        }
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Pass 1b: the alias of an UPDATE or DELETE target. Oracle writes "UPDATE t tr SET tr.c = v";
// SQLite wants "UPDATE t AS tr SET c = v" (the alias stays usable in WHERE).

QString passaAliasDoAlvo(const QString& sql) {
    Tokens t = tokeniza(sql);
    const int w = proximoSig(t, -1);
    if (w < 0 || !umaDe(t[w], {"UPDATE", "DELETE"})) return sql;
    int tab = proximoSig(t, w);
    if (tab >= 0 && t[w].palavra("DELETE") && t[tab].palavra("FROM")) tab = proximoSig(t, tab);
    if (tab < 0 || (t[tab].tipo != T::Palavra && t[tab].tipo != T::Aspas)) return sql;
    int a = proximoSig(t, tab);
    if (a < 0) return sql;
    QString alias;
    if (t[a].palavra("AS")) {
        const int n = proximoSig(t, a);
        if (n < 0 || t[n].tipo != T::Palavra) return sql;
        alias = t[n].s;
        a = -1;  // already in SQLite's form
    } else if (t[a].tipo == T::Palavra && !semAlias(t, a)) {
        alias = t[a].s;
    } else {
        return sql;
    }
    QVector<bool> fora(t.size(), false);
    if (t[w].palavra("UPDATE")) {
        // Only the assigned columns lose the qualifier: "SET alias.col = ..." at the statement's level.
        const QVector<int> p = profundidades(t);
        bool emSet = false;
        for (int i = w + 1; i < t.size(); ++i) {
            if (p[i] != 0) continue;
            if (t[i].palavra("SET")) emSet = true;
            else if (t[i].palavra("WHERE")) break;
            if (!emSet || t[i].tipo != T::Palavra || t[i].s.compare(alias, Qt::CaseInsensitive) != 0) continue;
            const int ant = anteriorSig(t, i), ponto = proximoSig(t, i);
            const int col = ponto >= 0 ? proximoSig(t, ponto) : -1;
            const int igual = col >= 0 ? proximoSig(t, col) : -1;
            if (ant >= 0 && (t[ant].palavra("SET") || t[ant].simbolo(",")) && ponto >= 0 && t[ponto].simbolo(".") &&
                col >= 0 && igual >= 0 && t[igual].simbolo("=")) {
                for (int j = i; j < col; ++j) fora[j] = true;
            }
        }
    }
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        if (i == a) out += QLatin1String("AS ");
        if (!fora[i]) out += t[i].s;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The clauses of one SELECT at its own level.

struct Select {
    int inicio = -1;  // the SELECT word
    int from = -1, where = -1, fimFrom = -1, fimWhere = -1;
    int fim = -1;     // first token after the select (end, ')' closing it, ';' or a compound operator)
};

Select analisaSelect(const Tokens& t, const QVector<int>& p, int s) {
    Select r;
    r.inicio = s;
    const int d = p[s];
    int i = s + 1;
    auto ehClausula = [&](const Token& k) {
        return umaDe(k, {"WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "CONNECT", "START", "UNION", "EXCEPT",
                         "INTERSECT", "MINUS", "FOR"});
    };
    for (; i < t.size(); ++i) {
        if (p[i] < d) break;
        if (p[i] > d) continue;
        const Token& k = t[i];
        if (k.simbolo(";") || umaDe(k, {"UNION", "EXCEPT", "INTERSECT", "MINUS"})) break;
        if (k.palavra("FROM") && r.from < 0) r.from = i;
        else if (k.palavra("WHERE") && r.where < 0) r.where = i;
        if (ehClausula(k)) {
            if (r.from >= 0 && r.fimFrom < 0 && i > r.from) r.fimFrom = i;
            if (r.where >= 0 && r.fimWhere < 0 && i > r.where) r.fimWhere = i;
        }
    }
    r.fim = i;
    if (r.from >= 0 && r.fimFrom < 0) r.fimFrom = i;
    if (r.where >= 0 && r.fimWhere < 0) r.fimWhere = i;
    return r;
}

// Splits [a, b) at level d on a separator (',' or AND); BETWEEN x AND y stays whole.
QVector<QPair<int, int>> divide(const Tokens& t, const QVector<int>& p, int a, int b, int d, bool porAnd) {
    QVector<QPair<int, int>> partes;
    int ini = a;
    bool entre = false;
    for (int i = a; i < b; ++i) {
        if (p[i] != d) continue;
        if (porAnd) {
            if (t[i].palavra("BETWEEN")) entre = true;
            else if (t[i].palavra("AND")) {
                if (entre) {
                    entre = false;
                    continue;
                }
                partes.push_back({ini, i});
                ini = i + 1;
            }
        } else if (t[i].simbolo(",")) {
            partes.push_back({ini, i});
            ini = i + 1;
        }
    }
    partes.push_back({ini, b});
    return partes;
}

// ---------------------------------------------------------------------------------------------
// Pass 2: Oracle outer joins. "FROM a, b WHERE a.x = b.x(+)" becomes "FROM a LEFT JOIN b ON a.x = b.x".

bool reescreveJuncao(const Tokens& t, const QVector<int>& p, const Select& s, QString& saida) {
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
                if (x >= 0 && y >= 0 && y < b && t[x].simbolo("+") && t[y].simbolo(")")) {
                    // alias . column (+)
                    int col = anteriorSig(t, i), ponto = col >= 0 ? anteriorSig(t, col) : -1;
                    int q = ponto >= 0 ? anteriorSig(t, ponto) : -1;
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
    if (obrigatorios.isEmpty()) return false;
    QString from = obrigatorios.join(QLatin1String(", "));
    QSet<QString> postos;
    for (const Item& it : itens)
        if (!it.opcional) postos.insert(it.alias);
    QVector<bool> feito(itens.size(), false);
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
    saida = junta(t, 0, s.from + 1) + QLatin1Char(' ') + from + QLatin1Char(' ');
    if (!resto.isEmpty()) saida += QLatin1String("WHERE ") + resto.join(QLatin1String(" AND ")) + QLatin1Char(' ');
    saida += junta(t, s.fimWhere, t.size());
    return true;
}

QString passaJuncoes(QString sql) {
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
        if (visto <= n) return sql;
    }
}

// ---------------------------------------------------------------------------------------------
// Pass 3: ROWNUM. "WHERE ... rownum <= n" becomes LIMIT n; as a column it numbers the rows.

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

// ---------------------------------------------------------------------------------------------
// Pass 4: ORDER BY puts NULLs last ascending and first descending, as Oracle does.

QString passaOrdem(const QString& sql) {
    Tokens t = tokeniza(sql);
    QVector<int> p = profundidades(t);
    QHash<int, QString> acrescimos;  // after token index
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].palavra("ORDER")) continue;
        int by = proximoSig(t, i);
        if (by < 0 || !t[by].palavra("BY")) continue;
        const int d = p[i];
        int ini = by + 1;
        auto fechaTermo = [&](int a, int b) {
            int ult = anteriorSig(t, b);
            if (ult < a) return;
            for (int j = a; j < b; ++j)
                if (p[j] == d && t[j].palavra("NULLS")) return;
            acrescimos[ult] = t[ult].palavra("DESC") ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        };
        int j = ini;
        for (; j < t.size(); ++j) {
            if (p[j] < d) break;
            if (p[j] > d) continue;
            if (t[j].simbolo(";") ||
                umaDe(t[j], {"LIMIT", "OFFSET", "UNION", "EXCEPT", "INTERSECT", "MINUS", "FOR", "ROWS", "FETCH", "RANGE", "GROUPS"}))
                break;
            if (t[j].simbolo(",")) {
                fechaTermo(ini, j);
                ini = j + 1;
            }
        }
        fechaTermo(ini, j);
    }
    if (acrescimos.isEmpty()) return sql;
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        out += t[i].s;
        auto it = acrescimos.constFind(i);
        if (it != acrescimos.constEnd()) out += *it;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Expressions over a token range: operands found by walking out from an operator.

// The operand that ends at token e (inclusive): returns its first token, or -1.
int primarioAte(const Tokens& t, int e) {
    if (e < 0) return -1;
    const Token& k = t[e];
    if (k.simbolo(")")) {
        int a = abreParenteses(t, e);
        if (a < 0) return -1;
        int f = anteriorSig(t, a);
        if (f >= 0 && (t[f].tipo == T::Palavra || t[f].tipo == T::Aspas) && !palavraReservada(t[f])) {
            a = f;
            while (true) {
                int ponto = anteriorSig(t, a);
                int q = ponto >= 0 ? anteriorSig(t, ponto) : -1;
                if (ponto >= 0 && t[ponto].simbolo(".") && q >= 0 && t[q].tipo == T::Palavra) a = q;
                else break;
            }
        }
        return a;
    }
    if (k.palavra("END")) {
        int d = 0;
        for (int j = e; j >= 0; --j) {
            if (t[j].palavra("END")) ++d;
            else if (t[j].palavra("CASE") && --d == 0) return j;
        }
        return -1;
    }
    if (k.tipo == T::Palavra || k.tipo == T::Aspas) {
        if (palavraReservada(k)) return -1;
        int a = e;
        while (true) {
            int ponto = anteriorSig(t, a);
            int q = ponto >= 0 ? anteriorSig(t, ponto) : -1;
            if (ponto >= 0 && t[ponto].simbolo(".") && q >= 0 && (t[q].tipo == T::Palavra || t[q].tipo == T::Aspas)) a = q;
            else break;
        }
        return a;
    }
    if (k.tipo == T::Literal || k.tipo == T::Numero || k.tipo == T::Parametro) return e;
    return -1;
}

// The operand that begins at token b: returns its last token, or -1.
int primarioDesde(const Tokens& t, int b) {
    if (b < 0) return -1;
    const Token& k = t[b];
    if (k.simbolo("(")) return fechaParenteses(t, b);
    if (k.palavra("CASE")) {
        int d = 0;
        for (int j = b; j < t.size(); ++j) {
            if (t[j].palavra("CASE")) ++d;
            else if (t[j].palavra("END") && --d == 0) return j;
        }
        return -1;
    }
    if ((k.simbolo("-") || k.simbolo("+"))) {
        int n = proximoSig(t, b);
        if (n >= 0 && (t[n].tipo == T::Numero || t[n].tipo == T::Parametro)) return n;
        return -1;
    }
    if (k.tipo == T::Palavra || k.tipo == T::Aspas) {
        if (palavraReservada(k) && !k.palavra("NULL")) return -1;
        int e = b;
        while (true) {
            int ponto = proximoSig(t, e);
            int q = ponto >= 0 ? proximoSig(t, ponto) : -1;
            if (ponto >= 0 && t[ponto].simbolo(".") && q >= 0 && (t[q].tipo == T::Palavra || t[q].tipo == T::Aspas)) e = q;
            else break;
        }
        int par = proximoSig(t, e);
        if (par >= 0 && t[par].simbolo("(")) return fechaParenteses(t, par);
        return e;
    }
    if (k.tipo == T::Literal || k.tipo == T::Numero || k.tipo == T::Parametro) return b;
    return -1;
}

// Oracle gives || the level of + and -, so a product or quotient is one operand.
int termoAte(const Tokens& t, int e) {
    int a = primarioAte(t, e);
    while (a >= 0) {
        int op = anteriorSig(t, a);
        if (op < 0 || !(t[op].simbolo("*") || t[op].simbolo("/"))) break;
        int x = primarioAte(t, anteriorSig(t, op));
        if (x < 0) break;
        a = x;
    }
    return a;
}
int termoDesde(const Tokens& t, int b) {
    int e = primarioDesde(t, b);
    while (e >= 0) {
        int op = proximoSig(t, e);
        if (op < 0 || !(t[op].simbolo("*") || t[op].simbolo("/"))) break;
        int x = primarioDesde(t, proximoSig(t, op));
        if (x < 0) break;
        e = x;
    }
    return e;
}

// ---------------------------------------------------------------------------------------------
// Pass 5: a || b || c becomes kelto_concat(a, b, c): a NULL is an empty text and an all-empty
// result is NULL, as in Oracle.

QString passaConcatenacao(QString sql) {
    for (int guarda = 0; guarda < 500; ++guarda) {
        Tokens t = tokeniza(sql);
        int op = -1;
        for (int i = 0; i < t.size(); ++i)
            if (t[i].simbolo("||")) {
                op = i;
                break;
            }
        if (op < 0) return sql;
        int ini = termoAte(t, anteriorSig(t, op));
        if (ini < 0) throw EDatabaseError(QStringLiteral("operand of || not understood near: %1").arg(junta(t, 0, op + 1).right(40)));
        QStringList operandos{junta(t, ini, anteriorSig(t, op) + 1).trimmed()};
        int fim = -1;
        int o = op;
        while (o >= 0 && t[o].simbolo("||")) {
            int b = proximoSig(t, o);
            int e = termoDesde(t, b);
            if (e < 0) throw EDatabaseError(QStringLiteral("operand of || not understood near: %1").arg(junta(t, o, t.size()).left(40)));
            operandos.push_back(junta(t, b, e + 1).trimmed());
            fim = e;
            o = proximoSig(t, e);
        }
        sql = junta(t, 0, ini) + QLatin1String("kelto_concat(") + operandos.join(QLatin1String(", ")) +
              QLatin1Char(')') + junta(t, fim + 1, t.size());
    }
    return sql;
}

// ---------------------------------------------------------------------------------------------
// Pass 6: arithmetic inside TO_CHAR(expr, 'number mask') is done in exact decimals, so that a
// product of long TO_NUMBER values keeps every digit (SQLite would turn it into a double).

bool mascaraNumerica(const QString& literal) {
    QString m = literal.mid(1, literal.size() - 2).toUpper();
    if (m.startsWith(QLatin1String("FM"))) m = m.mid(2);
    if (m.isEmpty()) return false;
    bool digito = false;
    for (QChar c : m) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0')) digito = true;
        else if (!QStringLiteral(".,DGS$V").contains(c)) return false;
    }
    return digito;
}

// Recursive descent over significant tokens [a, b]: expr := term (+|- term)*, term := factor (*|/ factor)*.
struct Aritmetica {
    const Tokens& t;
    QVector<int> s;  // significant token indexes
    int pos = 0;
    bool temOperacao = false;

    bool fim() const { return pos >= s.size(); }
    const Token& atual() const { return t[s[pos]]; }

    bool expr(QString& out) {
        if (!termo(out)) return false;
        while (!fim() && (atual().simbolo("+") || atual().simbolo("-"))) {
            QString f = atual().simbolo("+") ? QStringLiteral("kelto_num_soma") : QStringLiteral("kelto_num_sub");
            ++pos;
            QString dir;
            if (!termo(dir)) return false;
            out = f + QLatin1Char('(') + out + QLatin1String(", ") + dir + QLatin1Char(')');
            temOperacao = true;
        }
        return true;
    }
    bool termo(QString& out) {
        if (!fator(out)) return false;
        while (!fim() && (atual().simbolo("*") || atual().simbolo("/"))) {
            QString f = atual().simbolo("*") ? QStringLiteral("kelto_num_mul") : QStringLiteral("kelto_num_div");
            ++pos;
            QString dir;
            if (!fator(dir)) return false;
            out = f + QLatin1Char('(') + out + QLatin1String(", ") + dir + QLatin1Char(')');
            temOperacao = true;
        }
        return true;
    }
    bool fator(QString& out) {
        if (fim()) return false;
        if (atual().simbolo("-")) {
            ++pos;
            QString x;
            if (!fator(x)) return false;
            out = QLatin1String("kelto_num_sub(0, ") + x + QLatin1Char(')');
            temOperacao = true;
            return true;
        }
        if (atual().simbolo("(")) {
            ++pos;
            if (!expr(out)) return false;
            if (fim() || !atual().simbolo(")")) return false;
            ++pos;
            return true;
        }
        int ini = s[pos];
        int e = primarioDesde(t, ini);
        if (e < 0) return false;
        out = junta(t, ini, e + 1);
        while (!fim() && s[pos] <= e) ++pos;
        return true;
    }
};

QString passaAritmeticaExata(QString sql) {
    Tokens t = tokeniza(sql);
    QString out;
    int copiado = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].palavra("TO_CHAR")) continue;
        int abre = proximoSig(t, i);
        if (abre < 0 || !t[abre].simbolo("(")) continue;
        int fecha = fechaParenteses(t, abre);
        if (fecha < 0) continue;
        // first argument: up to the first comma at this level
        int virgula = -1, d = 0;
        for (int j = abre + 1; j < fecha; ++j) {
            if (t[j].simbolo("(")) ++d;
            else if (t[j].simbolo(")")) --d;
            else if (d == 0 && t[j].simbolo(",")) {
                virgula = j;
                break;
            }
        }
        if (virgula < 0) continue;
        int masc = proximoSig(t, virgula);
        if (masc < 0 || t[masc].tipo != T::Literal || !mascaraNumerica(t[masc].s)) continue;
        Aritmetica a{t, {}};
        for (int j = abre + 1; j < virgula; ++j)
            if (t[j].sig()) a.s.push_back(j);
        QString expr;
        if (!a.expr(expr) || !a.fim() || !a.temOperacao) continue;
        out += junta(t, copiado, abre + 1) + expr;
        copiado = virgula;
        i = virgula;
    }
    if (copiado == 0) return sql;
    return out + junta(t, copiado, t.size());
}

// ---------------------------------------------------------------------------------------------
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

bool agregado(const Token& k) { return umaDe(k, {"COUNT", "SUM", "MIN", "MAX", "AVG", "TOTAL", "GROUP_CONCAT"}); }

// Words that may stand before a parenthesis without being a call.
bool palavraAntesDeParenteses(const Token& k) {
    return umaDe(k, {"IN", "EXISTS", "AND", "OR", "NOT", "ON", "FROM", "JOIN", "WHERE", "SELECT", "USING", "CAST",
                     "THEN", "ELSE", "WHEN", "CASE", "IS", "LIKE", "BETWEEN", "ALL", "ANY", "SOME", "AS", "BY"});
}

// Functions that give the same value for the same arguments and change nothing.
bool funcaoPura(const Token& k) {
    static const QSet<QString> f = {"NVL", "DECODE", "KELTO_CONCAT", "KELTO_NUM_SOMA", "KELTO_NUM_SUB", "KELTO_NUM_MUL",
                                    "KELTO_NUM_DIV", "TO_NUMBER", "TO_CHAR", "TO_DATE", "TRUNC", "INSTR", "SUBSTR",
                                    "REPLACE", "TRIM", "LTRIM", "RTRIM", "LPAD", "RPAD", "GREATEST", "LEAST", "UPPER",
                                    "LOWER", "LENGTH", "ABS", "ROUND", "COALESCE", "IFNULL", "NULLIF"};
    return f.contains(k.s.toUpper());
}

// The output name of a select item, as SQLite names a column of a subquery; empty when the
// item is not a plain column or an aliased expression.
QString nomeDoItem(const Tokens& t, const QVector<int>& sig) {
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
    const bool operando = ant.simbolo(")") || ant.palavra("END") || ant.tipo == T::Literal || ant.tipo == T::Numero ||
                          ant.tipo == T::Parametro || ant.tipo == T::Aspas ||
                          (ant.tipo == T::Palavra && !palavraReservada(ant));
    return operando ? ult.s.toUpper() : QString();
}

QVector<int> significativos(const Tokens& t, int a, int b) {
    QVector<int> r;
    for (int i = std::max(a, 0); i < b; ++i)
        if (t[i].sig()) r.push_back(i);
    return r;
}

QString passaJanelaVazia(const QString& sql) {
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
        int de, ate;       // tokens replaced: [de, ate]
        QString funcao;    // upper case
        QString coluna;    // empty for COUNT(*)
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
        if (over < 0 || !t[over].palavra("OVER") || o1 < 0 || !t[o1].simbolo("(") || o2 < 0 || !t[o2].simbolo(")"))
            continue;
        // what follows is the alias and nothing else
        QVector<int> depois = significativos(t, o2 + 1, b);
        if (!depois.isEmpty() && t[depois[0]].palavra("AS")) depois.removeFirst();
        if (depois.size() != 1 || (t[depois[0]].tipo != T::Palavra && t[depois[0]].tipo != T::Aspas) ||
            palavraReservada(t[depois[0]]))
            return sql;
        Janela j{sg[0], o2, t[sg[0]].s.toUpper(), {}};
        if (arg.size() == 1 && t[arg[0]].simbolo("*")) {
            if (j.funcao != QLatin1String("COUNT")) return sql;
        } else if (arg.size() == 1 && t[arg[0]].tipo == T::Palavra && !palavraReservada(t[arg[0]])) {
            j.coluna = t[arg[0]].s.toUpper();
        } else if (arg.size() == 3 && t[arg[0]].s.toUpper() == alias && t[arg[1]].simbolo(".") &&
                   t[arg[2]].tipo == T::Palavra) {
            j.coluna = t[arg[2]].s.toUpper();
        } else {
            return sql;
        }
        if (j.funcao == QLatin1String("GROUP_CONCAT")) return sql;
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
        if (umaDe(t[i], {"GROUP", "HAVING", "ORDER", "LIMIT", "OFFSET", "WINDOW", "EXCEPT", "INTERSECT", "MINUS",
                         "WITH", "VALUES"}))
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
                if (t[i].palavra("OVER") || (!funcaoPura(t[i]) && !palavraAntesDeParenteses(t[i]) && !agregado(t[i])))
                    return sql;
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
        totais += j.funcao + QLatin1Char('(') + (j.coluna.isEmpty() ? QStringLiteral("*") : j.coluna) +
                  QLatin1String(") AS ") + nome;
    }
    out += junta(t, copiado, aliasSub + 1);
    out += QLatin1String(" CROSS JOIN (SELECT ") + totais + QLatin1String(" FROM (") +
           reduzidos.join(QLatin1String(" UNION ALL ")) + QLatin1String(")) kelto_janela");
    out += junta(t, aliasSub + 1, t.size());
    return out;
}

QString reescreveSql(const QString& sql, const OpcoesDialeto& op) {
    QString s = passaPalavras(sql, op);
    s = passaAliasDoAlvo(s);
    s = passaJuncoes(s);
    s = passaRownum(s);
    s = passaOrdem(s);
    s = passaConcatenacao(s);
    s = passaAritmeticaExata(s);
    s = passaJanelaVazia(s);
    return s.trimmed();
}

// Splits at ';' outside parentheses.
QVector<QPair<int, int>> comandos(const Tokens& t, int a, int b) {
    QVector<QPair<int, int>> r;
    int d = 0, ini = a;
    for (int i = a; i < b; ++i) {
        if (t[i].simbolo("(")) ++d;
        else if (t[i].simbolo(")")) --d;
        else if (d == 0 && t[i].simbolo(";")) {
            r.push_back({ini, i});
            ini = i + 1;
        }
    }
    r.push_back({ini, b});
    return r;
}

void traduzComando(const Tokens& t, int a, int b, bool emBloco, const OpcoesDialeto& op, QVector<Comando>& out) {
    int w = proximoSig(t, a - 1);
    if (w < 0 || w >= b) return;  // empty
    const Token& k = t[w];
    Comando c;
    if (k.palavra("COMMIT")) {
        c.tipo = Comando::Tipo::Commit;
    } else if (k.palavra("ROLLBACK")) {
        c.tipo = Comando::Tipo::Rollback;
    } else if (k.palavra("NULL") && emBloco) {
        return;
    } else if (k.palavra("SET") && proximoSig(t, w) >= 0 && t[proximoSig(t, w)].palavra("ROLE")) {
        c.tipo = Comando::Tipo::SetRole;
        QVector<int> s;
        for (int i = w; i < b; ++i)
            if (t[i].sig()) s.push_back(i);
        if (s.size() < 3) throw EDatabaseError(QStringLiteral("ORA-01937: missing or invalid role name"));
        c.papel = t[s[2]].s.toUpper();
        if (t[s[2]].tipo == T::Aspas) c.papel = t[s[2]].s.mid(1, t[s[2]].s.size() - 2);
        if (s.size() >= 6 && t[s[3]].palavra("IDENTIFIED") && t[s[4]].palavra("BY")) {
            const Token& pw = t[s[5]];
            if (pw.tipo == T::Parametro && pw.s.mid(1).toInt() > 0) c.senhaParametro = pw.s.mid(1).toInt();
            else if (pw.tipo == T::Aspas || pw.tipo == T::Literal) c.senha = pw.s.mid(1, pw.s.size() - 2);
            else c.senha = junta(t, s[5], b).trimmed();
        }
    } else if (emBloco && !umaDe(k, {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "WITH", "REPLACE", "CREATE", "DROP", "ALTER", "TRUNCATE"})) {
        // A procedure call: "KELTO.PKG.PROC(args)" or "KELTO.PROC"
        QString chamada = junta(t, w, b).trimmed();
        int ult = anteriorSig(t, b);
        if (!t[ult].simbolo(")")) chamada += QLatin1String("()");
        OpcoesDialeto comoRotina = op;
        comoRotina.ehRotina = [](const QString&) { return true; };
        c.sql = reescreveSql(QLatin1String("SELECT ") + chamada, comoRotina);
    } else {
        c.sql = reescreveSql(junta(t, a, b), op);
    }
    out.push_back(c);
}

}  // namespace

QString NomeSqlite(const QString& n) { return QString(n).replace(QLatin1Char('.'), QLatin1String("__")); }

QVector<Comando> TraduzOracle(const QString& oracleSql, const OpcoesDialeto& opcoes) {
    Tokens t = tokeniza(oracleSql);
    QVector<Comando> out;
    int w = proximoSig(t, -1);
    if (w < 0) return out;
    bool bloco = t[w].palavra("DECLARE");
    if (t[w].palavra("BEGIN")) {
        int n = proximoSig(t, w);
        bloco = !(n < 0 || t[n].simbolo(";") || umaDe(t[n], {"TRANSACTION", "IMMEDIATE", "DEFERRED", "EXCLUSIVE"}));
    }
    if (bloco) {
        if (t[w].palavra("DECLARE")) throw EDatabaseError(QStringLiteral("DECLARE sections are not supported"));
        int end = -1;
        for (int i = t.size() - 1; i > w; --i)
            if (t[i].palavra("END")) {
                end = i;
                break;
            }
        if (end < 0) throw EDatabaseError(QStringLiteral("PLS-00103: block without END"));
        for (auto [a, b] : comandos(t, w + 1, end)) traduzComando(t, a, b, true, opcoes, out);
        return out;
    }
    for (auto [a, b] : comandos(t, 0, t.size())) traduzComando(t, a, b, false, opcoes, out);
    return out;
}

QString ReescreveOracle(const QString& oracleSql, const OpcoesDialeto& opcoes) {
    QStringList partes;
    for (const Comando& c : TraduzOracle(oracleSql, opcoes)) {
        switch (c.tipo) {
        case Comando::Tipo::Sql: partes.push_back(c.sql); break;
        case Comando::Tipo::Commit: partes.push_back(QStringLiteral("COMMIT")); break;
        case Comando::Tipo::Rollback: partes.push_back(QStringLiteral("ROLLBACK")); break;
        case Comando::Tipo::SetRole: partes.push_back(QStringLiteral("SET ROLE ") + c.papel); break;
        }
    }
    return partes.join(QLatin1String("; "));
}

int MaiorParametro(const QString& sqliteSql) {
    int maior = 0;
    for (const Token& k : tokeniza(sqliteSql))
        if (k.tipo == T::Parametro && k.s.startsWith(QLatin1Char('?'))) maior = std::max(maior, k.s.mid(1).toInt());
    return maior;
}

}  // namespace kelto::sql
