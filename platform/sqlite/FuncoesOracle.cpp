#include "platform/sqlite/FuncoesOracle.h"

#include "platform/core/DataHora.h"
#include "platform/sqlite/Subconjunto.h"

#include <sqlite3.h>

#include <QString>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace kelto::sql {
namespace {

// ---------------------------------------------------------------------------------------------
// Exact decimals: a 128-bit mantissa below 10^36 and a count of digits after the point (0 to
// kEscalaMaxima). Every step that scales (reading an exponent, aligning two operands, rounding,
// a product, a quotient) is checked against that range: beyond it the result is Oracle's
// overflow error, never a made-up number. Below 10^-130 Oracle's NUMBER is 0, and so is ours.

using i128 = __int128;

struct Decimal {
    i128 m = 0;
    int escala = 0;
};

constexpr int kDigitosExatos = 36;
constexpr int kEscalaMaxima = 130;
constexpr int kDigitosReal = 15;
constexpr double kPot10Double[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr i128 pot10(int n)
{
    i128 v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

constexpr i128 kLimite = pot10(kDigitosExatos);

enum class Estado { Ok, Invalido, Excede, Longo };

const char* const kOverflow = "ORA-01426: numeric overflow";
const char* const kInvalido = "ORA-01722: invalid number";

// A text value's UTF-8 bytes (the connection's encoding), read as a blob: SQLite then hands over
// the bytes it holds, where asking for text would first copy a value read from a row, or made by
// another function, only to end it with a zero.
const char* bytesDoTexto(sqlite3_value* v) { return static_cast<const char*>(sqlite3_value_blob(v)); }

i128 absoluto(i128 v) { return v < 0 ? -v : v; }

int digitos(i128 v)
{
    int n = 0;
    for (v = absoluto(v); v > 0; v /= 10) ++n;
    return n;
}

bool cabe64(i128 v) { return v >= std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max(); }

// m * 10^n when it stays below 10^36.
bool multiplica10(i128& m, int n)
{
    if (m == 0) return true;
    if (n >= kDigitosExatos) return false;
    if (absoluto(m) >= kLimite / pot10(n)) return false;
    m *= pot10(n);
    return true;
}

void normaliza(Decimal& d)
{
    while (d.escala > 0 && d.m % 10 == 0) {
        d.m /= 10;
        --d.escala;
    }
}

// Rounded half away from zero to n digits after the point.
Estado arredonda(Decimal& d, int n)
{
    if (d.escala <= n) {
        if (!multiplica10(d.m, n - d.escala)) return Estado::Excede;
        d.escala = n;
        return Estado::Ok;
    }
    const int corte = d.escala - n;
    if (corte > kDigitosExatos) {  // every digit goes, and what goes is below half a unit
        d = Decimal{0, n};
        return Estado::Ok;
    }
    const i128 div = pot10(corte);
    i128 q = absoluto(d.m) / div;
    const i128 r = absoluto(d.m) % div;
    if (r * 2 >= div) ++q;
    d = Decimal{d.m < 0 ? -q : q, n};
    return Estado::Ok;
}

// A result's last step: trailing zeros dropped, below 10^-130 rounded away, within range.
Estado ajusta(Decimal& d)
{
    normaliza(d);
    if (d.escala > kEscalaMaxima) {
        arredonda(d, kEscalaMaxima);
        normaliza(d);
    }
    return absoluto(d.m) < kLimite ? Estado::Ok : Estado::Excede;
}

// Oracle's number text: sign, digits with one point, an exponent; blanks around it.
Estado decimalDeBytes(const char* p, qsizetype n, Decimal& d)
{
    qsizetype i = 0;
    while (i < n && (p[i] == ' ' || p[i] == '\t' || p[i] == '\n' || p[i] == '\r')) ++i;
    while (n > i && (p[n - 1] == ' ' || p[n - 1] == '\t' || p[n - 1] == '\n' || p[n - 1] == '\r')) --n;
    if (i >= n) return Estado::Invalido;
    d = Decimal{};
    bool negativo = false;
    if (p[i] == '+' || p[i] == '-') {
        negativo = p[i] == '-';
        ++i;
    }
    bool digitos = false, ponto = false, excede = false;
    // zeros kept back until a digit other than 0 follows them: those before the point scale the
    // number at the end, those after it are dropped, so that only the significant digits count
    int zerosInteiros = 0, zerosFracao = 0;
    int escala = 0;
    for (; i < n; ++i) {
        const char c = p[i];
        if (c >= '0' && c <= '9') {
            digitos = true;
            if (c == '0') {
                ++(ponto ? zerosFracao : zerosInteiros);
                continue;
            }
            if (!excede && !multiplica10(d.m, zerosInteiros + zerosFracao + 1)) excede = true;
            d.m += c - '0';
            if (ponto) escala += zerosFracao + 1;
            zerosInteiros = zerosFracao = 0;
            if (absoluto(d.m) >= kLimite) excede = true;
        } else if (c == '.' && !ponto) {
            ponto = true;
        } else if ((c == 'e' || c == 'E') && digitos) {
            ++i;
            bool negExp = false;
            if (i < n && (p[i] == '+' || p[i] == '-')) {
                negExp = p[i] == '-';
                ++i;
            }
            if (i >= n) return Estado::Invalido;
            int e = 0;
            for (; i < n; ++i) {
                if (p[i] < '0' || p[i] > '9') return Estado::Invalido;
                if (e < 1000000) e = e * 10 + (p[i] - '0');
            }
            escala += negExp ? e : -e;
            break;
        } else {
            return Estado::Invalido;
        }
    }
    escala -= zerosInteiros;
    if (!digitos) return Estado::Invalido;
    if (excede) return Estado::Excede;
    if (d.m == 0) {
        d = Decimal{};
        return Estado::Ok;
    }
    if (escala < 0) {
        if (!multiplica10(d.m, -escala)) return Estado::Excede;
        escala = 0;
    }
    if (escala > kEscalaMaxima + kDigitosExatos) escala = kEscalaMaxima + kDigitosExatos + 1;  // rounds to 0
    d.escala = escala;
    if (negativo) d.m = -d.m;
    return ajusta(d);
}

Estado decimalDeTexto(const QString& s, Decimal& d)
{
    const QByteArray b = s.toUtf8();
    return decimalDeBytes(b.constData(), b.size(), d);
}

// The seconds of an operand of + and -: an INTEGER n is n days; a REAL is a DATE of at least one
// day whose 15 digits are a whole number of seconds (SegundosDe), a difference of dates worked out
// on the seconds (its subtype says so), or such a number of seconds beside one of those (60 /
// 86400). A NUMBER below a day, 0.333333333333333 say, is otherwise its decimal.
constexpr qint64 kSegundosDia = 86400;
constexpr unsigned kSubtipoSegundos = 'S';

bool segundos(sqlite3_value* v, qint64& k, bool aoLadoDeData = false)
{
    if (sqlite3_value_type(v) == SQLITE_INTEGER) {
        const sqlite3_int64 n = sqlite3_value_int64(v);
        k = n * (n > -100000000 && n < 100000000 ? kSegundosDia : 0);
        return k != 0 || n == 0;
    }
    if (sqlite3_value_type(v) != SQLITE_FLOAT) return false;
    const double x = sqlite3_value_double(v);
    return (aoLadoDeData || std::fabs(x) >= 1 || sqlite3_value_subtype(v) == kSubtipoSegundos) && SegundosDe(x, k);
}

Estado opera(Decimal x, Decimal y, char op, Decimal& r);

Estado decimalDeValor(sqlite3_value* v, Decimal& d)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: d = Decimal{sqlite3_value_int64(v), 0}; return Estado::Ok;
    case SQLITE_FLOAT: {
        double x = sqlite3_value_double(v);
        if (!std::isfinite(x)) return Estado::Excede;
        // An amount's few places at once: m / 10^p with m of at most 15 digits whose closest double
        // is x is what "%.15g" writes, since no two such decimals share a double.
        for (int p = 0; p <= 6; ++p) {
            const double y = x * kPot10Double[p];
            if (!(std::fabs(y) < 1e15) || y != std::trunc(y)) continue;
            const auto m = static_cast<qint64>(y);
            if (static_cast<double>(m) / kPot10Double[p] != x) break;
            d = Decimal{m, p};
            return Estado::Ok;
        }
        if (qint64 k; sqlite3_value_subtype(v) == kSubtipoSegundos && SegundosDe(x, k)) {
            // a difference of dates: k / 86400 to 18 significant digits, exact at 15 in a product
            opera(Decimal{k, 0}, Decimal{kSegundosDia, 0}, '/', d);
            if (const int n = digitos(d.m); n > 18) arredonda(d, d.escala - (n - 18));
            normaliza(d);
            return Estado::Ok;
        }
        char buf[64];
        const int k = std::snprintf(buf, sizeof buf, "%.15g", x);  // the digits a double stands for
        return decimalDeBytes(buf, k, d);
    }
    case SQLITE_TEXT: return decimalDeBytes(bytesDoTexto(v), sqlite3_value_bytes(v), d);
    default: return Estado::Invalido;
    }
}

QString digitosDe(i128 v)
{
    if (v == 0) return QStringLiteral("0");
    QString r;
    while (v > 0) {
        r.prepend(QChar('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    return r;
}

// Oracle's text without a mask: no trailing zeros, no leading zero before the point.
QString textoDecimal(Decimal d)
{
    normaliza(d);
    bool neg = d.m < 0;
    QString dig = digitosDe(absoluto(d.m));
    QString r;
    if (d.escala == 0) {
        r = dig;
    } else {
        while (dig.size() <= d.escala) dig.prepend(QLatin1Char('0'));
        QString inteira = dig.left(dig.size() - d.escala);
        r = (inteira == QLatin1String("0") ? QString() : inteira) + QLatin1Char('.') + dig.right(d.escala);
    }
    return neg ? QLatin1Char('-') + r : r;
}

// The four operations. A quotient that does not end is rounded half away from zero to 36
// significant digits (Oracle keeps 38 to 40).
Estado opera(Decimal x, Decimal y, char op, Decimal& r)
{
    if (op == '+' || op == '-') {
        const int e = std::max(x.escala, y.escala);
        if (!multiplica10(x.m, e - x.escala) || !multiplica10(y.m, e - y.escala)) return Estado::Excede;
        r = Decimal{op == '+' ? x.m + y.m : x.m - y.m, e};
        return ajusta(r);
    }
    normaliza(x);
    normaliza(y);
    if (op == '*') {
        if (x.m != 0 && y.m != 0 && absoluto(x.m) > (kLimite - 1) / absoluto(y.m)) return Estado::Excede;
        r = Decimal{x.m * y.m, x.escala + y.escala};
        return ajusta(r);
    }
    // y.m != 0: the caller refuses a zero divisor
    const bool negativo = (x.m < 0) != (y.m < 0);
    const i128 a = absoluto(x.m), b = absoluto(y.m);
    i128 q = a / b, resto = a % b;
    int escala = x.escala - y.escala;
    const i128 cheio = kLimite / 10;
    while (resto != 0 && q < cheio && escala < kEscalaMaxima) {
        resto *= 10;
        q = q * 10 + resto / b;
        resto %= b;
        ++escala;
    }
    if (resto * 2 >= b) ++q;  // the next digit rounds
    if (q >= kLimite) {
        q /= 10;  // 999...9 rounded up: a power of ten
        --escala;
    }
    if (escala < 0) {
        if (!multiplica10(q, -escala)) return Estado::Excede;
        escala = 0;
    }
    r = Decimal{negativo ? -q : q, escala};
    return ajusta(r);
}

void resultadoDecimal(sqlite3_context* ctx, Decimal d)
{
    normaliza(d);
    if (d.escala == 0 && cabe64(d.m)) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d.m));
    QByteArray t = textoDecimal(d).toLatin1();
    sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

// ---------------------------------------------------------------------------------------------

void erro(sqlite3_context* ctx, const char* msg) { sqlite3_result_error(ctx, msg, -1); }

bool nulo(sqlite3_value* v)
{
    int t = sqlite3_value_type(v);
    return t == SQLITE_NULL || (t == SQLITE_TEXT && sqlite3_value_bytes(v) == 0);
}

QString texto(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return TextoNumeroOracle(ValorSqlite(v));
    default: return QString::fromUtf8(bytesDoTexto(v), sqlite3_value_bytes(v));
    }
}

void resultadoTexto(sqlite3_context* ctx, const QString& s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(ctx);  // Oracle has no empty text
        return;
    }
    QByteArray u = s.toUtf8();
    sqlite3_result_text64(ctx, u.constData(), static_cast<sqlite3_uint64>(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool numerico(sqlite3_value* v)
{
    int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// ---------------------------------------------------------------------------------------------
// The text functions run for every row of the large listings, so the common case skips QString:
// when every text involved is ASCII a byte is a character, and the bytes SQLite holds are worked
// on in place. Anything else (a non-ASCII text, a REAL, a BLOB) takes the general path below each
// fast one, so both give the same bytes.

[[gnu::always_inline]] inline bool soAscii(const char* p, int n)
{
    // Whole words, the last one overlapping the one before: a column's text in two or three loads.
    if (n >= 8) {
        std::uint64_t todos = 0, w;
        for (int i = 0; i + 8 < n; i += 8) {
            std::memcpy(&w, p + i, 8);
            todos |= w;
        }
        std::memcpy(&w, p + n - 8, 8);
        return ((todos | w) & 0x8080808080808080ull) == 0;
    }
    if (n >= 4) {
        std::uint32_t x, y;
        std::memcpy(&x, p, 4);
        std::memcpy(&y, p + n - 4, 4);
        return ((x | y) & 0x80808080u) == 0;
    }
    unsigned todos = 0;
    for (int i = 0; i < n; ++i) todos |= static_cast<unsigned char>(p[i]);
    return todos < 0x80;
}

// A value's text as texto() gives it, as bytes: NULL and the empty text are empty, an integer its
// digits. Each property of the value is asked of SQLite once.
class Bytes {
public:
    [[gnu::always_inline]] explicit Bytes(sqlite3_value* v) : tipo_(sqlite3_value_type(v))
    {
        switch (tipo_) {
        case SQLITE_NULL: return;
        case SQLITE_INTEGER:
            // the digits "%lld" writes, without the format's parsing
            n_ = static_cast<int>(std::to_chars(buf_, buf_ + sizeof buf_, sqlite3_value_int64(v)).ptr - buf_);
            p_ = buf_;
            return;
        case SQLITE_TEXT:
            if (const char* p = bytesDoTexto(v)) {  // none for an empty text
                p_ = p;
                n_ = sqlite3_value_bytes(v);
                ascii_ = soAscii(p_, n_);
            }
            return;
        default: ascii_ = false;
        }
    }
    Bytes(const char* literal, int n) : p_(literal), n_(n) {}
    Bytes(const Bytes&) = delete;
    Bytes& operator=(const Bytes&) = delete;

    bool nulo() const { return tipo_ == SQLITE_NULL || (tipo_ == SQLITE_TEXT && n_ == 0); }
    bool ascii() const { return ascii_; }
    const char* p() const { return p_; }
    int n() const { return n_; }

private:
    int tipo_ = SQLITE_TEXT;
    const char* p_ = "";
    int n_ = 0;
    bool ascii_ = true;
    char buf_[24];
};

// A mask's bytes: a text's or an integer's as they are, any other value's Oracle text.
struct Mascara {
    explicit Mascara(sqlite3_value* v) : b(v)
    {
        if (sqlite3_value_type(v) == SQLITE_FLOAT) outra = texto(v).toUtf8();
    }
    const char* p() const { return outra.isEmpty() ? b.p() : outra.constData(); }
    int n() const { return outra.isEmpty() ? b.n() : static_cast<int>(outra.size()); }
    Bytes b;
    QByteArray outra;
};

// A result built in place: on the stack up to its first 256 bytes, on the heap beyond.
class Saida {
public:
    Saida() = default;
    Saida(const Saida&) = delete;
    Saida& operator=(const Saida&) = delete;

    // k bytes more at the end, to be written by the caller
    char* reserva(qsizetype k)
    {
        if (n_ + k > capacidade_) cresce(n_ + k);
        char* d = p_ + n_;
        n_ += k;
        return d;
    }
    void append(const char* s, qsizetype k)
    {
        if (k > 0) std::memcpy(reserva(k), s, static_cast<size_t>(k));
    }
    void append(char c) { *reserva(1) = c; }
    void corta(qsizetype n) { n_ = n; }  // keeps the first n bytes
    const char* constData() const { return p_; }
    qsizetype size() const { return n_; }

private:
    void cresce(qsizetype minimo)
    {
        const qsizetype c = std::max(minimo, capacidade_ * 2);
        auto novo = std::make_unique<char[]>(static_cast<size_t>(c));
        std::memcpy(novo.get(), p_, static_cast<size_t>(n_));
        heap_ = std::move(novo);
        p_ = heap_.get();
        capacidade_ = c;
    }

    char buf_[256];
    char* p_ = buf_;
    qsizetype n_ = 0;
    qsizetype capacidade_ = sizeof buf_;
    std::unique_ptr<char[]> heap_;
};

// SQLite copies the bytes into the result's own buffer, which it keeps from row to row.
void resultadoBytes(sqlite3_context* ctx, const char* p, qsizetype n)
{
    if (n <= 0) {
        sqlite3_result_null(ctx);  // Oracle has no empty text
        return;
    }
    if (n > std::numeric_limits<int>::max()) {
        sqlite3_result_error_toobig(ctx);
        return;
    }
    sqlite3_result_text(ctx, p, static_cast<int>(n), SQLITE_TRANSIENT);
}
void resultadoBytes(sqlite3_context* ctx, const Saida& s) { resultadoBytes(ctx, s.constData(), s.size()); }

// k bytes of the filling text over and over, the last time cut: a filling of one character, the
// usual one, at once.
void preenche(char* d, qsizetype k, const char* p, int n)
{
    if (n == 1) {
        std::memset(d, p[0], static_cast<size_t>(k));
        return;
    }
    while (k > 0) {
        const qsizetype m = std::min<qsizetype>(k, n);
        std::memcpy(d, p, static_cast<size_t>(m));
        d += m;
        k -= m;
    }
}

void fnNvl(sqlite3_context* ctx, int, sqlite3_value** a) { sqlite3_result_value(ctx, nulo(a[0]) ? a[1] : a[0]); }

const char* const kLongo = "ORA-01426: numeric overflow (a number of more than 15 significant digits, but for a whole "
                           "number of 64 bits, is not held here)";

void erroDe(sqlite3_context* ctx, Estado e)
{
    erro(ctx, e == Estado::Excede ? kOverflow : e == Estado::Longo ? kLongo : kInvalido);
}

// DECODE compares the value with each search as the first search's type: as numbers after a
// number (a text that is no number is Oracle's error), as texts after a text or NULL (a number
// as its Oracle text). NULL matches NULL.
bool iguais(sqlite3_value* x, int tx, bool nx, sqlite3_value* y, bool comoNumero, Estado& e)
{
    const int ty = sqlite3_value_type(y);
    const bool ny = ty == SQLITE_NULL || (ty == SQLITE_TEXT && sqlite3_value_bytes(y) == 0);
    if (nx || ny) return nx && ny;
    const bool numx = tx == SQLITE_INTEGER || tx == SQLITE_FLOAT, numy = ty == SQLITE_INTEGER || ty == SQLITE_FLOAT;
    if (comoNumero) {
        if (tx == SQLITE_INTEGER && ty == SQLITE_INTEGER) return sqlite3_value_int64(x) == sqlite3_value_int64(y);
        if (numx && numy) return sqlite3_value_double(x) == sqlite3_value_double(y);
        Decimal a, b;
        if ((e = decimalDeValor(x, a)) != Estado::Ok || (e = decimalDeValor(y, b)) != Estado::Ok) return false;
        return a.m == b.m && a.escala == b.escala;  // both normalised
    }
    if (tx == SQLITE_TEXT && ty == SQLITE_TEXT) {
        // the same bytes are the same text; different ASCII bytes are different texts
        const char* px = bytesDoTexto(x);
        const int bx = sqlite3_value_bytes(x);
        const char* py = bytesDoTexto(y);
        const int by = sqlite3_value_bytes(y);
        if (bx == by && std::memcmp(px, py, static_cast<size_t>(bx)) == 0) return true;
        if (soAscii(px, bx) && soAscii(py, by)) return false;
    }
    return texto(x) == texto(y);
}

void resultadoOracle(sqlite3_context* ctx, Decimal d);  // a NUMBER as the layer holds it (below)

// The result takes the first result's type: a number after a number, a text after a text or NULL.
void fnDecode(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (n < 3) return erro(ctx, "ORA-00938: not enough arguments for function");
    const int tx = sqlite3_value_type(a[0]), t1 = sqlite3_value_type(a[1]);
    const bool nx = tx == SQLITE_NULL || (tx == SQLITE_TEXT && sqlite3_value_bytes(a[0]) == 0);
    const bool comoNumero = t1 == SQLITE_INTEGER || t1 == SQLITE_FLOAT;
    Estado e = Estado::Ok;
    int i = 1;
    while (i + 1 < n && !iguais(a[0], tx, nx, a[i], comoNumero, e)) {
        if (e != Estado::Ok) return erroDe(ctx, e);
        i += 2;
    }
    sqlite3_value* r = i + 1 < n ? a[i + 1] : i < n ? a[i] : nullptr;
    if (!r) return sqlite3_result_null(ctx);
    if (r != a[2] && numerico(a[2]) != numerico(r) && !nulo(r)) {
        if (numerico(r)) return resultadoTexto(ctx, texto(r));
        Decimal d;
        if (Estado x = decimalDeValor(r, d); x != Estado::Ok) return erroDe(ctx, x);
        return resultadoOracle(ctx, d);
    }
    sqlite3_result_value(ctx, r);
}

bool concatAscii(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    Saida r;
    for (int i = 0; i < n; ++i) {
        Bytes b(a[i]);
        if (!b.ascii()) return false;
        r.append(b.p(), b.n());
    }
    resultadoBytes(ctx, r);
    return true;
}

void fnConcat(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (concatAscii(ctx, n, a)) return;
    QString r;
    for (int i = 0; i < n; ++i) r += texto(a[i]);
    resultadoTexto(ctx, r);
}

// ---------------------------------------------------------------------------------------------
// NUMBER wherever a statement computes. A value holds what SQLite holds: a whole number of 64
// bits exactly, any other one as the double closest to its first 15 significant digits (what a
// double holds). Every operation reads its operands so (a REAL by those 15 digits, a text as
// Oracle's number or ORA-01722), computes in exact decimals, and brings the result back to 15
// significant digits, as Oracle rounds its own to 38: trunc(2.01 * 100) is 201, 2 / 3 * 3 is 2.
// A result whose whole part passes 64 bits and needs more than 15 digits is refused: a double
// would change its digits.

const char* const kZero = "ORA-01476: divisor is equal to zero";

// An operand: a text (a TO_NUMBER beyond what a value holds, a text column) with more digits than
// a value holds is refused, where rounding it would change the number.
Estado operando(sqlite3_value* v, Decimal& d)
{
    const Estado e = decimalDeValor(v, d);
    if (e != Estado::Ok || sqlite3_value_type(v) != SQLITE_TEXT) return e;
    return digitos(d.m) > kDigitosReal && !(d.escala == 0 && cabe64(d.m)) ? Estado::Longo : Estado::Ok;
}

// Digits after the point kept at n (negative: tens, hundreds... set to zero), the rest cut as
// ROUND (half away from zero) or TRUNC cut them.
enum class Corte { Arredonda, Trunca };

Estado corta(Decimal& d, int n, Corte c)
{
    if (d.escala <= n) return Estado::Ok;
    n = std::max(n, -kDigitosExatos - 1);
    const int corte = d.escala - n;
    const bool negativo = d.m < 0;
    i128 q = 0, r = absoluto(d.m), div = 0;  // div 0: beyond every digit, so below half a unit
    if (corte <= kDigitosExatos) {
        div = pot10(corte);
        q = r / div;
        r %= div;
    }
    if (c == Corte::Arredonda && div != 0 && r * 2 >= div) ++q;
    d = Decimal{negativo ? -q : q, n};
    if (n < 0) {
        if (!multiplica10(d.m, -n)) return Estado::Excede;
        d.escala = 0;
    }
    return Estado::Ok;
}

// The result of an operation, brought to what a value holds (above).
void resultadoOracle(sqlite3_context* ctx, Decimal d)
{
    normaliza(d);
    const int n = digitos(d.m);
    if (n > kDigitosReal && !(d.escala == 0 && cabe64(d.m))) {
        int casas = d.escala - (n - kDigitosReal);
        const int inteiros = n - d.escala;
        if (inteiros > kDigitosReal) {
            const i128 inteira = d.m / pot10(d.escala);
            if (cabe64(inteira))
                casas = 0;
            else if (inteira % pot10(inteiros - kDigitosReal) != 0)
                return erroDe(ctx, Estado::Longo);
        }
        if (Estado e = corta(d, casas, Corte::Arredonda); e != Estado::Ok) return erroDe(ctx, e);
        normaliza(d);
    }
    if (d.escala == 0 && cabe64(d.m)) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d.m));
    // 15 digits and a power of ten up to 10^22 are exact doubles: their quotient is the closest
    if (absoluto(d.m) < pot10(kDigitosReal) && d.escala <= 22)
        return sqlite3_result_double(ctx, static_cast<double>(static_cast<qint64>(d.m)) / kPot10Double[d.escala]);
    const QByteArray t = textoDecimal(d).toLatin1();
    sqlite3_result_double(ctx, std::strtod(t.constData(), nullptr));
}

// a + b, a - b, a * b and a / b wherever a statement writes them; NULL or an empty text gives NULL.
// Exato: in TO_CHAR's first argument, where every digit up to 36 is kept (a text beyond 64 bits).
template <char Op, bool Exato = false>
void fnOperacao(sqlite3_context* ctx, int, sqlite3_value** a)
{
    const int tx = sqlite3_value_type(a[0]), ty = sqlite3_value_type(a[1]);
    if (tx == SQLITE_INTEGER && ty == SQLITE_INTEGER && Op != '/') {
        const sqlite3_int64 x = sqlite3_value_int64(a[0]), y = sqlite3_value_int64(a[1]);
        sqlite3_int64 r;
        const bool excede = Op == '+'   ? __builtin_add_overflow(x, y, &r)
                            : Op == '-' ? __builtin_sub_overflow(x, y, &r)
                                        : __builtin_mul_overflow(x, y, &r);
        if (!excede) return sqlite3_result_int64(ctx, r);
    }
    // A date and a date, a date and days, amounts: on the seconds, so that a date stays one and a
    // difference is exact.
    qint64 kx = 0, ky = 0;
    const bool mais = !Exato && (Op == '+' || Op == '-');
    const bool sx = mais && segundos(a[0], kx), sy = mais && segundos(a[1], ky);
    if ((sx && sy) || (sx && tx == SQLITE_FLOAT && segundos(a[1], ky, true))
        || (sy && ty == SQLITE_FLOAT && segundos(a[0], kx, true))) {
        const qint64 k = Op == '+' ? kx + ky : kx - ky;
        if (k % kSegundosDia == 0) return sqlite3_result_int64(ctx, k / kSegundosDia);
        sqlite3_result_double(ctx, DeSegundos(k));
        // a decimal of 15 digits or fewer (an amount) reads as itself; any other count is marked
        if (k % 27 != 0) sqlite3_result_subtype(ctx, kSubtipoSegundos);
        return;
    }
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    Decimal x, y, r;
    if (Estado e = Exato ? decimalDeValor(a[0], x) : operando(a[0], x); e != Estado::Ok) return erroDe(ctx, e);
    if (Estado e = Exato ? decimalDeValor(a[1], y) : operando(a[1], y); e != Estado::Ok) return erroDe(ctx, e);
    if (Op == '/' && y.m == 0) return erro(ctx, kZero);
    if (Estado e = opera(x, y, Op, r); e != Estado::Ok) return erroDe(ctx, e);
    Exato ? resultadoDecimal(ctx, r) : resultadoOracle(ctx, r);
}

const char* const kDataComFormato = "ORA-01722: invalid number (ROUND or TRUNC of a date with a format or a unit is not "
                                    "translated)";

// ROUND and TRUNC of a number (TRUNC of a date is of its day count); the places, when given, are
// truncated to a whole number and may be negative (ROUND(1250, -2) is 1300). A text is a date's
// format or unit.
template <Corte C>
void fnCorte(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (nulo(a[0]) || (n > 1 && nulo(a[1]))) return sqlite3_result_null(ctx);
    int casas = 0;
    if (n > 1) {
        Decimal c;
        if (Estado e = operando(a[1], c); e != Estado::Ok)
            return e == Estado::Invalido ? erro(ctx, kDataComFormato) : erroDe(ctx, e);
        corta(c, 0, Corte::Trunca);
        casas = static_cast<int>(std::clamp<i128>(c.m, -1000, 1000));
    }
    if (sqlite3_value_type(a[0]) == SQLITE_INTEGER && casas >= 0) return sqlite3_result_value(ctx, a[0]);
    Decimal d;
    if (Estado e = operando(a[0], d); e != Estado::Ok) return erroDe(ctx, e);
    if (Estado e = corta(d, casas, C); e != Estado::Ok) return erroDe(ctx, e);
    resultadoOracle(ctx, d);
}

// SUM (also over a window): the exact sum of the values read as above, then brought to
// what a value holds. NULLs are left out; no value gives NULL. SQLite aligns the aggregate's
// memory to 8 bytes, fewer than a 128-bit mantissa needs: it is copied in and out.
struct Acumulado {
    Decimal soma;
    sqlite3_int64 n = 0;
};

template <int Sinal>
void passoSoma(sqlite3_context* ctx, int, sqlite3_value** a)
{
    void* memoria = sqlite3_aggregate_context(ctx, sizeof(Acumulado));
    if (!memoria) return sqlite3_result_error_nomem(ctx);
    if (nulo(a[0])) return;
    Decimal d;
    if (Estado e = operando(a[0], d); e != Estado::Ok) return erroDe(ctx, e);
    Acumulado s;
    std::memcpy(&s, memoria, sizeof s);
    if (Estado e = opera(s.soma, d, Sinal > 0 ? '+' : '-', s.soma); e != Estado::Ok) return erroDe(ctx, e);
    s.n += Sinal;
    std::memcpy(memoria, &s, sizeof s);
}

void valorSoma(sqlite3_context* ctx)
{
    void* memoria = sqlite3_aggregate_context(ctx, 0);
    Acumulado s;
    if (memoria) std::memcpy(&s, memoria, sizeof s);
    if (s.n == 0) return sqlite3_result_null(ctx);
    resultadoOracle(ctx, s.soma);
}

// Significant digits of a number's text (no sign, leading or trailing zeros, point or exponent).
int digitosSignificativos(const QString& s)
{
    QString d;
    for (QChar c : s) {
        if (c == QLatin1Char('e') || c == QLatin1Char('E')) break;
        if (c.isDigit()) d += c;
    }
    int ini = 0, fim = d.size();
    while (ini < fim && d[ini] == QLatin1Char('0')) ++ini;
    while (fim > ini && d[fim - 1] == QLatin1Char('0')) --fim;
    return fim - ini;
}

// Exato: in TO_CHAR's number arithmetic (kelto_num_to_number), where a number beyond what a value
// holds keeps its digits, as a text the exact operations read; anywhere else it is refused.
template <bool Exato = false>
void fnToNumber(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nulo(a[0])) return sqlite3_result_null(ctx);
    if (numerico(a[0])) return sqlite3_result_value(ctx, a[0]);
    const QString s = texto(a[0]).trimmed();
    Decimal d;
    const Estado e = decimalDeTexto(s, d);
    if (e == Estado::Invalido) return erro(ctx, kInvalido);
    if (e == Estado::Excede) {
        // Beyond the exact range a REAL holds the value only when it has few digits (9.9999999999E+40),
        // or when what it cannot hold are digits far after the point.
        const double v = s.toDouble();
        if (std::isfinite(v) && (digitosSignificativos(s) <= 15 || std::fabs(v) < 1e15)) return sqlite3_result_double(ctx, v);
        return erro(ctx, kOverflow);
    }
    if (d.escala == 0 && cabe64(d.m)) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d.m));
    if (digitos(d.m) > kDigitosReal) {
        const QByteArray t = Exato ? textoDecimal(d).toLatin1()
                                   : kLongo + QByteArrayLiteral(": TO_NUMBER of ") + s.toUtf8()
                                         + QByteArrayLiteral(" (kept whole only in TO_CHAR's number arithmetic)");
        Exato ? sqlite3_result_text(ctx, t.constData(), static_cast<int>(t.size()), SQLITE_TRANSIENT)
              : sqlite3_result_error(ctx, t.constData(), static_cast<int>(t.size()));
        return;
    }
    resultadoOracle(ctx, d);
}

