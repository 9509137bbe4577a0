// Golden files of the Bradesco CNAB 240 generator: one small payment of each launch-form family,
// PIX by key and by QR code among them, sent from the list on the demo database with fixed dates
// and passed through the independent structural checker. Every golden file was read field by
// field against the bank's record tables before it was kept; each comment names what was checked.
#include "BaseBradesco.h"

#include "host/TF_Processar_Retorno_Host.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "tests/support/Cnab240Checker.h"
#include "tests/support/JuntaLinhas.h"

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

const QString kBradescoCNAB240 = QStringLiteral("ex_gera_pagamento_eletronico_bradescocnab240");

class GoldenBradescoCNAB240 : public BaseBradesco {
protected:
    void confere(int pagamento, const QString& nome)
    {
        exec(QStringLiteral("UPDATE KELTO_FIN__BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237"));
        confereGolden(enviaCom(pagamento, kBradescoCNAB240), QStringLiteral("bradesco240_") + nome, 240, &VerificaCnab240);
    }
    M favorecido(const char* nome, const char* tipo, const char* cgc)
    {
        return M{{"RAZAO_SOCIAL_FAVORECIDO", QStringLiteral("'%1'").arg(QString::fromUtf8(nome))},
                 {"TIPO_PESSOA_FAVORECIDO", QStringLiteral("'%1'").arg(QLatin1String(tipo))},
                 {"CNPJ_CPF_FAVORECIDO", QStringLiteral("'%1'").arg(QLatin1String(cgc))}};
    }
    static M com(M a, const M& b)
    {
        for (auto it = b.begin(); it != b.end(); ++it) a.insert(it.key(), it.value());
        return a;
    }
};

