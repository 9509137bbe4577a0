#include "returns/ArquivoRetorno.h"

#include "platform/core/Excecoes.h"
#include "shared/U_Datamodule_Library.h"

#include <QFile>

namespace kelto {

namespace {

// 0x80-0x9F of Windows-1252; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are unassigned and keep their value.
constexpr char16_t kFaixa80[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QByteArray leArquivo(const QString& caminho) {
    if (caminho.isEmpty())
        throw EInOutError(Traduz("Nome de arquivo vazio."));
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw EInOutError(Traduz("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString()));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw EInOutError(Traduz("Erro ao ler o arquivo %1: %2").arg(caminho, f.errorString()));
    return bytes;
}

}  // namespace

QString DecodificaWindows1252(QByteArrayView bytes) {
    QString s(bytes.size(), Qt::Uninitialized);
    QChar* out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kFaixa80[b - 0x80]) : QChar(char16_t(b));
    }
    return s;
}

QStringList LeLinhasRetorno(const QString& caminho) {
    const QByteArray bytes = leArquivo(caminho);
    QStringList linhas;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', inicio);
        const bool ultima = fim < 0;
        if (ultima) fim = bytes.size();
        qsizetype n = fim - inicio;
        if (n > 0 && bytes[inicio + n - 1] == '\r') --n;
        linhas.append(DecodificaWindows1252(QByteArrayView(bytes.constData() + inicio, n)));
        inicio = fim + 1;
    }
    return linhas;
}

int ContaLinhasRetorno(const QString& caminho) {
    const QByteArray bytes = leArquivo(caminho);
    qsizetype n = bytes.count('\n');
    if (!bytes.isEmpty() && !bytes.endsWith('\n')) ++n;
    return static_cast<int>(n);
}

QString Posicao(const QString& linha, int n) {
    return (n >= 1 && n <= linha.size()) ? QString(linha[n - 1]) : QString();
}

QString Posicoes(const QString& linha, int de, int ate) {
    if (de < 1 || de > linha.size() || ate < de) return {};
    return linha.mid(de - 1, ate - de + 1);
}

}  // namespace kelto
