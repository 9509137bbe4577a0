// Expressions over a token range: operands found by walking out from an operator.

// Pass 5: a || b || c becomes kelto_concat(a, b, c): a NULL is an empty text and an all-empty
// result is NULL, as in Oracle.

// Pass 6: Oracle's numbers. Every a * b, a / b, a + b and a - b becomes kelto_mul, kelto_div,
// kelto_soma or kelto_sub of its operands, which compute in decimals (SQLite would add doubles,
// and divide two INTEGERs into an INTEGER: 7 / 2 = 3, Oracle's 3.5). In the first argument of
// TO_CHAR(expr, 'number mask') they are kelto_num_*, which keep every digit up to 36, so that a
// product of long TO_NUMBER values is formatted whole; there TO_NUMBER is kelto_num_to_number, which
// keeps them. A number written with more digits than a value holds is refused.

// Pass 6c: a text compared with a number is read as a number, as Oracle converts it: a literal
// (10 > '9'), a text column (cod > 9 with '10'), a text function's value. SQLite would hold every
// number below every text, or give the number the text column's affinity and compare texts
// ('05' = 5 false). Columns are typed from the tables each SELECT, UPDATE or DELETE reads; a text
// compared with a text, and a number with a number, stay as written (their indexes serve).

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include "platform/core/Excecoes.h"
#include "platform/sqlite/Dialeto.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace kelto::sql::dialeto {

namespace {

// The operand that ends at token e (inclusive): returns its first token, or -1.
int primarioAte(const Tokens& t, int e)
{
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
                if (ponto >= 0 && t[ponto].simbolo(".") && q >= 0 && t[q].tipo == T::Palavra)
                    a = q;
                else
                    break;
            }
        }
        return a;
    }
    if (k.palavra("END")) {
        int d = 0;
        for (int j = e; j >= 0; --j) {
            if (t[j].palavra("END"))
                ++d;
            else if (t[j].palavra("CASE") && --d == 0)
                return j;
        }
        return -1;
    }
    if (k.tipo == T::Palavra || k.tipo == T::Aspas) {
        if (palavraReservada(k)) return -1;
        int a = e;
        while (true) {
            int ponto = anteriorSig(t, a);
            int q = ponto >= 0 ? anteriorSig(t, ponto) : -1;
            if (ponto >= 0 && t[ponto].simbolo(".") && q >= 0 && (t[q].tipo == T::Palavra || t[q].tipo == T::Aspas))
                a = q;
            else
                break;
        }
        return a;
    }
    if (k.tipo == T::Literal || k.tipo == T::Numero || k.tipo == T::Parametro) return e;
    return -1;
}

// The operand that begins at token b: returns its last token, or -1.
int primarioDesde(const Tokens& t, int b)
{
    if (b < 0) return -1;
    const Token& k = t[b];
    if (k.simbolo("(")) return fechaParenteses(t, b);
    if (k.palavra("CASE")) {
        int d = 0;
        for (int j = b; j < t.size(); ++j) {
            if (t[j].palavra("CASE"))
                ++d;
            else if (t[j].palavra("END") && --d == 0)
                return j;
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
            if (ponto >= 0 && t[ponto].simbolo(".") && q >= 0 && (t[q].tipo == T::Palavra || t[q].tipo == T::Aspas))
                e = q;
            else
                break;
        }
        int par = proximoSig(t, e);
        if (par >= 0 && t[par].simbolo("(")) return fechaParenteses(t, par);
        return e;
    }
    if (k.tipo == T::Literal || k.tipo == T::Numero || k.tipo == T::Parametro) return b;
    return -1;
}

// Oracle gives || the level of + and -, so a product or quotient is one operand: the term that
// ends at i (antes) or starts there.
int termo(const Tokens& t, int i, bool antes)
{
    int x = antes ? primarioAte(t, i) : primarioDesde(t, i);
    while (x >= 0) {
        const int op = antes ? anteriorSig(t, x) : proximoSig(t, x);
        if (op < 0 || !(t[op].simbolo("*") || t[op].simbolo("/"))) break;
        const int y = antes ? primarioAte(t, anteriorSig(t, op)) : primarioDesde(t, proximoSig(t, op));
        if (y < 0) break;
        x = y;
    }
    return x;
}

