/*
 * Translates an Oracle statement or an anonymous BEGIN ... END block into the commands to run in
 * order. The text is tokenized once, split at top-level semicolons, and each piece becomes a
 * COMMIT, a ROLLBACK, a SET ROLE, a procedure call rewritten as a SELECT, or SQL sent through the
 * rewrite passes. TraduzOracle adds the statement text to errors; ReescreveOracle and
 * MaiorParametro build on its output or on the tokenizer.
 */
#include "platform/sqlite/Dialeto.h"

#include "platform/core/Excecoes.h"
#include "platform/sqlite/DialetoPassos.h"
#include "platform/sqlite/DialetoTokens.h"
#include "platform/sqlite/Subconjunto.h"

#include <algorithm>

namespace kelto::sql {

using namespace dialeto;

namespace {

QString reescreveSql(const QString& sql, const OpcoesDialeto& op, QVector<ParametroComparado>& comparados)
{
    // The passes run in this fixed order, each on the previous one's text; passaComparacoes comes
    // after passaNumeros, so it sees the kelto_ arithmetic calls, which it counts as numbers.
    QString s = passaPalavras(sql, op);
    s = passaAliasDoAlvo(s);
    s = passaJuncoes(s);
    s = passaRownum(s);
    s = passaOrdem(s);
    s = passaConcatenacao(s);
    s = passaNumeros(s);
    s = passaComparacoes(s, op, comparados);
    s = passaJanelaVazia(s);
    return s.trimmed();
}

// Splits at ';' outside parentheses.
QVector<QPair<int, int>> comandos(const Tokens& t, int a, int b)
{
    QVector<QPair<int, int>> r;
    int d = 0, ini = a;
    // The depth d keeps a ';' inside parentheses from splitting: "f(a;b); c" gives two ranges.
    for (int i = a; i < b; ++i) {
        if (t[i].simbolo("("))
            ++d;
        else if (t[i].simbolo(")"))
            --d;
        else if (d == 0 && t[i].simbolo(";")) {
            r.push_back({ini, i});
            ini = i + 1;
        }
    }
    // The last range is always pushed, so a trailing ';' leaves an empty range, which
    // traduzComando drops.
    r.push_back({ini, b});
    return r;
}

void traduzComando(const Tokens& t, int a, int b, bool emBloco, const OpcoesDialeto& op, QVector<Comando>& out)
{
    // This finds the first significant token at or after a; if there is none before b, the range
    // holds only blanks or comments.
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
        // s lists the significant tokens from SET: s[0] is SET, s[1] is ROLE and s[2] is the role,
        // which is upper-cased unless quoted.
        for (int i = w; i < b; ++i)
            if (t[i].sig()) s.push_back(i);
        if (s.size() < 3) throw EDatabaseError(QStringLiteral("ORA-01937: missing or invalid role name"));
        c.papel = t[s[2]].s.toUpper();
        if (t[s[2]].tipo == T::Aspas) c.papel = t[s[2]].s.mid(1, t[s[2]].s.size() - 2);
        if (s.size() >= 6 && t[s[3]].palavra("IDENTIFIED") && t[s[4]].palavra("BY")) {
            const Token& pw = t[s[5]];
            // The password is recorded as a placeholder number for ?N, as the unquoted text of a
            // quoted token, or otherwise as the rest of the text as written.
            if (pw.tipo == T::Parametro && pw.s.mid(1).toInt() > 0)
                c.senhaParametro = pw.s.mid(1).toInt();
            else if (pw.tipo == T::Aspas || pw.tipo == T::Literal)
                c.senha = pw.s.mid(1, pw.s.size() - 2);
            else
                c.senha = junta(t, s[5], b).trimmed();
        }
    } else if (emBloco
               && !umaDe(k, {"SELECT", "INSERT", "UPDATE", "DELETE", "MERGE", "WITH", "REPLACE", "CREATE", "DROP", "ALTER",
                             "TRUNCATE"})) {
        // A procedure call: "KELTO.PKG.PROC(args)" or "KELTO.PROC"
        ConfereSubconjunto(t, a, b, true, op.ehRotina);
        QString chamada = junta(t, w, b).trimmed();
        int ult = anteriorSig(t, b);
        // A call written without parentheses gets "()", so the SELECT calls it; every name is then
        // taken as a routine, since the call's position shows it is one.
        if (!t[ult].simbolo(")")) chamada += QLatin1String("()");
        OpcoesDialeto comoRotina = op;
        comoRotina.ehRotina = [](const QString&) { return true; };
        c.sql = reescreveSql(QLatin1String("SELECT ") + chamada, comoRotina, c.comparados);
    } else {
        ConfereSubconjunto(t, a, b, false, op.ehRotina);
        c.sql = reescreveSql(junta(t, a, b), op, c.comparados);
    }
    out.push_back(c);
}

}  // namespace

QString NomeSqlite(const QString& n) { return QString(n).replace(QLatin1Char('.'), QLatin1String("__")); }

namespace {

QVector<Comando> traduz(const QString& oracleSql, const OpcoesDialeto& opcoes)
{
    Tokens t = tokeniza(oracleSql);
    QVector<Comando> out;
    int w = proximoSig(t, -1);
    if (w < 0) return out;
    bool bloco = t[w].palavra("DECLARE");
    if (t[w].palavra("BEGIN")) {
        int n = proximoSig(t, w);
        // BEGIN followed by nothing, by ';' or by a transaction keyword such as BEGIN IMMEDIATE
        // starts a transaction, not a block.
        bloco = !(n < 0 || t[n].simbolo(";") || umaDe(t[n], {"TRANSACTION", "IMMEDIATE", "DEFERRED", "EXCLUSIVE"}));
    }
    if (bloco) {
        if (t[w].palavra("DECLARE")) throw EDatabaseError(QStringLiteral("DECLARE sections are not supported"));
        int end = -1;
        // The search runs back from the end, so the END of a CASE inside the body is not taken as
        // the block's END.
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

}  // namespace

// A construct the dialect does not translate is refused, naming the statement it stands in (but
// for one that may hold a password).
QVector<Comando> TraduzOracle(const QString& oracleSql, const OpcoesDialeto& opcoes)
{
    try {
        QVector<Comando> cmds = traduz(oracleSql, opcoes);
        for (Comando& c : cmds)
            if (!c.comparados.isEmpty()) c.oracle = oracleSql.trimmed();
        return cmds;
    } catch (const EDatabaseError& e) {
        // A statement containing IDENTIFIED may hold a password, so its error is rethrown without
        // the statement text.
        if (oracleSql.contains(QLatin1String("IDENTIFIED"), Qt::CaseInsensitive)) throw;
        throw EDatabaseError(e.Message() + QStringLiteral(", in: ") + oracleSql.trimmed());
    }
}

QString ReescreveOracle(const QString& oracleSql, const OpcoesDialeto& opcoes)
{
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

int MaiorParametro(const QString& sqliteSql)
{
    int maior = 0;
    for (const Token& k : tokeniza(sqliteSql))
        if (k.tipo == T::Parametro && k.s.startsWith(QLatin1Char('?'))) maior = std::max(maior, k.s.mid(1).toInt());
    return maior;
}

}  // namespace kelto::sql
