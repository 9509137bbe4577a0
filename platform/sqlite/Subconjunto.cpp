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

// Oracle's functions, with Oracle's meaning: NVL to INITCAP, SUM, AVG, ROUND, ABS, FLOOR, CEIL
// and MOD as FuncoesOracle.cpp computes them, COUNT, MIN, MAX, ROW_NUMBER() OVER (...) and
// COALESCE as SQLite's, whose meaning is Oracle's (aggregates also over a window). Last, SQLite's
// own that Oracle has not (it refuses them as ORA-00904), which the tests' fixtures use to fill
// and read the database: a value's storage class, its SQL literal, its bytes (CAST(x AS TEXT) or
// AS BLOB only), GROUP_CONCAT, HEX and CHAR. The module's statements use none of them.
constexpr Funcao kFuncoes[] = {
    {"NVL", 2, 2},   {"DECODE", 3, 255},   {"TO_CHAR", 1, 2}, {"TO_NUMBER", 1, 2},  {"TO_DATE", 1, 2}, {"TRUNC", 1, 2},
    {"INSTR", 2, 4}, {"SUBSTR", 2, 3},     {"REPLACE", 2, 3}, {"TRIM", 1, 1},       {"LTRIM", 1, 2},   {"RTRIM", 1, 2},
    {"LPAD", 2, 3},  {"RPAD", 2, 3},       {"LENGTH", 1, 1},  {"GREATEST", 1, 255}, {"LEAST", 1, 255}, {"UPPER", 1, 1},
    {"LOWER", 1, 1}, {"INITCAP", 1, 1},    {"COUNT", 1, 1},   {"SUM", 1, 1},        {"MIN", 1, 1},     {"MAX", 1, 1},
    {"AVG", 1, 1},   {"ROW_NUMBER", 0, 0}, {"ROUND", 1, 2},   {"ABS", 1, 1},        {"FLOOR", 1, 1},   {"CEIL", 1, 1},
    {"MOD", 2, 2},   {"COALESCE", 2, 255}, {"TYPEOF", 1, 1},  {"QUOTE", 1, 1},      {"CAST", 1, 1},    {"GROUP_CONCAT", 1, 2},
    {"HEX", 1, 1},   {"CHAR", 1, 255}};

// The symbols of Oracle's operators and punctuation; "(+)" is an outer join. % is SQLite's
// remainder, which Oracle has not, for the tests' fixtures as the functions above.
constexpr const char* kSimbolos[] = {"(", ")",  ",",  ".", ";", "+",  "-",  "*", "/", "||",
                                     "=", "<>", "!=", "<", ">", "<=", ">=", "?", "%"};

// Words of SQLite's or of Oracle's that the layer does not translate.
constexpr const char* kPalavrasRecusadas[] = {"GLOB", "REGEXP", "ISNULL", "NOTNULL", "CONNECT", "PIVOT"};

// The statements the layer translates, by their first word; a block's procedure calls besides.
// PRAGMA and EXPLAIN: the engine's own settings and plans, which the connection's tests read.
constexpr const char* kComandos[] = {"SELECT", "WITH",     "INSERT", "UPDATE",   "DELETE",  "CREATE", "DROP",
                                     "COMMIT", "ROLLBACK", "SET",    "TRUNCATE", "EXPLAIN", "PRAGMA", "BEGIN"};

// Date format elements, the longer before the shorter that begins it.
struct Elemento {
    const char* nome;
    ElementoData e;
};
constexpr Elemento kElementosData[] = {{"FM", ElementoData::FM},     {"YYYY", ElementoData::YYYY}, {"RRRR", ElementoData::RRRR},
                                       {"YY", ElementoData::YY},     {"RR", ElementoData::RR},     {"DDD", ElementoData::DDD},
                                       {"DD", ElementoData::DD},     {"D", ElementoData::D},       {"MM", ElementoData::MM},
                                       {"HH24", ElementoData::HH24}, {"HH12", ElementoData::HH12}, {"HH", ElementoData::HH},
                                       {"MI", ElementoData::MI},     {"SS", ElementoData::SS}};

