// The PagFor 500 records on typed rows: the tables tile their records, the bank's checks log
// what the layout refuses (the title number of an invoice only when it is digits), each
// modality writes its positions in both variants, and the writer's file passes the file
// verifier and the independent checker with the counters the verifier compares.
#include "remittance/LayoutPagFor.h"
#include "remittance/VerificaArquivo.h"
#include "remittance/ProcedimentoGeracao.h"
#include "tests/support/PagForChecker.h"

#include <gtest/gtest.h>
#include <functional>

namespace kelto {
namespace {

// Builds the remittance context that every detail and file here renders against: payment 77 paid
// on 2025-03-06 and generated on 2025-03-05 at 10:20:30. The header expected in the file test
// takes "00077", "20250305" and "102030" from these values.
ContextoRemessa Contexto()
{
    ContextoRemessa c;
    c.pagamento.SEQUENCIAL_PAGAMENTO = 77;
    c.pagamento.NUMERO_PAGAMENTO = QStringLiteral("77");
    c.pagamento.DATA_PAGAMENTO = QDate(2025, 3, 6);
    c.pagamento.DATA_PAGAMENTO_ARQUIVO = QStringLiteral("20250306");
    c.parametro.IDENTIFICACAO_EMPRESA = QStringLiteral("00123456");
    c.parametro.CNPJ_EMPRESA = QStringLiteral("12.345.678/0001-95");
    c.parametro.RAZAO_SOCIAL_EMPRESA = QStringLiteral("Frigorífico Serra Azul Alimentos Ltda");
    c.parametro.CONTA_COMPLEMENTAR = QStringLiteral("0012345");
    c.geracao = QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30));
    return c;
}

// A title of modality 01 to a supplier's account that passes every check.
ItemArquivo Titulo()
{
    ItemArquivo a;
    a.TIPO = QStringLiteral("D");
    a.SEQUENCIAL_ITEM_PAGAMENTO = 123456;
    a.SEQUENCIAL_TITULO_PAGAR = 900;
    a.CODIGO_FORNECEDOR = 6;
    a.MODALIDADE_PAGAMENTO = QStringLiteral("01");
    a.TIPO_DOCUMENTO = QStringLiteral("01");
    a.NUMERO_TITULO = QStringLiteral("123-4/5");
    a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("237");
    a.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("2345");
    a.DIGITO_AGENCIA_FORNECEDOR = QStringLiteral("6");
    a.CONTA_CORRENTE = QStringLiteral("99887");
    a.DIGITO_CONTA_CORRENTE = QStringLiteral("1");
    a.TIPO_CONTA = QStringLiteral("1");
    a.TIPO_PESSOA = QStringLiteral("J");
    a.CGC_FORNECEDOR = QStringLiteral("67.891.234/0001-47");
    a.CPF_FORNECEDOR = QStringLiteral("678912340000147");
    a.RAZAO_SOCIAL_FORNECEDOR = QStringLiteral("Fábrica São João");
    a.ENDERECO_FORNECEDOR = QStringLiteral("Rua São João");
    a.CEP_FORNECEDOR = QStringLiteral("89803-000");
    a.DATA_VENCIMENTO = QStringLiteral("20250306");
    a.DATA_EMISSAO = QStringLiteral("20250224");
    a.VALOR_BRUTO = 123450;
    a.VALOR_TOTAL = 123450;
    a.HORA_CONSULTA_SALDO = QStringLiteral("0930");
    a.ORIGEM = QStringLiteral("N");
    return a;
}

// Takes the item by value and returns the copy with a favored party filled in. The tests use it to
// see which variant writes the favored party and which writes the supplier in positions 002-095.
ItemArquivo Favorecido(ItemArquivo a)
{
    a.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("Pedro Henrique Oliveira");
    a.TIPO_PESSOA_FAVORECIDO = QStringLiteral("F");
    a.CNPJ_FAVORECIDO = QStringLiteral("321.654.987-91");
    a.CPF_FAVORECIDO = QStringLiteral("321654987000091");
    return a;
}

