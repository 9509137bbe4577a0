// Oracle's exact arithmetic (the functions TO_CHAR's arithmetic and every division are rewritten
// to) against a decimal reference of its own, on random number texts: a value given back is the
// exact sum, difference or product, or a quotient right to its 35th digit; an overflow is reported
// only where the exact range (36 digits, scaled by nothing larger) is passed; a text is refused as
// no number exactly when the reference cannot read it.
#include "platform/sqlite/FuncoesOracle.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <cctype>

namespace {

// ---------------------------------------------------------------------------------------------
// The reference: a sign and the decimal digits of a whole number, most significant first.

struct Inteiro {
    bool neg = false;
    std::string d = "0";  // no leading zero but for 0 itself
};

std::string limpa(std::string s)
{
    size_t k = s.find_first_not_of('0');
    return k == std::string::npos ? "0" : s.substr(k);
}
int comparaMod(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a < b ? -1 : a > b ? 1 : 0;
}
std::string somaMod(const std::string& a, const std::string& b)
{
    std::string r;
    int c = 0;
    for (size_t i = 0; i < std::max(a.size(), b.size()) || c; ++i) {
        int x = c;
        if (i < a.size()) x += a[a.size() - 1 - i] - '0';
        if (i < b.size()) x += b[b.size() - 1 - i] - '0';
        r.push_back(char('0' + x % 10));
        c = x / 10;
    }
    std::reverse(r.begin(), r.end());
    return limpa(r);
}
std::string subMod(const std::string& a, const std::string& b)
{  // a >= b
    std::string r;
    int e = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int x = a[a.size() - 1 - i] - '0' - e;
        if (i < b.size()) x -= b[b.size() - 1 - i] - '0';
        e = x < 0;
        r.push_back(char('0' + (x + 10) % 10));
    }
    std::reverse(r.begin(), r.end());
    return limpa(r);
}
std::string mulMod(const std::string& a, const std::string& b)
{
    std::vector<int> r(a.size() + b.size(), 0);
    for (size_t i = 0; i < a.size(); ++i)
        for (size_t j = 0; j < b.size(); ++j) r[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    for (size_t k = r.size() - 1; k > 0; --k) {
        r[k - 1] += r[k] / 10;
        r[k] %= 10;
    }
    std::string s;
    for (int x : r) s.push_back(char('0' + x));
    return limpa(s);
}
Inteiro soma(const Inteiro& a, const Inteiro& b)
{
    if (a.neg == b.neg) return {a.neg, somaMod(a.d, b.d)};
    const int c = comparaMod(a.d, b.d);
    if (c == 0) return {};
    return c > 0 ? Inteiro{a.neg, subMod(a.d, b.d)} : Inteiro{b.neg, subMod(b.d, a.d)};
}
Inteiro nega(Inteiro a)
{
    if (a.d != "0") a.neg = !a.neg;
    return a;
}
Inteiro mul(const Inteiro& a, const Inteiro& b)
{
    Inteiro r{a.neg != b.neg, mulMod(a.d, b.d)};
    if (r.d == "0") r.neg = false;
    return r;
}
Inteiro vezes10(Inteiro a, int k)
{
    if (a.d != "0") a.d += std::string(size_t(k), '0');
    return a;
}
int compara(const Inteiro& a, const Inteiro& b)
{
    if (a.neg != b.neg) return a.neg ? -1 : 1;
    const int c = comparaMod(a.d, b.d);
    return a.neg ? -c : c;
}

// A number: m * 10^-e, m without trailing zeros when e > 0.
struct Numero {
    Inteiro m;
    long e = 0;
};

void normaliza(Numero& n)
{
    while (n.e > 0 && n.m.d.size() > 1 && n.m.d.back() == '0') {
        n.m.d.pop_back();
        --n.e;
    }
    if (n.m.d == "0") n = Numero{};
}

enum class Leitura { Ok, Invalido, Enorme };

// Oracle's number text: blanks, a sign, digits with at most one point, an exponent.
Leitura le(const std::string& texto, Numero& n)
{
    size_t a = texto.find_first_not_of(" \t\n\r");
    if (a == std::string::npos) return Leitura::Invalido;
    size_t b = texto.find_last_not_of(" \t\n\r") + 1;
    std::string s = texto.substr(a, b - a);
    size_t i = 0;
    bool neg = false;
    if (s[i] == '+' || s[i] == '-') neg = s[i++] == '-';
    std::string dig;
    long frac = 0;
    bool ponto = false;
    for (; i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || (s[i] == '.' && !ponto)); ++i) {
        if (s[i] == '.')
            ponto = true;
        else {
            dig.push_back(s[i]);
            if (ponto) ++frac;
        }
    }
    if (dig.empty()) return Leitura::Invalido;
    long exp = 0;
    if (i < s.size()) {
        if (s[i] != 'e' && s[i] != 'E') return Leitura::Invalido;
        ++i;
        bool en = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) en = s[i++] == '-';
        if (i >= s.size()) return Leitura::Invalido;
        for (; i < s.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(s[i]))) return Leitura::Invalido;
            if (exp < 10000000) exp = exp * 10 + (s[i] - '0');
        }
        if (en) exp = -exp;
    }
    n.m = Inteiro{neg, limpa(dig)};
    if (n.m.d == "0") {
        n = Numero{};
        return Leitura::Ok;
    }
    n.e = frac - exp;
    // trailing zeros into the exponent, then at most 36 significant digits
    while (n.m.d.size() > 1 && n.m.d.back() == '0') {
        n.m.d.pop_back();
        --n.e;
    }
    if (n.m.d.size() > 36) return Leitura::Enorme;
    if (n.e < 0) {
        if (long(n.m.d.size()) - n.e > 36) return Leitura::Enorme;
        n.m = vezes10(n.m, int(-n.e));
        n.e = 0;
    }
    return Leitura::Ok;
}

