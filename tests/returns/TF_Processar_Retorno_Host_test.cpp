// The host's return form, offscreen: the reader is found by the bank's entry-point name, the rows
// are shown with their occurrence descriptions and applied; the demo routine end to end.
#include "tests/returns/FormRetornoTeste.h"

#include "cnab240/EscritorCNAB240.h"
#include "database/Rotinas.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "platform/core/Excecoes.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "tests/support/SimuladorBanco.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace kelto::teste {
namespace {

TProcessarRetorno Resolve(const QString& nome) {
    return nome == u"ex_processar_retorno_cnab240" ? &ProcessarRetornoCNAB240 : nullptr;
}

class FormHost : public BaseRetorno {
protected:
    void SetUp() override {
        exec(QStringLiteral("INSERT INTO KELTO_FIN__BANCO (CODIGO_BANCO, NOME, RETORNO_PAGAMENTO_ELETRONICO) VALUES"
                            " (41, 'BANRISUL', 'ex_processar_retorno_cnab240 '), (422, 'SAFRA', NULL);"
                            "INSERT INTO KELTO_FIN__OCORRENCIA_RETORNO VALUES (41, 'AE', 'Data de pagamento alterada');"));
        for (qint64 t : {501, 502, 503, 504})
            exec(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                                " CODIGO_ESPECIE, NUMERO_TITULO, VALOR) VALUES (%1, 1, 'DUP', 'NF%1', 10)").arg(t));
        for (qint64 i : {1, 2, 3, 4}) item(i, 500 + i, 900 + i);
    }

    // A remittance of four credit items written by the CNAB 240 structure writer.
    QString remessa() {
        ContextoRemessa ctx;
        ctx.pagamento.CODIGO_BANCO = ctx.parametro.CODIGO_BANCO = QStringLiteral("041");
        ctx.pagamento.DATA_PAGAMENTO = QDate(2024, 3, 14);
        ctx.parametro.TIPO_INSCRICAO_EMPRESA = QStringLiteral("02");
        ctx.parametro.VERSAO_LEIAUTE_ARQUIVO_PAGFOR = QStringLiteral("040");
        ctx.parametro.DENSIDADE_GRAVACAO_PAGFOR = QStringLiteral("01600");
        ctx.geracao = QDateTime(QDate(2024, 3, 13), QTime(9, 0));
        std::vector<LoteComItens> lotes(1);
        lotes[0].lote = {QStringLiteral("20"), QStringLiteral("01"), 1, 1};
        for (qint64 i : {1, 2, 3, 4}) {
            ItemArquivo it;
            it.TIPO = QStringLiteral("D");
            it.SEQUENCIAL_ITEM_PAGAMENTO = i;
            it.VALOR_BRUTO = 1000 * i;
            it.MODALIDADE_PAGAMENTO = QStringLiteral("01");
            it.FINALIDADE_DOC = QStringLiteral("20");
            it.CODIGO_BANCO_FORNECEDOR = QStringLiteral("237");
            lotes[0].itens.push_back(it);
        }
        const QString caminho = pasta.filePath(QStringLiteral("PG140301.REM"));
        simulacao::GravaArquivoBanco(caminho, EscreveCNAB240(ctx, lotes, 0).linhas);
        return caminho;
    }
};

