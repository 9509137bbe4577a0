// Golden files of the generic CNAB 240 generator: one small payment of each launch form family,
// sent through the list and the password dialog on the demo database with fixed dates, compared
// byte for byte (Windows-1252, CR LF) and passed through the independent structural checker.
// Every golden file was read line by line against the record tables before it was accepted; the
// comment of each test names the fields checked by hand.
#include "BaseGerador.h"

#include "tests/support/Cnab240Checker.h"

#include <QFile>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;

class GoldenCNAB240 : public BaseGerador {
protected:
    // Sends the payment and compares its file with golden/<nome>.REM (ConfereGolden).
    void confere(int pagamento, int conta, const QString& nome)
    {
        const QByteArray gerado = geraArquivo(pagamento, conta);
        ASSERT_FALSE(gerado.isEmpty());
        EXPECT_EQ(VerificaCnab240(gerado), QStringList{});
        for (const QString& l : Linhas(gerado)) EXPECT_EQ(l.size(), 240) << l.toStdString();
        EXPECT_TRUE(gerado.endsWith("\r\n"));
        EXPECT_EQ(gerado.count('\n'), gerado.count("\r\n"));
        EXPECT_EQ(situacao(pagamento), QStringLiteral("E"));

        ConfereGolden(gerado, QStringLiteral(KELTO_GOLDEN_DIR "/") + nome + QStringLiteral(".REM"));
    }
};