// Rounded half away from zero to 130 digits after the point, as Oracle's NUMBER keeps no less.
void arredonda130(Numero& n)
{
    if (n.e <= 130) return;
    const long corte = n.e - 130;
    std::string& d = n.m.d;
    if (long(d.size()) < corte) {
        n = Numero{};
        return;
    }
    const bool sobe = long(d.size()) >= corte && d[d.size() - size_t(corte)] >= '5';
    d = limpa(d.substr(0, d.size() - size_t(corte)));
    if (d.empty()) d = "0";
    n.e = 130;
    if (sobe) n.m = soma(n.m, Inteiro{n.m.neg, "1"});
    if (n.m.d == "0") n.m.neg = false;
    normaliza(n);
}

bool cabe(const Numero& n) { return n.m.d.size() <= 36; }

std::string texto(Numero n)
{  // Oracle's text without a mask
    normaliza(n);
    std::string d = n.m.d;
    std::string r;
    if (n.e == 0)
        r = d;
    else {
        while (long(d.size()) <= n.e) d.insert(d.begin(), '0');
        std::string inteira = d.substr(0, d.size() - size_t(n.e));
        r = (inteira == "0" ? std::string() : inteira) + "." + d.substr(d.size() - size_t(n.e));
    }
    return (n.m.neg ? "-" : "") + r;
}

// ---------------------------------------------------------------------------------------------

sqlite3* banco()
{
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        kelto::sql::RegistraFuncoesOracle(d);
        return d;
    }();
    return db;
}

struct Resultado {
    bool erro = false;
    std::string texto;  // the value's text, or the error's message
};

Resultado executa(const char* sql, const std::string& a, const std::string& b)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(banco(), sql, -1, &st, nullptr);
    sqlite3_bind_text(st, 1, a.data(), int(a.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, b.data(), int(b.size()), SQLITE_TRANSIENT);
    Resultado r;
    if (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        r.texto = t ? reinterpret_cast<const char*>(t) : "NULL";
        if (sqlite3_column_type(st, 0) == SQLITE_FLOAT) r.texto = "REAL:" + r.texto;
    } else {
        r.erro = true;
        r.texto = sqlite3_errmsg(banco());
    }
    sqlite3_finalize(st);
    return r;
}

[[noreturn]] void falha(const char* oque, const std::string& a, const std::string& b, const std::string& obtido,
                        const std::string& esperado)
{
    std::fprintf(stderr, "%s\n  a = '%s'\n  b = '%s'\n  obtido   = %s\n  esperado = %s\n", oque, a.c_str(), b.c_str(),
                 obtido.c_str(), esperado.c_str());
    std::abort();
}

// A text from the fuzzer's bytes, mostly digits, so that most texts are numbers.
std::string numeroDe(const uint8_t*& p, const uint8_t* fim)
{
    static const char alfabeto[] = "0123456789012345678901234567890123456789..--++eE  x0000000099999999";
    std::string s;
    if (p >= fim) return s;
    const size_t pedido = *p++ % 80;
    const size_t n = std::min<size_t>(pedido, size_t(fim - p));
    for (size_t i = 0; i < n; ++i) s.push_back(alfabeto[p[i] % (sizeof alfabeto - 1)]);
    p += n;
    return s;
}

