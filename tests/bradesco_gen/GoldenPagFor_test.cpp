// Golden files of Bradesco's PagFor 500 generators: one small payment of each modality group, sent
// from the list once with each variant on the demo database with fixed dates (paid 06/03/2025,
// written 05/03/2025 10:20:30), compared byte for byte and passed through the independent check.
// Every golden file was read field by field against the record tables before it was kept; the
// comment of each case names what was checked by hand.
#include "BaseBradesco.h"

#include "tests/support/PagForChecker.h"
#include "tests/support/JuntaLinhas.h"

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

const QString kPagFor = QStringLiteral("ex_gera_pagamento_eletronico_bradesco");
const QString kPagForV2 = QStringLiteral("ex_gera_pagamento_eletronico_bradesco_v2");

class GoldenPagFor : public BaseBradesco {
protected:
    // Sends the payment with each variant and compares pagfor_<nome> and pagfor_v2_<nome>.
    void confereVariantes(int pagamento, const QString& nome)
    {
        confereGolden(enviaCom(pagamento, kPagFor), QStringLiteral("pagfor_") + nome, 500, &VerificaPagFor);
        confereGolden(enviaCom(pagamento, kPagForV2), QStringLiteral("pagfor_v2_") + nome, 500, &VerificaPagFor);
    }
    QString dia(int deslocamento) { return QString::number(kDataPagamento + deslocamento); }
    // The supplier's account at Bradesco, agency 2345-6, with the given account (an SQL value).
    static M ContaFornecedor(const QString& conta)
    {
        return M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                 {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                 {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                 {"CONTA_CORRENTE_FORNECEDOR", conta},
                 {"DIGITO_CONTA_FORNECEDOR", "'1'"}};
    }
    void usaGerador(const QString& gerador)
    {
        exec(QStringLiteral("UPDATE KELTO_FIN__BANCO SET REMESSA_PAGAMENTO_ELETRONICO = '%1' WHERE CODIGO_BANCO = 237")
                 .arg(gerador));
    }
    // The file counters of every account, in account order.
    QString contadores()
    {
        return JuntaLinhas(*con_,
                           QStringLiteral("select NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) from "
                                          "(select SEQUENCIAL_PAGA_ELETRONICO from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO "
                                          "order by SEQUENCIAL_CONTA_CORRENTE)"));
    }
    int contador(int conta)
    {
        return valor(QStringLiteral("select NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO "
                                    "where SEQUENCIAL_CONTA_CORRENTE = %1")
                         .arg(conta))
            .toInt();
    }
};

// Account credit, modalities 01 and 05.
// Checked by hand: header (0, company code 00123456, "2", CNPJ 9(15), company name upper and
// folded, "20", "1", remittance 00201, "00000", 20250305, 102030, "0" at 106, sequence 000001);
// first detail: favored party PEDRO (type 1, the CPF's nine digits, 0000 and its two digits, no
// address, CEP zeros) in the first variant, the supplier EMBALAGENS (type 2, CNPJ 9(15), name
// cut to 30 then folded, address folded, CEP) in V2; bank 237, agency 02345 6, account
// 0000000080123, digit 4 and a blank, your number D92011, zeros for portfolio and bank number,
// due 20250306, issue 20250224, discount date 20250307, factor 0000, document amount 388500 (paid
// 3870,00 + total discount 15: rebate 10 and the fixed 5, the daily one not taken beside a
// rebate), paid 387000, discount 1500, surcharge zeros (a discount is there), document type 01
// and invoice 0000012345 (123-4/5 without its - and /), modality 01, 20250306, "01", movement
// 0, "00", enquiry time 0815, "00", reference 123-4/5, launch code 00298 (origin L), account
// type 1, complementary account 0012345; second detail: the supplier RODOSUL in both variants
// (no favored party), modality 05, four days late with expenses: surcharge 2 + fine 3 = 500
// (the fine, not the interest, beside expenses), document amount 98500, no discount date,
// document type 04, invoice zeros, blank enquiry time; trailer 9, 000004, total 486000, 000004.
TEST_F(GoldenPagFor, CreditoEmConta)
{
    inserePagamento(9201, kContaBradesco);
    insereTitulo(9201, {92011, 6, QStringLiteral("01"), 3870.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                          {"CONTA_CORRENTE_FORNECEDOR", "'80123'"},
                          {"DIGITO_CONTA_FORNECEDOR", "'4'"},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'PEDRO HENRIQUE OLIVEIRA'"},
                          {"TIPO_PESSOA_FAVORECIDO", "'F'"},
                          {"CNPJ_CPF_FAVORECIDO", "'321.654.987-91'"},
                          {"HORA_CONSULTA_SALDO", QString::number(kDataPagamento + 0.34375, 'f', 5)}},
                        M{{"NUMERO_TITULO", "'123-4/5'"},
                          {"ORIGEM", "'L'"},
                          {"ABATIMENTO", "10.00"},
                          {"DESCONTO", "5.00"},
                          {"DATA_DESCONTO", dia(1)},
                          {"DESCONTO_DIARIO", "1.00"},
                          {"DATA_VENCIMENTO_ORIGINAL", dia(3)}}});
    insereTitulo(9201, {92012, 2, QStringLiteral("05"), 990.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                          {"CONTA_CORRENTE_FORNECEDOR", "'99887'"},
                          {"DIGITO_CONTA_FORNECEDOR", "'1'"},
                          {"TIPO_DOCUMENTO", "'02'"}},
                        M{{"DESPESAS", "2.00"},
                          {"MULTA", "3.00"},
                          {"MORA_DIARIA", "0.25"},
                          {"DATA_VENCIMENTO", dia(-4)},
                          {"DATA_VENCIMENTO_ORIGINAL", dia(-4)}}});
    confereVariantes(9201, QStringLiteral("credito"));
}