// Renders one detail record at sequence 2, so every record ends in "000002" at 495-500. The
// amounts come from CalculaAcrescimosDescontos, given the payment date and the generation date.
QString Detalhe(const ItemArquivo& a, VariantePagFor v = VariantePagFor::Favorecido)
{
    const ContextoRemessa ctx = Contexto();
    FontePagFor f;
    // FontePagFor keeps only pointers to ctx and a. Renderiza runs before this function returns,
    // while both objects still exist.
    f.contexto = &ctx;
    f.item = &a;
    f.sequencia = 2;
    f.valores = CalculaAcrescimosDescontos(a, ctx.pagamento.DATA_PAGAMENTO, ctx.geracao.date(), RegraPagFor());
    return Renderiza(DetalhePagFor(v), f);
}

TEST(LayoutPagFor, TablesTileTheirRecords)
{
    // Each table listed by TabelasPagFor must give no problem from ProblemasDeCobertura. The trace
    // names the table that fails.
    for (const TabelaPagFor* t : TabelasPagFor()) {
        SCOPED_TRACE(t->nome.toStdString());
        EXPECT_EQ(ProblemasDeCobertura(*t), QStringList{});
    }
    // The two variants differ only in the beneficiary, 002-095.
    const ItemArquivo a = Favorecido(Titulo());
    const QString v1 = Detalhe(a), v2 = Detalhe(a, VariantePagFor::Fornecedor);
    // QString::mid is 0-based, so mid(95) is position 096 to the end and mid(1, 94) is positions
    // 002-095.
    EXPECT_EQ(v1.mid(95), v2.mid(95));
    EXPECT_NE(v1.mid(1, 94), v2.mid(1, 94));
}

// One expectation on a record: de is the 1-based position where texto starts. The text is UTF-8
// and may run over several fields.
struct Posicao {
    int de;
    const char* texto;
};

// One detail case: monta changes a fresh Titulo(), and tamanho is the record length expected. It
// is 500 unless the case sets another value.
struct CasoDetalhe {
    const char* nome;
    std::function<void(ItemArquivo&)> monta;
    VariantePagFor variante;
    std::vector<Posicao> posicoes;
    int tamanho = 500;
};