// ---------------------------------------------------------------------------------------------
// Number masks: FM first, then 9 (a digit, or a blank before the number) and 0 (a digit, or a zero
// from its place on); a number rounded to a whole one. Without FM a blank stands for the sign of a
// number not negative; more digits than the mask's are "#" over the mask and one more.

QString formataNumero(Decimal d, const char* m, int n)
{
    const bool fm = n >= 2 && (m[0] == 'F' || m[0] == 'f');
    if (fm) m += 2, n -= 2;
    if (d.escala > 0) arredonda(d, 0);
    const QString dig = digitosDe(absoluto(d.m));
    if (dig.size() > n) return QString(n + 1, QLatin1Char('#'));
    const int livres = n - static_cast<int>(dig.size());
    const int zeros = std::max(0, livres - static_cast<int>(std::find(m, m + n, '0') - m));
    const QString corpo = (d.m < 0 ? QStringLiteral("-")
                           : fm    ? QString()
                                   : QStringLiteral(" "))
                          + QString(zeros, QLatin1Char('0')) + dig;
    return fm ? corpo : QString(livres - zeros, QLatin1Char(' ')) + corpo;
}

// ---------------------------------------------------------------------------------------------
// Date masks, as the subset's table reads them (Subconjunto.cpp): YYYY MM DD D (Sunday = 1) HH24
// MI, blanks and punctuation. Oracle's years are 1 to 9999 here: a date beyond them is Oracle's
// error, never a made-up year.

