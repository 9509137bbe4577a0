// Sending one payment of 100,000 items through the whole procedure, as the clerk sends it: the
// payment list's queries, the password, validation, writing, verification and the three updates,
// with the generic CNAB 240 generator on a copy of the demo database. Against a bare C++ write of
// the same bytes line by line, each line written and flushed on its own (and, for information, the
// same bytes through a buffer, as the procedure now writes them). Each figure is the median of
// BENCH_RODADAS sends (3) of the same payment, put back to approved between them. Goals: within 10
// times the bare write, and peak memory that does not grow with the items beyond the file's own
// size. BENCH_N sets another number of items (the CI runs a short one). Exit status 1 only when a
// send does not write and record its file.
#include "bench/Medicao.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "frame/U_Library.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace kelto;

namespace {

const QString kSenha = QStringLiteral("bench-123");
constexpr int kConta = 11;        // Sicoob (756): the generic CNAB 240 generator
constexpr int kPagamento = 9900;
constexpr int kData = 45722;      // 06/03/2025

void Exec(sql::Connection& c, const QString& sql) { c.execScript(sql); }

// N credit titles, each its own item; names and accounts vary. The items go round four credit
// forms (01, 03, 41, 43), each a batch of its own, so that no batch reaches the 99,999 records a
// CNAB 240 batch can number (up to 199,996 items).
void InserePagamento(sql::Connection& c, int n) {
    Exec(c, QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A';"
                           "INSERT INTO KELTO_FIN__PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                           "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA, USUARIO, DATA_PAGAMENTO, SITUACAO, TIPO, "
                           "NOME_ARQUIVO, REMESSA_PIX) VALUES (%1, 1, %2, 900, %3.4375, 'FINANCEIRO', %4, 'A', 'E', NULL, 0);")
                .arg(kPagamento).arg(kConta).arg(kData - 1).arg(kData));
    Exec(c, QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                " INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_ESPECIE,"
                " NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, TIPO_DESCONTO, VALOR, ORIGEM)"
                " SELECT 5000000 + i, 1, 9, 'NF', i || '/1', %2, %3, %3, 'V', 100 + (i % 900) + 0.25, 'N' FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                " INSERT INTO KELTO_FIN__TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
                " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOCUMENTO, TIPO_CONTA, CODIGO_INDICE,"
                " VALOR_DOCUMENTO, VALOR, PAGAMENTO_FGTS, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,"
                " DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO,"
                " RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)"
                " SELECT 5000000 + i, 5000000 + i, 756, CASE i % 4 WHEN 0 THEN '01' WHEN 1 THEN '03' WHEN 2 THEN '41' ELSE '43' END, 20, '01', 'CC', 9, 0, 100 + (i % 900) + 0.25, 0, 756, 3069,"
                " '8', '' || (10000 + i), '' || (i % 10), '000', 'FORNECEDOR DE TESTE ' || i, 'F', '321.654.987-91' FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                " INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO) SELECT 5000000 + i, %4, 5000000 + i,"
                " 5000000 + i, NULL FROM n;")
                .arg(n).arg(kData - 10).arg(kData).arg(kPagamento));
}

// The bare write: the same lines, each written to the file and flushed; or all through the file's
// buffer.
double EscritaNua(const QByteArray& bytes, const QString& caminho, bool porLinha) {
    const QList<QByteArray> linhas = bytes.split('\n');
    return bench::Cronometra([&] {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QByteArray& l : linhas)
            if (!l.isEmpty()) {
                f.write(l);
                f.write("\n");
                if (porLinha) f.flush();
            }
    });
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = qEnvironmentVariableIntValue("BENCH_N") > 0 ? qEnvironmentVariableIntValue("BENCH_N") : 100000;
    // The dispatch finds the entry point among the program's exports: keep it and its generator linked.
    if (frame::entradasNaoDisponiveis().contains(QStringLiteral("ex_gera_pagamento_eletronico_cnab240"))) return 1;
    (void)&GeraPagamentoEletronicoCNAB240;

    QTemporaryDir pasta;
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(QStringLiteral("kelto.ini"))));
    db::InstalarRotinas();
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

    ui::ScriptedDialogs roteiro;
    QStringList inesperados;
    roteiro.onUnexpected = [&](const QString& m) { inesperados << m; };
    ui::ScopedDialogs seam(roteiro);
    const QString arquivo = dir + QStringLiteral("PG050300.REM");
    // The password typed and the success told, for every send.
    auto roteiroEnvio = [&] {
        roteiro.modal([](ui::Form& f) {
            auto& s = static_cast<TF_Enviar_Pagamento_Banco_Senha&>(f);
            s.Edit1->setText(kSenha);
            s.B_OK->click();
            if (s.isVisible()) s.B_Cancela->click();
        });
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Arquivo ") + arquivo + QStringLiteral(" gerado !"));
    };

    const int rodadas = qEnvironmentVariableIntValue("BENCH_RODADAS") > 0 ? qEnvironmentVariableIntValue("BENCH_RODADAS") : 3;
    std::vector<double> envios, nuas, nuasBuffer;
    double picoMiB = 0;
    bool zerou = true, enviados = true;
    QByteArray bytes;
    for (int r = 0; r < rodadas; ++r) {
        if (r > 0) {
            // The same payment approved again, its file gone: the next send takes the same name.
            QFile::remove(arquivo);
            Exec(*con, QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL"
                                      " WHERE SEQUENCIAL_PAGAMENTO = %1;").arg(kPagamento));
        }
        roteiroEnvio();
        zerou = bench::ZeraPico() && zerou;
        const double antes = bench::StatusKiB("VmRSS");
        envios.push_back(bench::Cronometra([&] {
            auto form = std::make_unique<TF_Enviar_Pagamento_Banco>();
            F_Enviar_Pagamento_Banco = form.get();
            form->TavrikRadioGroup1->setItemIndex(0);
            form->show();
            if (form->Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), kPagamento)) form->b_enviar->click();
            F_Enviar_Pagamento_Banco = nullptr;
        }));
        if (zerou) picoMiB = std::max(picoMiB, bench::MiB(bench::StatusKiB("VmHWM") - antes));

        QFile f(arquivo);
        bytes = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        auto st = con->prepare(QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1").arg(kPagamento));
        const QString situacao = st->step() ? st->column(0).toString() : QString();
        enviados = enviados && situacao == QStringLiteral("E") && !bytes.isEmpty();
        nuas.push_back(EscritaNua(bytes, pasta.filePath(QStringLiteral("nua.REM")), true));
        nuasBuffer.push_back(EscritaNua(bytes, pasta.filePath(QStringLiteral("nua.REM")), false));
    }
    const double envio = bench::Mediana(envios), nua = bench::Mediana(nuas), nuaBuffer = bench::Mediana(nuasBuffer);

    std::printf("items:          %d (%lld lines, %.1f MiB file), median of %d sends\n", n,
                static_cast<long long>(bytes.count('\n')), bench::MiB(bytes.size() / 1024.0), rodadas);
    std::printf("whole send:     %.3f s (every payment recorded as sent: %s)\n", envio, enviados ? "yes" : "no");
    std::printf("bare write:     %.3f s (each line flushed; through a buffer: %.3f s)\n", nua, nuaBuffer);
    std::printf("send / write:   %.1f (goal: 10 or less)\n", envio / nua);
    if (zerou) std::printf("send peak:      %.1f MiB above its start\n", picoMiB);
    for (const QString& m : inesperados) std::printf("unexpected: %s\n", qPrintable(m));
    banco.setHandle(nullptr);
    return enviados && inesperados.isEmpty() ? 0 : 1;
}
