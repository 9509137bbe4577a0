// Pass 1: words. '' is NULL, :N is ?N, schema-qualified names, pseudo-columns, DELETE without
// FROM.

// Pass 1b: the alias of an UPDATE or DELETE target. Oracle writes "UPDATE t tr SET tr.c = v";
// SQLite wants "UPDATE t AS tr SET c = v" (the alias stays usable in WHERE).

#include "platform/sqlite/Dialeto.h"
#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"

#include <QSet>

namespace kelto::sql::dialeto {

namespace {

// Schema names matched after uppercasing; a qualified name under any other schema is left as
// written.
const QSet<QString>& esquemas()
{
    static const QSet<QString> s = {"KELTO",     "KELTO_FIS",  "KELTO_FIN", "KELTO_MAT",
                                    "KELTO_VEN", "KELTO_COOP", "KELTO_RH",  "KELTO_GER"};
    return s;
}

// "(+)" starting at token i.
bool juncaoExterna(const Tokens& t, int i)
{
    // Oracle's outer-join marker "(+)". After a name it is not a call.
    int a = proximoSig(t, i), b = a >= 0 ? proximoSig(t, a) : -1;
    return t[i].simbolo("(") && a >= 0 && t[a].simbolo("+") && b >= 0 && t[b].simbolo(")");
}

// The clause keyword that token i stands in, at its own level ("SELECT", "WHERE", ...).
QString clausulaDe(const Tokens& t, int i)
{
    // Walks back, counting parentheses so that clause words inside nested ones are passed over. An
    // unmatched "(" means the token sits in a parenthesized expression or subquery, reported as
    // "(". The result is empty when no clause word comes before it.
    int d = 0;
    for (int j = i - 1; j >= 0; --j) {
        if (t[j].simbolo(")"))
            ++d;
        else if (t[j].simbolo("(")) {
            if (d == 0) return QStringLiteral("(");
            --d;
        } else if (d == 0 && umaDe(t[j], {"SELECT", "FROM", "WHERE", "GROUP", "HAVING", "ORDER", "SET", "VALUES", "ON"}))
            return t[j].s.toUpper();
    }
    return {};
}

// True when token i (the one after a table name) is not an alias.
bool semAlias(const Tokens& t, int i)
{
    // -1, the end of the statement, counts as having no alias.
    if (i < 0) return true;
    if (t[i].simbolo(",") || t[i].simbolo(")") || t[i].simbolo(";")) return true;
    return umaDe(t[i], {"WHERE", "GROUP", "ORDER", "HAVING", "UNION",   "EXCEPT", "INTERSECT", "MINUS",
                        "JOIN",  "LEFT",  "RIGHT", "INNER",  "OUTER",   "CROSS",  "FULL",      "NATURAL",
                        "ON",    "USING", "SET",   "LIMIT",  "CONNECT", "START",  "FOR",       "VALUES"});
}

}  // namespace

// Copies the text token by token, replacing some tokens or several at once. The schema branch
// moves i past the parts it consumed. Without the option's callback, a name whose second dotted
// part starts with PKG_ counts as a routine.
QString passaPalavras(const QString& sql, const OpcoesDialeto& op)
{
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
        } else if (k.tipo == T::Parametro && k.s.startsWith(QLatin1Char(':')) && k.s.mid(1).toInt() > 0
                   && k.s.mid(1).toInt() < 1000) {
            out += QLatin1Char('?') + k.s.mid(1);
        } else if (k.tipo == T::Palavra && !aposPonto && esquemas().contains(k.s.toUpper())) {
            // SCHEMA . OBJECT [ . MEMBER ]
            int p1 = proximoSig(t, i);
            int o1 = p1 >= 0 ? proximoSig(t, p1) : -1;
            // A schema word not followed by ". name" is copied as a plain word.
            if (p1 < 0 || !t[p1].simbolo(".") || o1 < 0 || (t[o1].tipo != T::Palavra && t[o1].tipo != T::Aspas)) {
                out += k.s;
                continue;
            }
            // Example: KELTO_FIN.banco becomes KELTO_FIN__banco. A quoted object keeps its opening
            // quote in front: "KELTO_FIN__x".
            QString nome = k.s + QLatin1String("__") + t[o1].s;
            QString qualificado = k.s.toUpper() + QLatin1Char('.') + t[o1].s.toUpper();
            if (t[o1].tipo == T::Aspas) nome = QLatin1Char('"') + k.s + QLatin1String("__") + t[o1].s.mid(1);
            int fim = o1;
            int p2 = proximoSig(t, o1);
            int o2 = p2 >= 0 ? proximoSig(t, p2) : -1;
            if (p2 >= 0 && t[p2].simbolo(".") && o2 >= 0 && t[o2].tipo == T::Palavra) {
                QString tres = qualificado + QLatin1Char('.') + t[o2].s.toUpper();
                int depois = proximoSig(t, o2);
                bool chamada = depois >= 0 && t[depois].simbolo("(") && !juncaoExterna(t, depois);
                if (chamada || ehRotina(tres)) {
                    nome += QLatin1String("__") + t[o2].s;
                    // A routine named without parentheses gets an empty argument list, so
                    // KELTO.PKG_X.F becomes KELTO__PKG_X__F().
                    if (!chamada) nome += QLatin1String("()");
                } else {
                    // SCHEMA.TABLE.COLUMN: the table goes by its own name (see the alias below)
                    nome = t[o1].s + QLatin1Char('.') + t[o2].s;
                }
                fim = o2;
            } else {
                int depois = proximoSig(t, o1);
                bool chamada = depois >= 0 && t[depois].simbolo("(");
                // A table position is right after FROM, JOIN, UPDATE or DELETE, or after a comma
                // inside a FROM clause.
                const bool ehTabela = ant >= 0
                                      && (umaDe(t[ant], {"FROM", "JOIN", "UPDATE", "DELETE"})
                                          || (t[ant].simbolo(",") && clausulaDe(t, i) == QLatin1String("FROM")));
                if (!chamada && t[o1].tipo == T::Palavra && ehRotina(qualificado) && !ehTabela
                    && !(ant >= 0 && umaDe(t[ant], {"INTO", "TABLE"})) && !(ant >= 0 && t[ant].simbolo(",")))
                    nome += QLatin1String("()");
                // Oracle lets "kelto_fin.banco" be named "banco"; the SQLite table needs that alias.
                if (ehTabela && !chamada && t[o1].tipo == T::Palavra && semAlias(t, depois))
                    nome += QLatin1String(" AS ") + t[o1].s;
            }
            out += nome;
            // The loop's ++i then resumes after the last consumed part.
            i = fim;
        } else if (k.tipo == T::Palavra && !aposPonto && (k.palavra("SYSDATE") || k.palavra("UID") || k.palavra("USER"))) {
            int depois = proximoSig(t, i);
            // Followed by "(" or ".", the word is left as written.
            if (depois >= 0 && (t[depois].simbolo("(") || t[depois].simbolo("."))) {
                out += k.s;
            } else {
                out += k.s.toLower() + QLatin1String("()");
                // unaliased in a select list, the column keeps Oracle's name
                bool fimDeColuna = depois < 0 || t[depois].simbolo(",") || t[depois].palavra("FROM");
                // Example: "SELECT SYSDATE FROM dual" becomes "SELECT sysdate() AS SYSDATE FROM
                // dual".
                if (fimDeColuna && clausulaDe(t, i) == QLatin1String("SELECT")) out += QLatin1String(" AS ") + k.s.toUpper();
            }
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

// Acts only when the statement starts with UPDATE or DELETE and its target is followed by an
// alias, and returns the text unchanged otherwise. A bare alias gets "AS " before it; one already
// after AS is kept as is. In an UPDATE, the qualifier is also dropped from the assigned columns.
QString passaAliasDoAlvo(const QString& sql)
{
    Tokens t = tokeniza(sql);
    const int w = proximoSig(t, -1);
    if (w < 0 || !umaDe(t[w], {"UPDATE", "DELETE"})) return sql;
    int tab = proximoSig(t, w);
    // In "DELETE FROM t", the target comes after FROM.
    if (tab >= 0 && t[w].palavra("DELETE") && t[tab].palavra("FROM")) tab = proximoSig(t, tab);
    if (tab < 0 || (t[tab].tipo != T::Palavra && t[tab].tipo != T::Aspas)) return sql;
    int a = proximoSig(t, tab);
    if (a < 0) return sql;
    QString alias;
    if (t[a].palavra("AS")) {
        const int n = proximoSig(t, a);
        if (n < 0 || t[n].tipo != T::Palavra) return sql;
        alias = t[n].s;
        // With a set to -1, the output loop inserts no AS.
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
            // Only the top level counts, so subqueries in SET values keep their qualifiers.
            if (p[i] != 0) continue;
            if (t[i].palavra("SET"))
                emSet = true;
            else if (t[i].palavra("WHERE"))
                break;
            if (!emSet || t[i].tipo != T::Palavra || t[i].s.compare(alias, Qt::CaseInsensitive) != 0) continue;
            const int ant = anteriorSig(t, i), ponto = proximoSig(t, i);
            const int col = ponto >= 0 ? proximoSig(t, ponto) : -1;
            const int igual = col >= 0 ? proximoSig(t, col) : -1;
            // Matches "SET alias.col =" or ", alias.col =". Example: "SET tr.c = v" marks tr and
            // the dot, leaving "SET c = v".
            if (ant >= 0 && (t[ant].palavra("SET") || t[ant].simbolo(",")) && ponto >= 0 && t[ponto].simbolo(".") && col >= 0
                && igual >= 0 && t[igual].simbolo("=")) {
                for (int j = i; j < col; ++j) fora[j] = true;
            }
        }
    }
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        // "AS " goes directly before the alias token, after whatever blank followed the table.
        if (i == a) out += QLatin1String("AS ");
        if (!fora[i]) out += t[i].s;
    }
    return out;
}

}  // namespace kelto::sql::dialeto
