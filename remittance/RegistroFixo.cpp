#include "remittance/RegistroFixo.h"

#include "shared/U_RotinasTexto.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelto {

namespace {

// What RemoveAcentos may change: the quotes and everything from U+00A0 on.
bool Dobravel(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'"' || u == u'\'' || u >= 0xA0;
}

// Names and addresses are most of what the steps see: eight characters at a time, the last eight
// of a value laid over the block before them.
bool TemDobravel(const QChar* d, qsizetype m)
{
#if defined(__SSE2__)
    if (m >= 8) {
        const __m128i aspas = _mm_set1_epi16(u'"'), apostrofo = _mm_set1_epi16(u'\''), ate9F = _mm_set1_epi16(0x9F);
        __m128i achou = _mm_setzero_si128();
        auto bloco = [&](qsizetype i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            // from U+00A0 on, what is left over U+009F is not zero
            achou = _mm_or_si128(achou, _mm_subs_epu16(v, ate9F));
            achou = _mm_or_si128(achou, _mm_or_si128(_mm_cmpeq_epi16(v, aspas), _mm_cmpeq_epi16(v, apostrofo)));
        };
        for (qsizetype i = 0; i + 8 < m; i += 8) bloco(i);
        bloco(m - 8);
        return _mm_movemask_epi8(_mm_cmpeq_epi16(achou, _mm_setzero_si128())) != 0xFFFF;
    }
#endif
    return std::any_of(d, d + m, Dobravel);
}

void Maiusculas(QChar* d, qsizetype m)
{
#if defined(__SSE2__)
    if (m >= 8) {
        const __m128i a = _mm_set1_epi16(u'a'), ate25 = _mm_set1_epi16(25), diferenca = _mm_set1_epi16(u'a' - u'A');
        // a capital stays as it is: the last block may go over letters already done
        auto bloco = [&](qsizetype i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            // a-z exactly where v - 'a', taken modulo 2^16, is at most 25
            const __m128i letra = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, a), ate25), _mm_setzero_si128());
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_sub_epi16(v, _mm_and_si128(letra, diferenca)));
        };
        for (qsizetype i = 0; i + 8 < m; i += 8) bloco(i);
        bloco(m - 8);
        return;
    }
#endif
    for (qsizetype i = 0; i < m; ++i)
        if (d[i] >= u'a' && d[i] <= u'z') d[i] = QChar(d[i].unicode() - (u'a' - u'A'));
}

}  // namespace

QChar* LinhaRegistro::Amplia(qsizetype p, qsizetype k)
{
    // Once texto_ has the room of a record, the following records reuse it.
    if (p + k > texto_.size()) texto_.resize(std::max({p + k, texto_.capacity(), qsizetype(256)}));
    d_ = texto_.data();
    fim_ = texto_.size();
    return d_ + p;
}

void LinhaRegistro::Fecha()
{
    if (!d_) return;
    if (texto_.size() != n_) texto_.resize(n_);  // shrinks in place: texto_ is its own since Amplia
    d_ = nullptr;
    fim_ = -1;
    molde_ = false;
}

void LinhaRegistro::IniciaMolde(QStringView modelo)
{
    // The room of the last record: the text keeps its size from one record to the next, and
    // grows only for a value that is worked on after the model.
    QChar* d = ReservaEm(0, modelo.size());
    std::copy(modelo.begin(), modelo.end(), d);
    n_ = 0;
    molde_ = true;
    fimMolde_ = modelo.size();
}