const char* const kAno = "ORA-01841: (full) year must be between -4713 and +9999, and not be 0";

// A refusal of a mask's element the layer does not translate: the letters or digits from m[i].
void recusaElemento(sqlite3_context* ctx, const char* erro, const char* m, int n, int i)
{
    int f = i + 1;
    while (f < n && ((m[f] >= 'A' && m[f] <= 'Z') || (m[f] >= 'a' && m[f] <= 'z') || (m[f] >= '0' && m[f] <= '9'))) ++f;
    const QByteArray t = QByteArray(erro) + " \"" + QByteArray(m + i, f - i) + "\" is not translated";
    sqlite3_result_error(ctx, t.constData(), static_cast<int>(t.size()));
}

// A date mask read once per statement: its elements in order, or the offset of the first one not
// translated; kept with the mask's argument while it stays the same.
struct MascaraLida {
    struct Passo {
        ElementoData e;
        int de;
    };
    std::vector<Passo> passos;
    int recusado = -1;
};

void leMascara(const char* m, int n, MascaraLida& l)
{
    for (int i = 0, k = 0; i < n && l.recusado < 0; i += k) {
        ElementoData e;
        if (ElementoDeData(m, n, i, e, k))
            l.passos.push_back({e, i});
        else
            l.recusado = i;
    }
}

