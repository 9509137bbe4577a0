#include "platform/textprint/RDprint.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Traducao.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

namespace kelto {

namespace {

// The printer's 8-bit set when accents are printed: IBM PC-850 (Multilingual Latin 1), which
// holds every letter of Portuguese; bytes 0x80..0xFF, in order. The job selects it on the
// printer (ESC ( t, ESC t 1).
const char16_t kPc850[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4,
    0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8,
    0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC,
    0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569,
    0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518,
    0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE,
    0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The byte the printer prints c with, or -1. Control characters never pass: they would be
// printer commands.
int BytePara(QChar c, bool acentuacao)
{
    const char16_t u = c.unicode();
    if (u >= 0x20 && u < 0x7F) return int(u);
    if (!acentuacao) return -1;
    for (int i = 0; i < 128; ++i)
        if (kPc850[i] == u) return 0x80 + i;
    return -1;
}

// Accented letters to their plain letter, as the printer's own transliteration does; the few
// signs of our texts that have no accent to drop go to the plain sign that looks like them.
QString Translitera(const QString& s)
{
    QString r = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(r.size());
    for (QChar c : r) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        switch (c.unicode()) {
        case 0x00BA:
        case 0x00B0: out += QLatin1Char('o'); break;  // º °
        case 0x00AA: out += QLatin1Char('a'); break;  // ª
        case 0x00A0: out += QLatin1Char(' '); break;
        case 0x2013:
        case 0x2014: out += QLatin1Char('-'); break;
        case 0x2018:
        case 0x2019:
        case 0x201A:
        case 0x00B4: out += QLatin1Char('\''); break;
        case 0x201C:
        case 0x201D:
        case 0x201E: out += QLatin1Char('"'); break;
        default: out += c;
        }
    }
    return out;
}

// The text as the job keeps it; a character the printer cannot print is refused here, where
// the document printed it, rather than printed as something else.
[[noreturn]] void Recusa(QChar c, const QString& texto)
{
    throw EConvertError(Traduz("O caractere \"%1\" (U+%2) do texto \"%3\" não pode ser impresso na impressora matricial.")
                            .arg(c.isPrint() ? QString(c) : QString(),
                                 QString::number(uint(c.unicode()), 16).toUpper().rightJustified(4, QLatin1Char('0')), texto));
}

QString TextoImprimivel(const QString& texto, bool acentuacao)
{
    const QString t = acentuacao ? texto.normalized(QString::NormalizationForm_C) : Translitera(texto);
    for (QChar c : t)
        if (BytePara(c, acentuacao) < 0) Recusa(c, texto);
    return t;
}

// Width of one character in 1/120 inch for each pitch (10, 12, 15, 17.14 and 20 cpi).
int Largura120(TTamanhoFonte p)
{
    switch (p) {
    case TTamanhoFonte::S10cpi: return 12;
    case TTamanhoFonte::S12cpi: return 10;
    case TTamanhoFonte::S15cpi: return 8;
    case TTamanhoFonte::S17cpi: return 7;
    case TTamanhoFonte::S20cpi: return 6;
    }
    return 12;
}

// The pitch a text is printed at: its condensed attribute (the narrowest when it has several),
// else the default pitch.
TTamanhoFonte PassoDe(TFonte f, TTamanhoFonte padrao)
{
    if (f.testFlag(TEstiloFonte::normal)) return padrao;
    if (f.testFlag(TEstiloFonte::comp20)) return TTamanhoFonte::S20cpi;
    if (f.testFlag(TEstiloFonte::comp17)) return TTamanhoFonte::S17cpi;
    if (f.testFlag(TEstiloFonte::comp15)) return TTamanhoFonte::S15cpi;
    if (f.testFlag(TEstiloFonte::comp12)) return TTamanhoFonte::S12cpi;
    return padrao;
}

// normal clears the other attributes.
TFonte Efetiva(TFonte f) { return f.testFlag(TEstiloFonte::normal) ? TFonte() : f; }

constexpr int ESC = 0x1B;

QByteArray Bytes(std::initializer_list<int> l)
{
    QByteArray b;
    b.reserve(qsizetype(l.size()));
    for (int c : l) b += char(c);
    return b;
}

// Pitch and condensed mode are both sent, so the printer's state never depends on the text before.
QByteArray ComandoPasso(TTamanhoFonte p)
{
    switch (p) {
    case TTamanhoFonte::S10cpi: return Bytes({ESC, 'P', 0x12});
    case TTamanhoFonte::S12cpi: return Bytes({ESC, 'M', 0x12});
    case TTamanhoFonte::S15cpi: return Bytes({ESC, 'g', 0x12});
    case TTamanhoFonte::S17cpi: return Bytes({ESC, 'P', 0x0F});  // 10 cpi condensed
    case TTamanhoFonte::S20cpi: return Bytes({ESC, 'M', 0x0F});  // 12 cpi condensed
    }
    return {};
}

const QString kVariavelFila = QStringLiteral("KELTO_IMPRESSORA_MATRICIAL");
const QString kChaveFila = QStringLiteral("impressao/impressora_matricial");

// The settings file, found as the rest of the system finds it.
QString ArquivoConfiguracao()
{
    const QString env = qEnvironmentVariable("KELTO_SETTINGS_FILE");
    if (!env.isEmpty()) return env;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/kelto/kelto.ini");
}

void EscreveArquivo(const QString& caminho, const QByteArray& bytes)
{
    if (caminho.isEmpty()) throw EInOutError(Traduz("A fila de impressão \"file:\" não diz o caminho do arquivo."));
    const QFileInfo info(caminho);
    if (info.exists() && !info.isFile()) {
        // A device (the printer's port) or a pipe: written in place.
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush())
            throw EInOutError(Traduz("Não foi possível escrever na impressora %1: %2.").arg(caminho, f.errorString()));
        return;
    }
    // A file takes the jobs one after another, as the printer's port prints them; a job is added
    // whole or not at all. A link is not followed.
    const QByteArray nome = QFile::encodeName(caminho);
    const int fd = ::open(nome.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    const auto falha = [&caminho](int erro) {
        return EInOutError(Traduz("Não foi possível gravar o arquivo de impressão %1: %2.")
                               .arg(caminho, QString::fromLocal8Bit(std::strerror(erro))));
    };
    if (fd < 0) throw falha(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int erro = errno ? errno : EINVAL;
        ::close(fd);
        throw falha(erro);
    }
    qsizetype escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + escrito, size_t(bytes.size() - escrito));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int erro = n < 0 ? errno : ENOSPC;
            if (::ftruncate(fd, st.st_size) != 0) {}  // the job's part taken back; the earlier jobs stay
            ::close(fd);
            throw falha(erro);
        }
        escrito += n;
    }
    if (::close(fd) != 0) throw falha(errno);
}