constexpr int kNivelMaximo = 200;

bool mascaraNumerica(const QString& literal)
{
    QString m = literal.mid(1, literal.size() - 2).toUpper();
    if (m.startsWith(QLatin1String("FM"))) m = m.mid(2);
    if (m.isEmpty()) return false;
    bool digito = false;
    for (QChar c : m) {
        if (c == QLatin1Char('9') || c == QLatin1Char('0'))
            digito = true;
        else if (!QStringLiteral(".,DGS$V").contains(c))
            return false;
    }
    return digito;
}

}  // namespace

QString passaConcatenacao(QString sql)
{
    for (int guarda = 0; guarda < 500; ++guarda) {
        Tokens t = tokeniza(sql);
        int op = -1;
        for (int i = 0; i < t.size(); ++i)
            if (t[i].simbolo("||")) {
                op = i;
                break;
            }
        if (op < 0) return sql;
        int ini = termo(t, anteriorSig(t, op), true);
        if (ini < 0)
            throw EDatabaseError(QStringLiteral("operand of || not understood near: %1").arg(junta(t, 0, op + 1).right(40)));
        QStringList operandos{junta(t, ini, anteriorSig(t, op) + 1).trimmed()};
        int fim = -1;
        int o = op;
        while (o >= 0 && t[o].simbolo("||")) {
            int b = proximoSig(t, o);
            int e = termo(t, b, false);
            if (e < 0)
                throw EDatabaseError(QStringLiteral("operand of || not understood near: %1").arg(junta(t, o, t.size()).left(40)));
            operandos.push_back(junta(t, b, e + 1).trimmed());
            fim = e;
            o = proximoSig(t, e);
        }
        sql = junta(t, 0, ini) + QLatin1String("kelto_concat(") + operandos.join(QLatin1String(", ")) + QLatin1Char(')')
              + junta(t, fim + 1, t.size());
    }
    return sql;
}