// Payment order, modality 02.
// Checked by hand: beneficiary JOAO CARLOS DA SILVA (type 1, CPF 987654321000000, address
// LINHA BELA VISTA KM 4); bank 237; agency 00406 and digit 1, thirteen zeros and two blanks; no
// discount date (00000000); the instruction folded, cut to 40 and upper-cased in 374-413
// (PAGAR SOMENTE AO FAVORECIDO JOAO, NA AGE); document type 04; account type 0.
TEST_F(GoldenPagFor, OrdemDePagamento)
{
    inserePagamento(9202, kContaBradesco);
    insereTitulo(9202, {92021, 3, QStringLiteral("02"), 1500.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "104"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "406"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'1'"},
                          {"INSTRUCAO", "'pagar somente ao favorecido João, na agência de Chapecó até as 16h'"}},
                        M{}});
    confereVariantes(9202, QStringLiteral("ordem"));
}

// DOC and TED, modalities 03, 07 and 08.
// Checked by hand: bank of the supplier 9(3) (341, 001, 033); agency, digit, account 9(13) and
// the account digit; 374-413 the first character of the document kind upper-cased ("C", a blank
// where it is empty, "D"), "000000", the DOC purpose 9(2) and the account type 9(2) (01 01,
// 05 02, 01 01), 29 blanks; document type 04; account type 0; trailer 000005 / 2099000.
TEST_F(GoldenPagFor, DocETed)
{
    inserePagamento(9203, kContaBradesco);
    insereTitulo(9203, {92031, 4, QStringLiteral("03"), 2150.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "341"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "1500"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'0'"},
                          {"CONTA_CORRENTE_FORNECEDOR", "'44556'"},
                          {"DIGITO_CONTA_FORNECEDOR", "'7'"},
                          {"CAMPO_LIVRE", "'c'"},
                          {"FINALIDADE_DOC", "1"},
                          {"TIPO_CONTA", "'01'"}},
                        M{}});
    insereTitulo(9203, {92032, 1, QStringLiteral("07"), 1340.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "1"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "3042"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'7'"},
                          {"CONTA_CORRENTE_FORNECEDOR", "'77123'"},
                          {"DIGITO_CONTA_FORNECEDOR", "'4'"},
                          {"FINALIDADE_DOC", "5"},
                          {"TIPO_CONTA", "'02'"}},
                        M{}});
    insereTitulo(9203, {92033, 6, QStringLiteral("08"), 17500.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "33"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "215"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'2'"},
                          {"CONTA_CORRENTE_FORNECEDOR", "'13004321'"},
                          {"DIGITO_CONTA_FORNECEDOR", "'9'"},
                          {"CAMPO_LIVRE", "'D'"},
                          {"FINALIDADE_DOC", "1"},
                          {"TIPO_CONTA", "'01'"}},
                        M{}});
    confereVariantes(9203, QStringLiteral("doc_ted"));
}