// A CUPS queue name: printable characters without blanks, "/", "\\", "#" or quotes, and not
// starting with "-", which lp would read as an option.
bool NomeFilaValido(const QString& fila)
{
    if (fila.isEmpty() || fila.size() > 127 || fila.startsWith(QLatin1Char('-'))) return false;
    for (QChar c : fila) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7F || u == '/' || u == '\\' || u == '#' || u == '\'' || u == '"') return false;
    }
    return true;
}

// The bytes are copied into a private folder before lp is started, so what lp reads is what this
// job printed, whatever happens to the caller's data afterwards. lp has handed the copy to the
// spooler when it ends, so the copy is removed then; copies a day old (a run that was killed while
// lp ran) are removed on the next send.
QString CopiaPrivada(const QByteArray& bytes)
{
    const QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/kelto-impressao");
    QDir dir;
    if (!dir.mkpath(pasta)
        || !QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw EInOutError(Traduz("Não foi possível criar a pasta de impressão %1.").arg(pasta));
    const QDateTime limite = QDateTime::currentDateTimeUtc().addDays(-1);
    const QFileInfoList antigas = QDir(pasta).entryInfoList({QStringLiteral("fila-*")}, QDir::Files);
    for (const QFileInfo& f : antigas)
        if (f.lastModified().toUTC() < limite) QFile::remove(f.absoluteFilePath());

    QTemporaryFile copia(pasta + QStringLiteral("/fila-XXXXXX.prn"));
    copia.setAutoRemove(false);
    if (!copia.open() || copia.write(bytes) != bytes.size() || !copia.flush()) {
        const QString erro = copia.errorString();
        copia.remove();
        throw EInOutError(Traduz("Não foi possível gravar a cópia da impressão em %1: %2.").arg(pasta, erro));
    }
    copia.close();
    return copia.fileName();
}

// The print commands never see the system's secrets: the passwords the settings read from the
// environment, and any other KELTO_ variable that names a password.
QProcessEnvironment AmbienteSemSegredos()
{
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const QString& nome : ambiente.keys()) {
        const QString n = nome.toUpper();
        if (n.startsWith(QLatin1String("KELTO_"))
            && (n.contains(QLatin1String("PASSWORD")) || n.contains(QLatin1String("SENHA"))
                || n.contains(QLatin1String("SECRET"))))
            ambiente.remove(nome);
    }
    return ambiente;
}