namespace {

// Calls whose value is a number.
bool chamadaNumerica(const Tokens& t, int k)
{
    if (k < 0 || t[k].tipo != T::Palavra) return false;
    const int par = proximoSig(t, k);
    if (par < 0 || !t[par].simbolo("(")) return false;
    return umaDe(t[k], {"TO_NUMBER", "LENGTH", "KELTO_DIV", "KELTO_SOMA", "KELTO_SUB", "KELTO_MUL", "KELTO_NUM_SOMA",
                        "KELTO_NUM_SUB", "KELTO_NUM_MUL", "KELTO_NUM_DIV", "COUNT", "SUM", "ROUND"});
}

// What may stand before a binary operator: the end of an operand (a word that begins a clause
// or a value, as LIMIT -1 or DEFAULT -1, does not).
bool fimDeOperando(const Token& k)
{
    if (k.simbolo(")") || k.tipo == T::Numero || k.tipo == T::Literal || k.tipo == T::Parametro) return true;
    if (k.palavra("END") || k.palavra("NULL")) return true;
    if (k.tipo == T::Aspas) return true;
    return k.tipo == T::Palavra && !palavraReservada(k)
           && !umaDe(k, {"LIMIT", "OFFSET", "DEFAULT", "RETURNING", "PRIOR", "CHECK", "OVER", "PARTITION", "ROWS", "RANGE"});
}

// Whether token i stands in the first argument of TO_CHAR(x, 'number mask') among operands,
// operators and parentheses that group (or that the exact operations already written open).
bool naMascaraNumerica(const Tokens& t, int i)
{
    bool virgula = false;
    for (int j = anteriorSig(t, i); j >= 0; j = anteriorSig(t, j)) {
        const Token& k = t[j];
        if (k.simbolo(")")) {
            j = abreParenteses(t, j);
            if (j < 0) return false;
        } else if (k.simbolo(",")) {
            virgula = true;
        } else if (k.simbolo("(")) {
            const int f = anteriorSig(t, j);
            if (f >= 0 && t[f].palavra("TO_CHAR")) {
                if (virgula) return false;
                int d = 0, m = -1;
                for (int x = j + 1; x < t.size() && m < 0; ++x) {
                    if (t[x].simbolo("("))
                        ++d;
                    else if (t[x].simbolo(")") && d-- == 0)
                        return false;
                    else if (d == 0 && t[x].simbolo(","))
                        m = proximoSig(t, x);
                }
                return m >= 0 && t[m].tipo == T::Literal && mascaraNumerica(t[m].s);
            }
            if (f >= 0 && t[f].tipo == T::Palavra && t[f].s.startsWith(QLatin1String("kelto_num_"))) {
                j = f;
                virgula = false;
            } else if (virgula || (f >= 0 && fimDeOperando(t[f]))) {
                return false;  // a list, or a call of another function
            }
        } else if (!(fimDeOperando(k) || k.simbolo(".") || k.simbolo("+") || k.simbolo("-") || k.simbolo("*")
                     || k.simbolo("/"))) {
            return false;
        }
    }
    return false;
}

// The first binary operator left of the products' (* /) or of the sums' (+ -), rewritten as its
// call; false when none is left. A product goes first, so that it is one operand of a sum. Last,
// a sign in TO_CHAR's exact arithmetic: -x is 0 - x there, where SQLite would make x a double;
// once none is left, a TO_NUMBER there is kelto_num_to_number.
bool reescreveOperacao(QString& sql, int passo, bool toNumber)
{
    const bool produto = passo == 0;
    Tokens t = tokeniza(sql);
    int op = -1;
    for (int i = 0; i < t.size() && op < 0; ++i) {
        if (t[i].tipo != T::Simbolo) continue;
        if (!(produto ? t[i].simbolo("*") || t[i].simbolo("/") : t[i].simbolo("+") || t[i].simbolo("-"))) continue;
        const int a = anteriorSig(t, i), b = proximoSig(t, i);
        if (passo == 2) {
            if (t[i].simbolo("-") && b >= 0 && (a < 0 || !fimDeOperando(t[a])) && primarioDesde(t, b) >= 0
                && naMascaraNumerica(t, i))
                op = i;
            continue;
        }
        if (a < 0 || b < 0 || !fimDeOperando(t[a])) continue;
        if (t[i].simbolo("*") && (t[b].simbolo(")") || t[b].simbolo(",") || t[b].palavra("FROM"))) continue;  // count(*)
        op = i;
    }
    if (op < 0 && passo == 2 && toNumber) {
        QString r;
        for (int i = 0; i < t.size(); ++i)
            r += t[i].palavra("TO_NUMBER") && naMascaraNumerica(t, i) ? QStringLiteral("kelto_num_to_number") : t[i].s;
        sql = r;
    }
    if (op < 0) return false;
    const bool exato = naMascaraNumerica(t, op);
    if (passo == 2) {
        const int e = primarioDesde(t, proximoSig(t, op));
        sql = junta(t, 0, op) + QLatin1String("kelto_num_sub(0, ") + junta(t, proximoSig(t, op), e + 1).trimmed()
              + QLatin1Char(')') + junta(t, e + 1, t.size());
        return true;
    }
    int ini = primarioAte(t, anteriorSig(t, op));
    if (ini >= 0 && t[ini].palavra("OVER")) ini = primarioAte(t, anteriorSig(t, ini));  // a window: its call too
    if (ini >= 0 && !produto && !exato) {                                               // -a + b: the sign is a's
        const int sinal = anteriorSig(t, ini);
        if (sinal >= 0 && (t[sinal].simbolo("-") || t[sinal].simbolo("+"))) {
            const int antes = anteriorSig(t, sinal);
            if (antes < 0 || !fimDeOperando(t[antes])) ini = sinal;
        }
    }
    const int b = proximoSig(t, op);
    int e = primarioDesde(t, b);
    if (e < 0 && b >= 0 && (t[b].simbolo("-") || t[b].simbolo("+"))) e = primarioDesde(t, proximoSig(t, b));
    const int over = e >= 0 ? proximoSig(t, e) : -1;
    if (over >= 0 && t[over].palavra("OVER")) {
        const int abre = proximoSig(t, over);
        e = abre >= 0 && t[abre].simbolo("(") ? fechaParenteses(t, abre) : -1;
    }
    if (ini < 0 || e < 0)
        throw EDatabaseError(QStringLiteral("operand of %1 not understood near: %2")
                                 .arg(t[op].s, junta(t, std::max(op - 8, 0), std::min(op + 8, int(t.size()))).trimmed()));
    const char* f = t[op].simbolo("*") ? "mul(" : t[op].simbolo("/") ? "div(" : t[op].simbolo("+") ? "soma(" : "sub(";
    sql = junta(t, 0, ini) + QLatin1String(exato ? "kelto_num_" : "kelto_") + QLatin1String(f)
          + junta(t, ini, anteriorSig(t, op) + 1).trimmed() + QLatin1String(", ") + junta(t, b, e + 1).trimmed()
          + QLatin1Char(')') + junta(t, e + 1, t.size());
    return true;
}

// A number literal SQLite would read as a double that changes its digits.
void confereLiteral(const Token& k)
{
    int significativos = 0, zeros = 0;
    bool inteiro = true, inicio = true;
    for (QChar c : k.s) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) {
            inteiro = false;
            break;
        }
        if (c == QLatin1Char('.')) {
            inteiro = false;
        } else if (c == QLatin1Char('0')) {
            if (!inicio) ++zeros;
        } else {
            significativos += zeros + 1;
            zeros = 0;
            inicio = false;
        }
    }
    if (significativos <= 15) return;
    bool cabe = false;
    if (inteiro) k.s.toLongLong(&cabe);
    if (!cabe)
        throw EDatabaseError(
            QStringLiteral("a number of more than 15 significant digits is not translated: %1 (TO_NUMBER of its text keeps them)")
                .arg(k.s));
}

}  // namespace

