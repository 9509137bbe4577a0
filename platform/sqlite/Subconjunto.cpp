// The Oracle the layer translates: each entry gives Oracle's meaning (FuncoesOracle.cpp for the
// functions of its own, SQLite's for those whose meaning is Oracle's in the argument forms given
// here); a statement that uses anything else is refused before it runs.

#include "platform/sqlite/Subconjunto.h"

#include "platform/core/Excecoes.h"

#include <cstring>

namespace kelto::sql {

namespace {

struct Funcao {
    const char* nome;
    int minimo, maximo;  // argument counts
};

// Oracle's functions, with Oracle's meaning: NVL to LOWER, SUM and ROUND as FuncoesOracle.cpp
// computes them, COUNT, MIN, MAX, ROW_NUMBER() OVER (...) and COALESCE as SQLite's, whose meaning
// is Oracle's (aggregates also over a window).
constexpr Funcao kFuncoes[] = {{"NVL", 2, 2},   {"DECODE", 3, 255},   {"TO_CHAR", 1, 2}, {"TO_NUMBER", 1, 1},
                               {"TRUNC", 1, 2}, {"SUBSTR", 2, 3},     {"REPLACE", 2, 3}, {"TRIM", 1, 1},
                               {"LPAD", 2, 3},  {"RPAD", 2, 3},       {"LENGTH", 1, 1},  {"UPPER", 1, 1},
                               {"LOWER", 1, 1}, {"COUNT", 1, 1},      {"SUM", 1, 1},     {"MIN", 1, 1},
                               {"MAX", 1, 1},   {"ROW_NUMBER", 0, 0}, {"ROUND", 1, 2},   {"COALESCE", 2, 255}};

// The symbols of Oracle's operators and punctuation; "(+)" is an outer join.
constexpr const char* kSimbolos[] = {"(",  ")", ",",  ".",  ";", "+", "-",  "*",  "/",
                                     "||", "=", "<>", "!=", "<", ">", "<=", ">=", "?"};

// Words of SQLite's or of Oracle's that the layer does not translate.
constexpr const char* kPalavrasRecusadas[] = {"GLOB",  "REGEXP", "ISNULL",  "NOTNULL", "CONNECT", "PIVOT",   "LIMIT",   "OFFSET",
                                              "MINUS", "EXCEPT", "COLLATE", "TRUE",    "FALSE",   "NATURAL", "CONFLICT"};

// The statements the layer translates, by their first word; a block's procedure calls besides.
// PRAGMA and EXPLAIN: the engine's own settings and plans, which the connection's tests read.
constexpr const char* kComandos[] = {"SELECT", "WITH",     "INSERT", "UPDATE",  "DELETE", "CREATE", "DROP",
                                     "COMMIT", "ROLLBACK", "SET",    "EXPLAIN", "PRAGMA", "BEGIN"};

// Date format elements, the longer before the shorter that begins it.
struct Elemento {
    const char* nome;
    ElementoData e;
};
constexpr Elemento kElementosData[] = {{"YYYY", ElementoData::YYYY}, {"DD", ElementoData::DD},     {"D", ElementoData::D},
                                       {"MM", ElementoData::MM},     {"HH24", ElementoData::HH24}, {"MI", ElementoData::MI}};

char maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool letraOuDigito(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

template <typename Lista>
bool contem(const Lista& lista, const QString& w)
{
    for (const char* x : lista)
        if (w.compare(QLatin1String(x), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

bool ElementoDeData(const char* m, int n, int i, ElementoData& e, int& tamanho)
{
    if (!letraOuDigito(m[i]) && m[i] != '"') {
        e = ElementoData::Literal;
        tamanho = 1;
        return true;
    }
    if (n - i >= 3 && maiuscula(m[i]) == 'D' && maiuscula(m[i + 1]) == 'D' && maiuscula(m[i + 2]) == 'D') return false;  // DDD
    for (const Elemento& x : kElementosData) {
        if (maiuscula(m[i]) != x.nome[0]) continue;
        const int k = static_cast<int>(std::strlen(x.nome));
        if (n - i < k) continue;
        int j = 1;
        while (j < k && maiuscula(m[i + j]) == x.nome[j]) ++j;
        if (j == k) {
            e = x.e;
            tamanho = k;
            return true;
        }
    }
    return false;
}

bool MascaraNumerica(const char* m, int n)
{
    return std::memchr(m, '9', static_cast<size_t>(n)) || std::memchr(m, '0', static_cast<size_t>(n));
}

QByteArray ElementoNumeroRecusado(const char* m, int n)
{
    int i = n >= 2 && maiuscula(m[0]) == 'F' && maiuscula(m[1]) == 'M' ? 2 : 0;
    for (; i < n; ++i)
        if (m[i] != '9' && m[i] != '0') {
            int f = i + 1;
            while (f < n && letraOuDigito(m[f]) && m[f] != '9' && m[f] != '0') ++f;
            return QByteArray(m + i, f - i);
        }
    return {};
}

namespace dialeto {

namespace {

[[noreturn]] void recusa(const QString& oque) { throw EDatabaseError(oque + QStringLiteral(" is not translated")); }

// A mask written as a literal, checked as the function that reads it will read it.
void confereMascara(const QString& funcao, const Token& literal)
{
    const QByteArray m = literal.s.mid(1, literal.s.size() - 2).replace(QLatin1String("''"), QLatin1String("'")).toUtf8();
    const int n = static_cast<int>(m.size());
    const QString f = funcao.toUpper();
    if (MascaraNumerica(m.data(), n)) {
        const QByteArray x = ElementoNumeroRecusado(m.data(), n);
        if (!x.isEmpty())
            recusa(QStringLiteral("the number format element \"%1\" of %2(..., %3)").arg(QString::fromUtf8(x), f, literal.s));
        return;
    }
    for (int i = 0, k = 0; i < n; i += k) {
        ElementoData e;
        const bool conhecido = ElementoDeData(m.data(), n, i, e, k);
        if (!conhecido) {
            int fim = i + 1;
            while (fim < n && letraOuDigito(m[fim])) ++fim;
            recusa(QStringLiteral("the date format element \"%1\" of %2(..., %3)")
                       .arg(QString::fromUtf8(m.mid(i, fim - i)), f, literal.s));
        }
    }
}

// The function called at token i, whose "(" is token abre.
void confereChamada(const Tokens& t, const QVector<int>& p, int i, int abre)
{
    const QString nome = t[i].s;
    const Funcao* f = nullptr;
    for (const Funcao& x : kFuncoes)
        if (nome.compare(QLatin1String(x.nome), Qt::CaseInsensitive) == 0) f = &x;
    if (!f) recusa(QStringLiteral("the function %1").arg(nome.toUpper()));
    const int fecha = fechaParenteses(t, abre);
    if (fecha < 0) return;  // SQLite names the syntax error
    const auto args = divide(t, p, abre + 1, fecha, p[abre] + 1, false);
    const int n = proximoSig(t, abre) == fecha ? 0 : static_cast<int>(args.size());
    for (int j = abre + 1; j < fecha; ++j)
        if (p[j] == p[abre] + 1 && umaDe(t[j], {"LEADING", "TRAILING", "BOTH", "FROM"}))
            recusa(QStringLiteral("%1(%2 ... FROM ...)").arg(nome.toUpper(), t[j].s.toUpper()));
    if (n < f->minimo || n > f->maximo) recusa(QStringLiteral("%1 with %2 arguments").arg(nome.toUpper()).arg(n));
    const int a = n == 2 ? proximoSig(t, args[1].first - 1) : -1;
    if (a < 0 || t[a].tipo != T::Literal || anteriorSig(t, args[1].second) != a) return;
    // TRUNC and ROUND of a number take its places; a text that is no number is a date's unit or format
    bool numero = false;
    t[a].s.mid(1, t[a].s.size() - 2).trimmed().toDouble(&numero);
    if (!numero && umaDe(t[i], {"TRUNC", "ROUND"})) recusa(QStringLiteral("%1 of a date to %2").arg(nome.toUpper(), t[a].s));
    if (t[i].palavra("TO_CHAR")) confereMascara(nome, t[a]);
}

}  // namespace

void ConfereSubconjunto(const Tokens& t, int a, int b, bool chamada, const std::function<bool(const QString&)>& ehRotina)
{
    const int w = proximoSig(t, a - 1);
    if (w < 0 || w >= b) return;
    if (!chamada && !contem(kComandos, t[w].s)) recusa(QStringLiteral("the statement %1").arg(t[w].s.toUpper()));
    // a table's definition: its column types are no calls, until a query that fills it
    bool definicao = t[w].palavra("CREATE");
    const QVector<int> p = profundidades(t);
    for (int i = a; i < b; ++i) {
        const Token& k = t[i];
        if (k.tipo == T::Simbolo) {
            const int n = i + 1 < b ? i + 1 : -1;
            const bool junto = n >= 0 && t[n].tipo == T::Simbolo && (k.s == t[n].s && (k.s == "=" || k.s == "<" || k.s == ">"));
            if (junto || !contem(kSimbolos, k.s)) recusa(QStringLiteral("the operator %1").arg(junto ? k.s + k.s : k.s));
            continue;
        }
        // 0x10, X'41', N'a', 1.5f: literals of SQLite's or of Oracle's that the layer does not read
        if ((k.tipo == T::Numero || k.tipo == T::Palavra) && i + 1 < b
            && (t[i + 1].tipo == T::Literal || (k.tipo == T::Numero && t[i + 1].tipo == T::Palavra)))
            recusa(QStringLiteral("the literal %1").arg(k.s + t[i + 1].s));
        if (k.tipo != T::Palavra) continue;
        if (k.palavra("SELECT") && analisaSelect(t, p, i).from < 0) recusa(QStringLiteral("a SELECT without FROM"));
        if (k.palavra("SELECT")) definicao = false;
        const int n = proximoSig(t, i), m = n >= 0 && t[n].palavra("NOT") ? proximoSig(t, n) : n;
        if (k.palavra("IS") && (m < 0 || !t[m].palavra("NULL"))) recusa(QStringLiteral("IS without NULL"));
        if ((k.palavra("INSERT") && (n < 0 || !t[n].palavra("INTO")))
            || (k.palavra("VALUES") && (p[i] > 0 || !t[w].palavra("INSERT"))))
            recusa(QStringLiteral("%1 but as INSERT INTO ... VALUES").arg(k.s.toUpper()));
        const int ant = anteriorSig(t, i);
        const bool qualificado = ant >= 0 && t[ant].simbolo(".");
        if (qualificado && umaDe(k, {"NEXTVAL", "CURRVAL"})) {
            int ini = i;
            for (int q = anteriorSig(t, ini); q >= 0 && t[q].simbolo(".") && anteriorSig(t, q) >= 0; q = anteriorSig(t, ini))
                ini = anteriorSig(t, q);
            recusa(QStringLiteral("the sequence %1").arg(junta(t, ini, i + 1).toUpper()));
        }
        if (qualificado) continue;
        if (contem(kPalavrasRecusadas, k.s)) recusa(k.s.toUpper());
        const int abre = proximoSig(t, i);
        if (definicao || abre < 0 || !t[abre].simbolo("(") || palavraReservada(k)
            || umaDe(k, {"OVER", "WITH", "ANY", "SOME", "TABLE", "RETURNING"}) || (ant >= 0 && umaDe(t[ant], {"INTO", "TABLE"})))
            continue;
        if (ehRotina && ehRotina(k.s.toUpper())) continue;
        const int depois = proximoSig(t, fechaParenteses(t, abre));
        if (depois >= 0 && t[depois].palavra("AS")) continue;  // WITH name(columns) AS (...)
        confereChamada(t, p, i, abre);
    }
}

}  // namespace dialeto

}  // namespace kelto::sql