TEST(LayoutPagFor, DetailPositionsPerModalityAndVariant)
{
    // Each text spans adjacent fields. The amount 123450 is written as 15 digits,
    // "000000000123450", at 205. A name is padded to 30 characters, an address to 40.
    const CasoDetalhe casos[] = {
        {"credit 01 to the supplier: name cut, upper-cased then folded; address folded first",
         [](ItemArquivo&) {},
         VariantePagFor::Favorecido,
         {{1, "12067891234000147"},
          {18, "FaBRICA SaO JOaO              "},
          {48, "RUA SAO JOAO                            "},
          {88, "8980300023702345600000000998871 D123456         000000000000000               "},
          {166, "20250306202502240000000000000"
                "0000123450"
                "000000000123450"},
          {220, "000000000000000000000000000000010000012345  0120250306   01          0000930"},
          {374, "                                        00123-4/5                            "},
          {473, "00000 10012345        000002"}}},
        {"amount 1234.5 paid", [](ItemArquivo&) {}, VariantePagFor::Favorecido, {{205, "000000000123450"}}},
        {"favored party: CPF as the query gives it, no address, no postal code",
         [](ItemArquivo& a) { a = Favorecido(a); },
         VariantePagFor::Favorecido,
         {{1, "1132165498700009"},
          {17, "1PEDRO HENRIQUE OLIVEIRA       "},
          {48, "                                        00000000237"}}},
        {"V2: the supplier even with a favored party",
         [](ItemArquivo& a) { a = Favorecido(a); },
         VariantePagFor::Fornecedor,
         {{1, "12067891234000147FaBRICA"}, {48, "RUA SAO JOAO"}, {88, "89803000"}}},
        {"agency only 02: zeros and blanks, instruction folded",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("02");
             a.INSTRUCAO = QStringLiteral("Pagar no caixa é já");
         },
         VariantePagFor::Favorecido,
         {{96, "2370234560000000000000  D123456"}, {250, "040000000000"}, {374, "PAGAR NO CAIXA E JA                     00"}}},
        {"DOC 03: supplier bank, account, purpose and account type",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("03");
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("33");
             a.CAMPO_LIVRE = QStringLiteral("cc");
             a.FINALIDADE_DOC = QStringLiteral("5");
             a.TIPO_CONTA_TITULO_PAGAR = QStringLiteral("1");
             // The expected " X9 " appears trimmed as "X9" after the 13-digit account. Bank "33"
             // appears as "033".
             a.DIGITO_CONTA_CORRENTE = QStringLiteral(" X9 ");
         },
         VariantePagFor::Favorecido,
         {{96, "0330234560000000099887X9D123456"}, {374, "C0000000501"}, {385, "                             00"}, {479, "0"}}},
        {"boleto 31 of Bradesco: portfolio, our number, factor, document amount, bar code",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             a.CARTEIRA = QStringLiteral("9");
             a.NOSSO_NUMERO = QStringLiteral("70000000031");
             a.FATOR_VENCIMENTO = QStringLiteral("1012");
             // The document amount 120000 fills the 10-digit field at 195 ("0000120000"). The
             // amount paid stays 123450 in the 15-digit field after it.
             a.VALOR_DOCUMENTO = 120000;
             a.CAMPO_LIVRE = QStringLiteral("2345097000000003176543210");
             a.DIGITO_CODIGO_BARRA = QStringLiteral("5");
             a.CODIGO_INDICE = QStringLiteral("9");
             // These 350 appear as "000000000000350" in the third 15-digit amount field, while the
             // discount field stays zero.
             a.DESPESAS = 350;
         },
         VariantePagFor::Favorecido,
         {{96, "23702345600000000998871 D123456         009070000000031"},
          {190, "0"
                "1012"
                "0000120000"
                "000000000123450"
                "000000000000000"
                "000000000000350"
                "04"},
          {374, "234509700000000317654321059             "}}},
        {"boleto 31 of another bank: no account, free field",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("341");
             a.FATOR_VENCIMENTO = QStringLiteral("1012");
             // The free field of another bank is checked at 374, followed by the bar-code digit 7
             // and the index 9: "...1234501" + "7" + "9".
             a.CAMPO_LIVRE = QStringLiteral("1306901000456789011234501");
             a.DIGITO_CODIGO_BARRA = QStringLiteral("7");
             a.CODIGO_INDICE = QStringLiteral("9");
         },
         VariantePagFor::Favorecido,
         {{96, "34100000 0000000000000  D123456"}, {136, "000000000000000"}, {374, "130690100045678901123450179"}}},
        {"boleto 31 without document amount: no discount nor surcharge",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             // With no VALOR_DOCUMENTO, the 350 and 1000 reach neither amount field. Only the
             // 123450 paid is written.
             a.DESPESAS = 350;
             a.ABATIMENTO = 1000;
         },
         VariantePagFor::Favorecido,
         {{182, "00000000"}, {195, "0000000000000000000123450000000000000000000000000000000"}}},
        {"tracked title 30 of another bank: tracking code, movement 5",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("30");
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("1");
             // The blanks around " RAST0001 " are dropped: the code starts at 120, right after the
             // 24 characters of bank and account. "abc" below appears upper-cased at 374.
             a.CODIGO_RASTREAMENTO = QStringLiteral(" RAST0001 ");
             a.CAMPO_LIVRE = QStringLiteral("abc");
             a.DIGITO_CODIGO_BARRA = QStringLiteral("3");
             a.MOEDA = QStringLiteral("9");
             a.RECONHECIMENTO_DIVIDA = QStringLiteral("S");
             a.CODIGO_MOTIVO_ALEGACAO = QStringLiteral("12");
         },
         VariantePagFor::Favorecido,
         {{96, "00100000 0000000000000  RAST0001        "}, {289, "5"}, {374, "ABC                      39S 12         00"}}},
        {"tracked title 30 of Bradesco: blank complement",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("30");
             a.CODIGO_RASTREAMENTO = QStringLiteral("R1");
         },
         VariantePagFor::Favorecido,
         {{96, "23700000 0000000000000  R1"}, {374, "                                        00"}}},
        {"discount with null discount date: due date at 182",
         [](ItemArquivo& a) {
             // The expected 124250 at 195 equals 123450 + 1000 − 200. The 1000 is written alone in
             // the first 15-digit field at 220.
             a.ABATIMENTO = 1000;
             a.DESPESAS = 200;
         },
         VariantePagFor::Favorecido,
         {{182, "202503060"}, {195, "0000124250"}, {220, "000000000001000000000000000000"}}},
        {"surcharge alone",
         [](ItemArquivo& a) {
             // The expected 122950 at 195 is 123450 − 500. The 500 sits in the second 15-digit
             // field, positions 235-249.
             a.DESPESAS = 200;
             a.DIAS_ATRASO = 4;
             a.MULTA = 300;
             a.VALOR_MORA = 100;
         },
         VariantePagFor::Favorecido,
         {{195, "0000122950"}, {220, "000000000000000000000000000500"}}},
        {"transfer: 01 and zeros, destination company in both",
         [](ItemArquivo& a) {
             // For a transfer, the first record's "D" and the item sequence become "T123456" at
             // 120. The amount fields show the paid 123450 with zero discount and surcharge,
             // despite DESPESAS and ABATIMENTO.
             a.TIPO = QStringLiteral("T");
             a.SEQUENCIAL_TITULO_PAGAR = 0;
             a.DESPESAS = 200;
             a.ABATIMENTO = 100;
             // This applies after the type change, so the transfer also carries the favored party.
             a = Favorecido(a);
         },
         VariantePagFor::Favorecido,
         {{120, "T123456"},
          {195, "0000000000"
                "000000000123450"
                "000000000000000"
                "000000000000000"
                "01"
                "0000000000"}}},
        {"invoice number only for types 01 and 03",
         [](ItemArquivo& a) { a.TIPO_DOCUMENTO = QStringLiteral("02"); },
         VariantePagFor::Favorecido,
         {{250, "020000000000"}}},
        {"launch code of a launch",
         [](ItemArquivo& a) { a.ORIGEM = QStringLiteral("L"); },
         VariantePagFor::Favorecido,
         {{473, "00298"}}},
        {"unknown modality: no bank code nor complement",
         [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = QStringLiteral("11"); },
         VariantePagFor::Favorecido,
         {{96, "00000 0000000000000  D123456"}},
         457},
        {"a value longer than its field lengthens the record",
         [](ItemArquivo& a) { a.HORA_CONSULTA_SALDO = QStringLiteral("09300"); },
         VariantePagFor::Favorecido,
         {},
         501},
    };
    // Each case starts from a fresh Titulo(), so no change made by monta leaks into the next case.
    for (const CasoDetalhe& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Titulo();
        c.monta(a);
        const QString linha = Detalhe(a, c.variante);
        // The size is checked before the positions. In the last case, "09300" is one character
        // longer than "0930", so the record grows to 501.
        EXPECT_EQ(linha.size(), c.tamanho);
        for (const Posicao& p : c.posicoes) {
            const QString esperado = QString::fromUtf8(p.texto);
            // p.de - 1 turns the 1-based position into a QString index. The comparison is made as
            // std::string so that a failure prints both texts.
            EXPECT_EQ(linha.mid(p.de - 1, esperado.size()).toStdString(), esperado.toStdString()) << "posição " << p.de;
        }
    }
}