int& EsperaLp()
{
    static int segundos = 120;
    return segundos;
}

// lp only queues the job and ends: it is waited for (two minutes at most, a spooler that does
// not answer), and what it wrote is kept for the clerk.
int ExecutaAteOFim(const QString& programa, const QStringList& argumentos, QByteArray& saida)
{
    QProcess p;
    p.setProcessEnvironment(AmbienteSemSegredos());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted()) return -1;
    if (!p.waitForFinished(EsperaLp() * 1000)) {
        p.kill();
        p.waitForFinished();
        saida = p.readAll();
        return kLpSemResposta;
    }
    saida = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
}

LancadorProcesso& Lancador()
{
    static LancadorProcesso l = ExecutaAteOFim;
    return l;
}

int ConsultaAteOFim(const QString& programa, const QStringList& argumentos, QByteArray& saida)
{
    QProcess p;
    // lpstat speaks the workstation's language; its answer is read in the C locale's words.
    QProcessEnvironment ambiente = AmbienteSemSegredos();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa, argumentos);
    if (!p.waitForStarted() || !p.waitForFinished()) return -1;
    saida = p.readAll();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

ConsultaProcesso& Consulta()
{
    static ConsultaProcesso c = ConsultaAteOFim;
    return c;
}

QString FilaEscolhida(const QString& filaDada)
{
    const QString fila = filaDada.trimmed().isEmpty() ? FilaImpressaoPadrao() : filaDada.trimmed();
    if (fila.isEmpty())
        throw EInOutError(Traduz("Nenhuma impressora matricial configurada. Informe a fila de impressão (uma fila do CUPS, "
                                 "ou \"file:\" seguido do caminho de um arquivo) na variável de ambiente %1 ou na chave "
                                 "\"%2\" do arquivo de configuração %3.")
                              .arg(kVariavelFila, kChaveFila, ArquivoConfiguracao()));
    return fila;
}

}  // namespace

QStringList PaginaTexto::grade(int linhas, int colunas) const
{
    QStringList g;
    for (int i = 0; i < linhas; ++i) g << QString(colunas, QLatin1Char(' '));
    for (const TextoPagina& t : textos) {
        if (t.linha < 1 || t.linha > linhas) continue;
        QString& l = g[t.linha - 1];
        const int inicio = t.coluna - 1;
        if (l.size() < inicio + t.texto.size()) l = l.leftJustified(inicio + int(t.texto.size()), QLatin1Char(' '));
        l.replace(inicio, t.texto.size(), t.texto);
    }
    return g;
}

TRDprint::TRDprint() = default;
TRDprint::~TRDprint() = default;

void TRDprint::Abrir()
{
    paginas_.clear();
    paginas_.append(PaginaTexto{});
    aberto_ = true;
}

void TRDprint::Imp(int Linha, int Coluna, const QString& Texto, TCor Cor) { ImpF(Linha, Coluna, Texto, TFonte(), Cor); }

void TRDprint::ImpF(int Linha, int Coluna, const QString& Texto, TFonte Fonte, TCor)
{
    if (!aberto_) throw Exception(Traduz("A impressão não foi aberta (Abrir)."));
    if (Linha < 1 || Coluna < 1)
        throw Exception(Traduz("Posição de impressão inválida: linha %1, coluna %2.").arg(Linha).arg(Coluna));
    // Past the last line the text would land on the next form and shift every page after it.
    if (Linha > TamanhoQteLinhas)
        throw Exception(
            Traduz("Posição de impressão inválida: linha %1 de uma página de %2 linhas.").arg(Linha).arg(TamanhoQteLinhas));
    paginas_.last().textos.append(TextoPagina{Linha, Coluna, TextoImprimivel(Texto, Acentuacao), Fonte});
}

void TRDprint::Novapagina()
{
    if (!aberto_) throw Exception(Traduz("A impressão não foi aberta (Abrir)."));
    paginas_.append(PaginaTexto{});
}

