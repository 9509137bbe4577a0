// Sending one payment of many items through the whole procedure, as the clerk sends it: the payment
// list's queries, the password, the items' query, validation, writing, the file made durable,
// verification and the three updates, with the generic CNAB 240 generator on a copy of the demo
// database; each step timed on its own. Against the same bytes written through the file's buffer by
// a bare C++ loop, and against a plain Python writer of the same file from items it holds in memory
// (escritor_remessa.py, beside this program's source, the median of its own 3 runs in one process;
// its file must be the send's, byte for byte). In BENCH_RODADAS rounds (3) of the three taken close
// together, all on one processor, the Python child included: the one, of those the program may use,
// where a bare write ran quickest before the rounds. Each time is the median of the rounds, the
// Python ratio the median of each round's; the peak memory is the highest of the sends', all after
// an unmeasured send of 10 items. Beside them, the items' statement alone, stepped by the engine
// with no row read: what no work outside the engine can go below. Goals: the whole send within 15
// times the bare write, 1.5 times faster than Python, a peak under 30 MiB that does not grow with
// the items. BENCH_N sets one number of items (the CI runs a short one); without it 20,000,
// 100,000 and 200,000 are measured side by side, each on a database of its own. Exit status 1
// when a send does not write and record its file, or the Python writer's file differs from it;
// never for a goal.
#include "bench/Medicao.h"
#include "cnab240/GeradoresCNAB240.h"
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "frame/U_Library.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "remittance/LeituraRemessa.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace kelto;

namespace {

const QString kSenha = QStringLiteral("bench-123");
constexpr int kConta = 11;  // Sicoob (756): the generic CNAB 240 generator
constexpr int kFornecedor = 9;
constexpr int kPagamento = 9900;
constexpr int kData = 45722;  // 06/03/2025
constexpr int kRodadasPython = 3;

void Exec(sql::Connection& c, const QString& sql) { c.execScript(sql); }

// N credit titles, each its own item; names and accounts vary. The items go round five credit
// forms (01, 03, 05, 41, 43), each a batch of its own, so that no batch reaches the 99,999 records
// a CNAB 240 batch can number (up to 249,995 items). escritor_remessa.py makes the same items.
void InserePagamento(sql::Connection& c, int n)
{
    Exec(c, QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A';"
                           "INSERT INTO KELTO_FIN__PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA, USUARIO, DATA_PAGAMENTO, SITUACAO, TIPO, "
                           "NOME_ARQUIVO, REMESSA_PIX) VALUES (%1, 1, %2, 900, %3.4375, 'FINANCEIRO', %4, 'A', 'E', NULL, 0);")
                .arg(kPagamento)
                .arg(kConta)
                .arg(kData - 1)
                .arg(kData));
    Exec(c,
         QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
             " INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_ESPECIE,"
             " NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, TIPO_DESCONTO, VALOR, ORIGEM)"
             " SELECT 5000000 + i, 1, %5, 'NF', i || '/1', %2, %3, %3, 'V', 100 + (i % 900) + 0.25, 'N' FROM n;"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
             " INSERT INTO KELTO_FIN__TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
             " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOCUMENTO, TIPO_CONTA, CODIGO_INDICE,"
             " VALOR_DOCUMENTO, VALOR, PAGAMENTO_FGTS, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,"
             " DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO,"
             " RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)"
             " SELECT 5000000 + i, 5000000 + i, 756, CASE i % 5 WHEN 0 THEN '01' WHEN 1 THEN '03' WHEN 2 THEN '05'"
             " WHEN 3 THEN '41' ELSE '43' END, 20, '01', 'CC', 9, 0, 100 + (i % 900) + 0.25, 0, 756, 3069,"
             " '8', '' || (10000 + i), '' || (i % 10), '000', 'FORNECEDOR DE TESTE ' || i, 'F', '321.654.987-91' FROM n;"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
             " INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
             " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) SELECT 5000000 + i, %4, 5000000 + i,"
             " 5000000 + i, NULL FROM n;")
             .arg(n)
             .arg(kData - 10)
             .arg(kData)
             .arg(kPagamento)
             .arg(kFornecedor));
}