// One validation case: log lists the messages ValidaItemPagFor must give, in that order. An empty
// list means the item passes.
struct CasoCheck {
    const char* nome;
    std::function<void(ItemArquivo&)> monta;
    QStringList log;
};

// These messages are shared by several cases below, so each text is written once.
const QString kConta = QStringLiteral("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
const QString kNumero =
    QStringLiteral("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
const QString kBarras = QStringLiteral("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");

TEST(LayoutPagFor, BankChecksInTheirOrder)
{
    // Sets just enough fields for a modality 31 title of bank 237 (the bank from Titulo) to pass.
    // Cases then blank one field at a time. The cases capture it by reference.
    auto boleto = [](ItemArquivo& a) {
        a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
        a.CARTEIRA = QStringLiteral("9");
        a.NOSSO_NUMERO = QStringLiteral("70000000031");
        a.FATOR_VENCIMENTO = QStringLiteral("1012");
        a.DIGITO_CODIGO_BARRA = QStringLiteral("5");
        a.CODIGO_INDICE = QStringLiteral("9");
    };
    const CasoCheck casos[] = {
        {"sound title", [](ItemArquivo&) {}, {}},
        {"no modality",
         [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = QStringLiteral("  "); },
         {QStringLiteral("Modalidade de pagamento inválida ou não preenchida!")}},
        {"01 without account digit", [](ItemArquivo& a) { a.DIGITO_CONTA_CORRENTE = QStringLiteral(" "); }, {kConta}},
        {"05 without agency digit",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("05");
             a.DIGITO_AGENCIA_FORNECEDOR.clear();
         },
         {kConta}},
        {"02 without agency",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("02");
             a.CODIGO_AGENCIA_FORNECEDOR.clear();
             a.CONTA_CORRENTE.clear();
         },
         {QStringLiteral("Verifique a Agencia e dígito da Agência!")}},
        {"07 without bank and account",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("07");
             a.CODIGO_BANCO_FORNECEDOR.clear();
             a.CONTA_CORRENTE.clear();
             a.DIGITO_AGENCIA_FORNECEDOR.clear();
         },
         {QStringLiteral("Código banco fornecedor incorreto!"),
          QStringLiteral("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!")}},
        {"31 of Bradesco, everything missing",
         [&](ItemArquivo& a) {
             boleto(a);
             a.CARTEIRA.clear();
             a.NOSSO_NUMERO = QStringLiteral(" ");
             a.CONTA_CORRENTE.clear();
             a.FATOR_VENCIMENTO.clear();
         },
         {kConta, QStringLiteral("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"),
          QStringLiteral("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"), kBarras,
          QStringLiteral("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!")}},
        {"31 of Bradesco, our number of four",
         [&](ItemArquivo& a) {
             boleto(a);
             a.NOSSO_NUMERO = QStringLiteral("1234");
         },
         {kBarras}},
        {"31 of Bradesco as 0237: our number of four passes the text test on the free field",
         [&](ItemArquivo& a) {
             boleto(a);
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("0237");
             a.NOSSO_NUMERO = QStringLiteral("1234");
             a.CAMPO_LIVRE = QStringLiteral("12345");
         },
         {}},
        {"31 of another bank: short free field, no index",
         [&](ItemArquivo& a) {
             boleto(a);
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("341");
             a.CAMPO_LIVRE = QStringLiteral("123");
             a.CODIGO_INDICE.clear();
         },
         {kBarras}},
        {"title number 123-4/5 passes", [](ItemArquivo&) {}, {}},
        {"title number 12A-4 fails", [](ItemArquivo& a) { a.NUMERO_TITULO = QStringLiteral("12A-4"); }, {kNumero}},
        {"title number 12,5 is not digits", [](ItemArquivo& a) { a.NUMERO_TITULO = QStringLiteral("12,5"); }, {kNumero}},
        {"title number 1E3 is not digits",
         [](ItemArquivo& a) {
             a.NUMERO_TITULO = QStringLiteral("1E3");
             a.TIPO_DOCUMENTO = QStringLiteral("03");
         },
         {kNumero}},
        {"title number with blanks is not digits", [](ItemArquivo& a) { a.NUMERO_TITULO = QStringLiteral(" 12"); }, {kNumero}},
        {"empty title number", [](ItemArquivo& a) { a.NUMERO_TITULO.clear(); }, {kNumero}},
        {"title number checked on its first ten characters",
         [](ItemArquivo& a) { a.NUMERO_TITULO = QStringLiteral("1234567890X"); },
         {}},
        {"document type 02 is not checked",
         [](ItemArquivo& a) {
             a.NUMERO_TITULO = QStringLiteral("ABC");
             a.TIPO_DOCUMENTO = QStringLiteral("02");
         },
         {}},
        {"a transfer's number is not checked",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             a.NUMERO_TITULO = QStringLiteral("TRF0001");
         },
         {}},
    };
    // Each problem must carry the title's SEQUENCIAL_TITULO_PAGAR and supplier code. The messages
    // are compared as a whole list, so both their number and their order count.
    for (const CasoCheck& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Titulo();
        c.monta(a);
        QStringList log;
        for (const ProblemaRemessa& p : ValidaItemPagFor(a)) {
            EXPECT_EQ(p.Sequencial, a.SEQUENCIAL_TITULO_PAGAR);
            EXPECT_EQ(p.Codigo, a.CODIGO_FORNECEDOR);
            log << p.Mensagem;
        }
        EXPECT_EQ(log, c.log);
    }
}