QString passaNumeros(QString sql)
{
    // every operation rewritten reads the statement anew: enough for any statement written by hand
    constexpr int kOperacoes = 500;
    int operadores = 0, nivel = 0;
    for (const Token& k : tokeniza(sql)) {
        if (k.tipo == T::Numero) confereLiteral(k);
        if (k.simbolo("*") || k.simbolo("/") || k.simbolo("+") || k.simbolo("-")) ++operadores;
        // SQLite's own parser refuses far less deep a nesting; the rewrite never goes that far
        if (k.simbolo("(") && ++nivel > kNivelMaximo)
            throw EDatabaseError(
                QStringLiteral("an expression nested more than %1 levels deep is not translated").arg(kNivelMaximo));
        if (k.simbolo(")")) --nivel;
    }
    if (operadores > kOperacoes)
        throw EDatabaseError(
            QStringLiteral("more than %1 arithmetic operators in one statement are not translated").arg(kOperacoes));
    const bool toNumber = sql.contains(QLatin1String("to_number"), Qt::CaseInsensitive)
                          && sql.contains(QLatin1String("to_char"), Qt::CaseInsensitive);
    for (int passo : {0, 1, 2})
        while ((operadores > 0 || (passo == 2 && toNumber)) && reescreveOperacao(sql, passo, toNumber)) {}
    return sql;
}

namespace {

// What an operand is known to be.
enum class Tipo { Desconhecido, Numero, Texto, Data, Nulo, Parametro };

Tipo tipoDeclarado(const QString& declarado)
{
    const QString d = declarado.toUpper();
    if (d.isEmpty() || d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("RAW"))) return Tipo::Desconhecido;
    if (d.contains(QLatin1String("CHAR")) || d.contains(QLatin1String("CLOB")) || d.contains(QLatin1String("TEXT")))
        return Tipo::Texto;
    // a DATE holds a day count here, where Oracle reads a text beside it as a date
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) return Tipo::Data;
    return Tipo::Numero;
}

bool chamadaTexto(const Tokens& t, int k)
{
    if (k < 0 || t[k].tipo != T::Palavra) return false;
    const int par = proximoSig(t, k);
    if (par < 0 || !t[par].simbolo("(")) return false;
    return umaDe(t[k], {"SUBSTR", "UPPER", "LOWER", "TRIM", "LPAD", "RPAD", "REPLACE", "TO_CHAR", "KELTO_CONCAT"});
}

QString semAspas(const Token& k) { return (k.tipo == T::Aspas ? k.s.mid(1, k.s.size() - 2) : k.s).toUpper(); }

