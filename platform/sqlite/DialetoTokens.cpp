/*
 * Splits SQL text into tokens that keep every character, blanks and comments included, so joining
 * them all gives back the input and each pass can rebuild text by concatenation. profundidades
 * gives each token's parenthesis level; the navigation helpers and analisaSelect use it to stay at
 * one SELECT's level, and divide splits a range at that level. Positions are token indices, with
 * -1 meaning none.
 */
#include "platform/sqlite/DialetoTokens.h"

#include <QSet>
#include <algorithm>

namespace kelto::sql::dialeto {

namespace {

bool inicioPalavra(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool restoPalavra(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

}  // namespace

Tokens tokeniza(const QString& s)
{
    Tokens out;
    const int n = s.size();
    int i = 0;
    // add takes the span from ini to the current i, so each branch advances i before calling it.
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
            // An unclosed block comment runs to the end of the text.
            i = fim < 0 ? n : fim + 2;
            add(T::Comentario, ini);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (s[i] == c) {
                    // A doubled quote is an escaped quote, so 'it''s' is one token. An unclosed
                    // quote runs to the end.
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
            // The exponent is taken only when digits follow: "1e+" gives the number 1, the word e
            // and the symbol +.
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
            // Each symbol is one character, or two for the listed pairs.
            i = ini + 1;
            for (const char* d : duplos)
                if (s.mid(ini, 2) == QLatin1String(d)) i = ini + 2;
            add(T::Simbolo, ini);
        }
    }
    return out;
}

QString junta(const Tokens& t, int a, int b)
{
    QString r;
    // a is clamped to 0 and b to the token count.
    for (int i = std::max(a, 0); i < b && i < t.size(); ++i) r += t[i].s;
    return r;
}

QVector<int> profundidades(const Tokens& t)
{
    // Example: "f(a(b))" gives 0 0 1 1 2 1 0; each ")" is lowered before it is stored, so it
    // matches its "(".
    QVector<int> p(t.size());
    int d = 0;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].simbolo(")")) --d;
        p[i] = d;
        if (t[i].simbolo("(")) ++d;
    }
    return p;
}

int proximoSig(const Tokens& t, int i)
{
    // With i = -1, returns the first significant token; returns -1 when there is none.
    for (++i; i < t.size(); ++i)
        if (t[i].sig()) return i;
    return -1;
}
int anteriorSig(const Tokens& t, int i)
{
    for (--i; i >= 0; --i)
        if (t[i].sig()) return i;
    return -1;
}
int fechaParenteses(const Tokens& t, int abre)
{
    // Counting starts at abre, which must be a "("; returns -1 when it is never closed.
    int d = 0;
    for (int i = abre; i < t.size(); ++i) {
        if (t[i].simbolo("("))
            ++d;
        else if (t[i].simbolo(")") && --d == 0)
            return i;
    }
    return -1;
}
int abreParenteses(const Tokens& t, int fecha)
{
    int d = 0;
    for (int i = fecha; i >= 0; --i) {
        if (t[i].simbolo(")"))
            ++d;
        else if (t[i].simbolo("(") && --d == 0)
            return i;
    }
    return -1;
}

bool umaDe(const Token& k, std::initializer_list<const char*> ws)
{
    for (const char* w : ws)
        if (k.palavra(w)) return true;
    return false;
}

bool palavraReservada(const Token& k)
{
    static const QSet<QString> r = {"SELECT", "FROM",   "WHERE",     "AND",   "OR",    "NOT",      "IN",     "ON",     "EXISTS",
                                    "THEN",   "ELSE",   "WHEN",      "AS",    "IS",    "BY",       "VALUES", "SET",    "RETURN",
                                    "CASE",   "LIKE",   "BETWEEN",   "UNION", "ALL",   "DISTINCT", "INTO",   "HAVING", "GROUP",
                                    "ORDER",  "EXCEPT", "INTERSECT", "MINUS", "USING", "JOIN",     "ESCAPE"};
    return k.tipo == T::Palavra && r.contains(k.s.toUpper());
}

Select analisaSelect(const Tokens& t, const QVector<int>& p, int s)
{
    // Scans forward at the SELECT's level: deeper tokens are skipped and a shallower one ends the
    // select. Only the first FROM and WHERE are kept, and the next clause word at the level ends
    // each span. Example: "SELECT a FROM t WHERE x ORDER BY a" gives fimFrom at WHERE and fimWhere
    // at ORDER.
    Select r;
    r.inicio = s;
    const int d = p[s];
    int i = s + 1;
    auto ehClausula = [&](const Token& k) {
        return umaDe(k, {"WHERE", "GROUP", "HAVING", "ORDER", "LIMIT", "CONNECT", "START", "UNION", "EXCEPT", "INTERSECT",
                         "MINUS", "FOR"});
    };
    for (; i < t.size(); ++i) {
        if (p[i] < d) break;
        if (p[i] > d) continue;
        const Token& k = t[i];
        if (k.simbolo(";") || umaDe(k, {"UNION", "EXCEPT", "INTERSECT", "MINUS"})) break;
        if (k.palavra("FROM") && r.from < 0)
            r.from = i;
        else if (k.palavra("WHERE") && r.where < 0)
            r.where = i;
        if (ehClausula(k)) {
            if (r.from >= 0 && r.fimFrom < 0 && i > r.from) r.fimFrom = i;
            if (r.where >= 0 && r.fimWhere < 0 && i > r.where) r.fimWhere = i;
        }
    }
    r.fim = i;
    // Spans still open run to fim.
    if (r.from >= 0 && r.fimFrom < 0) r.fimFrom = i;
    if (r.where >= 0 && r.fimWhere < 0) r.fimWhere = i;
    return r;
}

QVector<QPair<int, int>> divide(const Tokens& t, const QVector<int>& p, int a, int b, int d, bool porAnd)
{
    QVector<QPair<int, int>> partes;
    int ini = a;
    // After BETWEEN, the next AND at the level belongs to it and does not split.
    bool entre = false;
    for (int i = a; i < b; ++i) {
        if (p[i] != d) continue;
        if (porAnd) {
            if (t[i].palavra("BETWEEN"))
                entre = true;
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
    // The last part is always added: a range with no separator gives one part [a, b), and an empty
    // range gives [a, a).
    partes.push_back({ini, b});
    return partes;
}

}  // namespace kelto::sql::dialeto