const MascaraLida& mascaraLida(sqlite3_context* ctx, const char* m, int n, MascaraLida& local)
{
    if (auto* c = static_cast<const MascaraLida*>(sqlite3_get_auxdata(ctx, 1))) return *c;
    auto* c = new MascaraLida;
    leMascara(m, n, *c);
    sqlite3_set_auxdata(ctx, 1, c, [](void* p) { delete static_cast<MascaraLida*>(p); });
    if (auto* kept = static_cast<const MascaraLida*>(sqlite3_get_auxdata(ctx, 1))) return *kept;
    leMascara(m, n, local);  // not kept: the mask changes from row to row
    return local;
}

// The day's parts at once, the time worked out only when the mask asks for it. Returns the offset
// of an element not translated, -2 for a year beyond Oracle's, or -1.
int formataData(double v, const char* m, const MascaraLida& l, Saida& r)
{
    if (l.recusado >= 0) return l.recusado;
    const QDate d = DiaDe(v);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return -2;
    int ano = 0, mes = 0, dia = 0;
    d.getDate(&ano, &mes, &dia);
    std::optional<QTime> t;
    auto hora = [&]() -> const QTime& {
        if (!t) t = HoraDe(v);
        return *t;
    };
    auto num = [&](int x, int largura) {
        char* o = r.reserva(largura);
        for (int j = largura - 1; j >= 0; --j, x /= 10) o[j] = static_cast<char>('0' + x % 10);
    };
    for (const MascaraLida::Passo& p : l.passos) {
        switch (p.e) {
        case ElementoData::Literal: r.append(m[p.de]); break;
        case ElementoData::YYYY: num(ano, 4); break;
        case ElementoData::DD: num(dia, 2); break;
        case ElementoData::D: num(d.dayOfWeek() % 7 + 1, 1); break;
        case ElementoData::MM: num(mes, 2); break;
        case ElementoData::HH24: num(hora().hour(), 2); break;
        case ElementoData::MI: num(hora().minute(), 2); break;
        }
    }
    return -1;
}