// One table a statement reads: its columns' declared types, or none known (a subquery, or a
// table the connection does not hold).
struct TabelaLida {
    QString nome, alias;
    const QHash<QString, QString>* colunas = nullptr;
};

// The tables of one SELECT, UPDATE or DELETE, over the tokens [inicio, fim).
struct Escopo {
    int inicio = 0, fim = 0;
    QVector<TabelaLida> tabelas;
};

struct Tipagem {
    const Tokens& t;
    const QVector<int>& p;
    const OpcoesDialeto& op;
    QVector<Escopo> escopos;

    // FROM a [x], (select ...) y, b JOIN c ON ..., read at the FROM's level.
    void leTabelas(int a, int b, int d, Escopo& e)
    {
        bool item = true;
        for (int i = a; i < b; ++i) {
            if (!t[i].sig() || p[i] != d) continue;
            const Token& k = t[i];
            if (k.simbolo(",") || k.palavra("JOIN")) {
                item = true;
                continue;
            }
            if (!item) continue;
            if (umaDe(k, {"LEFT", "RIGHT", "FULL", "INNER", "OUTER", "CROSS", "NATURAL", "LATERAL"})) continue;
            item = false;
            TabelaLida tab;
            int fimItem = i;
            if (k.simbolo("(")) {
                fimItem = fechaParenteses(t, i);
                if (fimItem < 0) return;
            } else if (k.tipo == T::Palavra || k.tipo == T::Aspas) {
                tab.nome = semAspas(k);
                tab.colunas = op.colunas(tab.nome);
            } else {
                continue;
            }
            int x = proximoSig(t, fimItem);
            if (x >= 0 && x < b && t[x].palavra("AS")) x = proximoSig(t, x);
            if (x >= 0 && x < b && (t[x].tipo == T::Palavra || t[x].tipo == T::Aspas) && !palavraReservada(t[x])
                && !umaDe(t[x], {"LEFT", "RIGHT", "FULL", "INNER", "OUTER", "CROSS", "NATURAL", "JOIN", "LIMIT", "WINDOW"}))
                tab.alias = semAspas(t[x]);
            e.tabelas.push_back(tab);
            i = fimItem;
        }
    }

    void leEscopos()
    {
        for (int i = 0; i < t.size(); ++i) {
            const Token& k = t[i];
            if (k.palavra("SELECT")) {
                const Select s = analisaSelect(t, p, i);
                Escopo e{i, s.fim, {}};
                if (s.from >= 0) leTabelas(s.from + 1, s.fimFrom, p[i], e);
                escopos.push_back(e);
            } else if (k.palavra("UPDATE") || k.palavra("DELETE")) {
                int n = proximoSig(t, i);
                if (n >= 0 && k.palavra("DELETE") && t[n].palavra("FROM")) n = proximoSig(t, n);
                if (n < 0 || (t[n].tipo != T::Palavra && t[n].tipo != T::Aspas) || palavraReservada(t[n])) continue;
                int fim = i;
                while (fim < t.size() && p[fim] >= p[i] && !(p[fim] == p[i] && t[fim].simbolo(";"))) ++fim;
                TabelaLida tab{semAspas(t[n]), {}, op.colunas(semAspas(t[n]))};
                const int x = proximoSig(t, n);
                if (x >= 0 && (t[x].tipo == T::Palavra || t[x].tipo == T::Aspas) && !palavraReservada(t[x]))
                    tab.alias = semAspas(t[x]);
                escopos.push_back(Escopo{i, fim, {tab}});
            }
        }
    }

    Tipo coluna(int a, int e) const { return tipoDeclarado(declarado(a, e)); }