// Tracked titles, modality 30, of Bradesco and of another bank.
// Checked by hand: your number is the tracking code (9000000045, 9000000046); bank 237 and 341;
// agency and account "00000", blank, zeros, blanks; movement type 5 at 289; 374-413: 40 blanks
// for bank 237; for 341 the free field folded, cut to 25 and upper-cased (1234E0970...), the bar
// code digit 7, the currency 9, the debt acknowledgement "S " X(2), the reason code 0001 and 7
// blanks; factor 0000; document amount = paid; trailer 000004 / 726600.
TEST_F(GoldenPagFor, TitulosRastreados)
{
    inserePagamento(9204, kContaBradesco);
    insereTitulo(9204,
                 {92041, 1, QStringLiteral("30"), 6420.30,
                  M{{"CODIGO_BANCO_FORNECEDOR", "237"}, {"CODIGO_RASTREAMENTO", "'9000000045'"}, {"VALOR_DOCUMENTO", "6420.30"}},
                  M{{"CODIGO_ESPECIE", "'BOL'"}}});
    insereTitulo(9204, {92042, 6, QStringLiteral("30"), 845.70,
                        M{{"CODIGO_BANCO_FORNECEDOR", "341"},
                          {"CODIGO_RASTREAMENTO", "'9000000046'"},
                          {"CAMPO_LIVRE", "'1234é0970000000046765432109'"},
                          {"DIGITO_CODIGO_BARRA", "'7'"},
                          {"MOEDA", "'9'"},
                          {"RECONHECIMENTO_DIVIDA", "'S'"},
                          {"CODIGO_MOTIVO_ALEGACAO", "'0001'"},
                          {"VALOR_DOCUMENTO", "845.70"}},
                        M{{"CODIGO_ESPECIE", "'BOL'"}}});
    confereVariantes(9204, QStringLiteral("rastreados"));
}