const char* const kModeloNumero = "ORA-01481: invalid number format model: the element";

void fnToChar(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    if (n == 1) {
        Bytes b(a[0]);
        if (b.nulo()) return sqlite3_result_null(ctx);
        if (b.ascii()) return resultadoBytes(ctx, b.p(), b.n());
        return resultadoTexto(ctx, texto(a[0]));
    }
    if (nulo(a[0]) || nulo(a[1])) return sqlite3_result_null(ctx);
    const Mascara m(a[1]);
    if (MascaraNumerica(m.p(), m.n())) {
        if (const QByteArray x = ElementoNumeroRecusado(m.p(), m.n()); !x.isEmpty())
            return recusaElemento(ctx, kModeloNumero, x.constData(), static_cast<int>(x.size()), 0);
        Decimal d;
        if (Estado e = decimalDeValor(a[0], d); e != Estado::Ok) return erroDe(ctx, e);
        return resultadoTexto(ctx, formataNumero(d, m.p(), m.n()));
    }
    if (!numerico(a[0])) return erro(ctx, kInvalido);
    Saida r;
    MascaraLida local;
    const int i = formataData(sqlite3_value_double(a[0]), m.p(), mascaraLida(ctx, m.p(), m.n(), local), r);
    if (i == -2) return erro(ctx, kAno);
    if (i >= 0) return recusaElemento(ctx, "ORA-01821: date format not recognized: the element", m.p(), m.n(), i);
    resultadoBytes(ctx, r);
}