// |r - x/y| * 10^35 <= |x/y|, or |r - x/y| <= 10^-130 / 2, in whole numbers: with x = X 10^-ex,
// y = Y 10^-ey, r = R 10^-er, multiply through by |Y| 10^(ex + er).
bool quocienteBom(const Numero& x, const Numero& y, const Numero& r)
{
    // r - x/y = (R Y 10^(ex) - X 10^(er+ey)) / (Y 10^(ex+er))
    Inteiro esq = vezes10(mul(r.m, y.m), int(x.e));
    Inteiro dir = vezes10(x.m, int(r.e + y.e));
    Inteiro dif = soma(esq, nega(dir));
    dif.neg = false;
    // relative: |dif| 10^35 <= |X| 10^(er+ey)  (both over |Y| 10^(ex+er))
    Inteiro absX = x.m;
    absX.neg = false;
    if (compara(vezes10(dif, 35), vezes10(absX, int(r.e + y.e))) <= 0) return true;
    // absolute: 2 |dif| 10^130 <= |Y| 10^(ex+er)
    Inteiro absY = y.m;
    absY.neg = false;
    return compara(vezes10(mul(dif, Inteiro{false, "2"}), 130), vezes10(absY, int(x.e + r.e))) <= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1) return 0;
    const uint8_t* p = dados + 1;
    const uint8_t* fim = dados + tamanho;
    const int op = dados[0] % 4;
    const std::string a = numeroDe(p, fim), b = numeroDe(p, fim);
    static const char* const sqls[] = {"select kelto_num_soma(?1, ?2)", "select kelto_num_sub(?1, ?2)",
                                       "select kelto_num_mul(?1, ?2)", "select kelto_num_div(?1, ?2)"};
    const Resultado r = executa(sqls[op], a, b);

    // blanks only are Oracle's NULL
    const bool nuloA = a.find_first_not_of(' ') == std::string::npos, nuloB = b.find_first_not_of(' ') == std::string::npos;
    Numero x, y;
    const Leitura lx = le(a, x), ly = le(b, y);
    if (a.empty() || b.empty()) {
        if (r.erro || r.texto != "NULL") falha("NULL operand", a, b, r.texto, "NULL");
        return 0;
    }
    // the operands are read in order: the first one's fault is the error
    for (const Leitura l : {nuloA ? Leitura::Invalido : lx, nuloB ? Leitura::Invalido : ly}) {
        if (l == Leitura::Invalido) {
            if (!r.erro || r.texto.find("ORA-01722") == std::string::npos) falha("no number", a, b, r.texto, "ORA-01722");
            return 0;
        }
        if (l == Leitura::Enorme) {
            if (!r.erro || r.texto.find("ORA-01426") == std::string::npos)
                falha("operand beyond the range", a, b, r.texto, "ORA-01426");
            return 0;
        }
    }
    arredonda130(x);
    arredonda130(y);
    Numero esperado;
    bool excede = false;
    if (op <= 1) {
        const long e = std::max(x.e, y.e);
        const Numero px{vezes10(x.m, int(e - x.e)), e}, py{vezes10(y.m, int(e - y.e)), e};
        excede = !cabe(px) || !cabe(py);
        esperado = Numero{soma(px.m, op == 0 ? py.m : nega(py.m)), e};
        normaliza(esperado);
        arredonda130(esperado);
        excede = excede || !cabe(esperado);
    } else if (op == 2) {
        esperado = Numero{mul(x.m, y.m), x.e + y.e};
        normaliza(esperado);
        arredonda130(esperado);
        // the operands' digits multiplied must stay below 10^36, as must the result
        Inteiro produto = mul(x.m, y.m);
        produto.neg = false;
        excede = produto.d.size() > 36 || !cabe(esperado);
    } else {
        if (y.m.d == "0") {
            if (!r.erro || r.texto.find("ORA-01476") == std::string::npos) falha("zero divisor", a, b, r.texto, "ORA-01476");
            return 0;
        }
        if (r.erro) {
            // only a quotient of 36 whole digits or more: |x| >= 10^35 |y|
            Inteiro ax = vezes10(x.m, int(y.e)), ay = vezes10(y.m, int(x.e + 35));
            ax.neg = ay.neg = false;
            if (r.texto.find("ORA-01426") == std::string::npos || compara(ax, ay) < 0)
                falha("quotient overflow", a, b, r.texto, "a value");
            return 0;
        }
        Numero q;
        if (r.texto.rfind("REAL:", 0) == 0 || le(r.texto, q) != Leitura::Ok) falha("quotient's text", a, b, r.texto, "a decimal");
        if (!quocienteBom(x, y, q)) falha("quotient", a, b, r.texto, "x / y to its 35th digit");
        return 0;
    }
    if (excede) {
        if (!r.erro || r.texto.find("ORA-01426") == std::string::npos) falha("overflow", a, b, r.texto, "ORA-01426");
        return 0;
    }
    const std::string t = texto(esperado);
    if (r.erro || r.texto != (t.empty() ? "0" : t)) falha("value", a, b, r.texto, t);
    return 0;
}