TEST(LayoutPagFor, FilePassesTheVerifierAndTheIndependentCheck)
{
    const ContextoRemessa ctx = Contexto();
    // a and b pay 123450 and 50, and t is a transfer of 100000. Their sum is 223500, the total set
    // on all three, which the trailer and the counters must show.
    ItemArquivo a = Titulo(), b = Favorecido(Titulo()), t = Titulo();
    b.SEQUENCIAL_ITEM_PAGAMENTO = 2;
    b.VALOR_BRUTO = 50;
    t.TIPO = QStringLiteral("T");
    t.VALOR_BRUTO = 100000;
    a.VALOR_TOTAL = b.VALOR_TOTAL = t.VALOR_TOTAL = 223500;
    // The same three items are written once per variant, each time with fresh counters and lines.
    for (VariantePagFor v : {VariantePagFor::Favorecido, VariantePagFor::Fornecedor}) {
        ContadoresRemessa arq;
        QStringList linhas;
        EscrevePagFor(ctx, {a, b, t}, v, arq, [&](const QString& l) { linhas << l; });
        // One header, three details and one trailer make five records.
        ASSERT_EQ(linhas.size(), 5);
        // The header's first 106 characters: the CNPJ is reduced to digits and padded to 15 digits
        // ("012345678000195"), and the company name is cut to 40 characters with "í" written as
        // "i".
        EXPECT_EQ(linhas[0].left(106).toStdString(), "0"
                                                     "00123456"
                                                     "2"
                                                     "012345678000195"
                                                     "FRIGORiFICO SERRA AZUL ALIMENTOS LTDA   "
                                                     "20"
                                                     "1"
                                                     "00077"
                                                     "00000"
                                                     "20250305"
                                                     "102030"
                                                     "             "
                                                     "0");
        // The header's sequence is 000001 and the trailer's is 000005, so the sequence runs
        // through all five records.
        EXPECT_EQ(linhas[0].right(6), u"000001");
        // The trailer has "9", then the record count 000005, then the total 223500 in 17 digits.
        EXPECT_EQ(linhas[4].left(24), u"9"
                                      "000005"
                                      "00000000000223500");
        EXPECT_EQ(linhas[4].right(6), u"000005");
        EXPECT_EQ(arq.qtde_titulos, 3);
        EXPECT_EQ(arq.valor_pagar, 223500);
        EXPECT_EQ(arq.total_pagamento, 223500);

        // The file is checked as bytes twice: once by the test checker, which must find nothing,
        // and once by VerificaRemessa for bank 237, layout "CNAB 500" and the counters the writer
        // filled. VerificaRemessa must return true and emit no warning.
        const QByteArray bytes = CodificaRemessa(linhas);
        EXPECT_EQ(teste::VerificaPagFor(bytes), QStringList{});
        QStringList avisos;
        EXPECT_TRUE(VerificaRemessa(bytes, 237, QStringLiteral("CNAB 500"), arq, [&](const QString& m) { avisos << m; }));
        EXPECT_EQ(avisos, QStringList{});
    }
}