// SUBSTR counts characters (code points), as LENGTH does.
void fnSubstr(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    Bytes b(a[0]);
    if (b.nulo() || nulo(a[1]) || (n > 2 && nulo(a[2]))) return sqlite3_result_null(ctx);
    const QList<uint> s = b.ascii() ? QList<uint>() : texto(a[0]).toUcs4();
    const qint64 tamanho = b.ascii() ? b.n() : s.size();
    qint64 pos = sqlite3_value_int64(a[1]);
    if (pos == 0) pos = 1;
    if (pos < 0) pos = tamanho + pos + 1;
    if (pos < 1 || pos > tamanho) return sqlite3_result_null(ctx);
    const qint64 len = std::min(n > 2 ? sqlite3_value_int64(a[2]) : tamanho, tamanho - pos + 1);
    if (len < 1) return sqlite3_result_null(ctx);
    if (b.ascii()) return resultadoBytes(ctx, b.p() + pos - 1, len);
    resultadoTexto(ctx, QString::fromUcs4(reinterpret_cast<const char32_t*>(s.constData()) + pos - 1, len));
}

bool replaceAscii(sqlite3_context* ctx, const Bytes& s, const Bytes& de, int n, sqlite3_value** a)
{
    if (!s.ascii() || !de.ascii()) return false;
    if (de.nulo()) {
        resultadoBytes(ctx, s.p(), s.n());
        return true;
    }
    const char* p = s.p();
    const char* fim = p + s.n();
    // A one-character search, the usual one (punctuation out of a document number), by memchr:
    // memmem readies a search of its own at every call.
    const bool umCaractere = de.n() == 1;
    auto busca = [&](const char* de_) -> const char* {
        return static_cast<const char*>(umCaractere
                                            ? std::memchr(de_, de.p()[0], static_cast<size_t>(fim - de_))
                                            : memmem(de_, static_cast<size_t>(fim - de_), de.p(), static_cast<size_t>(de.n())));
    };
    const char* achado = busca(p);
    if (!achado) {
        resultadoBytes(ctx, s.p(), s.n());  // nothing to replace: the text as it is
        return true;
    }
    Bytes por = n > 2 ? Bytes(a[2]) : Bytes("", 0);
    if (!por.ascii()) return false;
    Saida r;
    if (umCaractere && por.n() <= 1) {
        // one character out, or one for one: byte by byte, the text never grows
        char* d = r.reserva(s.n());
        char* o = d;
        const char x = de.p()[0];
        std::memcpy(o, p, static_cast<size_t>(achado - p));
        o += achado - p;
        for (const char* q = achado; q < fim; ++q) {
            if (*q != x)
                *o++ = *q;
            else if (por.n() == 1)
                *o++ = por.p()[0];
        }
        r.corta(o - d);
        resultadoBytes(ctx, r);
        return true;
    }
    while (achado) {
        r.append(p, achado - p);
        r.append(por.p(), por.n());
        p = achado + de.n();
        achado = p < fim ? busca(p) : nullptr;
    }
    r.append(p, fim - p);
    resultadoBytes(ctx, r);
    return true;
}