// Credits: form 01 to a Bradesco account (CPF), 03 DOC, 41 TED and 43 TED to the company itself.
// Checked by hand: file header 237, "0000", CNPJ, agreement X(20), agency 02345 6, account
// 000000056789 0, BANCO BRADESCO, 05032025 102030, sequence 000301 (the payment number), version
// 089, density 01600; batch headers (C, service 20, forms 01/03/41/43, version 045, the
// agreement, address, city, CEP 89809 000, "01" at 223-224); segment A clearing codes by form and
// bank (000 for 01 at 237, 700 for the DOC at 341, 018 for the TEDs at 001 and 104), bank,
// agency, account 9(12) and digit, favored name folded and cut to 30, your number, BRL, amount;
// segments B (type 1 with 000 + CPF, type 2 with CNPJ, the supplier's address, district cut to
// 15, city, CEP, due date, amount, rebate 1000 and discount 1500 of the TED); batch trailers
// 000004 with their amounts; file trailer 000004 batches, 000018 records.
TEST_F(GoldenBradescoCNAB240, Creditos)
{
    inserePagamento(9301, kContaBradesco);
    insereTitulo(9301, {93011, 9, QStringLiteral("01"), 2750.00,
                        com(M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'80011'"},
                              {"DIGITO_CONTA_FORNECEDOR", "'3'"}},
                            favorecido("PEDRO HENRIQUE OLIVEIRA", "F", "321.654.987-91")),
                        M{}});
    insereTitulo(9301, {93012, 4, QStringLiteral("03"), 990.00,
                        com(M{{"CODIGO_BANCO_FORNECEDOR", "341"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "1500"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'0'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'44556'"},
                              {"DIGITO_CONTA_FORNECEDOR", "'7'"},
                              {"COMP_TIPO_SERVICO", "'01'"}},
                            favorecido("MARIA APARECIDA SOUZA", "F", "456.123.789-55")),
                        M{}});
    insereTitulo(9301,
                 {93013, 1, QStringLiteral("41"), 12800.00,
                  com(M{{"CODIGO_BANCO_FORNECEDOR", "1"},
                        {"CODIGO_AGENCIA_FORNECEDOR", "3042"},
                        {"DIGITO_AGENCIA_FORNECEDOR", "'7'"},
                        {"CONTA_CORRENTE_FORNECEDOR", "'77123'"},
                        {"DIGITO_CONTA_FORNECEDOR", "'4'"}},
                      favorecido("AGROPECUÁRIA VALE VERDE LTDA", "J", "34.567.891/0001-84")),
                  M{{"ABATIMENTO", "10.00"}, {"DESCONTO", "5.00"}, {"DATA_DESCONTO", QString::number(kDataPagamento + 1)}}});
    insereTitulo(9301, {93014, 2, QStringLiteral("43"), 20000.00,
                        com(M{{"CODIGO_BANCO_FORNECEDOR", "104"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "406"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'1'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'55443'"},
                              {"DIGITO_CONTA_FORNECEDOR", "'2'"}},
                            favorecido("FRIGORIFICO SERRA AZUL ALIMENTOS LTDA", "J", "12.345.678/0001-95")),
                        M{}});
    confere(9301, QStringLiteral("creditos"));
}

// Boletos: form 31 of another bank with a document amount, form 30 of Bradesco built from its
// fields (the factor that restarted at 1000: 06/03/2025 is 1012).
// Checked by hand: batch headers service 20, forms 30 then 31, version 040; segment J of form 30:
// the built bar code 237 9 4 1012 0000333000 + free field, due date, title amount 335000 (V +
// rebate 20), discount 2000, additions 0, amount 333000, your number D93022, currency 09; of form
// 31: the row's bar code 341 9 4 1012 0000263080 + free field, title amount 263080, additions
// 1550 (fine 12,00 + boleto fee 3,50), amount 264630; segments J-52: payer type 2 and CNPJ
// 9(15), payer name, favored type 2, CNPJ, name, the drawer of form 31 (type 2, CNPJ, name) and
// for form 30 "2", zeros and blanks; trailers 000004 / 333000 and 264630.
TEST_F(GoldenBradescoCNAB240, Boletos)
{
    const M pagador{{"RAZAO_SOCIAL_PAGADOR", "'FRIGORIFICO SERRA AZUL ALIMENTOS LTDA'"},
                    {"TIPO_PESSOA_PAGADOR", "'J'"},
                    {"CNPJ_CPF_PAGADOR", "'12.345.678/0001-95'"}};
    inserePagamento(9302, kContaBradesco);
    insereTitulo(9302, {93021, 6, QStringLiteral("31"), 2646.30,
                        com(com(M{{"CODIGO_BANCO_FORNECEDOR", "341"},
                                  {"NOSSO_NUMERO", "'70000000031'"},
                                  {"CAMPO_LIVRE", "'1090000000310123456789010'"},
                                  {"DIGITO_CODIGO_BARRA", "'4'"},
                                  {"FATOR_VENCIMENTO", "'1012'"},
                                  {"VALOR_DOCUMENTO", "2630.80"},
                                  {"RAZAO_SOCIAL_SACADOR", "'OESTE FOMENTO MERCANTIL LTDA'"},
                                  {"TIPO_PESSOA_SACADOR", "'J'"},
                                  {"CNPJ_CPF_SACADOR", "'11.223.344/0001-86'"}},
                                favorecido("EMBALAGENS PLÁSTICAS ANDRADE LTDA", "J", "67.891.234/0001-47")),
                            pagador),
                        M{{"CODIGO_ESPECIE", "'BOL'"}, {"MULTA", "12.00"}, {"TAXA_BOLETO", "3.50"}}});
    insereTitulo(9302, {93022, 2, QStringLiteral("30"), 3330.00,
                        com(com(M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                                  {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                                  {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                                  {"CONTA_CORRENTE_FORNECEDOR", "'99887'"},
                                  {"DIGITO_CONTA_FORNECEDOR", "'1'"},
                                  {"CARTEIRA", "'09'"},
                                  {"NOSSO_NUMERO", "'70000000032'"},
                                  {"CAMPO_LIVRE", "'2345097000000003276543210'"}},
                                favorecido("TRANSPORTADORA RODOSUL LTDA", "J", "45.678.912/0001-55")),
                            pagador),
                        M{{"CODIGO_ESPECIE", "'BOL'"}, {"ABATIMENTO", "20.00"}}});
    confere(9302, QStringLiteral("boletos"));
}

// Bills with a bar code: a utility bill and an FGTS collection with its full segment W (form 11).
// Checked by hand: batch header service 22, form 11, version 012; segments O (bar code X(44),
// favored name folded and cut, bill due and payment dates, amounts 98033 and 512345, your
// numbers, bank number GRF2025); segment W after the FGTS O with the next sequence, "1", "1",
// "01", the FGTS identifier 2026000000000093, the seal 000012345 and its digit 01; trailer
// 000005 / 610378.
TEST_F(GoldenBradescoCNAB240, ContaEFgts)
{
    inserePagamento(9303, kContaBradesco);
    insereTitulo(9303, {93031, 5, QStringLiteral("11"), 980.33,
                        M{{"FINALIDADE_DOC", "22"},
                          {"CODIGO_BARRA_BOLETO", "'83600000009803300772025031000000000880000008'"},
                          {"DATA_VENCIMENTO_BOLETO", QString::number(kDataPagamento + 4)},
                          {"DATA_PAGAMENTO_BOLETO", QString::number(kDataPagamento)},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'CENTRAIS ELÉTRICAS DO OESTE S.A.'"}},
                        M{{"CODIGO_ESPECIE", "'CON'"}}});
    insereTitulo(9303, {93032, 8, QStringLiteral("11"), 5123.45,
                        M{{"FINALIDADE_DOC", "22"},
                          {"CODIGO_BARRA_BOLETO", "'85620000051234501792025030600000000880000009'"},
                          {"DATA_VENCIMENTO_BOLETO", QString::number(kDataPagamento)},
                          {"DATA_PAGAMENTO_BOLETO", QString::number(kDataPagamento)},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'AGENTE OPERADOR DO FGTS'"},
                          {"NOSSO_NUMERO", "'GRF2025'"},
                          {"PAGAMENTO_FGTS", "1"},
                          {"ID_FGTS", "'2026000000000093'"},
                          {"NUMERO_LACRE_CONECT_SOCIAL", "'000012345'"},
                          {"DIGITO_LACRE_CONECT_SOCIAL", "'01'"}},
                        M{{"CODIGO_ESPECIE", "'TRI'"}}});
    confere(9303, QStringLiteral("conta_fgts"));
}

// Taxes without a bar code in segment N: DARF (16), GPS (17), simplified DARF (18) and GARE (22).
// Checked by hand: one batch per form (service 22, forms 16/17/18/22, version 012); segment N:
// your number, contributor's name cut to 30, payment date, amount, revenue code X(6),
// contributor type 02, CNPJ, the form; DARF period 28022025, reference X(17), principal 421000,
// due date 06032025; GPS competence 022025, amount 632050, other entities 3666; simplified DARF
// revenue 85000000, percentage 0000010 (870 / 850000 x 10000 = 10,2), principal 87000; GARE (the
// N form of 22 to 24) due date, state registration 000254123456, period 032025, principal
// 1523000; trailers 000003 each.
TEST_F(GoldenBradescoCNAB240, Tributos)
{
    const M contribuinte{{"FINALIDADE_DOC", "22"},
                         {"TIPO_CONTRIBUINTE", "'02'"},
                         {"ID_CONTRIBUINTE", "'12.345.678/0001-95'"},
                         {"NOME_CONTRIBUINTE", "'FRIGORÍFICO SERRA AZUL ALIMENTOS LTDA'"}};
    inserePagamento(9304, kContaBradesco);
    insereTitulo(9304, {93041, 7, QStringLiteral("16"), 4210.00,
                        com(M{{"CODIGO_RECEITA_TRIBUTO", "'5952'"},
                              {"EXERCICIO", "'28022025'"},
                              {"NUMERO_REFERENCIA_TRIBUTO", "'12345678901234567'"}},
                            contribuinte),
                        M{{"CODIGO_ESPECIE", "'TRI'"}}});
    insereTitulo(9304,
                 {93042, 7, QStringLiteral("17"), 6320.50,
                  com(M{{"CODIGO_RECEITA_TRIBUTO", "'2100'"}, {"EXERCICIO", "'022025'"}, {"VALOR_OUTRAS_ENTIDADES", "36.66"}},
                      contribuinte),
                  M{{"CODIGO_ESPECIE", "'TRI'"}}});
    insereTitulo(
        9304,
        {93043, 7, QStringLiteral("18"), 870.00,
         com(M{{"CODIGO_RECEITA_TRIBUTO", "'6106'"}, {"EXERCICIO", "'28022025'"}, {"VALOR_RECEITA_BRUTA_ACUMULADA", "850000.00"}},
             contribuinte),
         M{{"CODIGO_ESPECIE", "'TRI'"}}});
    insereTitulo(9304, {93044, 7, QStringLiteral("22"), 15230.00,
                        com(M{{"CODIGO_RECEITA_TRIBUTO", "'0462'"},
                              {"INSCRICAO_ESTADUAL", "'254123456'"},
                              {"NUMERO_REFERENCIA_TRIBUTO", "'00000000000032025'"},
                              {"EXERCICIO", "'032025'"}},
                            contribuinte),
                        M{{"CODIGO_ESPECIE", "'TRI'"}}});
    confere(9304, QStringLiteral("tributos"));
}

// PIX by key (form 45): an e-mail key and a CPF key.
// Checked by hand: file header "PIX" at 172-174; batch header service 20, form 45, version 045;
// segment A clearing code 009, blanks at 021-043, the PIX information (CPF as 14 digits, the
// ISPB of the favored bank, the account type) at 178-217; segment B with the key type at
// 015-017, the address, the PIX information at 063-127 and the key at 128-226; segment J with 44
// zeros for the bar code, the amount and your number; segment J-52 with movement 01, no payer,
// the favored CPF and name and blanks from 132; trailer 000010 / 162000 (each row once).
TEST_F(GoldenBradescoCNAB240, PixPorChave)
{
    inserePagamento(9305, kContaBradesco, 1);
    insereTitulo(9305, {93051, 4, QStringLiteral("45"), 640.00,
                        com(M{{"CODIGO_BANCO_FORNECEDOR", "341"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "1500"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'0'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'44556'"},
                              {"DIGITO_CONTA_FORNECEDOR", "'7'"},
                              {"TIPO_CHAVE", "'02'"},
                              {"CHAVE_PIX", "'maria.souza@correio.example'"}},
                            favorecido("MARIA APARECIDA SOUZA", "F", "456.123.789-55")),
                        M{}});
    insereTitulo(9305, {93052, 3, QStringLiteral("45"), 980.00,
                        com(M{{"CODIGO_BANCO_FORNECEDOR", "104"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "406"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'1'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'22334'"},
                              {"DIGITO_CONTA_FORNECEDOR", "'5'"},
                              {"TIPO_CONTA", "'PP'"},
                              {"TIPO_CHAVE", "'03'"},
                              {"CHAVE_PIX", "'98765432100'"}},
                            favorecido("JOÃO CARLOS DA SILVA", "F", "987.654.321-00")),
                        M{}});
    confere(9305, QStringLiteral("pix_chave"));
}

// PIX by QR code (form 47): the QR code's location and an e-mail key, in the 30 positions each
// that segment B and J-52 keep for them; a whole BR Code there lengthens its records, and the
// verifier refuses the file.
// Checked by hand: segment B with the key type 02 at 015-017 and the QR code at 033-062;
// segment J-52 with the QR code at 132-210 and the key at 211-240; trailer 000006 / 15500; the
// longer QR code makes line 4 (segment B) 363 positions long.
TEST_F(GoldenBradescoCNAB240, PixPorQrCode)
{
    inserePagamento(9306, kContaBradesco, 1);
    insereTitulo(9306, {93061, 3, QStringLiteral("47"), 155.00,
                        com(M{{"CODIGO_BANCO_FORNECEDOR", "104"},
                              {"CODIGO_AGENCIA_FORNECEDOR", "406"},
                              {"DIGITO_AGENCIA_FORNECEDOR", "'1'"},
                              {"CONTA_CORRENTE_FORNECEDOR", "'22334'"},
                              {"DIGITO_CONTA_FORNECEDOR", "'5'"},
                              {"TIPO_CHAVE", "'02'"},
                              {"CHAVE_PIX", "'joao.silva@correio.example'"},
                              {"PIX_QRCODE", "'qr.pix.example/000000000023'"}},
                            favorecido("JOÃO CARLOS DA SILVA", "F", "987.654.321-00")),
                        M{}});
    confere(9306, QStringLiteral("pix_qrcode"));

    exec(QStringLiteral("UPDATE KELTO_FIN__TITULO_PAGAR_MODALIDADE SET PIX_QRCODE = '00020126580014br.gov.bcb.pix0136"
                        "5f2b7c1e-4a3d-4e8f-9b6a-0000000000235204000053039865406155.005802BR5920JOAO CARLOS DA SILVA"
                        "6007CHAPECO62070503***6304ABCD' WHERE ID_TITULO_PAGAR_MODALIDADE = 93061"));
    exec(QStringLiteral(
        "UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = 'A', NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = 9306"));
    digitaSenha();
    roteiro.expectMessage(ui::MsgKind::Information,
                          QStringLiteral("Arquivo com erro na linha 4 (Tamanho inválido).\rTente gerá-lo novamente!"));
    roteiro.expectMessage(ui::MsgKind::Error, QStringLiteral("O pagamento 9306 não foi enviado."));
    envia(9306);
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(situacao(9306), QStringLiteral("A"));
}

// A PIX file answered by the bank and read back by the bank's reader: the segment J of a PIX row
// gets its credit's answer, and the reader takes the item from its segment A alone, so each item
// gives one row: settled once, told one outcome.
TEST_F(GoldenBradescoCNAB240, PixAnsweredByTheBankReadsBackOnceAnItem)
{
    exec(QStringLiteral("UPDATE KELTO_FIN__BANCO SET REMESSA_PAGAMENTO_ELETRONICO = '%1', LEIAUTE_PAGFOR = 'CNAB 240', "
                        "RETORNO_PAGAMENTO_ELETRONICO = 'ex_processar_retorno_bradescocnab240' WHERE CODIGO_BANCO = 237")
             .arg(kBradescoCNAB240));
    inserePagamento(9307, kContaBradesco, 1);
    for (int i = 0; i < 3; ++i)
        insereTitulo(9307, {93071 + i, 4, QStringLiteral("45"), 100.00 + i,
                            com(M{{"TIPO_CHAVE", "'03'"}, {"CHAVE_PIX", "'45612378955'"}},
                                favorecido("MARIA APARECIDA SOUZA", "F", "456.123.789-55")),
                            M{}});
    ASSERT_FALSE(geraArquivo(9307, kContaBradesco).isEmpty());
    const QString linha = host::DemoRetorno(*db_, 237, caminho(kContaBradesco), [](const QString& nome) -> TProcessarRetorno {
        return nome == u"ex_processar_retorno_bradescocnab240" ? &ProcessarRetornoBradescoCNAB240 : nullptr;
    });
    // The bank pays the first two rows and schedules the third: one row per item.
    EXPECT_EQ(linha, dirRemessa(kContaBradesco)
                         + QStringLiteral("PG050300.RET: 3 linhas lidas, 2 confirmadas, 1 agendadas, 0 rejeitadas"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from KELTO_FIN__RETORNO_PAGAMENTO_BANCO where ITEM between 93071 and 93073"))
                  .toInt(),
              3);
    EXPECT_EQ(JuntaLinhas(*con_, QStringLiteral("select SEQUENCIAL_ITEM_PAGAMENTO from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO "
                                                "where RETORNO = 'O' and SEQUENCIAL_PAGAMENTO = 9307")),
              QStringLiteral("93071 93072"));
}

}  // namespace
}  // namespace kelto::teste