// The bare write: the same lines, all through the file's buffer.
double EscritaNua(const QList<QByteArray>& linhas, const QString& caminho)
{
    return bench::Cronometra([&] {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QByteArray& l : linhas)
            if (!l.isEmpty()) {
                f.write(l);
                f.write("\n");
            }
    });
}

// What escritor_remessa.py takes from the database: the paying account's values the headers
// write, the payment's, the generation's, and the supplier's that segment B writes.
QByteArray ContextoPython(sql::Connection& con, int n)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL = SqlEnviarPagamento::Parametro();
    q.ParamByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE")).setAsInteger(kConta);
    q.Open();
    const ParametroRemessa p = LeParametro(q);
    const QDateTime geracao = RelogioRemessa()();
    QJsonObject conta{
        {QStringLiteral("CODIGO_BANCO"), p.CODIGO_BANCO},
        {QStringLiteral("TIPO_INSCRICAO_EMPRESA"), p.TIPO_INSCRICAO_EMPRESA},
        {QStringLiteral("CNPJ_EMPRESA"), p.CNPJ_EMPRESA},
        {QStringLiteral("CODIGO_CONVENIO_PAGAMENTO"), p.CODIGO_CONVENIO_PAGAMENTO},
        {QStringLiteral("CODIGO_AGENCIA"), p.CODIGO_AGENCIA},
        {QStringLiteral("DIGITO_AGENCIA"), p.DIGITO_AGENCIA},
        {QStringLiteral("NUMERO_CONTA"), p.NUMERO_CONTA},
        {QStringLiteral("DIGITO_CONTA"), p.DIGITO_CONTA},
        {QStringLiteral("RAZAO_SOCIAL_EMPRESA"), p.RAZAO_SOCIAL_EMPRESA},
        {QStringLiteral("BANCO"), p.BANCO},
        {QStringLiteral("VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), p.VERSAO_LEIAUTE_ARQUIVO_PAGFOR},
        {QStringLiteral("DENSIDADE_GRAVACAO_PAGFOR"), p.DENSIDADE_GRAVACAO_PAGFOR},
        {QStringLiteral("ENDERECO"), p.ENDERECO},
        {QStringLiteral("CIDADE"), p.CIDADE},
        {QStringLiteral("CEP"), p.CEP},
        {QStringLiteral("COMPLEMENTO_CEP"), p.COMPLEMENTO_CEP},
        {QStringLiteral("UF"), p.UF},
        {QStringLiteral("NUMERO_PAGAMENTO"), QStringLiteral("900")},
        {QStringLiteral("REMESSA_PIX"), 0},
        {QStringLiteral("DATA_PAGAMENTO"), QDate(2025, 3, 6).toString(Qt::ISODate)},
        {QStringLiteral("GERACAO_DATA"), geracao.date().toString(Qt::ISODate)},
        {QStringLiteral("GERACAO_HORA"), geracao.time().toString(QStringLiteral("HHmmss"))},
    };
    auto st = con.prepare(QStringLiteral("select ENDERECO || ' ' || NUMERO, BAIRRO, CIDADE, CEP, UF from KELTO_MAT__FORNECEDOR"
                                         " where CODIGO_FORNECEDOR = %1")
                              .arg(kFornecedor));
    QJsonObject fornecedor;
    if (st->step()) {
        const char* nomes[] = {"ENDERECO", "BAIRRO", "CIDADE", "CEP", "UF"};
        for (int i = 0; i < 5; ++i) fornecedor.insert(QLatin1String(nomes[i]), st->column(i).toString());
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("N"), n},
                                     {QStringLiteral("CONTA"), conta},
                                     {QStringLiteral("FORNECEDOR"), fornecedor}})
        .toJson();
}