bool TRDprint::Setup()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Titulo);
    printer.setPageLayout(DocumentoRDprint(*this).pageLayout());
    if (!pdf_.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf_);
    }
    if (!ui::dialogs().printerSetup(printer)) return false;
    pdf_ = printer.outputFileName();
    return true;
}

void TRDprint::Descarta()
{
    aberto_ = false;
    pdf_.clear();
}

void TRDprint::VerificaDestino() const
{
    if (!pdf_.isEmpty()) {
        const QFileInfo pasta(QFileInfo(pdf_).absolutePath());
        if (!pasta.isDir() || !pasta.isWritable())
            throw EInOutError(Traduz("Não é possível gravar o PDF %1: a pasta %2 não existe ou não aceita arquivos.")
                                  .arg(pdf_, pasta.filePath()));
        return;
    }
    VerificaFilaImpressao(Fila);
}

void TRDprint::VerificaPaginas() const { (void)BytesEscP(); }

void TRDprint::Fechar()
{
    if (!aberto_) throw Exception(Traduz("A impressão não foi aberta (Abrir)."));
    const bool vazio = std::all_of(paginas_.cbegin(), paginas_.cend(), [](const PaginaTexto& p) { return p.textos.isEmpty(); });
    if (!vazio) {
        if (!pdf_.isEmpty()) {
            DocumentoRDprint documento(*this);
            ui::writePdf(documento, pdf_);
        } else {
            EnviaFilaImpressao(BytesEscP(), Fila);
        }
    }
    aberto_ = false;
    pdf_.clear();
}

QByteArray TRDprint::BytesEscP() const
{
    if (paginas_.isEmpty()) return {};
    if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1)
        throw Exception(
            Traduz("Tamanho de página inválido: %1 linhas, %2 colunas.").arg(TamanhoQteLinhas).arg(TamanhoQteColunas));
    const TTamanhoFonte padrao = FonteTamanhoPadrao;
    const QByteArray passoPadrao = ComandoPasso(padrao);

    QByteArray b;
    b += Bytes({ESC, '@'});
    b += TamanhoQteLPP == TLinhasPorPolegada::Oito ? Bytes({ESC, '0'}) : Bytes({ESC, '2'});
    // The form length, in lines of the spacing just set, so a form feed reaches the next form.
    if (TamanhoQteLinhas <= 127) b += Bytes({ESC, 'C', TamanhoQteLinhas});
    if (Acentuacao) {
        b += Bytes({ESC, '(', 't', 3, 0, 1, 3, 0});  // table 1 := PC-850
        b += Bytes({ESC, 't', 1});
    }
    b += passoPadrao;

    for (const PaginaTexto& pagina : paginas_) {
        QList<TextoPagina> textos = pagina.textos;
        std::stable_sort(textos.begin(), textos.end(), [](const TextoPagina& a, const TextoPagina& c) {
            return a.linha != c.linha ? a.linha < c.linha : a.coluna < c.coluna;
        });
        int linha = 1;
        for (qsizetype i = 0; i < textos.size(); ++i) {
            const TextoPagina& t = textos[i];
            if (t.linha > TamanhoQteLinhas)
                throw Exception(Traduz("Posição de impressão inválida: linha %1 de uma página de %2 linhas.")
                                    .arg(t.linha)
                                    .arg(TamanhoQteLinhas));
            if (t.linha > linha) {
                b += QByteArray(t.linha - linha, '\n');
                linha = t.linha;
            }
            if (!t.texto.isEmpty()) {
                // Columns are those of the default pitch, whatever the text's own pitch.
                const qint64 pos = (qint64(t.coluna - 1) * Largura120(padrao) + 1) / 2;  // 1/60 inch
                if (pos > 0xFFFF) throw Exception(Traduz("Posição de impressão inválida: coluna %1.").arg(t.coluna));
                b += Bytes({ESC, '$', int(pos & 0xFF), int(pos >> 8)});
                const TFonte f = Efetiva(t.fonte);
                const TTamanhoFonte passo = PassoDe(f, padrao);
                if (passo != padrao) b += ComandoPasso(passo);
                if (f.testFlag(TEstiloFonte::expandido)) b += Bytes({ESC, 'W', 1});
                if (f.testFlag(TEstiloFonte::negrito)) b += Bytes({ESC, 'E'});
                if (f.testFlag(TEstiloFonte::italico)) b += Bytes({ESC, '4'});
                if (f.testFlag(TEstiloFonte::sublinhado)) b += Bytes({ESC, '-', 1});
                for (QChar c : t.texto) {
                    const int byte = BytePara(c, Acentuacao);
                    if (byte < 0) Recusa(c, t.texto);  // accents turned off after the text was printed
                    b += char(byte);
                }
                if (f.testFlag(TEstiloFonte::sublinhado)) b += Bytes({ESC, '-', 0});
                if (f.testFlag(TEstiloFonte::italico)) b += Bytes({ESC, '5'});
                if (f.testFlag(TEstiloFonte::negrito)) b += Bytes({ESC, 'F'});
                if (f.testFlag(TEstiloFonte::expandido)) b += Bytes({ESC, 'W', 0});
                if (passo != padrao) b += passoPadrao;
            }
            if (i + 1 == textos.size() || textos[i + 1].linha != t.linha) b += '\r';
        }
        b += '\f';
    }
    return b;
}