void fnReplace(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    {
        Bytes s(a[0]);
        if (s.nulo()) return sqlite3_result_null(ctx);
        Bytes de(a[1]);
        if (replaceAscii(ctx, s, de, n, a)) return;
    }
    QString s = texto(a[0]);
    if (nulo(a[1])) return resultadoTexto(ctx, s);
    QString por = n > 2 ? texto(a[2]) : QString();
    resultadoTexto(ctx, s.replace(texto(a[1]), por));
}

// TRIM of the blanks on both sides. A blank is one byte in UTF-8 too: only a REAL or a BLOB is
// written out first.
void fnTrim(sqlite3_context* ctx, int, sqlite3_value** a)
{
    Bytes b(a[0]);
    if (b.nulo()) return sqlite3_result_null(ctx);
    const QByteArray outro = b.ascii() || sqlite3_value_type(a[0]) == SQLITE_TEXT ? QByteArray() : texto(a[0]).toUtf8();
    const char* p = outro.isEmpty() ? b.p() : outro.constData();
    int ini = 0, fim = outro.isEmpty() ? b.n() : static_cast<int>(outro.size());
    while (ini < fim && p[ini] == ' ') ++ini;
    while (fim > ini && p[fim - 1] == ' ') --fim;
    resultadoBytes(ctx, p + ini, fim - ini);
}

template <bool Esquerda>
void fnPad(sqlite3_context* ctx, int n, sqlite3_value** a)
{
    {
        Bytes b(a[0]);
        if (b.nulo() || nulo(a[1])) return sqlite3_result_null(ctx);
        Bytes enche = n > 2 ? Bytes(a[2]) : Bytes(" ", 1);
        if (enche.nulo()) return sqlite3_result_null(ctx);
        if (b.ascii() && enche.ascii()) {
            const int largura = sqlite3_value_int(a[1]);
            if (largura <= 0) return sqlite3_result_null(ctx);
            if (b.n() >= largura) return resultadoBytes(ctx, b.p(), largura);
            Saida r;
            char* d = r.reserva(largura);
            const int falta = largura - b.n();
            std::memcpy(Esquerda ? d + falta : d, b.p(), static_cast<size_t>(b.n()));
            preenche(Esquerda ? d : d + b.n(), falta, enche.p(), enche.n());
            return resultadoBytes(ctx, r);
        }
    }
    QString s = texto(a[0]);
    int largura = sqlite3_value_int(a[1]);
    QString enche = n > 2 ? texto(a[2]) : QStringLiteral(" ");
    if (largura <= 0) return sqlite3_result_null(ctx);
    if (s.size() >= largura) return resultadoTexto(ctx, s.left(largura));
    QString p;
    while (p.size() < largura - s.size()) p += enche;
    p.truncate(largura - s.size());
    resultadoTexto(ctx, Esquerda ? p + s : s + p);
}

// SQLite's own LENGTH, counted on a text's bytes where SQLite would first end them with a zero:
// the results of the functions above have none, and adding it copies the text every row.
void fnLength(sqlite3_context* ctx, int, sqlite3_value** a)
{
    switch (sqlite3_value_type(a[0])) {
    case SQLITE_BLOB:
    case SQLITE_INTEGER: return sqlite3_result_int(ctx, sqlite3_value_bytes(a[0]));           // an integer's digits
    case SQLITE_FLOAT: return sqlite3_result_int(ctx, static_cast<int>(texto(a[0]).size()));  // Oracle's text: ".5"
    case SQLITE_TEXT: {
        const auto* z = static_cast<const unsigned char*>(sqlite3_value_blob(a[0]));
        const unsigned char* fim = z + sqlite3_value_bytes(a[0]);
        if (const void* zero = z ? std::memchr(z, 0, static_cast<size_t>(fim - z)) : nullptr)
            fim = static_cast<const unsigned char*>(zero);  // SQLite's count stops at a zero
        int caracteres = 0;
        while (z < fim) {
            const unsigned char c = *z++;
            ++caracteres;
            if (c >= 0xc0)
                while (z < fim && (*z & 0xc0) == 0x80) ++z;
        }
        return sqlite3_result_int(ctx, caracteres);
    }
    default: return sqlite3_result_null(ctx);
    }
}

// UPPER and LOWER over every letter: ASCII in place, any other text one character for one
// (Oracle's UPPER keeps the length: ß stays ß).
template <bool Alta>
void fnCaixa(sqlite3_context* ctx, int, sqlite3_value** a)
{
    {
        Bytes b(a[0]);
        if (b.nulo()) return sqlite3_result_null(ctx);
        if (b.ascii()) {
            Saida r;
            char* d = r.reserva(b.n());
            const char de = Alta ? 'a' : 'A', ate = Alta ? 'z' : 'Z';
            for (int i = 0; i < b.n(); ++i) {
                const char c = b.p()[i];
                d[i] = c >= de && c <= ate ? static_cast<char>(c - de + (Alta ? 'A' : 'a')) : c;
            }
            return resultadoBytes(ctx, r);
        }
    }
    QList<uint> cs = texto(a[0]).toUcs4();
    for (uint& c : cs) c = Alta ? QChar::toUpper(static_cast<char32_t>(c)) : QChar::toLower(static_cast<char32_t>(c));
    resultadoTexto(ctx, QString::fromUcs4(reinterpret_cast<const char32_t*>(cs.constData()), cs.size()));
}