// The items' statement on its own: prepared and bound as the send binds it, its rows stepped
// through by the engine and none of them read. What no work on this side of the engine can go
// below.
double SoInstrucao()
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL = SqlEnviarPagamento::Arquivo();
    q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsFloat(double(kPagamento));
    q.ParamByName(QStringLiteral("DATA_PAGAMENTO")).setAsDate(QDate(2025, 3, 6));
    return bench::Cronometra([&] { q.ExecSQL(); });
}

// The steps of a send, in order; the first two are told by the password dialog and the send's
// start, the others by the procedure (EtapaRemessa), the last by the list's closing.
const char* const kEtapas[] = {"list queries", "password",     "item query", "validation", "writing",
                               "to disk",      "verification", "updates",    "the rest"};
constexpr int kNumEtapas = int(std::size(kEtapas));

struct Medida {
    int n = 0;
    qint64 linhas = 0;
    double mib = 0;
    bool enviados = true, mesmosBytes = true, semPython = false, zerou = true;
    double pico = 0;
    std::vector<double> envios, nuas, pythons, razoesPython, instrucoes;
    std::vector<std::array<double, kNumEtapas>> etapas;
    QStringList inesperados;
};

Medida Mede(int n, int rodadas)
{
    Medida m;
    m.n = n;
    QTemporaryDir pasta;
    const QString arquivoBanco = pasta.filePath(QStringLiteral("bench.db"));
    db::OpcoesCriacao o;
    o.comDemo = true;
    o.senhaDemo = kSenha;
    o.pastaDados = pasta.path() + QStringLiteral("/dados/");
    o.senhaRole = QStringLiteral("papel");
    db::CriarBanco(arquivoBanco, o);

    sql::ConnectionOptions co;
    co.path = arquivoBanco;
    co.user = QStringLiteral("FINANCEIRO");
    co.password = kSenha;
    auto con = sql::Connection::open(co);
    con->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"));
    const QString dir = pasta.path() + QStringLiteral("/remessa/");
    QDir().mkpath(dir);
    Exec(*con, QStringLiteral("UPDATE KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO SET DIRETORIO_ARQUIVO_REMESSA = '%1';").arg(dir));
    InserePagamento(*con, n);
    Database banco(QStringLiteral("Data_Base"));
    banco.setHandle(con.get());
    banco.Params.setValue(QStringLiteral("SERVER NAME"), arquivoBanco);
    banco.Params.setValue(QStringLiteral("USER NAME"), QStringLiteral("FINANCEIRO"));
    RelogioRemessa() = [] { return QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30)); };
    const QString contexto = pasta.filePath(QStringLiteral("contexto.json"));
    {
        QFile f(contexto);
        f.open(QIODevice::WriteOnly);
        f.write(ContextoPython(*con, n));
    }

    ui::ScriptedDialogs roteiro;
    roteiro.onUnexpected = [&](const QString& texto) { m.inesperados << texto; };
    ui::ScopedDialogs seam(roteiro);
    const QString arquivo = dir + QStringLiteral("PG050300.REM");
    using Relogio = std::chrono::steady_clock;
    std::array<Relogio::time_point, kNumEtapas + 1> marcas;
    // The password typed and the success told, for every send.
    auto roteiroEnvio = [&] {
        roteiro.modal([&](ui::Form& f) {
            marcas[1] = Relogio::now();
            auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
            s.Edit1->setText(kSenha);
            s.B_OK->click();
            if (s.isVisible()) s.B_Cancela->click();
        });
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" gerado !"));
    };
    EtapasRemessa() = [&](EtapaRemessa e) { marcas[std::size_t(e) + 2] = Relogio::now(); };

    QByteArray bytes;
    for (int r = 0; r < rodadas; ++r) {
        if (r > 0) {
            // The same payment approved again, its file gone: the next send takes the same name.
            QFile::remove(arquivo);
            Exec(*con, QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL"
                                      " WHERE SEQUENCIAL_PAGAMENTO = %1;")
                           .arg(kPagamento));
        }
        roteiroEnvio();
        m.zerou = bench::ZeraPico() && m.zerou;
        const double antes = bench::StatusKiB("VmRSS");
        marcas.fill(Relogio::time_point());
        marcas[0] = Relogio::now();
        m.envios.push_back(bench::Cronometra([&] {
            auto form = std::make_unique<TF_Enviar_Pagamento_Banco>();
            F_Enviar_Pagamento_Banco = form.get();
            form->TavrikRadioGroup1->setItemIndex(0);
            form->show();
            if (form->Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), kPagamento)) form->b_enviar->click();
            F_Enviar_Pagamento_Banco = nullptr;
        }));
        marcas[kNumEtapas] = Relogio::now();
        if (m.zerou) m.pico = std::max(m.pico, bench::MiB(bench::StatusKiB("VmHWM") - antes));
        std::array<double, kNumEtapas> etapas{};
        bool marcado = std::none_of(marcas.begin(), marcas.end(), [](auto t) { return t == Relogio::time_point(); });
        for (int e = 0; e < kNumEtapas && marcado; ++e)
            etapas[std::size_t(e)] = std::chrono::duration<double>(marcas[std::size_t(e) + 1] - marcas[std::size_t(e)]).count();
        m.etapas.push_back(etapas);

        QFile f(arquivo);
        bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        auto st =
            con->prepare(QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                             .arg(kPagamento));
        const QString situacao = st->step() ? st->column(0).toString() : QString();
        m.enviados = m.enviados && marcado && situacao == QStringLiteral("E") && !bytes.isEmpty();
        m.nuas.push_back(EscritaNua(bytes.split('\n'), pasta.filePath(QStringLiteral("nua.REM"))));
        m.instrucoes.push_back(SoInstrucao());

        if (m.semPython) continue;
        QProcess p;
        p.start(QStringLiteral("python3"), {QStringLiteral(KELTO_BENCH_DIR "/escritor_remessa.py"), contexto,
                                            pasta.filePath(QStringLiteral("python.REM")), QString::number(kRodadasPython)});
        if (p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            const QList<QByteArray> saida = p.readAllStandardOutput().trimmed().split(' ');
            m.pythons.push_back(saida.value(0).toDouble());
            m.razoesPython.push_back(m.pythons.back() / m.envios.back());
            if (saida.value(1) != QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) m.mesmosBytes = false;
        } else {
            m.semPython = true;
        }
    }
    EtapasRemessa() = nullptr;
    m.linhas = bytes.count('\n');
    m.mib = bench::MiB(bytes.size() / 1024.0);
    banco.setHandle(nullptr);
    return m;
}