    // The declared type of the column [a, e]: "col" or "alias.col"; empty when not known.
    QString declarado(int a, int e) const
    {
        QString qualificador;
        if (a != e) {
            const int ponto = proximoSig(t, a);
            if (ponto < 0 || !t[ponto].simbolo(".") || proximoSig(t, ponto) != e) return {};
            qualificador = semAspas(t[a]);
        }
        const QString nome = semAspas(t[e]);
        // the scopes that hold the column, the innermost first
        QVector<const Escopo*> dentro;
        for (const Escopo& s : escopos)
            if (s.inicio < a && a < s.fim) dentro.push_back(&s);
        std::sort(dentro.begin(), dentro.end(), [](const Escopo* x, const Escopo* y) { return x->inicio > y->inicio; });
        for (const Escopo* s : dentro) {
            const TabelaLida* achada = nullptr;
            bool incerta = false;
            for (const TabelaLida& tab : s->tabelas) {
                if (!qualificador.isEmpty()) {
                    if (tab.alias == qualificador || (tab.alias.isEmpty() && tab.nome == qualificador)) {
                        if (!tab.colunas) return {};
                        auto it = tab.colunas->constFind(nome);
                        return it == tab.colunas->constEnd() ? QString() : *it;
                    }
                } else if (!tab.colunas) {
                    incerta = true;
                } else if (tab.colunas->contains(nome)) {
                    if (achada) return {};  // two tables have it
                    achada = &tab;
                }
            }
            if (achada && !incerta) return achada->colunas->value(nome);
            if (achada || incerta) return {};
        }
        return {};
    }

    // What the operand [a, e] is.
    Tipo operando(int a, int e) const
    {
        // ((x)) is x: read as a loop, since a statement may nest it thousands of times
        while (a >= 0 && e >= 0 && t[a].simbolo("(")) {
            const int dentro = proximoSig(t, a);
            const int ultimo = anteriorSig(t, e);
            if (dentro < 0 || t[dentro].palavra("SELECT")) return Tipo::Desconhecido;
            if (primarioDesde(t, dentro) != ultimo) break;
            a = dentro;
            e = ultimo;
        }
        if (a < 0 || e < 0) return Tipo::Desconhecido;
        const Token& k = t[a];
        if (k.simbolo("-") || k.simbolo("+")) {
            const int n = proximoSig(t, a);
            if (n == e && t[n].tipo == T::Numero) return Tipo::Numero;
            if (n == e && t[n].tipo == T::Parametro) return Tipo::Parametro;
            return Tipo::Desconhecido;
        }
        if (a == e && k.tipo == T::Numero) return Tipo::Numero;
        if (a == e && k.tipo == T::Literal) return Tipo::Texto;
        if (a == e && k.tipo == T::Parametro) return Tipo::Parametro;
        if (a == e && k.palavra("NULL")) return Tipo::Nulo;
        if (chamadaNumerica(t, a)) return Tipo::Numero;
        if (chamadaTexto(t, a)) return Tipo::Texto;
        if (k.simbolo("(")) {
            const int dentro = proximoSig(t, a);
            if (dentro < 0 || t[dentro].palavra("SELECT")) return Tipo::Desconhecido;
            for (int j = dentro; j < e; ++j)
                if (p[j] == p[a] + 1 && (t[j].simbolo("+") || t[j].simbolo("-") || t[j].simbolo("*"))) return Tipo::Numero;
            return Tipo::Desconhecido;
        }
        if ((k.tipo == T::Palavra || k.tipo == T::Aspas) && !t[e].simbolo(")")) return coluna(a, e);
        return Tipo::Desconhecido;
    }

    bool ehColuna(int a, int e) const { return (t[a].tipo == T::Palavra || t[a].tipo == T::Aspas) && !t[e].simbolo(")"); }
};

bool ehComparacao(const Token& k)
{
    return k.tipo == T::Simbolo
           && (k.s == QLatin1String("=") || k.s == QLatin1String("<>") || k.s == QLatin1String("!=") || k.s == QLatin1String("<")
               || k.s == QLatin1String(">") || k.s == QLatin1String("<=") || k.s == QLatin1String(">="));
}

// The '=' of SET a = b, c = d (an UPDATE's, or an upsert's): assignments, not comparisons.
QSet<int> atribuicoes(const Tokens& t, const QVector<int>& p)
{
    QSet<int> r;
    for (int i = 0; i < t.size(); ++i) {
        if (!t[i].palavra("SET")) continue;
        for (int j = i + 1; j < t.size() && p[j] >= p[i]; ++j) {
            if (p[j] != p[i]) continue;
            if (umaDe(t[j], {"WHERE", "FROM", "RETURNING"}) || t[j].simbolo(";")) break;
            if (t[j].simbolo("=")) r.insert(j);
        }
    }
    return r;
}

}  // namespace

