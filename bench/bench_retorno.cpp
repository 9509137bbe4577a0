// Reading a return file of 100,000 segment A records whose items all exist, in one run against a
// bare loop that only reads the same file and splits the same fields, and against a plain Python
// slicer of the same fields (fatiador_retorno.py, beside this program's source). Each time is the
// median of BENCH_RODADAS rounds (5) of the three, the Python ratio the median of each round's;
// within a round the reader and the Python slicer each run three times, their medians compared,
// so that a ratio compares runs taken a moment apart, and all of them run on one processor, the
// one where a bare split ran quickest before the rounds (the Python child inherits it): a virtual
// machine's processors are not all as fast at every moment. The reader's peak memory is measured
// on its own first run. Goals: the
// whole reader, look-ups and Q_Retorno included, within 2 times the bare split, at least 5 times
// faster than the Python slicer, and under 150 MiB. BENCH_N sets another number of records (the
// CI runs a short one). Exit status 1 only when the reader's rows are wrong, never for a goal.
#include "database/CriarBanco.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/sqlite/Connection.h"
#include "returns/TF_Processar_Retorno.h"
#include "returns/U_ProcessarRetornoCNAB240.h"

#include "bench/Medicao.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using namespace kelto;

class Form : public TF_Processar_Retorno {
public:
    Form() { ConfiguraQ_Retorno(q, upd); }
    QString Edit2Text() const override { return caminho; }
    Query& Q_Retorno() override { return q; }
    Query& Q_LocalizaPagamento() override { return q; }
    void setLabel8Caption(const QString&) override {}
    void setB_processaEnabled(bool) override {}
    void Refresh() override {}
    QString caminho;
    Query q;
    UpdateSQL upd;
};

QByteArray Campo(QByteArray linha, int de, const QByteArray& texto) { return linha.replace(de - 1, texto.size(), texto); }

QByteArray Arquivo(int n)
{
    const QByteArray branco(240, ' ');
    QByteArray f;
    f += Campo(Campo(Campo(branco, 1, "041"), 8, "0"), 143, "2") + "\r\n";
    f += Campo(Campo(Campo(branco, 1, "041"), 8, "1"), 12, "01") + "\r\n";
    for (int i = 1; i <= n; ++i) {
        QByteArray l = branco;
        l = Campo(l, 1, "04100013");
        l = Campo(l, 9, QByteArray::number(i % 100000).rightJustified(5, '0'));
        l = Campo(l, 14, "A000000237012345000012345678");
        l = Campo(l, 42, "9");
        l = Campo(l, 44, "FORNECEDOR " + QByteArray::number(i));
        l = Campo(l, 74, "D" + QByteArray::number(i));
        l = Campo(l, 94, "10032024BRL");
        l = Campo(l, 120, QByteArray::number(i).rightJustified(15, '0'));
        l = Campo(l, 155, "15032024" + QByteArray::number(i).rightJustified(15, '0'));
        l = Campo(l, 231, i % 10 ? "00" : "BD");
        f += l + "\r\n";
    }
    f += Campo(Campo(branco, 1, "041"), 8, "5") + "\r\n";
    f += Campo(Campo(branco, 1, "041"), 8, "9") + "\r\n";
    return f;
}

// The bare loop: the same file, split into lines, and the same fields of every A record cut out.
qint64 SplitNu(const QString& caminho)
{
    QFile f(caminho);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    qint64 soma = 0;
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', inicio);
        if (fim < 0) fim = bytes.size();
        const QString l = QString::fromLatin1(bytes.constData() + inicio, fim - inicio);
        inicio = fim + 1;
        if (l.size() < 240 || l[7] != u'3' || l[13] != u'A') continue;
        const QString campos[] = {l.mid(73, 20), l.mid(43, 30), l.mid(20, 3),   l.mid(23, 5),  l.mid(28, 1),
                                  l.mid(29, 12), l.mid(41, 1),  l.mid(162, 15), l.mid(93, 8),  l.mid(154, 8),
                                  l.mid(230, 2), l.mid(232, 2), l.mid(234, 2),  l.mid(236, 2), l.mid(238, 2)};
        for (const QString& c : campos) soma += c.size();
    }
    return soma;
}

}  // namespace