// Number format elements after an optional FM.
constexpr const char kElementosNumero[] = "90.,DdGg";

// TRUNC's units of a date.
constexpr struct {
    const char* nome;
    char unidade;
} kUnidadesTrunc[] = {{"DD", 'D'},    {"DDD", 'D'},  {"J", 'D'},    {"MM", 'M'}, {"MON", 'M'},
                      {"MONTH", 'M'}, {"YYYY", 'Y'}, {"YEAR", 'Y'}, {"Y", 'Y'},  {"YY", 'Y'}};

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
    if (m[i] == '"') {
        const void* q = i + 1 < n ? std::memchr(m + i + 1, '"', static_cast<size_t>(n - i - 1)) : nullptr;
        tamanho = (q ? static_cast<int>(static_cast<const char*>(q) - m) + 1 : n) - i;
        e = ElementoData::Aspas;
        return true;
    }
    if (!letraOuDigito(m[i])) {
        e = ElementoData::Literal;
        tamanho = 1;
        return true;
    }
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
    bool aspas = false;
    for (int i = 0; i < n; ++i) {
        if (m[i] == '"') aspas = !aspas;
        if (!aspas && (m[i] == '9' || m[i] == '0')) return true;
    }
    return false;
}

QByteArray ElementoNumeroRecusado(const char* m, int n)
{
    int i = n >= 2 && maiuscula(m[0]) == 'F' && maiuscula(m[1]) == 'M' ? 2 : 0;
    for (; i < n; ++i)
        if (m[i] == '\0' || !std::strchr(kElementosNumero, m[i])) {
            int f = i + 1;
            while (f < n && letraOuDigito(m[f]) && !std::strchr(kElementosNumero, m[f])) ++f;
            return QByteArray(m + i, f - i);
        }
    return {};
}

char UnidadeTrunc(const QString& unidade)
{
    for (const auto& u : kUnidadesTrunc)
        if (unidade.compare(QLatin1String(u.nome), Qt::CaseInsensitive) == 0) return u.unidade;
    return 0;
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
    if (f == QLatin1String("TRUNC")) {
        if (!UnidadeTrunc(QString::fromUtf8(m))) recusa(QStringLiteral("TRUNC of a date to %1").arg(literal.s));
        return;
    }
    const bool numero = f == QLatin1String("TO_NUMBER") || (f == QLatin1String("TO_CHAR") && MascaraNumerica(m.data(), n));
    if (numero) {
        const QByteArray x = ElementoNumeroRecusado(m.data(), n);
        if (!x.isEmpty() || !MascaraNumerica(m.data(), n))
            recusa(QStringLiteral("the number format element \"%1\" of %2(..., %3)")
                       .arg(QString::fromUtf8(x.isEmpty() ? m : x), f, literal.s));
        return;
    }
    for (int i = 0, k = 0; i < n; i += k) {
        ElementoData e;
        const bool conhecido = ElementoDeData(m.data(), n, i, e, k);
        if (!conhecido || (f == QLatin1String("TO_DATE") && (e == ElementoData::D || e == ElementoData::DDD))) {
            int fim = i + (conhecido ? k : 1);
            while (!conhecido && fim < n && letraOuDigito(m[fim])) ++fim;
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
    if (t[i].palavra("CAST")) {
        const int tipo = anteriorSig(t, fecha), as = anteriorSig(t, tipo);
        if (!umaDe(t[tipo], {"TEXT", "BLOB"}) || !t[as].palavra("AS"))
            recusa(QStringLiteral("CAST to %1").arg(t[tipo].s.toUpper()));
    }
    if (n == 2 && umaDe(t[i], {"TO_CHAR", "TO_DATE", "TO_NUMBER", "TRUNC"})) {
        const int a = proximoSig(t, args[1].first - 1);
        if (a >= 0 && t[a].tipo == T::Literal && anteriorSig(t, args[1].second) == a) confereMascara(nome, t[a]);
    }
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
        if (k.tipo != T::Palavra) continue;
        if (k.palavra("SELECT")) definicao = false;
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
