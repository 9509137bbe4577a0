#include "returns/ArquivoRetorno.h"

#include "platform/core/Excecoes.h"
#include "shared/U_Datamodule_Library.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

namespace kelto {

namespace {

// Opened without waiting (a FIFO would wait for a writer), then kept only when it is a regular
// file: a FIFO, a device such as /dev/zero or a folder has no end a return can be read to.
void abre(QFile& f, const QString& caminho)
{
    if (caminho.isEmpty()) throw EInOutError(Traduz("Nome de arquivo vazio."));
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw EInOutError(
            Traduz("Não foi possível abrir o arquivo %1: %2").arg(caminho, QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EInOutError(Traduz("O arquivo %1 não é um arquivo comum (é uma pasta, um dispositivo ou um canal) e não pode "
                                 "ser lido como retorno.")
                              .arg(caminho));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EInOutError(Traduz("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString()));
    }
}

[[noreturn]] void falhaLeitura(const QFile& f, const QString& caminho)
{
    throw EInOutError(Traduz("Erro ao ler o arquivo %1: %2").arg(caminho, f.errorString()));
}

}  // namespace

namespace {

// Line feeds in a block, 16 bytes at a time where the processor allows: byte counters that are
// summed before they could wrap.
qint64 contaQuebras(const char* p, qsizetype n)
{
    qint64 total = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), zero = _mm_setzero_si128();
    while (i + 16 <= n) {
        __m128i soma = zero;
        for (int k = 0; k < 255 && i + 16 <= n; ++k, i += 16)
            soma = _mm_sub_epi8(soma, _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)), lf));
        const __m128i parciais = _mm_sad_epu8(soma, zero);
        total += _mm_cvtsi128_si32(parciais) + _mm_cvtsi128_si32(_mm_srli_si128(parciais, 8));
    }
#endif
    for (; i < n; ++i) total += p[i] == '\n';
    return total;
}

// The first CR or LF of p[0..n), or nullptr: sixteen bytes at a time where the processor allows.
const char* fimDeLinha(const char* p, qsizetype n)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const int m = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr)));
        if (m) return p + i + __builtin_ctz(static_cast<unsigned>(m));
    }
#endif
    for (; i < n; ++i)
        if (p[i] == '\n' || p[i] == '\r') return p + i;
    return nullptr;
}

}  // namespace

QStringList LeLinhasRetorno(const QString& caminho)
{
    LinhasRetorno linhas(caminho);
    QStringList r;
    while (linhas.Proxima()) r.append(linhas.Linha());  // kept: the next line gets a text of its own
    return r;
}

LinhasRetorno::LinhasRetorno(const QString& caminho) : caminho_(caminho), bloco_(kTamanhoMaximoLinha + 2)
{
    abre(arquivo_, caminho_);
    if (Proxima()) {
        vazio_ = false;
        primeira_ = atual_;
    }
    Inicio();
}

void LinhasRetorno::Inicio(int pular)
{
    if (!arquivo_.seek(0)) falhaLeitura(arquivo_, caminho_);
    de_ = ate_ = 0;
    fim_ = false;
    numero_ = -1;
    atual_.clear();
    for (int i = 0; i < pular && Proxima(); ++i) {}
}

// More bytes after those not yet given, which move to the front; false at the end of the file.
// The line after the current one is longer than a return's line may be.
[[noreturn]] void LinhasRetorno::linhaLonga() const
{
    throw EInOutError(Traduz("A linha %1 do arquivo %2 tem mais de %3 caracteres: não é uma linha de arquivo de retorno.")
                          .arg(numero_ + 2)
                          .arg(caminho_)
                          .arg(kTamanhoMaximoLinha));
}

