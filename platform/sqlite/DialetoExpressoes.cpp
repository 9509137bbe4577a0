// Expressions over a token range: operands found by walking out from an operator.

// Pass 5: a || b || c becomes kelto_concat(a, b, c): a NULL is an empty text and an all-empty
// result is NULL, as in Oracle.

// Pass 6: arithmetic inside TO_CHAR(expr, 'number mask') is done in exact decimals, so that a
// product of long TO_NUMBER values keeps every digit (SQLite would turn it into a double).

// Pass 6b: Oracle's numbers elsewhere. Every other division a / b becomes kelto_div(a, b), since
// SQLite divides two INTEGERs into an INTEGER (7 / 2 = 3, Oracle's 3.5). A text literal compared
// with a number is read as a number, as Oracle converts it (10 > '9'); SQLite would hold every
// number below every text.

#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include "platform/core/Excecoes.h"

#include <QSet>
#include <QStringList>
#include <algorithm>

namespace kelto::sql::dialeto {

namespace {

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

}  // namespace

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

namespace {

// Calls whose value is a number.
bool chamadaNumerica(const Tokens& t, int k) {
    if (k < 0 || t[k].tipo != T::Palavra) return false;
    const int par = proximoSig(t, k);
    if (par < 0 || !t[par].simbolo("(")) return false;
    return umaDe(t[k], {"TO_NUMBER", "LENGTH", "INSTR", "KELTO_DIV", "KELTO_NUM_SOMA", "KELTO_NUM_SUB", "KELTO_NUM_MUL",
                        "KELTO_NUM_DIV", "COUNT", "SUM", "AVG", "ABS", "ROUND", "MOD"});
}

// The first division left, rewritten; false when none is left.
bool reescreveDivisao(QString& sql) {
    Tokens t = tokeniza(sql);
    int op = -1;
    for (int i = 0; i < t.size() && op < 0; ++i)
        if (t[i].simbolo("/")) op = i;
    if (op < 0) return false;
    int ini = termoAte(t, anteriorSig(t, op));
    if (ini >= 0 && t[ini].palavra("OVER")) ini = termoAte(t, anteriorSig(t, ini));  // a window: its call too
    int b = proximoSig(t, op);
    int e = primarioDesde(t, b);
    if (e < 0 && b >= 0 && (t[b].simbolo("-") || t[b].simbolo("+"))) e = primarioDesde(t, proximoSig(t, b));
    if (ini < 0 || e < 0)
        throw EDatabaseError(QStringLiteral("operand of / not understood near: %1").arg(junta(t, std::max(op - 8, 0), op + 8).trimmed()));
    sql = junta(t, 0, ini) + QLatin1String("kelto_div(") + junta(t, ini, anteriorSig(t, op) + 1).trimmed() + QLatin1String(", ") +
          junta(t, b, e + 1).trimmed() + QLatin1Char(')') + junta(t, e + 1, t.size());
    return true;
}

// Text literals compared with a number, read as numbers.
QString comparacoesNumericas(const QString& sql) {
    if (!sql.contains(QLatin1Char('\''))) return sql;
    const Tokens t = tokeniza(sql);
    QSet<int> literais;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i].tipo != T::Simbolo || !(t[i].s == QLatin1String("=") || t[i].s == QLatin1String("<>") || t[i].s == QLatin1String("!=") ||
                                         t[i].s == QLatin1String("<") || t[i].s == QLatin1String(">") ||
                                         t[i].s == QLatin1String("<=") || t[i].s == QLatin1String(">=")))
            continue;
        const int esq = primarioAte(t, anteriorSig(t, i));
        int dir = proximoSig(t, i);
        if (esq < 0 || dir < 0) continue;
        const int sinal = dir;
        if (t[dir].simbolo("-") || t[dir].simbolo("+")) dir = proximoSig(t, dir);
        if (dir < 0) continue;
        const bool esqNumero = t[esq].tipo == T::Numero || chamadaNumerica(t, esq);
        const bool dirNumero = t[dir].tipo == T::Numero || chamadaNumerica(t, dir);
        if (t[esq].tipo == T::Literal && esq == anteriorSig(t, i) && dirNumero) literais.insert(esq);
        else if (t[sinal].tipo == T::Literal && esqNumero) literais.insert(sinal);
    }
    if (literais.isEmpty()) return sql;
    QString out;
    for (int i = 0; i < t.size(); ++i)
        out += literais.contains(i) ? QLatin1String("to_number(") + t[i].s + QLatin1Char(')') : t[i].s;
    return out;
}

}  // namespace

QString passaNumeros(QString sql) {
    if (sql.contains(QLatin1Char('/')))
        for (int guarda = 0; guarda < 1000 && reescreveDivisao(sql); ++guarda) {
        }
    return comparacoesNumericas(sql);
}

}  // namespace kelto::sql::dialeto
