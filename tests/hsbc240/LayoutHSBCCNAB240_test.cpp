// HSBC's CNAB 240 records: the tables tile their records, the segments of one row share its
// number, segment D after A and B for form 34, segment J for boletos, the amounts of the Unibanco
// layout in cents, the counters of a whole file, and the bank's checks.
#include "cnab240/EscritorCNAB240.h"
#include "cnab240/LayoutHSBCCNAB240.h"
#include "cnab240/ValidacaoHSBCCNAB240.h"
#include "tests/cnab240/FixturesCNAB240.h"
#include "tests/support/Cnab240Checker.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelto::teste {
namespace {

ContextoRemessa ContextoHSBC()
{
    // Starts from the shared fixture's context and replaces only the bank and the company's HSBC
    // identity; the header test reads these back, for example IDENTIFICACAO_EMPRESA 45600 written
    // as 045600 and agency 0456 written as 00456.
    ContextoRemessa c = Contexto();
    c.parametro.CODIGO_BANCO = u"399"_qs;
    c.parametro.BANCO = u"HSBC Bank Brasil S.A."_qs;
    c.parametro.IDENTIFICACAO_EMPRESA = u"45600"_qs;
    c.parametro.CODIGO_AGENCIA = u"0456"_qs;
    c.parametro.NUMERO_CONTA_HSBC = u"123456"_qs;
    c.parametro.DIGITO_CONTA_HSBC = u"7"_qs;
    return c;
}

ItemArquivo CreditoHSBC(qint64 sequencial, const char* modalidade = "01")
{
    ItemArquivo a = ItemCredito(sequencial);
    // The modality also chooses how segment A fills the agency and account, as the by-form cases
    // show; "34" adds a segment D to each row.
    a.MODALIDADE_PAGAMENTO = QString::fromLatin1(modalidade);
    // Supplier bank 399 makes the item HSBC's own, so forms 01 and 05 write CONTA_CORRENTE_HSBC
    // rather than the generic account.
    a.CODIGO_BANCO_FORNECEDOR = u"399"_qs;
    a.CONTA_CORRENTE_HSBC = u"5555512"_qs;
    // Blanks on both sides of the digit; segment A writes it trimmed, as "3" at position 41.
    a.DIGITO_CONTA_CORRENTE_HSBC = u" 3 "_qs;
    // Segment A writes this code at positions 17 to 19.
    a.CODIGO_COMPENSACAO = u"018"_qs;
    // Segment D writes this right after the supplier's CNPJ, as "2100".
    a.CODIGO_PARAMETRO_PAG_INSS = 2100;
    // Segment A writes the whole date, and segment D writes only its month and year, "032025".
    a.DATA_VENCIMENTO = u"10032025"_qs;
    return a;
}

ItemArquivo BoletoHSBC(qint64 sequencial)
{
    ItemArquivo a = ItemBoleto(sequencial);
    a.CODIGO_BANCO_FORNECEDOR = u"399"_qs;
    a.DIGITO_CODIGO_BARRA = u"7"_qs;  // the bar code's own check digit
    a.FATOR_VENCIMENTO = u"1000"_qs;
    // Goes into the bar code's amount field in segment J as 0000012345, after the due factor 1000.
    a.VALOR_DOCUMENTO = 12345;
    a.DATA_VENCIMENTO = u"22022025"_qs;
    // The validator wants this non-blank for form 31 unless the purpose is 50.
    a.NOSSO_NUMERO = u"123"_qs;
    a.TAXA_BOLETO = 0;
    a.CODIGO_AGENCIA_FORNECEDOR = u"1"_qs;
    a.CONTA_CORRENTE = u"1"_qs;
    a.DIGITO_CONTA_CORRENTE = u"1"_qs;
    return a;
}

ArquivoCNAB240 Escreve(const std::vector<LoteComItens>& lotes)
{
    // The gross amounts of every item in every batch are summed and passed as the file's total;
    // with no batches the sum is 0.
    qint64 total = 0;
    for (const auto& l : lotes)
        for (const auto& i : l.itens) total += i.VALOR_BRUTO;
    return EscreveCNAB240(LeiauteHSBCCNAB240(), ContextoHSBC(), lotes, total);
}

QByteArray Bytes(const QStringList& linhas)
{
    QByteArray b;
    // Each record is converted to Latin-1 and followed by CRLF, the last one included, which is
    // the byte form both verifiers read.
    for (const QString& l : linhas) b += l.toLatin1() + "\r\n";
    return b;
}

TEST(LayoutHSBCCNAB240, EveryTableTilesItsRecord)
{
    // Every HSBC table must be 240 wide, and any problem ProblemasDeCobertura lists fails the case
    // with all of them joined line by line.
    for (const TabelaCNAB240* t : TabelasHSBCCNAB240()) {
        SCOPED_TRACE(t->nome.toStdString());
        EXPECT_EQ(t->largura, 240);
        const QStringList problemas = ProblemasDeCobertura(*t);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
}

TEST(LayoutHSBCCNAB240, HeadersCarryTheOldVersionAndMarkers)
{
    // Records in order: file header, first batch header, its A and B, its trailer, then the boleto
    // batch header at index 5.
    const QStringList l = Escreve({{Lote(1, "01", 2, "20"), {CreditoHSBC(1)}}, {Lote(2, "31", 2), {BoletoHSBC(2)}}}).linhas;
    const QString& h = l[0];
    // Bank 399, batch 0000, record type 0, then nine blanks.
    EXPECT_EQ(h.left(17), u"399"
                          "0000"
                          "0"_qs
                              + B(9));
    // Inscription type 2, the 14-digit CNPJ, and the company code 45600 padded to six digits.
    EXPECT_EQ(h.mid(17, 21), u"2"
                             "12345678000195"
                             "045600"_qs);
    // Agency 0456 padded to five digits, a blank, account 123456 padded to twelve, digit 7, and a
    // blank.
    EXPECT_EQ(h.mid(52, 20), u"00456"
                             " "
                             "000000123456"
                             "7"
                             " "_qs);
    // Upper-cased before folded: an accented small letter stays a small letter.
    EXPECT_EQ(h.mid(72, 30), u"FRIGORiFICO SaO JOaO LTDA"_qs + B(5));
    // The bank's name in capitals, padded with blanks to 30.
    EXPECT_EQ(h.mid(102, 30), u"HSBC BANK BRASIL S.A."_qs + B(9));
    // From 142 to 176, a run of fields ending with the version "020", "01600" and the markers
    // "CPG" and "Y2K".
    EXPECT_EQ(h.mid(142, 35), u"1"
                              "05032025"
                              "140709"
                              "000123"
                              "020"
                              "01600"
                              "CPG"
                              "Y2K"_qs);
    // 177 + 63 = 240, so everything after the markers is blank.
    EXPECT_EQ(h.mid(177), B(63));
    // Batch 0001, type 1, operation C, then service 20 as given to the first Lote, form 01 and
    // version 020.
    EXPECT_EQ(l[1].left(17), u"399"
                             "0001"
                             "1"
                             "C"
                             "20"
                             "01"
                             "020"_qs
                                 + B(1));
    // From 142: the street padded to 30, twenty blanks, the city padded to 20, postal code 89801
    // with suffix 234, state SC and an "N".
    EXPECT_EQ(l[1].mid(142, 81), u"RUA DAS FLORES 100"_qs + B(12) + B(20) + u"CHAPECo"_qs + B(13)
                                     + u"89801"
                                       "234"
                                       "SC"
                                       "N"_qs);
    // A boleto batch's service is 01 whatever its purpose.
    EXPECT_EQ(l[5].left(17), u"399"
                             "0002"
                             "1"
                             "C"
                             "01"
                             "31"
                             "020"_qs
                                 + B(1));
}

TEST(LayoutHSBCCNAB240, OneCreditBatchOfTwoRows)
{
    // Eight records: file header, batch header, A and B for each of the two rows, batch trailer
    // and file trailer.
    const auto arq = Escreve({{Lote(1, "01", 1), {CreditoHSBC(11), CreditoHSBC(12)}}});
    const QStringList& l = arq.linhas;
    ASSERT_EQ(l.size(), 8);
    QStringList sequencias;
    // Positions 8 to 13 are the five-digit row number and the segment letter, so A and B of one
    // row share a number.
    for (int i = 2; i <= 5; ++i) sequencias << l[i].mid(8, 6);
    EXPECT_EQ(sequencias, (QStringList{u"00001A"_qs, u"00001B"_qs, u"00002A"_qs, u"00002B"_qs}));
    // The batch trailer counts 6 records (header, four details, trailer) and sums 2 × 150075 =
    // 300150.
    EXPECT_EQ(l[6].left(41), u"399"
                             "0001"
                             "5"_qs
                                 + B(9) + u"000006"_qs + B(3) + u"000000000300150"_qs);
    EXPECT_EQ(l[6].mid(41), B(199));
    // qtde_titulos counts detail records, not rows: two rows of A and B give 4.
    EXPECT_EQ(arq.qtde_titulos, 4);
    EXPECT_EQ(VerificaCnab240HSBC(Bytes(l)), QStringList{});
}

TEST(LayoutHSBCCNAB240, FileTrailerCountsBatchesAndRecords)
{
    const auto arq = Escreve({{Lote(1, "01", 1), {CreditoHSBC(11), CreditoHSBC(12)}}});
    ASSERT_EQ(arq.linhas.size(), 8);
    // Type 9 record: one batch, then 000008, which is every record in the file, the trailer
    // included.
    EXPECT_EQ(arq.linhas[7], u"399"
                             "9999"
                             "9"_qs
                                 + B(9)
                                 + u"000001"
                                   "000008"_qs
                                 + B(211));
    EXPECT_EQ(arq.qtde_linhas, 8);
    // The file header and trailer plus the batch header and trailer; 8 − 4 leaves the 4 detail
    // records.
    EXPECT_EQ(arq.header_trailler, 4);
    EXPECT_EQ(arq.qtde_linhas - arq.header_trailler, arq.qtde_titulos);
}

// The file header comes before the batches, also when there are none: header and trailer, no
// batch, two records (which the verifier refuses for the missing batch header).
TEST(LayoutHSBCCNAB240, WithoutBatchesTheFileHoldsItsHeaderAndTrailer)
{
    const auto arq = Escreve({});
    ASSERT_EQ(arq.linhas.size(), 2);
    EXPECT_EQ(arq.linhas[0].left(17), u"399"
                                      "0000"
                                      "0"_qs
                                          + B(9));
    // Only the part from 163 is compared, past the date, time and sequence, so the version and
    // markers match the header written with batches.
    EXPECT_EQ(arq.linhas[0].mid(163, 14), u"02001600CPGY2K"_qs);
    EXPECT_EQ(arq.linhas[1], u"399"
                             "9999"
                             "9"_qs
                                 + B(9)
                                 + u"000000"
                                   "000002"_qs
                                 + B(211));
    EXPECT_EQ(arq.header_trailler, 2);
    EXPECT_EQ(arq.qtde_linhas, 2);
    EXPECT_EQ(arq.qtde_titulos, 0);
}

TEST(LayoutHSBCCNAB240, FormThirtyFourWritesDAfterAAndBWithTheRowsNumber)
{
    ItemArquivo a = CreditoHSBC(21, "34");
    a.DIAS_ATRASO = 2;
    a.MULTA = 300;
    a.VALOR_MORA = 25;
    // Ten records: two headers, A, B and D for each of the two rows, the batch trailer and the
    // file trailer.
    const auto arq = Escreve({{Lote(1, "34", 1), {a, CreditoHSBC(22, "34")}}});
    const QStringList& l = arq.linhas;
    ASSERT_EQ(l.size(), 10);
    QStringList seg;
    for (int i = 2; i <= 7; ++i) seg << l[i].mid(8, 6);
    EXPECT_EQ(seg, (QStringList{u"00001A"_qs, u"00001B"_qs, u"00001D"_qs, u"00002A"_qs, u"00002B"_qs, u"00002D"_qs}));
    // Agency 00000, account and digit zero; the amount without the charges.
    EXPECT_EQ(l[2].mid(20, 23), u"399"
                                "00000"
                                " "
                                "000000000000"
                                "0"
                                " "_qs);
    // Amount 149750, which is 325 below the gross 150075; segment D carries that 325 in its last
    // field.
    EXPECT_EQ(l[2].mid(121, 14), u"0000000149750N"_qs);
    // Segment D of row 1: 25 blanks, the CNPJ, the INSS parameter 2100, month and year 032025, the
    // net amount, a zero field and 325.
    EXPECT_EQ(l[4].mid(14, 94), B(25)
                                    + u"11222333000181"
                                      "2100"
                                      "032025"
                                      "000000000149750"
                                      "000000000000000"
                                      "000000000000325"_qs);
    EXPECT_EQ(l[4].mid(108), B(132));
    // Batch record count: header, six details and trailer make 8.
    EXPECT_EQ(l[8].mid(17, 6), u"000008"_qs);
    // The trailer sums the amounts written in segment A, 149750 + 150075 = 299825, while
    // valor_pagar keeps the gross 300150.
    EXPECT_EQ(l[8].mid(26, 15), u"000000000299825"_qs);
    EXPECT_EQ(arq.qtde_titulos, 6);
    EXPECT_EQ(arq.valor_pagar, 300150) << "the gross amounts";
    EXPECT_EQ(VerificaCnab240HSBC(Bytes(l)), QStringList{});
}

TEST(LayoutHSBCCNAB240, SegmentAAgencyAndAccountByForm)
{
    struct Caso {
        const char* forma;
        const char* campos;
    };
    // Positions 20 to 41: bank, five-digit agency, a blank, twelve-digit account and digit; each
    // form keeps or zeroes these differently even though the item is the same.
    const Caso casos[] = {
        {"01", "399"
               "04321"
               " "
               "000005555512"
               "3"},
        {"02", "399"
               "04321"
               " "
               "000000000000"
               "0"},
        {"05", "399"
               "00000"
               " "
               "000005555512"
               "3"},
        {"07", "399"
               "00000"
               " "
               "111111111111"
               "1"},
        {"34", "399"
               "00000"
               " "
               "000000000000"
               "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        const QString a = Escreve({{Lote(1, c.forma, 1), {CreditoHSBC(1, c.forma)}}}).linhas[2];
        EXPECT_EQ(a.mid(20, 22), QString::fromLatin1(c.campos));
    }
    ItemArquivo semDigito = CreditoHSBC(1);
    semDigito.DIGITO_CONTA_CORRENTE_HSBC = u"  "_qs;
    // A digit of blanks only is written as a blank, not as a zero.
    EXPECT_EQ(Escreve({{Lote(1, "01", 1), {semDigito}}}).linhas[2].mid(41, 1), u" "_qs);
}

TEST(LayoutHSBCCNAB240, SegmentAAndBFields)
{
    const QStringList l = Escreve({{Lote(1, "01", 1), {CreditoHSBC(1234)}}}).linhas;
    const QString& a = l[2];
    // Batch 0001, type 3, row 00001, segment A, movement 0, instruction 00, then compensation code
    // 018.
    EXPECT_EQ(a.left(20), u"399"
                          "0001"
                          "3"
                          "00001"
                          "A"
                          "0"
                          "00"
                          "018"_qs);
    // The name padded to 30, the sequential 1234 padded to 16, four blanks, the due date, "R$ ",
    // 17 blanks, the gross amount in 13 digits and "N".
    EXPECT_EQ(a.mid(43, 92), u"AcOUGUE IRMaOS AVILA"_qs + B(10) + u"1234"_qs + B(12) + B(4)
                                 + u"10032025"
                                   "R$ "_qs
                                 + B(17)
                                 + u"0000000150075"
                                   "N"_qs);
    EXPECT_EQ(a.mid(135), B(94) + u"0"_qs + B(10));
    const QString& b = l[3];
    // Segment B shares row 00001 with its A, then three blanks and the supplier's inscription type
    // 2 with CNPJ.
    EXPECT_EQ(b.left(32), u"399"
                          "0001"
                          "3"
                          "00001"
                          "B"_qs
                              + B(3)
                              + u"2"
                                "11222333000181"_qs);
    EXPECT_EQ(b.mid(32, 95), u"AV. GETULIO VARGAS 1500"_qs + B(7) + B(20) + u"CENTRO"_qs + B(9) + u"SAO PAULO"_qs + B(11)
                                 + u"01310"
                                   "100"
                                   "SP"_qs);
    EXPECT_EQ(b.mid(127), B(113));
}

TEST(LayoutHSBCCNAB240, BoletoBatchWritesOneJPerRowAndZerosInItsTrailer)
{
    ItemArquivo desconto = BoletoHSBC(31);  // rebate 1.00, late fee 2.00: the discount field only
    desconto.DIAS_ATRASO = 1;
    ItemArquivo acrescimo = BoletoHSBC(32);  // late fee only: the addition field
    acrescimo.ABATIMENTO = 0;
    acrescimo.DIAS_ATRASO = 1;
    const auto arq = Escreve({{Lote(1, "31", 1), {desconto, acrescimo}}});
    const QStringList& l = arq.linhas;
    // Six records: two headers, one J per row, the batch trailer and the file trailer, with no B
    // segment.
    ASSERT_EQ(l.size(), 6);
    const QString& j = l[2];
    // After the record header comes the bar code: bank 399, currency 9, check digit 7, factor
    // 1000, amount 0000012345, and the 25-digit free field.
    EXPECT_EQ(j.left(61), u"399"
                          "0001"
                          "3"
                          "00001"
                          "J"
                          "0"
                          "00"
                          "399"
                          "9"
                          "7"
                          "1000"
                          "0000012345"
                          "1234567890123456789012345"_qs);
    // Fixed width throughout: name, due date, then 13-digit amounts each after two blanks; the
    // rebate row fills the discount field and leaves the addition at zeros.
    EXPECT_EQ(j.mid(61, 121), u"DISTRIBUIDORA NANDu"_qs + B(11) + u"22022025"_qs + B(2) + u"0000000012245"_qs + B(2)
                                  + u"0000000000100"_qs + B(2) + Z(13) + u"06032025"_qs + B(2) + u"0000000012345"_qs + B(2)
                                  + Z(13));
    EXPECT_EQ(j.mid(182), u"31"_qs + B(18) + B(22) + u"N"_qs + B(15));
    EXPECT_EQ(l[3].mid(8, 6), u"00002J"_qs);
    // For the second row, the first amount field is followed by a zero discount and 200 in the
    // addition field.
    EXPECT_EQ(l[3].mid(101, 43), u"0000000012145"_qs + B(2) + Z(13) + B(2) + u"0000000000200"_qs);
    // The record count is 4 and the sum is 24390, which is 12245 + 12145, the two rows' first
    // amount fields; a blank and 15 zeros follow.
    EXPECT_EQ(l[4].mid(17, 40), u"000004"_qs + B(3) + u"000000000024390"_qs + B(1) + Z(15));
    EXPECT_EQ(l[4].mid(57), B(183));
    EXPECT_EQ(arq.qtde_titulos, 2);
    EXPECT_EQ(VerificaCnab240HSBC(Bytes(l)), QStringList{});
}

TEST(LayoutHSBCCNAB240, AmountsInCentsAndANegativeOneLengthensTheRecord)
{
    ItemArquivo a = CreditoHSBC(1);
    a.VALOR_BRUTO = 123450;  // 1234.5
    // VALOR_BRUTO is already in cents, so 123450 is written unchanged, padded to 13 digits.
    EXPECT_EQ(Escreve({{Lote(1, "01", 1), {a}}}).linhas[2].mid(121, 13), u"0000000123450"_qs);
    a.VALOR_BRUTO = 100;
    a.DESPESAS = 250;  // charges above the gross amount
    // 100 − 250 = −150 is written as a minus sign before the 13 digits, which pushes every later
    // field one place to the right.
    const QString linha = Escreve({{Lote(1, "01", 1), {a}}}).linhas[2];
    EXPECT_EQ(linha.size(), 241) << "the verifier refuses it by its length";
    EXPECT_EQ(linha.mid(121, 14), u"-0000000000150"_qs);
}

TEST(LayoutHSBCCNAB240, TheGenericCheckerSeesTheSharedNumbersAsFaults)
{
    const QStringList l = Escreve({{Lote(1, "01", 1), {CreditoHSBC(11)}}}).linhas;
    EXPECT_EQ(VerificaCnab240HSBC(Bytes(l)), QStringList{});
    // The generic verifier flags this file because A and B carry the same row number, which HSBC's
    // layout requires.
    EXPECT_FALSE(VerificaCnab240(Bytes(l)).isEmpty());
    QStringList estragado = l;
    // Position 12 is the last digit of B's row number, so "00001B" becomes "00002B" and the row no
    // longer matches its A.
    estragado[3].replace(12, 1, u"2"_qs);  // segment B with the next row's number
    EXPECT_FALSE(VerificaCnab240HSBC(Bytes(estragado)).isEmpty());
}

TEST(ValidaItensHSBCCNAB240, EachRuleLogsItsOwnMessage)
{
    // Takes the item by value, applies one change and returns the copy, so each case differs from
    // a sound item in that change only.
    auto com = [](ItemArquivo a, const std::function<void(ItemArquivo&)>& muda) {
        muda(a);
        return a;
    };
    // The message shared by the account checks, expected both for HSBC's own account and for form
    // 03.
    const QString conta = u"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"_qs;
    struct Caso {
        const char* nome;
        ItemArquivo item;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"sound credit", CreditoHSBC(1), {}},
        {"sound boleto", BoletoHSBC(2), {}},
        {"blank modality",
         com(CreditoHSBC(1), [](auto& a) { a.MODALIDADE_PAGAMENTO = u" "_qs; }),
         {u"Modalidade de pagamento inválida ou não preenchida!"_qs}},
        {"no supplier bank",
         com(CreditoHSBC(1, "34"), [](auto& a) { a.CODIGO_BANCO_FORNECEDOR = u"  "_qs; }),
         {u"Código banco fornecedor incorreto!"_qs}},
        {"HSBC account without digit", com(CreditoHSBC(1), [](auto& a) { a.DIGITO_CONTA_CORRENTE.clear(); }), {conta}},
        {"an agency of one blank passes rule 6", com(CreditoHSBC(1), [](auto& a) { a.CODIGO_AGENCIA_FORNECEDOR = u" "_qs; }), {}},
        {"another bank's account is not looked at",
         com(CreditoHSBC(1),
             [](auto& a) {
                 a.CODIGO_BANCO_FORNECEDOR = u"237"_qs;
                 a.CONTA_CORRENTE.clear();
             }),
         {}},
        {"02 with a blank agency",
         com(CreditoHSBC(1, "02"), [](auto& a) { a.CODIGO_AGENCIA_FORNECEDOR = u" "_qs; }),
         {u"Verifique a Agencia e dígito da Agência!"_qs}},
        {"03 trims the agency", com(CreditoHSBC(1, "03"), [](auto& a) { a.CODIGO_AGENCIA_FORNECEDOR = u" "_qs; }), {conta}},
        {"HSBC boleto without portfolio",
         com(BoletoHSBC(2),
             [](auto& a) {
                 a.CARTEIRA = u" "_qs;
                 a.CODIGO_AGENCIA_FORNECEDOR = u"1"_qs;
                 a.CONTA_CORRENTE = u"1"_qs;
                 a.DIGITO_CONTA_CORRENTE = u"1"_qs;
             }),
         {u"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 30 ou 31!"_qs}},
        {"HSBC boleto without the bank's number",
         com(BoletoHSBC(2),
             [](auto& a) {
                 a.NOSSO_NUMERO = u" "_qs;
                 a.CODIGO_AGENCIA_FORNECEDOR = u"1"_qs;
                 a.CONTA_CORRENTE = u"1"_qs;
                 a.DIGITO_CONTA_CORRENTE = u"1"_qs;
             }),
         {u"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"_qs}},
        {"purpose 50 needs no bank's number",
         com(BoletoHSBC(2),
             [](auto& a) {
                 a.NOSSO_NUMERO.clear();
                 a.FINALIDADE_DOC = u"50"_qs;
                 a.CODIGO_AGENCIA_FORNECEDOR = u"1"_qs;
                 a.CONTA_CORRENTE = u"1"_qs;
                 a.DIGITO_CONTA_CORRENTE = u"1"_qs;
             }),
         {}},
    };
    // Messages are compared as an ordered list, so a missing, extra or reordered message fails
    // that case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList m;
        for (const auto& p : ValidaItemHSBCCNAB240(c.item)) m << p.Mensagem;
        EXPECT_EQ(m, c.mensagens);
    }
}

}  // namespace
}  // namespace kelto::teste