QString passaComparacoes(const QString& sql, const OpcoesDialeto& op, QVector<ParametroComparado>& comparados)
{
    if (!op.colunas && !sql.contains(QLatin1Char('\''))) return sql;
    static const OpcoesDialeto semTipos{{}, [](const QString&) -> const QHash<QString, QString>* { return nullptr; }};
    const Tokens t = tokeniza(sql);
    const QVector<int> p = profundidades(t);
    Tipagem ti{t, p, op.colunas ? op : semTipos, {}};
    ti.leEscopos();
    const QSet<int> atribuidos = atribuicoes(t, p);
    QSet<int> comoNumero;         // first tokens of the operands read as numbers
    QHash<int, int> fimDe;        // their last tokens
    QSet<int> comoTextoDeNumero;  // numbers before LIKE: Oracle's text of the number

    struct Lado {
        int a = -1, e = -1;
        Tipo tipo = Tipo::Desconhecido;
    };
    auto lado = [&](int a, int e) { return Lado{a, e, ti.operando(a, e)}; };
    // One operand beside another whose type is known: read as a number, or its bound value checked.
    auto confere = [&](const Lado& x, const Lado& outro) {
        if (x.a < 0 || x.e < 0 || t[x.a].palavra("OVER")) return;
        if (outro.tipo == Tipo::Numero) {
            const bool coluna = ti.ehColuna(outro.a, outro.e);
            // Beside a number column SQLite gives a value of no type of its own the column's
            // affinity, which reads a text as a number already.
            if (x.tipo == Tipo::Texto || (x.tipo == Tipo::Desconhecido && !coluna) || (x.tipo == Tipo::Parametro && !coluna)) {
                comoNumero.insert(x.a);
                fimDe[x.a] = x.e;
            } else if (x.tipo == Tipo::Parametro) {
                comparados.push_back({t[x.e].s, junta(t, outro.a, outro.e + 1).trimmed(), false});
            }
        } else if (outro.tipo == Tipo::Texto && x.tipo == Tipo::Parametro && ti.ehColuna(outro.a, outro.e)) {
            comparados.push_back({t[x.e].s, junta(t, outro.a, outro.e + 1).trimmed(), true});
        } else if (outro.tipo == Tipo::Texto && x.tipo == Tipo::Desconhecido && !ti.ehColuna(x.a, x.e)
                   && ti.ehColuna(outro.a, outro.e)) {
            // NVL, DECODE, CASE, a subquery: Oracle reads the column as a number when the value is one
            throw EDatabaseError(QStringLiteral("a value of no known type compared with a text column is not translated (write "
                                                "TO_CHAR or TO_NUMBER of one side): %1")
                                     .arg(junta(t, std::min(x.a, outro.a), std::max(x.e, outro.e) + 1).simplified()));
        }
    };
    // Two literals, or a CHAR column and a literal, Oracle compares blank-padded: not translated.
    auto aoPreenchido = [&](const Lado& literal, const Lado& outro) {
        if (literal.a < 0 || literal.a != literal.e || t[literal.a].tipo != T::Literal || outro.a < 0 || outro.e < 0) return;
        const QString tipo = outro.a == outro.e && t[outro.a].tipo == T::Literal ? QStringLiteral("CHAR")
                                                                                 : ti.declarado(outro.a, outro.e).toUpper();
        if (tipo.startsWith(QLatin1String("CHAR")) || tipo.startsWith(QLatin1String("NCHAR")))
            throw EDatabaseError(QStringLiteral("a comparison of %1 with %2, blank-padded in Oracle, is not translated")
                                     .arg(t[literal.a].s, junta(t, outro.a, outro.e + 1).trimmed()));
    };
    auto compara = [&](const Lado& x, const Lado& y) {
        if (x.tipo == Tipo::Desconhecido && y.tipo == Tipo::Desconhecido) return;
        confere(x, y);
        confere(y, x);
    };

    for (int i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        if (ehComparacao(k) && !atribuidos.contains(i)) {
            const int fe = anteriorSig(t, i);
            const int dir = proximoSig(t, i);
            const Lado esq = lado(primarioAte(t, fe), fe);
            int fd = primarioDesde(t, dir);
            if (fd < 0 && dir >= 0 && (t[dir].simbolo("-") || t[dir].simbolo("+"))) fd = -1;
            const Lado d = lado(fd >= 0 ? dir : -1, fd);
            compara(esq, d);
            aoPreenchido(esq, d);
            aoPreenchido(d, esq);
        } else if (k.palavra("LIKE")) {
            int fe = anteriorSig(t, i);
            if (fe >= 0 && t[fe].palavra("NOT")) fe = anteriorSig(t, fe);
            const Lado x = lado(primarioAte(t, fe), fe);
            if (x.tipo == Tipo::Numero) {
                comoTextoDeNumero.insert(x.a);
                fimDe[x.a] = x.e;
            }
        } else if (k.palavra("BETWEEN")) {
            int fe = anteriorSig(t, i);
            if (fe >= 0 && t[fe].palavra("NOT")) fe = anteriorSig(t, fe);
            const Lado x = lado(primarioAte(t, fe), fe);
            const int a1 = proximoSig(t, i);
            const int e1 = primarioDesde(t, a1);
            const int e = e1 >= 0 ? proximoSig(t, e1) : -1;
            if (e < 0 || !t[e].palavra("AND")) continue;
            const int a2 = proximoSig(t, e);
            const Lado de = lado(a1, e1), ate = lado(a2, primarioDesde(t, a2));
            const bool numero = de.tipo == Tipo::Numero || ate.tipo == Tipo::Numero;
            if (numero && (x.tipo == Tipo::Texto || x.tipo == Tipo::Desconhecido)
                && (de.tipo == Tipo::Texto || ate.tipo == Tipo::Texto))
                throw EDatabaseError(QStringLiteral("a BETWEEN of a text and a number is not translated: %1")
                                         .arg(junta(t, x.a, ate.e + 1).trimmed()));
            compara(x, de);
            compara(x, ate);
            for (const Lado& v : {de, ate}) aoPreenchido(v, x), aoPreenchido(x, v);
        } else if (k.palavra("IN")) {
            const int abre = proximoSig(t, i);
            if (abre < 0 || !t[abre].simbolo("(")) continue;
            const int fecha = fechaParenteses(t, abre);
            const int primeiro = proximoSig(t, abre);
            if (fecha < 0 || primeiro < 0 || t[primeiro].palavra("SELECT")) continue;
            int fe = anteriorSig(t, i);
            if (fe >= 0 && t[fe].palavra("NOT")) fe = anteriorSig(t, fe);
            const Lado x = lado(primarioAte(t, fe), fe);
            QVector<Lado> lista;
            bool texto = false, numero = false;
            for (auto [a, b] : divide(t, p, abre + 1, fecha, p[abre] + 1, false)) {
                const int ia = proximoSig(t, a - 1);
                const int ib = anteriorSig(t, b);
                Lado v = ia >= 0 && ia <= ib ? lado(ia, primarioDesde(t, ia) == ib ? ib : -1) : Lado{};
                if (v.e < 0) v = Lado{ia, ib, Tipo::Desconhecido};
                texto = texto || v.tipo == Tipo::Texto;
                numero = numero || v.tipo == Tipo::Numero;
                lista.push_back(v);
            }
            if (texto && numero && x.tipo != Tipo::Numero)
                throw EDatabaseError(QStringLiteral("an IN list of texts and numbers is not translated: %1")
                                         .arg(junta(t, x.a, fecha + 1).trimmed()));
            for (const Lado& v : lista)
                if (v.e >= 0) compara(x, v), aoPreenchido(v, x), aoPreenchido(x, v);
        }
    }
    if (comoNumero.isEmpty() && comoTextoDeNumero.isEmpty()) return sql;
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        const int e = fimDe.value(i, -1);
        if (comoNumero.contains(i)) {
            out += QLatin1String("to_number(") + junta(t, i, e + 1) + QLatin1Char(')');
        } else if (comoTextoDeNumero.contains(i)) {
            out += QLatin1String("to_char(") + junta(t, i, e + 1) + QLatin1Char(')');
        } else {
            out += t[i].s;
            continue;
        }
        i = e;
    }
    return out;
}

}  // namespace kelto::sql::dialeto