// Credit to an account: two titles of form 01 (a CPF and a CNPJ favored, one with rebate and a
// discount still due) and a TED of form 41 to a savings account; two batches.
// Checked by hand: file header 001-240 (bank 756, "0000", "0", CNPJ type 2 and digits, agreement
// X(20) not cut, agency 03069/8, account 000000045678/1 and blank second digit, company name cut
// to 30, bank name, "1", 05032025, 102030, sequence 000101, version 087, density 01600, blank
// PIX); both batch headers (C, service 20, forms 01 and 41, version 045, agreement first 9 as
// 9(9), address, city folded, CEP 89809 and 000, UF, "01" at 223-224); segments A 018-240
// (clearing code, bank, agency, digits, account 9(12), favored names folded and cut, your number
// D91011..., payment date, BRL, amounts, TED purpose 00020, "PP" for form 41 with account type
// 12, blanks for form 01); segments B 018-240 (inscription type 1/2, tax numbers as digits,
// address, district and city folded and cut, CEP split 5+3, UF, due date, amount, rebate 1000,
// discount 1500, zeros); batch trailers (records 000006 and 000004, totals 398456 and 960000);
// file trailer (000002 batches, 000012 records).
TEST_F(GoldenCNAB240, CreditoEmConta)
{
    inserePagamento(9101, kContaSicoob);
    TituloFixo credito = Credito(91011);
    credito.valor = 2750.00;
    insereTitulo(9101, credito);
    insereTitulo(9101,
                 {91012, 6, QStringLiteral("01"), 1234.56,
                  M{{"CODIGO_BANCO_FORNECEDOR", "33"},
                    {"CODIGO_AGENCIA_FORNECEDOR", "215"},
                    {"DIGITO_AGENCIA_FORNECEDOR", "'2'"},
                    {"CONTA_CORRENTE_FORNECEDOR", "'13004321'"},
                    {"DIGITO_CONTA_FORNECEDOR", "'9'"},
                    {"CODIGO_COMPENSACAO", "'018'"},
                    {"RAZAO_SOCIAL_FAVORECIDO", "'EMBALAGENS PLÁSTICAS ANDRADE LTDA'"},
                    {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                    {"CNPJ_CPF_FAVORECIDO", "'67.891.234/0001-47'"},
                    {"COMP_TIPO_SERVICO", "'01'"}},
                  M{{"ABATIMENTO", "10.00"}, {"DESCONTO", "5.00"}, {"DATA_DESCONTO", QString::number(kDataPagamento + 1)}}});
    insereTitulo(9101, {91013, 2, QStringLiteral("41"), 9600.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                          {"CODIGO_AGENCIA_FORNECEDOR", "2345"},
                          {"DIGITO_AGENCIA_FORNECEDOR", "'6'"},
                          {"CONTA_CORRENTE_FORNECEDOR", "'99887'"},
                          {"DIGITO_CONTA_FORNECEDOR", "'1'"},
                          {"CODIGO_COMPENSACAO", "'018'"},
                          {"TIPO_CONTA", "'12'"},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'TRANSPORTADORA RODOSUL LTDA'"},
                          {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                          {"CNPJ_CPF_FAVORECIDO", "'45.678.912/0001-55'"}},
                        M{}});
    confere(9101, kContaSicoob, QStringLiteral("credito_em_conta"));
}

// Boleto with a document amount (form 31, Bradesco): the bar code comes from the row.
// Checked by hand: batch header version 040 and blanks at 223-224; segment J 018-061 (237, 9,
// check digit 5, factor 1012, document 0000263080, free field), name, due date 06032025, title
// amount V - S + D = 263080, discount 0, additions S = 1550 (fine 12,00 + boleto fee 3,50),
// payment date, amount 264630, your number D91021, currency 09 at 223-224; segment J-52 (payer
// type 2 and CNPJ 9(15), payer name, favored type 2, CNPJ, name folded, drawer type 2, CNPJ,
// name, blanks 188-240); trailer 000004 / 264630.
TEST_F(GoldenCNAB240, BoletoComValorDocumento)
{
    inserePagamento(9102, kContaSicoob);
    insereTitulo(9102, {91021, 6, QStringLiteral("31"), 2646.30,
                        M{{"CODIGO_BANCO_FORNECEDOR", "237"},
                          {"CARTEIRA", "'09'"},
                          {"NOSSO_NUMERO", "'70000000031'"},
                          {"CAMPO_LIVRE", "'2345097000000003176543210'"},
                          {"DIGITO_CODIGO_BARRA", "'5'"},
                          {"FATOR_VENCIMENTO", "'1012'"},
                          {"VALOR_DOCUMENTO", "2630.80"},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'EMBALAGENS PLÁSTICAS ANDRADE LTDA'"},
                          {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                          {"CNPJ_CPF_FAVORECIDO", "'67.891.234/0001-47'"},
                          {"RAZAO_SOCIAL_PAGADOR", "'FRIGORIFICO SERRA AZUL ALIMENTOS LTDA'"},
                          {"TIPO_PESSOA_PAGADOR", "'J'"},
                          {"CNPJ_CPF_PAGADOR", "'12.345.678/0001-95'"},
                          {"RAZAO_SOCIAL_SACADOR", "'OESTE FOMENTO MERCANTIL LTDA'"},
                          {"TIPO_PESSOA_SACADOR", "'J'"},
                          {"CNPJ_CPF_SACADOR", "'11.223.344/0001-86'"}},
                        M{{"CODIGO_ESPECIE", "'BOL'"}, {"MULTA", "12.00"}, {"TAXA_BOLETO", "3.50"}}});
    confere(9102, kContaSicoob, QStringLiteral("boleto_com_valor"));
}

// Boleto without a document amount (form 30, the paying bank's own), due on the payment date:
// the bar code is built with the factor that restarted at 1000 (06/03/2025 is 1012).
// Checked by hand: segment J 018-061 = 756 9 1 1012 0000412000 + free field (check digit 1
// computed by the modulo 11 rule over the other 43 digits), due date, title amount 414000
// (V + rebate 2000), discount 2000, additions 0, amount 412000; segment J-52 with no drawer:
// type "2", zeros, blanks.
TEST_F(GoldenCNAB240, BoletoSemValorDocumento)
{
    inserePagamento(9103, kContaSicoob);
    insereTitulo(9103, {91031, 1, QStringLiteral("30"), 4120.00,
                        M{{"CODIGO_BANCO_FORNECEDOR", "756"},
                          {"CARTEIRA", "'01'"},
                          {"NOSSO_NUMERO", "'0004567890'"},
                          {"CAMPO_LIVRE", "'1306901000456789011234501'"},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'AGROPECUÁRIA VALE VERDE LTDA'"},
                          {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                          {"CNPJ_CPF_FAVORECIDO", "'34.567.891/0001-84'"},
                          {"RAZAO_SOCIAL_PAGADOR", "'FRIGORIFICO SERRA AZUL ALIMENTOS LTDA'"},
                          {"TIPO_PESSOA_PAGADOR", "'J'"},
                          {"CNPJ_CPF_PAGADOR", "'12.345.678/0001-95'"}},
                        M{{"CODIGO_ESPECIE", "'BOL'"}, {"ABATIMENTO", "20.00"}}});
    confere(9103, kContaSicoob, QStringLiteral("boleto_sem_valor"));
}

// A utility bill with bar code and an FGTS collection with its segment W (form 11, service 22).
// Checked by hand: batch header version 012, blanks at 223-224; segments O 018-240 (bar code
// X(44), favored name folded, bill due and payment dates, amounts 98033 and 512345, your
// numbers, bank's number X(20)); segment W after the FGTS O with the next sequence (00003),
// bank 756 from the payment, "1", "1", 160 blanks, "01", seal 000012345, digit 01; trailer
// 000005 / 610378.
TEST_F(GoldenCNAB240, ContaComBarrasEFgts)
{
    inserePagamento(9104, kContaSicoob);
    insereTitulo(9104, {91041, 5, QStringLiteral("11"), 980.33,
                        M{{"FINALIDADE_DOC", "22"},
                          {"CODIGO_BARRA_BOLETO", "'83600000009803300772025031000000000880000008'"},
                          {"DATA_VENCIMENTO_BOLETO", QString::number(kDataPagamento + 4)},
                          {"DATA_PAGAMENTO_BOLETO", QString::number(kDataPagamento)},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'CENTRAIS ELÉTRICAS DO OESTE S.A.'"}},
                        M{{"CODIGO_ESPECIE", "'CON'"}}});
    insereTitulo(9104, {91042, 8, QStringLiteral("11"), 5123.45,
                        M{{"FINALIDADE_DOC", "22"},
                          {"CODIGO_BARRA_BOLETO", "'85620000051234501792025030600000000880000009'"},
                          {"DATA_VENCIMENTO_BOLETO", QString::number(kDataPagamento)},
                          {"DATA_PAGAMENTO_BOLETO", QString::number(kDataPagamento)},
                          {"RAZAO_SOCIAL_FAVORECIDO", "'AGENTE OPERADOR DO FGTS'"},
                          {"NOSSO_NUMERO", "'GRF2025'"},
                          {"PAGAMENTO_FGTS", "1"},
                          {"NUMERO_LACRE_CONECT_SOCIAL", "'000012345'"},
                          {"DIGITO_LACRE_CONECT_SOCIAL", "'01'"}},
                        M{{"CODIGO_ESPECIE", "'TRI'"}}});
    confere(9104, kContaSicoob, QStringLiteral("barras_e_fgts"));
}

// Taxes without bar code: DARF (16), GPS (17) and simplified DARF (18), one batch each.
// Checked by hand: the three batch headers (service 22, forms 16/17/18, version 012); segment N
// 018-134 of each (your number, contributor's name cut to 30 then folded, payment date, amount,
// revenue code X(6), contributor type 02, CNPJ digits 9(14), tribute "16"/"17"/"18"); DARF
// 135-212 (period 28022025, reference X(17), principal 310000, fine 6200, interest and charges
// 525, due date 20032025); GPS 135-185 (competence 022025, amount 402270, other entities 2333,
// zeros); simplified DARF 135-209 (period, revenue 50000000, percentage 0000002 = 2,5 rounded
// half to even, principal 12500, fine 250, interest 0); trailers 000003 each; file 000003
// batches, 000011 records.
TEST_F(GoldenCNAB240, TributosSemBarras)
{
    const M contribuinte{{"FINALIDADE_DOC", "22"},
                         {"TIPO_CONTRIBUINTE", "'02'"},
                         {"ID_CONTRIBUINTE", "'12.345.678/0001-95'"},
                         {"NOME_CONTRIBUINTE", "'FRIGORÍFICO SERRA AZUL ALIMENTOS LTDA'"}};
    auto com = [&](M m) {
        for (auto it = contribuinte.begin(); it != contribuinte.end(); ++it) m.insert(it.key(), it.value());
        return m;
    };
    inserePagamento(9105, kContaSicoob);
    insereTitulo(9105, {91051, 7, QStringLiteral("16"), 3100.00,
                        com(M{{"CODIGO_RECEITA_TRIBUTO", "'5952'"},
                              {"EXERCICIO", "'28022025'"},
                              {"NUMERO_REFERENCIA_TRIBUTO", "'12345678901234567'"},
                              {"VALOR_OUTRAS_ENTIDADES", "5.25"}}),
                        M{{"CODIGO_ESPECIE", "'TRI'"},
                          {"MULTA", "62.00"},
                          {"DATA_VENCIMENTO", QString::number(kDataPagamento + 14)},
                          {"DATA_VENCIMENTO_ORIGINAL", QString::number(kDataPagamento + 14)}}});
    insereTitulo(9105,
                 {91052, 7, QStringLiteral("17"), 4022.70,
                  com(M{{"CODIGO_RECEITA_TRIBUTO", "'2100'"}, {"EXERCICIO", "'022025'"}, {"VALOR_OUTRAS_ENTIDADES", "23.33"}}),
                  M{{"CODIGO_ESPECIE", "'TRI'"}}});
    insereTitulo(9105, {91053, 7, QStringLiteral("18"), 125.00,
                        com(M{{"CODIGO_RECEITA_TRIBUTO", "'6106'"},
                              {"EXERCICIO", "'28022025'"},
                              {"VALOR_RECEITA_BRUTA_ACUMULADA", "500000.00"}}),
                        M{{"CODIGO_ESPECIE", "'TRI'"}, {"MULTA", "2.50"}}});
    confere(9105, kContaSicoob, QStringLiteral("tributos_sem_barras"));
}

// A transfer between the company's own accounts (form 01) from Banrisul (bank 41).
// Checked by hand: file header with bank 041, agreement 000871601234 + 8 blanks, agency 00871/3,
// account 000000601234/8, bank name cut to 30, version 040; batch header version 040 (bank 41
// writes its layout version), agreement 000871601; segment A (clearing 000, bank 001, agency
// 03042/7, account 000000205389/2, company name, your number T57 + 17 blanks, amount 5000000);
// segment B (type 2, company CNPJ, address, district cut to 15, city, CEP 89809 000, due date =
// payment date, amount, zero rebate, discount and interest); trailer 000004 / 5000000.
TEST_F(GoldenCNAB240, TransferenciaEntreContas)
{
    inserePagamento(9106, kContaBanrisul);
    insereTransferencia(9106, 57, 12, QStringLiteral("01"), 50000.00, QStringLiteral("20"));
    confere(9106, kContaBanrisul, QStringLiteral("transferencia"));
}

}  // namespace
}  // namespace kelto::teste