void LinhaRegistro::AcrescentaComPassos(QStringView valor, Pic pic, int largura, const std::vector<Passo>& passos)
{
    // The value is copied after the record and its steps work there, in place: every step keeps
    // or shortens it. Over the model, a value longer than its field works after the model, so
    // that the fields after it keep the model's text while it may still fit once cut.
    qsizetype m = valor.size();
    const qsizetype p = molde_ && m > largura ? fimMolde_ : n_;
    qsizetype reservado = std::max<qsizetype>(m, largura);
    QChar* d = ReservaEm(p, reservado);
    std::copy(valor.begin(), valor.end(), d);
    for (Passo passo : passos) {
        switch (passo) {
        case Passo::Primeiros:
            // as QString::left: a negative width keeps the whole value
            if (largura >= 0 && m > largura) m = largura;
            break;
        case Passo::Maiusculas: Maiusculas(d, m); break;
        case Passo::SemAcentos:
            if (TemDobravel(d, m)) {
                const QString dobrado = RemoveAcentos(QString(d, m));
                reservado = std::max<qsizetype>(dobrado.size(), largura);
                d = ReservaEm(p, reservado);
                std::copy(dobrado.begin(), dobrado.end(), d);
                m = dobrado.size();
            }
            break;
        case Passo::Digitos: m = std::remove_if(d, d + m, [](QChar c) { return c < u'0' || c > u'9'; }) - d; break;
        case Passo::Apara: {
            qsizetype fim = m;
            while (fim > 0 && d[fim - 1] == u' ') --fim;
            qsizetype inicio = 0;
            while (inicio < fim && d[inicio] == u' ') ++inicio;
            std::copy(d + inicio, d + fim, d);
            m = fim - inicio;
            break;
        }
        }
    }
    if (molde_) {
        const bool cabe = pic != Pic::Sub && m <= largura && !(pic == Pic::Num && m > 0 && d[0] == u'-');
        if (cabe && p != n_) {
            // worked after the model: the field still holds its fill
            std::copy(d, d + m, d_ + n_ + (pic == Pic::Num ? largura - m : 0));
            n_ += largura;
            return;
        }
        if (!cabe) {
            molde_ = false;
            if (p != n_) {
                // the value moves to its place; the model after it is no longer the record's
                reservado = std::max<qsizetype>(m, largura);
                const qsizetype origem = d - d_;
                ReservaEm(n_, reservado);
                d = d_ + n_;
                std::copy(d_ + origem, d_ + origem + m, d);  // forwards: the value lies after its place
            }
        }
    }
    // Filled in place: a value longer than the field is kept whole, as it came.
    if (pic == Pic::Sub) {
        n_ += m;
    } else if (pic == Pic::Alfa) {
        if (m < largura) Preenche(d + m, largura - m, u' ');
        n_ += std::max<qsizetype>(m, largura);
    } else {
        const qsizetype sinal = m > 0 && d[0] == u'-' ? 1 : 0;
        const qsizetype zeros = std::max<qsizetype>(largura - (m - sinal), 0);
        if (m + zeros > reservado) d = Reserva(m + zeros);  // the sign in front of a full field
        if (zeros > 0) {
            std::copy_backward(d + sinal, d + m, d + m + zeros);
            Preenche(d + sinal, zeros, u'0');
        }
        n_ += m + zeros;
    }
}

void LinhaRegistro::Acrescenta(NumeroCampo numero, Pic pic, int largura, const std::vector<Passo>& passos)
{
    if (molde_ && pic == Pic::Num && passos.empty() && numero.valor >= 0 && largura > 0) {
        // Over the model the field holds its zeros: the digits go from its end backwards. One
        // that has more digits than the field is written below, over what this left.
        QChar* const inicio = d_ + n_;
        QChar* d = inicio + largura;
        quint64 u = quint64(numero.valor);
        // two digits a step while two fit
        while (u >= 10 && d - inicio >= 2) {
            const unsigned par = unsigned(u % 100);
            u /= 100;
            *--d = QChar(char16_t(u'0' + par % 10));
            *--d = QChar(char16_t(u'0' + par / 10));
        }
        if (u < 10 && (u == 0 || d != inicio)) {
            if (u != 0) *--d = QChar(char16_t(u'0' + u));
            n_ += largura;
            return;
        }
    }
    char16_t digitos[20];
    qsizetype i = 20;
    quint64 u = numero.valor < 0 ? 0 - quint64(numero.valor) : quint64(numero.valor);
    do {
        digitos[--i] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (numero.valor < 0) digitos[--i] = u'-';
    Acrescenta(QStringView(digitos + i, 20 - i), pic, largura, passos);
}

void AcrescentaCampo(QString& linha, QStringView valor, Pic pic, int largura, const std::vector<Passo>& passos)
{
    LinhaRegistro l(linha);
    l.Acrescenta(valor, pic, largura, passos);
}

QString PreencheCampo(QStringView valor, Pic pic, int largura, const std::vector<Passo>& passos)
{
    QString r;
    AcrescentaCampo(r, valor, pic, largura, passos);
    return r;
}

}  // namespace kelto
