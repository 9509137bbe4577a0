// A remittance written by the generic CNAB 240 structure writer, answered by the simulated bank
// and read back by the generic reader: amounts, dates and statuses must be what was sent.
#include "tests/returns/FormRetornoTeste.h"

#include "cnab240/EscritorCNAB240.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "simulator/SimuladorBanco.h"

namespace kelto::teste {
namespace {

// Builds one remittance item whose amounts are in cents and whose title number is 500 + seq, the
// same title that item(seq, 500 + seq, …) gives the database row, so each answered line finds its
// item. Due on 10/03, paid on 14/03.
ItemArquivo Item(const char* tipo, qint64 seq, qint64 centavos, const char* modalidade)
{
    ItemArquivo i;
    i.TIPO = QLatin1String(tipo);
    i.SEQUENCIAL_ITEM_PAGAMENTO = seq;
    i.SEQUENCIAL_TITULO_PAGAR = 500 + seq;
    i.VALOR_BRUTO = centavos;
    i.VALOR_DOCUMENTO = centavos;
    i.MODALIDADE_PAGAMENTO = QLatin1String(modalidade);
    i.FINALIDADE_DOC = QStringLiteral("20");
    i.CODIGO_BANCO_FORNECEDOR = QStringLiteral("237");
    i.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("1234");
    i.DIGITO_AGENCIA_FORNECEDOR = QStringLiteral("5");
    i.CONTA_CORRENTE = QStringLiteral("98765");
    i.DIGITO_CONTA_CORRENTE = QStringLiteral("1");
    i.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("FORNECEDOR %1").arg(seq);
    i.DATA_VENCIMENTO_SEM_FORMATO = QDate(2024, 3, 10);
    i.DATA_VENCIMENTO_ORIGINAL = QDate(2024, 3, 10);
    i.DATA_VENCIMENTO_BOLETO = QDate(2024, 3, 10);
    i.DATA_PAGAMENTO_BOLETO = QDate(2024, 3, 14);
    i.DIGITO_CODIGO_BARRA = QStringLiteral("1");
    i.FATOR_VENCIMENTO = QStringLiteral("9700");
    i.CAMPO_LIVRE = QStringLiteral("0000000000000000000000000");
    i.CODIGO_INDICE = QStringLiteral("09");
    i.CODIGO_BARRA_BOLETO = QStringLiteral("83690000001234500000000000000000000000000000");
    return i;
}

class RetornoIdaEVolta : public BaseRetorno {};

TEST_F(RetornoIdaEVolta, GenericRemittanceAnsweredByTheBankReadsBack)
{
    ContextoRemessa ctx;
    ctx.pagamento.SEQUENCIAL_PAGAMENTO = 1;
    ctx.pagamento.CODIGO_BANCO = QStringLiteral("041");
    ctx.pagamento.DATA_PAGAMENTO = QDate(2024, 3, 14);
    ctx.pagamento.NUMERO_PAGAMENTO = QStringLiteral("12");
    ctx.parametro.CODIGO_BANCO = QStringLiteral("041");
    ctx.parametro.BANCO = QStringLiteral("BANRISUL");
    ctx.parametro.TIPO_INSCRICAO_EMPRESA = QStringLiteral("02");
    ctx.parametro.CNPJ_EMPRESA = QStringLiteral("12345678000195");
    ctx.parametro.CODIGO_AGENCIA = QStringLiteral("0871");
    ctx.parametro.NUMERO_CONTA = QStringLiteral("123456");
    ctx.parametro.DIGITO_CONTA = QStringLiteral("7");
    ctx.parametro.RAZAO_SOCIAL_EMPRESA = QStringLiteral("FRIGORIFICO SERRA AZUL");
    ctx.parametro.VERSAO_LEIAUTE_ARQUIVO_PAGFOR = QStringLiteral("040");
    ctx.parametro.DENSIDADE_GRAVACAO_PAGFOR = QStringLiteral("01600");
    ctx.parametro.CEP = QStringLiteral("89809");
    ctx.parametro.COMPLEMENTO_CEP = QStringLiteral("000");
    ctx.geracao = QDateTime(QDate(2024, 3, 13), QTime(10, 0));

    // Three batches with modalities 01, 30 and 11. Batch 0 mixes two title items with the transfer
    // item 7, so that both kinds meet in one batch.
    std::vector<LoteComItens> lotes(3);
    lotes[0].lote = {QStringLiteral("20"), QStringLiteral("01"), 1, 3};
    lotes[0].itens = {Item("D", 101, 150000, "01"), Item("D", 102, 2550, "01"), Item("T", 7, 99999, "01")};
    lotes[1].lote = {QStringLiteral("20"), QStringLiteral("30"), 2, 3};
    lotes[1].itens = {Item("D", 103, 10050, "30")};
    lotes[2].lote = {QStringLiteral("20"), QStringLiteral("11"), 3, 3};
    lotes[2].itens = {Item("D", 104, 12345, "11")};
    const ArquivoCNAB240 remessa = EscreveCNAB240(ctx, lotes, 0);
    // The header's character at 1-based position 143 is 1 in the remittance; the simulated answer
    // must turn it into 2.
    ASSERT_EQ(remessa.linhas[0].mid(142, 1), u"1");

    // Database items get modality 900 + seq, so they are distinct from the 500 + seq titles.
    for (qint64 seq : {101, 102, 103, 104}) item(seq, 500 + seq, 900 + seq);
    item(7, 507, 907);  // a title item with the transfer's number: must stay untouched
    transferencia(7);

    // The bank sees each detail line under its type and number ("D102"). 102 is scheduled for
    // 20/03 and 103 is rejected with the codes "AEBD". Every other line takes the default answer,
    // which the expectations below read as paid on 14/03.
    const QStringList retorno =
        simulacao::SimulaRetornoCNAB240(remessa.linhas, QDate(2024, 3, 14), [](int, const QString& referencia) {
            simulacao::RespostaBanco r;
            if (referencia == u"D102") r.desfecho = simulacao::Desfecho::Agendado, r.data = QDate(2024, 3, 20);
            if (referencia == u"D103") r.desfecho = simulacao::Desfecho::Rejeitado, r.ocorrencias = QStringLiteral("AEBD");
            return r;
        });
    // The answer keeps one line for each remittance line, each of 240 characters, or the reader's
    // positions would drift.
    ASSERT_EQ(retorno.size(), remessa.linhas.size());
    EXPECT_EQ(retorno[0].mid(142, 1), u"2");
    for (const QString& l : retorno) EXPECT_EQ(l.size(), 240);
    const QString caminho = pasta.filePath(QStringLiteral("PG1403.RET"));
    simulacao::GravaArquivoBanco(caminho, retorno);
    form->edit2 = caminho;

    ProcessarRetornoCNAB240(F_Processar_Retorno);
    const auto l = LinhasDe(form->q_retorno);
    // One expectation per row, in the order the rows stand in the file: 101, 102 and 7 from batch
    // 0, then 103, then 104.
    struct Esperado {
        const char *ref, *tipo, *situacao, *valor, *data, *agendamento, *ir1;
    };
    // Amounts are cents over 100 with a comma and no trailing zeros: 150000 gives "1500" and 2550
    // gives "25,5". The rejected 103 has no payment date. Its IR1 is the first code pair of
    // "AEBD", "AE". The scheduled 102 carries its new date, AGENDAMENTO 1 and IR1 "BD".
    const Esperado esperado[] = {
        {"101", "D", "OK", "1500", "14/03/2024", "0", "00"},   {"102", "D", "OK", "25,5", "20/03/2024", "1", "BD"},
        {"7", "T", "OK", "999,99", "14/03/2024", "0", "00"},   {"103", "D", "REJEITADO", "100,5", "", "0", "AE"},
        {"104", "D", "OK", "123,45", "14/03/2024", "0", "00"},
    };
    ASSERT_EQ(l.size(), std::size(esperado));
    for (size_t i = 0; i < l.size(); ++i) {
        SCOPED_TRACE(esperado[i].ref);
        EXPECT_EQ(l[i].NUMERO_PAGAMENTO, QLatin1String(esperado[i].ref));
        EXPECT_EQ(l[i].TIPO, QLatin1String(esperado[i].tipo));
        EXPECT_EQ(l[i].SITUACAO, QLatin1String(esperado[i].situacao));
        EXPECT_EQ(l[i].VALOR_PAGAMENTO, QLatin1String(esperado[i].valor));
        EXPECT_EQ(l[i].DATA_PAGAMENTO, QLatin1String(esperado[i].data));
        EXPECT_EQ(l[i].AGENDAMENTO, QLatin1String(esperado[i].agendamento));
        EXPECT_EQ(l[i].IR1, QLatin1String(esperado[i].ir1));
        // The bank code "041" reads back as the number 41. IDs count the rows from 1.
        EXPECT_EQ(l[i].CODIGO_BANCO, u"41");
        EXPECT_EQ(l[i].ID, QString::number(i + 1));
    }
    // Bank/agency-digit/account-digit, with the agency "1234" padded to five places.
    EXPECT_EQ(l[0].CAMPO_TOTAL, u"237/01234-5/98765-1");
    // Row 3 is item 103, the only one in the modality-30 batch.
    EXPECT_EQ(l[3].FORMA_PAGAMENTO, u"30");
}

}  // namespace
}  // namespace kelto::teste