bool LinhasRetorno::leMais()
{
    if (fim_) return false;
    const qsizetype resto = ate_ - de_;
    if (resto > 0 && de_ > 0) std::memmove(bloco_.data(), bloco_.data() + de_, static_cast<std::size_t>(resto));
    de_ = 0;
    ate_ = resto;
    // The block holds the longest line a return may have and its line break: a line that fills
    // it is no line of a bank's layout, and reading on would take memory without bound.
    if (ate_ == static_cast<qsizetype>(bloco_.size())) linhaLonga();
    const qint64 lidos = arquivo_.read(bloco_.data() + ate_, static_cast<qint64>(bloco_.size()) - ate_);
    if (lidos < 0 || arquivo_.error() != QFileDevice::NoError) falhaLeitura(arquivo_, caminho_);
    if (lidos == 0) fim_ = true;
    ate_ += lidos;
    return lidos > 0;
}

bool LinhasRetorno::Proxima()
{
    qsizetype procurado = de_;
    for (;;) {
        const char* base = bloco_.data();
        const char* quebra = fimDeLinha(base + procurado, ate_ - procurado);
        // A CR that ends the bytes read may be the first half of a CR LF: more bytes decide.
        if (quebra && *quebra == '\r' && quebra + 1 == base + ate_ && !fim_) quebra = nullptr;
        if (quebra || (fim_ && ate_ > de_)) {
            const qsizetype fim = quebra ? quebra - base : ate_;
            const qsizetype n = fim - de_;
            // The block holds a line of the limit and its CR LF: one character more with LF alone,
            // or at the end of the file, still fits, and is refused as the block's overflow is.
            if (n > kTamanhoMaximoLinha) linhaLonga();
            // Into the same text as the line before, unless someone kept that one.
            if (atual_.isDetached() && atual_.capacity() >= n) {
                if (atual_.size() != n) atual_.resize(n);  // lines are mostly of one length
                DecodificaWindows1252(QByteArrayView(base + de_, n), reinterpret_cast<char16_t*>(atual_.data()));
            } else {
                atual_ = DecodificaWindows1252(QByteArrayView(base + de_, n));
            }
            // CR LF, LF and CR alone each end a line.
            de_ = !quebra ? ate_ : (*quebra == '\r' && fim + 1 < ate_ && base[fim + 1] == '\n') ? fim + 2 : fim + 1;
            ++numero_;
            return true;
        }
        if (fim_) return false;
        const qsizetype visto = ate_ - de_;
        leMais();
        procurado = de_ + (visto > 0 && bloco_[static_cast<std::size_t>(de_ + visto - 1)] == '\r' ? visto - 1 : visto);
    }
}

int ContaLinhasRetorno(const QString& caminho)
{
    // Read through in blocks: the count needs no copy of the whole file. A line ends at LF, at a
    // CR LF (counted at its LF) and at a CR alone.
    QFile f;
    abre(f, caminho);
    std::vector<char> bloco(1 << 16);
    qint64 n = 0;
    char ultimo = '\n';
    for (;;) {
        const qint64 lidos = f.read(bloco.data(), static_cast<qint64>(bloco.size()));
        if (lidos < 0 || f.error() != QFileDevice::NoError) falhaLeitura(f, caminho);
        if (lidos == 0) break;
        const char* p = bloco.data();
        const auto tamanho = static_cast<qsizetype>(lidos);
        n += contaQuebras(p, tamanho);
        if (ultimo == '\r' && p[0] != '\n') ++n;  // a CR alone at the end of the block before
        for (const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(tamanho))); cr;
             cr = static_cast<const char*>(std::memchr(cr + 1, '\r', static_cast<std::size_t>(p + tamanho - cr - 1))))
            if (cr + 1 < p + tamanho && cr[1] != '\n') ++n;
        ultimo = p[tamanho - 1];
    }
    if (ultimo != '\n') ++n;  // a last line without a break, or a CR alone at the very end
    return static_cast<int>(n);
}

QString Posicao(const QString& linha, int n) { return (n >= 1 && n <= linha.size()) ? QString(linha[n - 1]) : QString(); }

QString Posicoes(const QString& linha, int de, int ate)
{
    if (de < 1 || de > linha.size() || ate < de) return {};
    return linha.mid(de - 1, ate - de + 1);
}

}  // namespace kelto