// Boletos, modality 31: of Bradesco, of another bank, and one without a document amount.
// Checked by hand: Bradesco: portfolio 009, bank number 070000000031, agency 02345 6 and
// account 0000000099887 1; factor 1004; document amount = VALOR_DOCUMENTO 250000; paid 247015;
// discount 2985 (the rebate) and, without a discount date, the due date 20250306 at 182; 374-413
// the free field X(25), the bar code digit 3, the index 9 and 13 blanks. Other bank (341):
// "00000", blank, zeros, blanks in 099-119, zeros in 136-150. No document amount (bank 001):
// zero document amount, discount and surcharge although the title has a rebate and is late, and
// no discount date; trailer 000005 / 759515.
TEST_F(GoldenPagFor, Boletos)
{
    inserePagamento(9205, kContaBradesco);
    insereTitulo(9205, {92051, 2, QStringLiteral("31"), 2470.15,
                        M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                          {"CONTA_CORRENTE_FORNECEDOR", "'99887'"},
                          {"DIGITO_CONTA_FORNECEDOR", "'1'"},
                          {"CARTEIRA", "'09'"},
                          {"NOSSO_NUMERO", "'70000000031'"},
                          {"FATOR_VENCIMENTO", "'1004'"},
                          {"CAMPO_LIVRE", "'2345097000000003100567890'"},
                          {"DIGITO_CODIGO_BARRA", "'3'"},
                          {"VALOR_DOCUMENTO", "2500.00"}},
                        M{{"CODIGO_ESPECIE", "'BOL'"}, {"ABATIMENTO", "29.85"}}});
    insereTitulo(9205, {92052, 6, QStringLiteral("31"), 3895.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "341"},
                          {"FATOR_VENCIMENTO", "'1004'"},
                          {"CAMPO_LIVRE", "'1090000000520123456789010'"},
                          {"DIGITO_CODIGO_BARRA", "'8'"},
                          {"VALOR_DOCUMENTO", "3895.00"}},
                        M{{"CODIGO_ESPECIE", "'BOL'"}}});
    insereTitulo(9205, {92053, 1, QStringLiteral("31"), 1230.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "1"},
                          {"FATOR_VENCIMENTO", "'1000'"},
                          {"CAMPO_LIVRE", "'0000001234567890000000017'"},
                          {"DIGITO_CODIGO_BARRA", "'5'"}},
                        M{{"CODIGO_ESPECIE", "'BOL'"},
                          {"ABATIMENTO", "12.00"},
                          {"MULTA", "24.60"},
                          {"DATA_VENCIMENTO", dia(-4)},
                          {"DATA_VENCIMENTO_ORIGINAL", dia(-4)}}});
    confereVariantes(9205, QStringLiteral("boletos"));
}

// A transfer to another account of the company itself.
// Checked by hand: the destination company (type 2, CNPJ, name cut to 30) in both variants, its
// address and postal code only in V2 (RODOVIA SC 283 KM 12 S/N, 89809000); bank 237, agency
// 02345 6, account 0000000066789 1; your number T57; due date = payment date, issue date zeros;
// zeros for document amount, discount and surcharge; "01" and ten zeros at 250-261; modality 01
// and account type 1; the reference TRF0001/CAIXA; trailer 000003 / 3200000.
TEST_F(GoldenPagFor, Transferencia)
{
    inserePagamento(9206, kContaBradesco);
    insereTransferencia(9206, 57, 13, QStringLiteral("01"), 32000.00, QStringLiteral("01"));
    confereVariantes(9206, QStringLiteral("transferencia"));
}

// The generator's row of the procedure, for both entry points: an existing file name asks for
// another and cancelling leaves that file and the payment alone; a passed file marks the payment
// sent with its name and advances the file counter of the paying account only.
TEST_F(GoldenPagFor, ExistingNameThenCounterOfThePayingAccountOnly)
{
    inserePagamento(9207, kContaBradesco);
    insereTitulo(9207, {92071, 2, QStringLiteral("05"), 990.00, ContaFornecedor(QStringLiteral("'99887'")), M{}});
    for (const QString& gerador : {kPagFor, kPagForV2}) {
        SCOPED_TRACE(gerador.toStdString());
        usaGerador(gerador);
        exec(QStringLiteral(
            "UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = 9207"));
        QFile existente(caminho(kContaBradesco));
        ASSERT_TRUE(existente.open(QIODevice::WriteOnly));
        existente.write("outro");
        existente.close();
        const QString antes = contadores();
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Warning,
                              QStringLiteral("O arquivo ") + caminho(kContaBradesco)
                                  + QStringLiteral(" já existe no diretório! Por favor, digite outro nome!"));
        roteiro.cancelFile();
        envia(9207);
        EXPECT_EQ(roteiro.pending(), 0);
        EXPECT_EQ(situacao(9207), QStringLiteral("A"));
        ASSERT_TRUE(existente.open(QIODevice::ReadOnly));
        EXPECT_EQ(existente.readAll(), "outro");
        existente.close();
        EXPECT_EQ(contadores(), antes);

        QFile::remove(caminho(kContaBradesco));
        ASSERT_FALSE(geraArquivo(9207, kContaBradesco).isEmpty());
        EXPECT_EQ(situacao(9207), QStringLiteral("E"));
        EXPECT_EQ(
            valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 9207"))
                .toString(),
            QStringLiteral("PG050300"));
        QStringList esperado = antes.split(u' ');
        esperado[kContaBradesco - 1] = QString::number(esperado[kContaBradesco - 1].toInt() + 1);
        EXPECT_EQ(contadores(), esperado.join(u' '));
        QFile::remove(caminho(kContaBradesco));
    }
}