// --- the printable document ---

namespace {

constexpr double kMargem = 0.25;  // inch, around the grid

double Cpi(TTamanhoFonte p) { return 120.0 / Largura120(p); }
double Lpi(TLinhasPorPolegada l) { return l == TLinhasPorPolegada::Oito ? 8.0 : 6.0; }

// Width of a text in inches at its pitch.
double LarguraTexto(const TextoPagina& t, TTamanhoFonte padrao)
{
    const TFonte f = Efetiva(t.fonte);
    const double cw = (f.testFlag(TEstiloFonte::expandido) ? 2.0 : 1.0) / Cpi(PassoDe(f, padrao));
    return cw * t.texto.size();
}

}  // namespace

DocumentoRDprint::DocumentoRDprint(const TRDprint& job)
    : paginas_(job.Paginas()),
      titulo_(job.Titulo),
      linhas_(qMax(1, job.TamanhoQteLinhas)),
      colunas_(qMax(1, job.TamanhoQteColunas)),
      lpp_(job.TamanhoQteLPP),
      padrao_(job.FonteTamanhoPadrao)
{}

QString DocumentoRDprint::title() const { return titulo_; }

QPageLayout DocumentoRDprint::pageLayout() const
{
    // The grid, widened to a text that runs past the last column.
    double largura = colunas_ / Cpi(padrao_);
    for (const PaginaTexto& p : paginas_)
        for (const TextoPagina& t : p.textos) largura = qMax(largura, (t.coluna - 1) / Cpi(padrao_) + LarguraTexto(t, padrao_));
    const double altura = linhas_ / Lpi(lpp_);
    const QSizeF folha(largura + 2 * kMargem, altura + 2 * kMargem);
    const bool deitada = folha.width() > folha.height();
    const QPageSize tamanho(deitada ? folha.transposed() : folha, QPageSize::Inch, QString(), QPageSize::ExactMatch);
    return QPageLayout(tamanho, deitada ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Inch);
}

int DocumentoRDprint::pageCount() { return int(paginas_.size()); }

void DocumentoRDprint::pintaPagina(const PaginaTexto& pagina, QPainter& p, double dpiX, double dpiY) const
{
    const double alturaLinha = dpiY / Lpi(lpp_);
    QFont base(QStringLiteral("Courier New"));
    base.setStyleHint(QFont::TypeWriter);
    base.setFixedPitch(true);
    base.setPixelSize(qMax(1, int(alturaLinha * 0.7)));
    p.setPen(Qt::black);
    for (const TextoPagina& t : pagina.textos) {
        if (t.texto.isEmpty()) continue;
        const TFonte f = Efetiva(t.fonte);
        QFont fonte = base;
        fonte.setBold(f.testFlag(TEstiloFonte::negrito));
        fonte.setItalic(f.testFlag(TEstiloFonte::italico));
        p.setFont(fonte);
        const QFontMetricsF fm(fonte, p.device());
        const double celula = dpiX * (f.testFlag(TEstiloFonte::expandido) ? 2.0 : 1.0) / Cpi(PassoDe(f, padrao_));
        const double avanco = fm.horizontalAdvance(QLatin1Char('M'));
        const double escala = avanco > 0 ? celula / avanco : 1.0;
        const double x0 = dpiX * (kMargem + (t.coluna - 1) / Cpi(padrao_));
        const double topo = dpiY * kMargem + (t.linha - 1) * alturaLinha;
        const double linhaBase = topo + (alturaLinha + fm.ascent() - fm.descent()) / 2;
        p.save();
        p.translate(x0, linhaBase);
        p.scale(escala, 1.0);
        for (qsizetype i = 0; i < t.texto.size(); ++i) p.drawText(QPointF(i * celula / escala, 0), QString(t.texto[i]));
        p.restore();
        if (f.testFlag(TEstiloFonte::sublinhado)) {
            const double y = linhaBase + fm.descent() / 2;
            p.save();
            p.setPen(QPen(Qt::black, qMax(1.0, dpiY / 144)));
            p.drawLine(QPointF(x0, y), QPointF(x0 + celula * t.texto.size(), y));
            p.restore();
        }
    }
}