// A one-title file has three lines: header, detail and trailer. Each damage is applied to a copy,
// and the independent checker must report it with the exact text given.
TEST(LayoutPagFor, IndependentCheckFindsTheFaults)
{
    const ContextoRemessa ctx = Contexto();
    ContadoresRemessa arq;
    QStringList linhas;
    EscrevePagFor(ctx, {Titulo()}, VariantePagFor::Favorecido, arq, [&](const QString& l) { linhas << l; });
    struct Dano {
        const char* nome;
        std::function<void(QStringList&)> faz;
        const char* achado;
    };
    const Dano danos[] = {
        {"short line", [](QStringList& l) { l[1].chop(1); }, "linha 2: 499 caracteres"},
        {"wrong sequence", [](QStringList& l) { l[1].replace(494, 6, QStringLiteral("000003")); }, "linha 2: sequência 000003"},
        {"trailer count", [](QStringList& l) { l[2].replace(1, 6, QStringLiteral("000004")); },
         "linha 3: quantidade 000004 de 3 registros"},
        {"trailer sum", [](QStringList& l) { l[2].replace(23, 1, QStringLiteral("1")); },
         "linha 3: total 00000000000123451, soma dos detalhes 123450"},
        {"invalid CNPJ", [](QStringList& l) { l[1].replace(16, 1, QStringLiteral("8")); },
         "linha 2: CNPJ 067891234000148 inválido"},
        {"unknown modality", [](QStringList& l) { l[1].replace(263, 2, QStringLiteral("11")); }, "linha 2: modalidade 11"},
    };
    for (const Dano& d : danos) {
        SCOPED_TRACE(d.nome);
        QStringList l = linhas;
        d.faz(l);
        // On failure, the message lists every finding the checker gave, joined by "|".
        EXPECT_TRUE(teste::VerificaPagFor(CodificaRemessa(l)).contains(QString::fromUtf8(d.achado)))
            << teste::VerificaPagFor(CodificaRemessa(l)).join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace kelto