// A modality stored with a blank beside it chose its record by its trimmed value: 264-265 carry
// that value, and every line keeps its 500 positions.
TEST_F(GoldenPagFor, APaddedModalityIsWrittenTrimmed)
{
    inserePagamento(9208, kContaBradesco);
    insereTitulo(9208, {92081, 2, QStringLiteral("05 "), 990.00, ContaFornecedor(QStringLiteral("'99887'")), M{}});
    for (const QString& gerador : {kPagFor, kPagForV2}) {
        SCOPED_TRACE(gerador.toStdString());
        const QByteArray gerado = enviaCom(9208, gerador);
        EXPECT_EQ(VerificaPagFor(gerado), QStringList{});
        const QStringList l = Linhas(gerado);
        ASSERT_EQ(l.size(), 3);
        for (const QString& linha : l) EXPECT_EQ(linha.size(), 500);
        EXPECT_EQ(l[1].mid(263, 10), QStringLiteral("0520250306"));
        EXPECT_EQ(l[1].mid(98, 21), QStringLiteral("023456") + QStringLiteral("0000000099887") + QStringLiteral("1 "));
    }
}

// A payment without items writes no record: each variant tells the clerk so and cancels the send.
TEST_F(GoldenPagFor, APaymentWithoutItemsIsToldAndNotSent)
{
    inserePagamento(9210, kContaBradesco);
    for (const QString& gerador : {kPagFor, kPagForV2}) {
        SCOPED_TRACE(gerador.toStdString());
        usaGerador(gerador);
        const int antes = contador(kContaBradesco);
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Error, SemItens(9210));
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        envia(9210);
        EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
        EXPECT_EQ(situacao(9210), QStringLiteral("A"));
        EXPECT_TRUE(arquivos(kContaBradesco).isEmpty());
        EXPECT_EQ(contador(kContaBradesco), antes);
    }
}

// A bank check that fails refuses the send in each variant: the log report with the bank's
// message, "Envio do arquivo cancelado !", no file, no counter moved, the payment still approved.
TEST_F(GoldenPagFor, ABankCheckThatFailsRefusesTheSend)
{
    inserePagamento(9209, kContaBradesco);
    insereTitulo(9209, {92091, 2, QStringLiteral("01"), 990.00, ContaFornecedor(QStringLiteral("NULL")), M{}});
    for (const QString& gerador : {kPagFor, kPagForV2}) {
        SCOPED_TRACE(gerador.toStdString());
        usaGerador(gerador);
        const QString antes = contadores();
        QStringList relatorios, linhasLog;
        roteiro.onPreview = [&](ui::Printable& p) {
            relatorios << p.title();
            linhasLog = log();
        };
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        envia(9209);
        EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
        EXPECT_EQ(relatorios, QStringList{QStringLiteral("Inconsistências Arquivo Remessa Pag-For")});
        EXPECT_EQ(linhasLog, QStringList{QStringLiteral(
                                 "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!")});
        EXPECT_EQ(situacao(9209), QStringLiteral("A"));
        EXPECT_TRUE(arquivos(kContaBradesco).isEmpty());
        EXPECT_EQ(contadores(), antes);
        roteiro.onPreview = nullptr;
    }
}

}  // namespace
}  // namespace kelto::teste