void DocumentoRDprint::render(QPagedPaintDevice& device, int fromPage, int toPage)
{
    if (paginas_.isEmpty()) return;
    const int primeira = fromPage > 0 ? qMax(1, fromPage) : 1;
    const int ultima = toPage > 0 ? qMin(int(paginas_.size()), toPage) : int(paginas_.size());
    if (primeira > ultima) return;
    // Our coordinates start at the sheet's corner.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) throw EInOutError(Traduz("Não foi possível iniciar a impressão de %1.").arg(titulo_));
    for (int i = primeira; i <= ultima; ++i) {
        if (i > primeira) device.newPage();
        pintaPagina(paginas_[i - 1], painter, device.logicalDpiX(), device.logicalDpiY());
    }
    painter.end();
}

QImage DocumentoRDprint::imagemPagina(int pagina, int dpi) const
{
    const QSizeF pol = pageLayout().fullRect(QPageLayout::Inch).size();
    QImage img(qRound(pol.width() * dpi), qRound(pol.height() * dpi), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    if (pagina >= 1 && pagina <= paginas_.size()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        pintaPagina(paginas_[pagina - 1], p, dpi, dpi);
    }
    return img;
}

// --- the queue ---

QString FilaImpressaoPadrao()
{
    const QString env = qEnvironmentVariable(qPrintable(kVariavelFila)).trimmed();
    if (!env.isEmpty()) return env;
    QSettings s(ArquivoConfiguracao(), QSettings::IniFormat);
    const QVariant v = s.value(kChaveFila);
    // An INI value with a comma comes back as a list.
    if (v.typeId() == QMetaType::QStringList) return v.toStringList().join(QLatin1Char(',')).trimmed();
    return v.toString().trimmed();
}

void VerificaFilaImpressao(const QString& filaDada)
{
    const QString fila = FilaEscolhida(filaDada);
    if (fila.startsWith(QLatin1String("file:"))) {
        const QString caminho = fila.mid(5);
        if (caminho.isEmpty()) throw EInOutError(Traduz("A fila de impressão \"file:\" não diz o caminho do arquivo."));
        const QFileInfo info(caminho);
        const QFileInfo pasta(info.absolutePath());
        if (info.exists() ? !info.isWritable() : (!pasta.isDir() || !pasta.isWritable()))
            throw EInOutError(Traduz("A fila de impressão %1 não aceita trabalhos: o arquivo não pode ser gravado na pasta %2.")
                                  .arg(fila, pasta.filePath()));
        return;
    }
    if (!NomeFilaValido(fila)) throw EInOutError(Traduz("Nome de fila de impressão inválido: \"%1\".").arg(fila));
    QByteArray saida;
    const int codigo = Consulta()(QStringLiteral("lpstat"), {QStringLiteral("-a"), fila}, saida);
    if (codigo < 0)
        throw EInOutError(
            Traduz("Não foi possível consultar a fila de impressão %1: o comando lpstat não pôde ser executado.").arg(fila));
    // "QUEUE accepting requests since ..." or "QUEUE not accepting requests since ... -", the
    // reason its keeper gave on the lines indented below (or after the dash).
    const QStringList linhas = QString::fromLocal8Bit(saida).split(QLatin1Char('\n'));
    enum class Estado { Ausente, Aceita, Recusa } estado = Estado::Ausente;
    QStringList motivo;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString l = linhas[i].trimmed();
        if (!l.startsWith(fila + QLatin1Char(' '))) continue;
        const QString resto = l.mid(fila.size() + 1);
        estado = resto.startsWith(QLatin1String("accepting"))       ? Estado::Aceita
                 : resto.startsWith(QLatin1String("not accepting")) ? Estado::Recusa
                                                                    : Estado::Ausente;
        motivo.clear();
        const qsizetype traco = resto.indexOf(QLatin1String(" - "));
        if (traco >= 0) motivo << resto.mid(traco + 3).trimmed();
        while (i + 1 < linhas.size() && !linhas[i + 1].isEmpty() && linhas[i + 1].at(0).isSpace())
            motivo << linhas[++i].trimmed();
    }
    if (codigo == 0 && estado == Estado::Aceita) return;
    if (estado == Estado::Recusa) {
        // The reason, the queue keeper's own words, on one line.
        motivo.removeAll(QString());
        QString m = Traduz("A fila de impressão %1 está recusando trabalhos: nada foi impresso. Peça a quem cuida das "
                           "impressoras que volte a aceitar trabalhos nela.")
                        .arg(fila);
        if (!motivo.isEmpty()) m += u' ' + Traduz("Motivo dado na fila: %1").arg(motivo.join(u' ').simplified());
        throw EInOutError(m);
    }
    throw EInOutError(Traduz("A fila de impressão %1 não existe neste computador: nada foi impresso. Verifique o nome da "
                             "fila na configuração da impressora matricial.")
                          .arg(fila));
}

