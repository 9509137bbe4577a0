// Any bytes given as a return file to one of the readers of the layouts that are not CNAB 240
// (KELTO_FUZZ_LEIAUTE: 0 Bradesco PagFor, 1 Safra, 2 Unibanco), on the small database of
// MundoRetorno.h: the reader reads, passes over or refuses, never crashes, and never puts a row in
// Q_Retorno for an item, transfer or modality that does not exist or is already confirmed.
//
// Seeds: run once with KELTO_FUZZ_SEMENTES set to a folder and KELTO_FUZZ_REMESSAS to remittance
// files of the layout (separated by ':'), the target writes the simulated bank's returns of them
// there, with the paid, scheduled and rejected answers in turn, and ends.
#include "fuzz/MundoRetorno.h"
#include "returns/U_ProcessarRetornoBradesco.h"
#include "returns/U_ProcessarRetornoSafra.h"
#include "returns/U_ProcessarRetornoUnibanco.h"
#include "simulator/SimuladorBanco.h"

#include <QDir>

using namespace kelto;
using kelto::fuzz::Mundo;

namespace {

struct Leiaute {
    void (*leitor)(TF_Processar_Retorno*&);
    const char* entrada;  // the reader's entry point, which names its simulation
};
constexpr Leiaute kLeiautes[] = {
    {ProcessarRetornoBradesco, "ex_processar_retorno_bradesco"},
    {ProcessarRetornoSafra, "ex_processar_retorno_safra"},
    {ProcessarRetornoUnibanco, "ex_processar_retorno_unibanco"},
};
constexpr const Leiaute& kLeiaute = kLeiautes[KELTO_FUZZ_LEIAUTE];

Mundo* gMundo = nullptr;

// The seeds, as the header says; false when there is nothing to seed.
bool semeia()
{
    const char* pasta = std::getenv("KELTO_FUZZ_SEMENTES");
    const char* remessas = std::getenv("KELTO_FUZZ_REMESSAS");
    if (!pasta || !remessas) return false;
    int n = 0;
    for (const QString& caminho : QString::fromLocal8Bit(remessas).split(u':', Qt::SkipEmptyParts)) {
        const QStringList remessa = simulacao::LeArquivoBanco(caminho);
        for (int vez = 0; vez < 3; ++vez) {
            const std::optional<QStringList> retorno = simulacao::SimulaRetorno(
                QLatin1String(kLeiaute.entrada), remessa, QDate(2024, 3, 14), [vez](int ordem, const QString&) {
                    simulacao::RespostaBanco r;
                    const int k = (ordem + vez) % 3;
                    r.desfecho = k == 0   ? simulacao::Desfecho::Pago
                                 : k == 1 ? simulacao::Desfecho::Agendado
                                          : simulacao::Desfecho::Rejeitado;
                    return r;
                });
            if (!retorno) return false;
            const QString arquivo = QDir(QString::fromLocal8Bit(pasta)).filePath(QStringLiteral("semente-%1").arg(n++));
            simulacao::GravaArquivoBanco(arquivo, *retorno);
            // The first byte is the form's state before the reading (MundoRetorno.h).
            QFile f(arquivo);
            if (!f.open(QIODevice::ReadWrite)) return false;
            const QByteArray bytes = QByteArray(1, char(vez & 1)) + f.readAll();
            f.seek(0);
            f.write(bytes);
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (std::getenv("KELTO_FUZZ_SEMENTES")) std::exit(semeia() ? 0 : 1);
    gMundo = new Mundo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1) return 0;
    gMundo->le(kLeiaute.leitor, dados, tamanho, false);
    return 0;
}