// One line of the table: its label and a value for every size.
void Linha(const char* rotulo, const std::vector<Medida>& ms, const std::function<QString(const Medida&)>& valor,
           const char* nota = "")
{
    std::printf("%-16s", rotulo);
    for (const Medida& m : ms) std::printf(" %12s", qPrintable(valor(m)));
    std::printf("%s%s\n", *nota ? "  " : "", nota);
}

QString Segundos(double s) { return QString::number(s, 'f', 3) + QStringLiteral(" s"); }

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The dispatch finds the entry point among the program's exports: keep it and its generator linked.
    if (frame::entradasNaoDisponiveis().contains(QStringLiteral("ex_gera_pagamento_eletronico_cnab240"))) return 1;
    (void)&GeraPagamentoEletronicoCNAB240;

    std::vector<int> tamanhos{20000, 100000, 200000};
    if (qEnvironmentVariableIntValue("BENCH_N") > 0) tamanhos = {qEnvironmentVariableIntValue("BENCH_N")};
    const int rodadas = qEnvironmentVariableIntValue("BENCH_RODADAS") > 0 ? qEnvironmentVariableIntValue("BENCH_RODADAS") : 3;

    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(QStringLiteral("kelto.ini"))));
    db::InstalarRotinas();

    // Pinned, with the Python child, where a bare write of 20,000 records runs quickest.
    int dentre = 0;
    const QList<QByteArray> prova(20000, QByteArray(240, 'X') + '\r');
    const QString arquivoProva = configuracao.filePath(QStringLiteral("prova.REM"));
    const int processador = bench::FixaNoMaisRapido([&] { EscritaNua(prova, arquivoProva); }, dentre);
    QFile::remove(arquivoProva);

    // A send of a few items first, not measured: what the program loads once whatever it sends (the
    // fonts of the first form shown, the engine's and the library's first allocations) belongs to
    // its start, not to the sends measured after it.
    Mede(10, 1);
    std::vector<Medida> ms;
    for (int n : tamanhos) ms.push_back(Mede(n, rodadas));

    using bench::Mediana;
    auto envio = [](const Medida& m) { return Mediana(m.envios); };
    auto nua = [](const Medida& m) { return Mediana(m.nuas); };
    Linha(
        "items:", ms, [](const Medida& m) { return QString::number(m.n); },
        qPrintable(QStringLiteral("median of %1 rounds").arg(rodadas)));
    Linha("lines:", ms, [](const Medida& m) { return QString::number(m.linhas); });
    Linha("file:", ms, [](const Medida& m) { return QString::number(m.mib, 'f', 1) + QStringLiteral(" MiB"); });
    if (processador >= 0)
        std::printf("processor:       %d, of the %d it may use the one where a bare write ran quickest\n", processador, dentre);
    else
        std::printf("processor:       any (affinity not settable)\n");
    Linha("whole send:", ms, [&](const Medida& m) { return Segundos(envio(m)); });
    for (int e = 0; e < kNumEtapas; ++e) {
        const QByteArray rotulo = "  " + QByteArray(kEtapas[e]) + ':';
        Linha(rotulo.constData(), ms, [e](const Medida& m) {
            std::vector<double> v;
            for (const auto& r : m.etapas) v.push_back(r[std::size_t(e)]);
            return Segundos(Mediana(v));
        });
    }
    Linha(
        "bare write:", ms, [&](const Medida& m) { return Segundos(nua(m)); }, "the same bytes through the file's buffer");
    Linha(
        "python writer:", ms,
        [](const Medida& m) { return m.semPython ? QStringLiteral("not run") : Segundos(Mediana(m.pythons)); },
        "the same file from items in memory");
    Linha(
        "send / write:", ms, [&](const Medida& m) { return QString::number(envio(m) / nua(m), 'f', 1); }, "goal: 15 or less");
    Linha(
        "statement alone:", ms, [](const Medida& m) { return Segundos(Mediana(m.instrucoes)); },
        "the items' statement stepped by the engine, no row read");
    Linha(
        "statement / write:", ms, [&](const Medida& m) { return QString::number(Mediana(m.instrucoes) / nua(m), 'f', 1); },
        "what no work outside the engine can go below");
    Linha(
        "python / send:", ms,
        [](const Medida& m) { return m.semPython ? QStringLiteral("-") : QString::number(Mediana(m.razoesPython), 'f', 2); },
        "the median of each round's; goal: 1.5 or more");
    Linha(
        "send peak:", ms,
        [](const Medida& m) { return m.zerou ? QString::number(m.pico, 'f', 1) + QStringLiteral(" MiB") : QStringLiteral("-"); },
        "above its start; goal: under 30, not growing with the items");
    bool ok = true;
    for (const Medida& m : ms) {
        if (!m.enviados) std::printf("%d items: a send did not write and record its file\n", m.n);
        if (!m.semPython && !m.mesmosBytes) std::printf("%d items: the Python writer's file differs from the send's\n", m.n);
        for (const QString& t : m.inesperados) std::printf("%d items, unexpected: %s\n", m.n, qPrintable(t));
        ok = ok && m.enviados && (m.semPython || m.mesmosBytes) && m.inesperados.isEmpty();
    }
    return ok ? 0 : 1;
}