TEST_F(FormHost, ReadsThroughTheBanksEntryPointShowsAndApplies) {
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    const QStringList linhas = simulacao::SimulaRetornoCNAB240(
        simulacao::LeArquivoBanco(remessa()), QDate(2024, 3, 14), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 2) r.desfecho = simulacao::Desfecho::Rejeitado;
            return r;
        });
    const QString caminho = pasta.filePath(QStringLiteral("PG140301.RET"));
    simulacao::GravaArquivoBanco(caminho, linhas);

    dialogos.chooseFile(caminho);
    f.b_arquivoClick();
    EXPECT_EQ(f.Edit2->text(), caminho);
    ASSERT_EQ(dialogos.transcript().size(), 1);
    EXPECT_EQ(dialogos.transcript()[0].file.filter, u"ret|*.ret|txt|*.txt|dat|*.dat");

    f.edtBanco->setText(QStringLiteral("41"));
    f.b_executarClick();
    EXPECT_EQ(f.grade->rowCount(), 4);
    EXPECT_EQ(f.grade->item(1, 1)->text(), u"REJEITADO");
    EXPECT_EQ(f.grade->item(1, f.grade->columnCount() - 1)->text(), u"AE - Data de pagamento alterada");
    EXPECT_EQ(f.Label8->text(), u"Confirmação de Pagamentos");
    EXPECT_TRUE(f.b_processa->isEnabled());

    dialogos.expectMessage(ui::MsgKind::Information,
                           QStringLiteral("Retorno processado: 3 confirmado(s), 0 agendado(s), 1 rejeitado(s)."));
    f.b_processaClick();
    EXPECT_FALSE(f.b_processa->isEnabled());
    EXPECT_EQ(coluna("SELECT COUNT(*) FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE RETORNO = 'O'"), u"3");
}

TEST_F(FormHost, DamagedReturnFileShowsTheErrorAndTheRowsReadBefore) {
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    QStringList linhas = simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa()), QDate(2024, 3, 14),
                                                         [](int, const QString&) { return simulacao::RespostaBanco(); });
    // The third segment A loses its occurrence codes, as a file cut short in transit would.
    int linha = 0;
    for (int i = 0, a = 0; i < linhas.size() && !linha; ++i)
        if (linhas[i].mid(7, 1) == u"3" && linhas[i].mid(13, 1) == u"A" && ++a == 3) linha = i + 1;
    ASSERT_GT(linha, 0);
    linhas[linha - 1].truncate(230);
    const QString caminho = pasta.filePath(QStringLiteral("PG140301.RET"));
    simulacao::GravaArquivoBanco(caminho, linhas);

    f.edtBanco->setText(QStringLiteral("41"));
    f.Edit2->setText(caminho);
    const QString mensagem = QStringLiteral("Registro incompleto na linha %1 do arquivo de retorno: tem 230 caracteres"
                                            " e são necessários 232.").arg(linha);
    dialogos.expectMessage(ui::MsgKind::Error, mensagem);
    f.b_executar->click();  // as the clerk clicks: through the event guard to the error dialog
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(f.grade->rowCount(), 2);
    EXPECT_EQ(f.grade->item(1, 3)->text(), u"2");
    EXPECT_FALSE(f.b_processa->isEnabled());
    // The error dialog of the module shows the friendly text of the database's error package,
    // which keeps this message as it stands.
    EXPECT_EQ(db::MensagemErro(mensagem), mensagem);
}

TEST_F(FormHost, BankWithoutReaderIsRefused) {
    host::TF_Processar_Retorno_Host f(*banco, &Resolve);
    f.edtBanco->setText(QStringLiteral("422"));
    dialogos.expectMessage(ui::MsgKind::Error, QStringLiteral("Não há leitor de retorno para o banco 422."));
    EXPECT_THROW(f.b_executarClick(), EAbort);
}

TEST_F(FormHost, DemoAnswersReadsAndAppliesTheRemittance) {
    const QString linha = host::DemoRetornoCNAB240(*banco, 41, remessa(), &Resolve);
    EXPECT_EQ(linha, pasta.filePath(QStringLiteral("PG140301.RET"))
                         + QStringLiteral(": 4 linhas lidas, 2 confirmadas, 1 agendadas, 1 rejeitadas"));
    EXPECT_EQ(coluna("SELECT group_concat(SEQUENCIAL_ITEM_PAGAMENTO, ' ') FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO"
                     " WHERE RETORNO = 'O'"), u"1 2");
}

}  // namespace
}  // namespace kelto::teste

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