int main()
{
    const int kRegistros = qEnvironmentVariableIntValue("BENCH_N") > 0 ? qEnvironmentVariableIntValue("BENCH_N") : 100000;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("retorno.ret"));
    {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(Arquivo(kRegistros));
    }
    int dentre = 0;
    // Pinned, with the Python child, where a bare split runs quickest.
    const int processador = bench::FixaNoMaisRapido([&] { SplitNu(caminho); }, dentre);

    sql::ConnectionOptions o;
    o.path = QStringLiteral(":memory:");
    auto conexao = sql::Connection::open(o);
    db::AplicarEsquema(*conexao);
    conexao->execScript(
        QStringLiteral("PRAGMA foreign_keys=OFF;"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                       " INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                       " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE) SELECT i, 1, i + 1000000, i + 2000000 FROM n;")
            .arg(kRegistros));
    Database banco(QStringLiteral("Data_Base"));
    banco.setHandle(conexao.get());

    const int rodadas = qEnvironmentVariableIntValue("BENCH_RODADAS") > 0 ? qEnvironmentVariableIntValue("BENCH_RODADAS") : 5;
    // Rounds of the three close together: this machine's speed changes from one minute to the next,
    // and a ratio means something only between times taken under the same conditions.
    qint64 soma = 0;
    std::vector<double> tNu, tLeitor, tPython, razoesPython;
    int linhas = -1;
    double picoMiB = 0;
    bool erro = false, semPython = false;
    for (int r = 0; r < rodadas; ++r) {
        tNu.push_back(bench::Cronometra([&] { soma = SplitNu(caminho); }));

        std::vector<double> daRodada;
        for (int vez = 0; vez < 3; ++vez) {
            const bool zerou = vez == 0 && bench::ZeraPico();
            const double antes = bench::StatusKiB("VmRSS");
            Form form;
            form.caminho = caminho;
            TF_Processar_Retorno* F = &form;
            daRodada.push_back(bench::Cronometra([&] { ProcessarRetornoCNAB240(F); }));
            if (zerou) picoMiB = std::max(picoMiB, bench::MiB(bench::StatusKiB("VmHWM") - antes));
            if (linhas >= 0 && linhas != form.q.RecordCount()) erro = true;
            linhas = form.q.RecordCount();
        }
        tLeitor.push_back(bench::Mediana(daRodada));

        // The Python peer: the median of its own runs in one process, as the reader's runs share
        // this one.
        if (semPython) continue;
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral(KELTO_BENCH_DIR "/fatiador_retorno.py"), caminho, QStringLiteral("3")});
        if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            const QList<QByteArray> saida = p.readAllStandardOutput().trimmed().split(' ');
            tPython.push_back(saida.value(0).toDouble());
            razoesPython.push_back(tPython.back() / tLeitor.back());
            if (saida.value(1).toLongLong() != soma) erro = true;  // it must slice what the C++ loop slices
        } else {
            semPython = true;
        }
    }
    const double python = semPython || tPython.empty() ? -1 : bench::Mediana(tPython);

    const double nu = bench::Mediana(tNu), leitor = bench::Mediana(tLeitor);
    std::printf("records:        %d, median of %d rounds\n", kRegistros, rodadas);
    if (processador >= 0)
        std::printf("processor:      %d, of the %d it may use the one where a bare split ran quickest\n", processador, dentre);
    else
        std::printf("processor:      any (affinity not settable)\n");
    std::printf("bare C++ split: %.3f s (%lld characters)\n", nu, static_cast<long long>(soma));
    std::printf("reader:         %.3f s (%d rows)\n", leitor, linhas);
    if (python >= 0)
        std::printf("python slicer:  %.3f s\n", python);
    else
        std::printf("python slicer:  not run (python3 missing)\n");
    std::printf("reader / split: %.2f (goal: 2 or less)\n", leitor / nu);
    if (python >= 0)
        std::printf("python / reader: %.2f, the median of each round's (goal: 5 or more)\n", bench::Mediana(razoesPython));
    if (picoMiB > 0) std::printf("reader peak:    %.1f MiB above its start (goal: under 150)\n", picoMiB);
    return (!erro && linhas == kRegistros) ? 0 : 1;
}
