#include "platform/core/Windows1252.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#define KELTO_AVX2 1
#include <immintrin.h>
#endif

namespace kelto {

namespace {

// 0x80-0x9F; the five bytes without a sign keep their own number.
constexpr char16_t kFaixa80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                   0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                   0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

#if defined(KELTO_AVX2)
namespace {

// 32 bytes a step, on a processor with AVX2 (a return line is 240 or 400 bytes); `feitos` says
// how many bytes the steps covered, for the narrower steps to go on from.
__attribute__((target("avx2"))) bool widenAvx2(const unsigned char* p, qsizetype n, char16_t* out, qsizetype& feitos)
{
    const __m256i mascara = _mm256_set1_epi8(char(0xE0)), faixa = _mm256_set1_epi8(char(0x80));
    __m256i achados = _mm256_setzero_si256();
    const unsigned char* const fim = p + (n & ~qsizetype(31));
    for (const unsigned char* q = p; q != fim; q += 32, out += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 16), _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)));
        achados = _mm256_or_si256(achados, _mm256_cmpeq_epi8(_mm256_and_si256(v, mascara), faixa));
    }
    feitos = fim - p;
    return _mm256_movemask_epi8(achados) != 0;
}

// Asked while the library loads, before the compiler's own start-up may have read the processor.
const bool kTemAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

}  // namespace
#endif

#if defined(__SSE2__)
namespace {

inline qint32 quatro(const unsigned char* p)
{
    qint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The bytes of 0x80-0x9F among those of v, one bit each.
inline int controlesC1(__m128i v)
{
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, _mm_set1_epi8(char(0xE0))), _mm_set1_epi8(char(0x80))));
}

// A text of 4 to 15 bytes, most of a row's: two steps that overlap in the middle, each as wide
// as the text allows, in place of a step a byte.
inline bool widenCurto(const unsigned char* p, qsizetype n, char16_t* out)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i a, b;
    if (n >= 8) {
        a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + n - 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(a, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 8), _mm_unpacklo_epi8(b, zero));
    } else {
        a = _mm_cvtsi32_si128(quatro(p));
        b = _mm_cvtsi32_si128(quatro(p + n - 4));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(a, zero));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + n - 4), _mm_unpacklo_epi8(b, zero));
    }
    return (controlesC1(a) | controlesC1(b)) != 0;  // the bytes past the text's are zero
}

}  // namespace
#endif

bool widenLatin1(QByteArrayView in, char16_t* out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const qsizetype n = in.size();
    bool c1 = false;
    qsizetype i = 0;
#if defined(__SSE2__)
    if (n >= 4 && n < 16) return widenCurto(p, n, out);
#endif
#if defined(KELTO_AVX2)
    if (kTemAvx2 && n >= 32) c1 = widenAvx2(p, n, out, i);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    int achados = 0;  // the bytes of 0x80-0x9F met
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
        achados |= controlesC1(v);
    }
    // The rest of a text of 16 bytes or more: the last 16, over some already done.
    if (i < n && n >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 16), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + n - 8), _mm_unpackhi_epi8(v, zero));
        achados |= controlesC1(v);
        i = n;
    }
    c1 |= achados != 0;
#endif
    for (; i < n; ++i) {
        out[i] = p[i];
        c1 |= (p[i] & 0xE0) == 0x80;
    }
    return c1;
}

void DecodificaWindows1252(QByteArrayView bytes, char16_t* out)
{
    if (!widenLatin1(bytes, out)) return;  // nearly every text: no byte of 0x80-0x9F
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if ((p[i] & 0xE0) == 0x80) out[i] = kFaixa80[p[i] - 0x80];
}

QString DecodificaWindows1252(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    DecodificaWindows1252(bytes, reinterpret_cast<char16_t*>(s.data()));
    return s;
}

int ByteWindows1252(char16_t c, ConteudoWindows1252 regra)
{
    const bool banco = regra == ConteudoWindows1252::ArquivoBanco;
    if (c < 0x80) return banco && (c < 0x20 || c == 0x7F) ? -1 : int(c);
    if (c >= 0xA0 && c <= 0xFF) return int(c);
    for (int i = 0; i < 32; ++i)
        if (kFaixa80[i] == c) return c < 0xA0 && banco ? -1 : 0x80 + i;
    return -1;
}

qsizetype CodificaWindows1252(QStringView texto, char* out, ConteudoWindows1252 regra)
{
    const auto* c = reinterpret_cast<const char16_t*>(texto.data());
    const qsizetype n = texto.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    // Printable ASCII, which nearly every text is throughout, is narrowed sixteen or eight
    // characters at a time and looked at once, after the last block; a text that holds anything
    // else is encoded again, each character through the look-up. Narrowed with saturation, a
    // character past U+00FF becomes 0xFF and one from U+8000 on 0x00; as signed bytes, printable
    // ASCII is exactly what lies over 0x1F and under 0x7F.
    const __m128i abaixo = _mm_set1_epi8(0x1F), acima = _mm_set1_epi8(0x7F);
    __m128i imprimivel = _mm_set1_epi8(-1);
    auto confere = [&](__m128i bytes) {
        imprimivel = _mm_and_si128(imprimivel, _mm_and_si128(_mm_cmpgt_epi8(bytes, abaixo), _mm_cmplt_epi8(bytes, acima)));
    };
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i + 8));
        const __m128i bytes = _mm_packus_epi16(v, w);
        confere(bytes);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
    }
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i));
        const __m128i bytes = _mm_packus_epi16(v, v);
        confere(bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), bytes);
    }
    if (_mm_movemask_epi8(imprimivel) != 0xFFFF) i = 0;
#endif
    for (qsizetype k = i; k < n; ++k) {
        const char16_t u = c[k];
        if (u >= 0x20 && u < 0x7F) {
            out[k] = char(u);
            continue;
        }
        const int b = ByteWindows1252(u, regra);
        if (b < 0) return k;
        out[k] = char(b);
    }
    return -1;
}

QString NomeCaractere(QChar c)
{
    if (c.isPrint()) return QString(c);
    return QStringLiteral("U+%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

QString NomeCaractere(QStringView texto, qsizetype i)
{
    // A character beyond the Basic Multilingual Plane is a pair of halves: named by its own code.
    if (i + 1 < texto.size() && texto[i].isHighSurrogate() && texto[i + 1].isLowSurrogate())
        return QStringLiteral("U+%1").arg(QChar::surrogateToUcs4(texto[i], texto[i + 1]), 4, 16, QLatin1Char('0')).toUpper();
    return NomeCaractere(texto[i]);
}

}  // namespace kelto