// The count of rows that "ROWNUM op n" keeps (op one of < <= = >= >, a count below 1 none), -1
// for every row.
qint64 limiteRownum(const QString& op, double n)
{
    double limite = 0;
    if (op == QLatin1String("<="))
        limite = std::floor(n);
    else if (op == QLatin1String("<"))
        limite = std::ceil(n) - 1;
    else if (op == QLatin1String("="))
        limite = n == 1 ? 1 : 0;
    else if (op == QLatin1String(">=") || op == QLatin1String(">"))
        limite = (op.size() == 2 ? n <= 1 : n < 1) ? 9.3e18 : 0;
    if (limite > 9.2e18) return -1;  // SQLite's "no limit"
    return limite < 1 ? 0 : static_cast<qint64>(limite);
}

// "ROWNUM op n", the LIMIT of the rewrite: NULL gives no row.
void fnLimiteRownum(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (nulo(a[0])) return sqlite3_result_int64(ctx, 0);
    double n;
    if (numerico(a[0])) {
        n = sqlite3_value_double(a[0]);
    } else {
        Decimal d;
        if (Estado e = decimalDeValor(a[0], d); e != Estado::Ok) return erroDe(ctx, e);
        n = std::strtod(textoDecimal(d).toLatin1().constData(), nullptr);
    }
    if (!std::isfinite(n)) return erro(ctx, kOverflow);
    sqlite3_result_int64(ctx, limiteRownum(texto(a[1]), n));
}

// ROWNUM as the rewriter writes it for a statement's own rows: a count kept in the auxiliary
// data of the constant argument, which SQLite keeps through one run of the statement and drops
// when it is reset, so every run counts from 1. Should SQLite drop it early the numbers would
// start again, so that is an error rather than a wrong number.
void fnRownum(sqlite3_context* ctx, int, sqlite3_value**)
{
    if (auto* n = static_cast<sqlite3_int64*>(sqlite3_get_auxdata(ctx, 0))) {
        sqlite3_result_int64(ctx, ++*n);
        return;
    }
    auto* n = static_cast<sqlite3_int64*>(sqlite3_malloc64(sizeof(sqlite3_int64)));
    if (!n) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    *n = 1;
    sqlite3_set_auxdata(ctx, 0, n, sqlite3_free);
    if (!sqlite3_get_auxdata(ctx, 0)) {
        sqlite3_result_error(ctx, "ROWNUM: the row count was lost", -1);
        return;
    }
    sqlite3_result_int64(ctx, 1);
}

#ifdef SQLITE_RESULT_SUBTYPE
constexpr int kSubtipos = SQLITE_SUBTYPE | SQLITE_RESULT_SUBTYPE;
#else
constexpr int kSubtipos = SQLITE_SUBTYPE;
#endif

void reg(sqlite3* db, const char* nome, int n, void (*f)(sqlite3_context*, int, sqlite3_value**), int flags = 0)
{
    sqlite3_create_function_v2(db, nome, n, SQLITE_UTF8 | SQLITE_DETERMINISTIC | flags, nullptr, f, nullptr, nullptr, nullptr);
}

}  // namespace

QVariant ValorSqlite(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_value_int64(v)));
    case SQLITE_FLOAT: return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: return QVariant(QString::fromUtf8(bytesDoTexto(v), sqlite3_value_bytes(v)));
    case SQLITE_BLOB: return QVariant(QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v)));
    default: return QVariant();
    }
}

void ResultadoSqlite(sqlite3_context* ctx, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_result_null(ctx);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: sqlite3_result_int64(ctx, v.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort: sqlite3_result_int64(ctx, v.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: {
        double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
        else
            sqlite3_result_double(ctx, d);
        return;
    }
    case QMetaType::QDate: sqlite3_result_double(ctx, ToTDateTime(v.toDate())); return;
    case QMetaType::QDateTime: sqlite3_result_double(ctx, ToTDateTime(v.toDateTime())); return;
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        if (b.isEmpty())
            sqlite3_result_null(ctx);
        else
            sqlite3_result_blob64(ctx, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: resultadoTexto(ctx, v.toString());
    }
}

QString TextoNumeroOracle(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        double d = v.toDouble();
        if (!std::isfinite(d)) return QString::number(d);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", d);
        Decimal dec;
        return decimalDeTexto(QString::fromLatin1(buf), dec) == Estado::Ok ? textoDecimal(dec) : QString::fromLatin1(buf);
    }
    return v.toString();
}

void RegistraFuncoesOracle(sqlite3* db)
{
    reg(db, "nvl", 2, fnNvl);
    reg(db, "decode", -1, fnDecode);
    reg(db, "kelto_concat", -1, fnConcat);
    reg(db, "kelto_num_soma", 2, fnOperacao<'+', true>);
    reg(db, "kelto_num_sub", 2, fnOperacao<'-', true>);
    reg(db, "kelto_num_mul", 2, fnOperacao<'*', true>);
    reg(db, "kelto_num_div", 2, fnOperacao<'/', true>);
    // the operations read and give the subtype of a difference of dates
    reg(db, "kelto_soma", 2, fnOperacao<'+'>, kSubtipos);
    reg(db, "kelto_sub", 2, fnOperacao<'-'>, kSubtipos);
    reg(db, "kelto_mul", 2, fnOperacao<'*'>, kSubtipos);
    reg(db, "kelto_div", 2, fnOperacao<'/'>, kSubtipos);
    reg(db, "round", 1, fnCorte<Corte::Arredonda>);
    reg(db, "round", 2, fnCorte<Corte::Arredonda>);
    // SQLite's own SUM adds doubles; this replaces it, over a window too.
    sqlite3_create_window_function(db, "sum", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, passoSoma<1>, valorSoma, valorSoma,
                                   passoSoma<-1>, nullptr);
    reg(db, "to_number", 1, fnToNumber<>);
    reg(db, "kelto_num_to_number", 1, fnToNumber<true>);
    reg(db, "to_char", 1, fnToChar);
    reg(db, "to_char", 2, fnToChar);
    reg(db, "trunc", 1, fnCorte<Corte::Trunca>);
    reg(db, "trunc", 2, fnCorte<Corte::Trunca>);
    reg(db, "substr", 2, fnSubstr);
    reg(db, "substr", 3, fnSubstr);
    reg(db, "replace", 2, fnReplace);
    reg(db, "replace", 3, fnReplace);
    reg(db, "trim", 1, fnTrim);
    reg(db, "lpad", 2, fnPad<true>);
    reg(db, "lpad", 3, fnPad<true>);
    reg(db, "rpad", 2, fnPad<false>);
    reg(db, "rpad", 3, fnPad<false>);
    reg(db, "length", 1, fnLength);
    reg(db, "upper", 1, fnCaixa<true>);
    reg(db, "lower", 1, fnCaixa<false>);
    reg(db, "kelto_limite_rownum", 2, fnLimiteRownum);
    // Not deterministic: it must run for every row, never once for the statement.
    sqlite3_create_function_v2(db, "kelto_rownum", 1, SQLITE_UTF8, nullptr, fnRownum, nullptr, nullptr, nullptr);
}

}  // namespace kelto::sql