ConsultaProcesso DefineConsultaImpressao(ConsultaProcesso consulta)
{
    ConsultaProcesso anterior = Consulta();
    Consulta() = consulta ? std::move(consulta) : ConsultaProcesso(ConsultaAteOFim);
    return anterior;
}

void EnviaFilaImpressao(const QByteArray& bytes, const QString& filaDada)
{
    const QString fila = FilaEscolhida(filaDada);
    if (fila.startsWith(QLatin1String("file:"))) {
        EscreveArquivo(fila.mid(5), bytes);
        return;
    }
    if (!NomeFilaValido(fila)) throw EInOutError(Traduz("Nome de fila de impressão inválido: \"%1\".").arg(fila));
    const QString copia = CopiaPrivada(bytes);
    QByteArray saida;
    const int codigo =
        Lancador()(QStringLiteral("lp"), {QStringLiteral("-d"), fila, QStringLiteral("-o"), QStringLiteral("raw"), copia}, saida);
    QFile::remove(copia);
    const QString palavras = QString::fromLocal8Bit(saida).trimmed();
    if (codigo == -1) throw EInOutError(Traduz("Não foi possível iniciar o comando lp para a fila de impressão %1.").arg(fila));
    // lp stopped at its time limit may have queued the job already: the clerk looks before printing again.
    if (codigo == kLpSemResposta)
        throw EInOutError(Traduz("A fila de impressão %1 não confirmou o trabalho: o lp não respondeu em %2 s e foi "
                                 "interrompido. Veja na fila se o trabalho chegou antes de imprimir de novo.")
                              .arg(fila)
                              .arg(EsperaLp()));
    if (codigo != 0)
        throw EInOutError(Traduz("A fila de impressão %1 não recebeu o trabalho; nada foi impresso. Resposta do lp: %2")
                              .arg(fila, palavras.isEmpty() ? Traduz("terminou com o código %1").arg(codigo) : palavras));
    // A paused queue (disabled, still accepting) keeps the job until it is resumed: the clerk
    // is told, so a print that does not come out is no surprise.
    QByteArray estado;
    if (Consulta()(QStringLiteral("lpstat"), {QStringLiteral("-p"), fila}, estado) == 0) {
        for (const QString& linha : QString::fromLocal8Bit(estado).split(QLatin1Char('\n'))) {
            const QString l = linha.trimmed();
            if (l.startsWith(QLatin1String("printer ") + fila + QLatin1Char(' ')) && l.contains(QLatin1String(" disabled"))) {
                if (ui::hasDialogs())
                    ui::MessageDlg(Traduz("O trabalho foi entregue à fila de impressão %1, mas a fila está pausada: "
                                          "o trabalho espera na fila %1 até que ela seja retomada.")
                                       .arg(fila),
                                   ui::MsgKind::Warning, ui::mbOKOnly);
                break;
            }
        }
    }
}

int DefineEsperaLp(int segundos)
{
    const int anterior = EsperaLp();
    EsperaLp() = segundos;
    return anterior;
}

LancadorProcesso DefineLancadorImpressao(LancadorProcesso lancador)
{
    LancadorProcesso anterior = Lancador();
    Lancador() = lancador ? std::move(lancador) : LancadorProcesso(ExecutaAteOFim);
    return anterior;
}

}  // namespace kelto
