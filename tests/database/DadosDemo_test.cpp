/*
 * Tests that the in-memory demo database holds consistent sample data for the finance screens and
 * file generators. One fixture opens the database once per suite, selects company 1, and lends the
 * same connection to every fixture test through c(). The checks cover electronic payments for each
 * bank and launch form, payment list states and daily file numbers, and view totals. They also
 * cover CPF/CNPJ, boleto and bill check digits, the due-date factor, the company logo, cheque and
 * receivable data, and foreign keys. Every fixture test only runs selects, so the order the tests
 * run in does not change their results.
 */
#include "database/demo/DadosDemo.h"

#include "platform/core/DataHora.h"
#include "tests/database/BancoTeste.h"

#include <QDate>
#include <QImage>
#include <gtest/gtest.h>

using namespace kelto::teste;

namespace {

// Fixture that shares one demo database connection across all tests of the suite instead of
// building it per test.
class DemoDados : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the setup cost is paid once.
    static void SetUpTestSuite()
    {
        banco_ = BancoDemoEmMemoria();
        // Selects company 1 as the current company; queries that read KELTO.PKG_KELTO.GET_EMPRESA,
        // such as the logo test, depend on this call.
        banco_->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;"));
    }
    // Drops the shared pointer after the last test so the connection is released; c() must not be
    // used after this.
    static void TearDownTestSuite() { banco_.reset(); }
    // Dereferences the shared connection, so it is valid only between SetUpTestSuite and
    // TearDownTestSuite.
    kelto::sql::Connection& c() { return *banco_; }
    // Static so the one connection made in SetUpTestSuite is seen by every test instance gtest
    // creates.
    static std::shared_ptr<kelto::sql::Connection> banco_;
};
// Out-of-class definition the non-inline static member needs; it starts empty until SetUpTestSuite
// fills it.
std::shared_ptr<kelto::sql::Connection> DemoDados::banco_;

// Which demo payment covers which bank and launch form. tipo 'D': a payable-title item of that
// modality; 'T': a transfer between the company's own accounts. campo: a column of the modality
// the generators need for that form, which must be filled.
struct Cobertura {
    // sequencial_pagamento of the demo electronic payment that must hold the item or transfer.
    int pagamento;
    // codigo_banco the payment's account must reach through conta_corrente and agencia.
    int banco;
    char tipo;
    // Compared as text with modalidade_pagamento, since some codes are letters or three digits,
    // such as "TED" or "073".
    const char* modalidade;
    // Compared with nvl(pagamento_fgts, 0), so 0 also matches a null flag; it splits the two "11"
    // rows of one payment into bar-code and FGTS items.
    int fgts;
    // Spliced into the SQL as a column name; nullptr only on 'T' rows, whose branch never reads
    // it.
    const char* campo;
    // Used only to label failures in the trace.
    const char* forma;
};
// Several rows may share a payment, one per modality; each row is checked on its own, so one item
// cannot satisfy two rows only when their modality, FGTS flag or column differ.
constexpr Cobertura kCobertura[] = {
    {101, 1, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em conta"},
    {101, 1, 'D', "03", 0, "CODIGO_COMPENSACAO", "DOC"},
    {101, 1, 'D', "41", 0, "CONTA_CORRENTE_FORNECEDOR", "TED"},
    {101, 1, 'D', "43", 0, "CNPJ_CPF_FAVORECIDO", "TED mesma titularidade"},
    {101, 1, 'D', "30", 0, "CODIGO_BARRA_BOLETO", "boleto do próprio banco"},
    {101, 1, 'D', "31", 0, "CODIGO_BARRA_BOLETO", "boleto de outro banco"},
    {101, 1, 'D', "11", 0, "CODIGO_BARRA_BOLETO", "conta de consumo com código de barras"},
    {101, 1, 'D', "11", 1, "ID_FGTS", "FGTS (segmento W)"},
    {101, 1, 'D', "16", 0, "CODIGO_RECEITA_TRIBUTO", "DARF sem código de barras"},
    {101, 1, 'D', "17", 0, "ID_PARAMETRO_PAGAMENTO_INSS", "GPS"},
    {101, 1, 'D', "18", 0, "VALOR_RECEITA_BRUTA_ACUMULADA", "DARF Simples"},
    {101, 1, 'T', "01", 0, nullptr, "transferência entre contas próprias"},
    {102, 1, 'D', "45", 0, "CHAVE_PIX", "PIX por chave"},
    {102, 1, 'D', "47", 0, "PIX_QRCODE", "PIX QR code"},
    {201, 33, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em conta"},
    {201, 33, 'D', "03", 0, "CODIGO_COMPENSACAO", "DOC"},
    {201, 33, 'D', "05", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em poupança"},
    {201, 33, 'D', "30", 0, "CODIGO_BARRA_BOLETO", "boleto do próprio banco"},
    {201, 33, 'D', "31", 0, "CODIGO_BARRA_BOLETO", "boleto de outro banco"},
    {201, 33, 'D', "11", 0, "CODIGO_BARRA_BOLETO", "conta de consumo"},
    {201, 33, 'D', "16", 0, "CODIGO_RECEITA_TRIBUTO", "DARF"},
    {201, 33, 'D', "17", 0, "ID_PARAMETRO_PAGAMENTO_INSS", "GPS"},
    {201, 33, 'D', "18", 0, "VALOR_RECEITA_BRUTA_ACUMULADA", "DARF Simples"},
    {201, 33, 'D', "22", 0, "INSCRICAO_ESTADUAL", "GARE ICMS"},
    {201, 33, 'D', "25", 0, "RENAVAM", "IPVA"},
    {201, 33, 'D', "27", 0, "RENAVAM", "DPVAT"},
    {202, 33, 'D', "35", 0, "CONTA_CORRENTE_FORNECEDOR", "ordem de crédito"},
    {202, 33, 'D', "26", 0, "RENAVAM", "licenciamento"},
    {301, 41, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em conta (genérico)"},
    {301, 41, 'D', "05", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em conta (genérico)"},
    {301, 41, 'D', "43", 0, "CNPJ_CPF_FAVORECIDO", "TED mesma titularidade (genérico)"},
    {301, 41, 'D', "30", 0, "CODIGO_BARRA_BOLETO", "boleto (genérico)"},
    {301, 41, 'D', "11", 1, "ID_FGTS", "FGTS (genérico)"},
    {301, 41, 'D', "18", 0, "CODIGO_RECEITA_TRIBUTO", "DARF Simples (genérico)"},
    {302, 756, 'D', "41", 0, "CONTA_CORRENTE_FORNECEDOR", "TED (genérico)"},
    {302, 756, 'D', "31", 0, "CODIGO_BARRA_BOLETO", "boleto (genérico)"},
    {401, 237, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "PagFor crédito em conta"},
    {401, 237, 'D', "02", 0, "INSTRUCAO", "PagFor cheque / ordem de pagamento"},
    {401, 237, 'D', "03", 0, "CODIGO_COMPENSACAO", "PagFor DOC"},
    {401, 237, 'D', "05", 0, "CONTA_CORRENTE_FORNECEDOR", "PagFor crédito em tempo real"},
    {401, 237, 'D', "07", 0, "CONTA_CORRENTE_FORNECEDOR", "PagFor DOC/TED"},
    {401, 237, 'D', "08", 0, "CONTA_CORRENTE_FORNECEDOR", "PagFor TED"},
    {401, 237, 'D', "30", 0, "CODIGO_RASTREAMENTO", "PagFor boleto Bradesco"},
    {401, 237, 'D', "31", 0, "NOSSO_NUMERO", "PagFor boleto de outro banco"},
    {401, 237, 'T', "01", 0, nullptr, "PagFor transferência"},
    {405, 237, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "PagFor V2 crédito em conta a um favorecido"},
    {405, 237, 'D', "31", 0, "NOSSO_NUMERO", "PagFor V2 boleto de outro banco"},
    {405, 237, 'T', "01", 0, nullptr, "PagFor V2 transferência"},
    {403, 237, 'D', "41", 0, "CONTA_CORRENTE_FORNECEDOR", "Bradesco CNAB 240 TED"},
    {403, 237, 'D', "11", 1, "ID_FGTS", "Bradesco CNAB 240 FGTS"},
    {403, 237, 'D', "17", 0, "ID_PARAMETRO_PAGAMENTO_INSS", "Bradesco CNAB 240 GPS"},
    {404, 237, 'D', "45", 0, "CHAVE_PIX", "Bradesco CNAB 240 PIX"},
    {404, 237, 'D', "47", 0, "PIX_QRCODE", "Bradesco CNAB 240 PIX QR code"},
    {501, 341, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em conta"},
    {501, 341, 'D', "43", 0, "CNPJ_CPF_FAVORECIDO", "TED mesma titularidade"},
    {501, 341, 'D', "30", 0, "CODIGO_RASTREAMENTO", "boleto Itaú (retorno por rastreamento)"},
    {501, 341, 'D', "13", 0, "CODIGO_BARRA_BOLETO", "concessionária com código de barras"},
    {501, 341, 'D', "19", 0, "CODIGO_BARRA_BOLETO", "tributo municipal com código de barras"},
    {501, 341, 'D', "22", 0, "INSCRICAO_ESTADUAL", "GARE"},
    {501, 341, 'D', "25", 0, "PLACA", "IPVA"},
    {501, 341, 'D', "27", 0, "PLACA", "DPVAT"},
    {501, 341, 'T', "43", 0, nullptr, "transferência entre contas próprias"},
    {502, 341, 'D', "45", 0, "CHAVE_PIX", "PIX por chave"},
    {502, 341, 'D', "47", 0, "PIX_QRCODE", "PIX QR code"},
    {601, 356, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em conta"},
    {601, 356, 'D', "31", 0, "CODIGO_BARRA_BOLETO", "boleto"},
    {105, 1, 'D', "30", 0, "CAMPO_LIVRE", "Banco do Brasil boleto do serviço 98"},
    {105, 1, 'D', "22", 0, "CODIGO_RECEITA_TRIBUTO", "Banco do Brasil GARE"},
    {601, 356, 'D', "11", 1, "ID_FGTS", "FGTS"},
    {601, 356, 'D', "25", 0, "RENAVAM", "IPVA"},
    {701, 399, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "crédito em conta"},
    {701, 399, 'D', "30", 0, "CODIGO_BARRA_BOLETO", "boleto"},
    {701, 399, 'D', "11", 1, "ID_FGTS", "FGTS"},
    {701, 399, 'T', "43", 0, nullptr, "transferência (lote T)"},
    {801, 409, 'D', "01", 0, "CONTA_CORRENTE_FORNECEDOR", "Unibanco crédito em conta"},
    {801, 409, 'D', "04", 0, "INSTRUCAO", "Unibanco cheque"},
    {801, 409, 'D', "05", 0, "VALOR_RECEITA_BRUTA_ACUMULADA", "Unibanco DARF Simples"},
    {801, 409, 'D', "06", 0, "NUMERO_REFERENCIA_TRIBUTO", "Unibanco tributo por referência"},
    {801, 409, 'D', "31", 0, "CAMPO_LIVRE", "Unibanco boleto"},
    {901, 422, 'D', "CC", 0, "CONTA_CORRENTE_FORNECEDOR", "Safra crédito em conta"},
    {901, 422, 'D', "DOC", 0, "CONTA_CORRENTE_FORNECEDOR", "Safra DOC"},
    {901, 422, 'D', "TED", 0, "CONTA_CORRENTE_FORNECEDOR", "Safra TED"},
    {901, 422, 'D', "CHQ", 0, "INSTRUCAO", "Safra cheque"},
    {901, 422, 'D', "COB", 0, "CODIGO_BARRA_BOLETO", "Safra boleto"},
    {901, 422, 'D', "CAB", 0, "CODIGO_BARRA_BOLETO", "Safra boleto de outro banco"},
    {901, 422, 'T', "TED", 0, nullptr, "Safra transferência"},
    {1001, 745, 'D', "001", 0, "CODIGO_COMPENSACAO", "Citibank crédito"},
    {1001, 745, 'D', "073", 0, "CODIGO_FILIAL", "Citibank cheque administrativo"},
};

// For each coverage row, checks the payment's bank and then that at least one matching item or
// transfer exists.
TEST_F(DemoDados, EveryBankAndLaunchFormHasADemoPayment)
{
    for (const Cobertura& k : kCobertura) {
        // Labels any failure with payment, modality, bank and form so the failing row can be found
        // in the table.
        SCOPED_TRACE(QStringLiteral("%1 %2 %3: %4")
                         .arg(k.pagamento)
                         .arg(QLatin1String(k.modalidade))
                         .arg(k.banco)
                         .arg(QString::fromUtf8(k.forma))
                         .toStdString());
        // Walks payment to account to branch to read the bank code, so a payment on the wrong
        // bank's account fails even if its items are right.
        EXPECT_EQ(Valor(c(),
                        QStringLiteral("select a.codigo_banco from kelto_fin.pagamento_eletronico p, kelto_fin.conta_corrente c, "
                                       "kelto_fin.agencia a where c.sequencial_conta_corrente = p.sequencial_conta_corrente "
                                       "and a.sequencial_agencia = c.sequencial_agencia and p.sequencial_pagamento = :1"),
                        {k.pagamento})
                      .toInt(),
                  k.banco);
        qint64 n = 0;
        // Transfers between own accounts have no payable-title modality row, so they are counted
        // in their own table by modality alone.
        if (k.tipo == 'T') {
            n = Valor(c(),
                      QStringLiteral("select count(*) from kelto_fin.item_pagamento_transferencia "
                                     "where sequencial_pagamento = :1 and modalidade_pagamento = :2"),
                      {k.pagamento, QString::fromLatin1(k.modalidade)})
                    .toLongLong();
        } else {
            // For titles, joins item to modality and requires the named column to be non-null, so
            // an item with the right modality but an empty field the generator needs does not
            // count.
            n = Valor(c(),
                      QStringLiteral(
                          "select count(*) from kelto_fin.item_pagamento_eletronico i, kelto_fin.titulo_pagar_modalidade m "
                          "where m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade "
                          "and i.sequencial_pagamento = :1 and m.modalidade_pagamento = :2 "
                          "and nvl(m.pagamento_fgts, 0) = :3 and m.%1 is not null")
                          .arg(QLatin1String(k.campo)),
                      {k.pagamento, QString::fromLatin1(k.modalidade), k.fgts})
                    .toLongLong();
        }
        // Only presence is required; more than one matching item is allowed.
        EXPECT_GE(n, 1);
    }
}

// Checks the payment list's grouping by state and the rule that numbers each day's remittance
// files.
TEST_F(DemoDados, PaymentListHasApprovedAndSentPaymentsOfToday)
{
    // Day number used by the database's date columns; hoje + 1 is tomorrow in the same unit.
    const double hoje = kelto::Date();
    auto linhas =
        Linhas(c(), QStringLiteral("select situacao, count(*), min(data_pagamento), max(data_pagamento) "
                                   "from kelto_fin.v_pagamento_eletronico where tipo = 'E' group by situacao order by situacao"));
    // Pending: bank 237's payments of its two layouts other than PagFor (403, 404 and 405).
    ASSERT_EQ(linhas.size(), 3);
    // Groups come back sorted by situacao, so index 0 is 'A', 1 is 'E' and 2 is 'P'.
    EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(linhas[0][1].toLongLong(), 15);
    // The approved ones are due from tomorrow at the earliest, so none of them is overdue.
    EXPECT_DOUBLE_EQ(linhas[0][2].toDouble(), hoje + 1);
    EXPECT_EQ(linhas[1][0].toString(), QStringLiteral("E"));
    EXPECT_EQ(linhas[1][1].toLongLong(), 5);
    // The five sent ones were paid at latest today.
    EXPECT_DOUBLE_EQ(linhas[1][3].toDouble(), hoje);
    EXPECT_EQ(linhas[2][0].toString(), QStringLiteral("P"));
    EXPECT_EQ(linhas[2][1].toLongLong(), 3);
    EXPECT_DOUBLE_EQ(linhas[2][2].toDouble(), hoje + 1);
    // The next daily file number (the payment list's own rule): files ...00 to ...07 exist today.
    const QString proximo =
        QStringLiteral("select nvl(max(to_number(substr(nome_arquivo, length(nome_arquivo) - 1, 2))), -1) + 1 remessa "
                       "from kelto_fin.pagamento_eletronico where trunc(data_pagamento) = trunc(:1)");
    // trunc on both sides compares days only, so a time of midday today still finds today's files
    // 00 to 07 and gives 7 + 1 = 8.
    EXPECT_EQ(Valor(c(), proximo, {hoje + 0.5}).toLongLong(), 8);
    // No file exists tomorrow, so max is null, nvl gives -1 and the next number is 0.
    EXPECT_EQ(Valor(c(), proximo, {hoje + 1}).toLongLong(), 0);
    // The file name is PG, the day and month as ddMM, then the two-digit sequence, eight
    // characters in all; its last two characters are what the query above reads.
    const QString ddmm = QDate::currentDate().toString(QStringLiteral("ddMM"));
    EXPECT_EQ(
        Valor(c(), QStringLiteral("select nome_arquivo from kelto_fin.pagamento_eletronico where sequencial_pagamento = 104"))
            .toString(),
        QStringLiteral("PG") + ddmm + QStringLiteral("07"));
}

// For a sample of payments, checks the view's total against the sums taken straight from the item
// and transfer tables.
TEST_F(DemoDados, ViewTotalIsTheSumOfTheItemsAndTransfers)
{
    // 101, 401 and 901 have transfer rows in the coverage table and 1001 has none, so both sides
    // of the nvl are exercised.
    for (int pagamento : {101, 401, 901, 1001}) {
        SCOPED_TRACE(pagamento);
        double itens =
            Valor(c(),
                  QStringLiteral(
                      "select sum(m.valor) from kelto_fin.item_pagamento_eletronico i, kelto_fin.titulo_pagar_modalidade m "
                      "where m.id_titulo_pagar_modalidade = i.id_titulo_pagar_modalidade and i.sequencial_pagamento = :1"),
                  {pagamento})
                .toDouble();
        // nvl turns the null sum of a payment with no transfers into 0 so it adds cleanly.
        double transf =
            Valor(c(),
                  QStringLiteral(
                      "select nvl(sum(valor), 0) from kelto_fin.item_pagamento_transferencia where sequencial_pagamento = :1"),
                  {pagamento})
                .toDouble();
        double vista =
            Valor(c(), QStringLiteral("select valor_total from kelto_fin.v_pagamento_eletronico where sequencial_pagamento = :1"),
                  {pagamento})
                .toDouble();
        // A tolerance of 0.001 absorbs floating-point error in summed amounts.
        EXPECT_NEAR(vista, itens + transf, 0.001);
        // Also rules out the case where view and items agree only because both are empty.
        EXPECT_GT(vista, 0);
    }
}

// Check digits of CPF and CNPJ, written from the public rule.
bool CpfCnpjValido(const QString& texto)
{
    // Only digits are kept, so formatted numbers with dots, slashes or dashes are accepted.
    QString d;
    for (QChar ch : texto)
        if (ch.isDigit()) d += ch;
    // Weighted sum of the first n digits mod 11; remainder 0 or 1 gives digit 0, otherwise 11 -
    // remainder.
    auto dv = [&](int n, const QVector<int>& pesos) {
        int s = 0;
        for (int i = 0; i < n; ++i) s += d[i].digitValue() * pesos[i];
        int r = s % 11;
        return r < 2 ? 0 : 11 - r;
    };
    // CPF: for 111.444.777-35, weights 10..2 give 162, 162 % 11 = 8, digit 3; weights 11..2 over
    // 1114447773 give 204, 204 % 11 = 6, digit 5.
    if (d.size() == 11) {
        QVector<int> p1{10, 9, 8, 7, 6, 5, 4, 3, 2}, p2{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        return dv(9, p1) == d[9].digitValue() && dv(10, p2) == d[10].digitValue();
    }
    // CNPJ: both digits use weights that cycle 2 to 9 from the right, over 12 and then 13 digits.
    if (d.size() == 14) {
        QVector<int> p1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, p2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        return dv(12, p1) == d[12].digitValue() && dv(13, p2) == d[13].digitValue();
    }
    // Any other digit count, including empty text, is rejected.
    return false;
}

// Runs each column that holds a tax number through the checker, row by row.
TEST_F(DemoDados, EveryTaxNumberHasValidCheckDigits)
{
    const char* consultas[] = {
        "select cgc from kelto_fis.empresa",
        "select cgc from kelto_mat.fornecedor",
        "select cgc from kelto_fin.cliente",
        "select cnpj_cpf_favorecido from kelto_fin.titulo_pagar_modalidade where cnpj_cpf_favorecido is not null",
        "select cnpj_cpf_pagador from kelto_fin.titulo_pagar_modalidade where cnpj_cpf_pagador is not null",
        "select cnpj_cpf_sacador from kelto_fin.titulo_pagar_modalidade where cnpj_cpf_sacador is not null",
        "select cnpj_empresa from kelto_fin.conta_corrente",
    };
    for (const char* q : consultas) {
        SCOPED_TRACE(q);
        auto linhas = Linhas(c(), QString::fromLatin1(q));
        // Each query must return rows, so a table left without tax numbers fails instead of
        // passing vacuously.
        EXPECT_FALSE(linhas.isEmpty());
        // The failing value is printed next to the query in the trace.
        for (const auto& l : linhas) EXPECT_TRUE(CpfCnpjValido(l[0].toString())) << l[0].toString().toStdString();
    }
    // Requires at least two suppliers of tipo_pessoa 'F' among the numbers checked above.
    EXPECT_GE(Valor(c(), QStringLiteral("select count(*) from kelto_mat.fornecedor where tipo_pessoa = 'F'")).toLongLong(), 2);
}

// General check digit of a 44-digit boleto bar code; the caller must have checked the length,
// since every index up to 43 is read.
int Modulo11Boleto(const QString& b)
{
    int s = 0;
    const int pesos[] = {2, 3, 4, 5, 6, 7, 8, 9};
    int k = 0;
    // Walks from the last digit to the first with weights 2 to 9 cycling, skipping index 4, which
    // holds the digit being computed.
    for (int p = 43; p >= 0; --p) {
        if (p == 4) continue;
        s += b[p].digitValue() * pesos[k++ % 8];
    }
    int dv = 11 - s % 11;
    // 11 - s % 11 lies between 1 and 11; results 10 and 11 are replaced by 1.
    return (dv == 0 || dv == 10 || dv == 11) ? 1 : dv;
}
// Modulo-10 check digit used by boleto line fields and bill bar codes.
int Modulo10(const QString& s)
{
    int soma = 0;
    for (int i = 0; i < s.size(); ++i) {
        // Weights alternate 2, 1 starting from the rightmost digit; for "12", 2 * 2 = 4 and 1 * 1
        // = 1.
        int v = s[s.size() - 1 - i].digitValue() * (i % 2 == 0 ? 2 : 1);
        // A product above 9 counts as its digit sum, such as 18 as 9.
        soma += v > 9 ? v - 9 : v;
    }
    // The outer % 10 makes a sum ending in 0 give 0, not 10; for "12" the sum 5 gives 5.
    return (10 - soma % 10) % 10;
}

// Cross-checks each bank boleto's bar code against its typed line and the columns stored beside
// it.
TEST_F(DemoDados, BoletoBarCodesAgreeWithTheirLinesAndColumns)
{
    // Bar codes starting with 8 are utility or tax bills with another layout, tested below.
    auto linhas = Linhas(
        c(), QStringLiteral(
                 "select codigo_barra_boleto, linha_digitavel_boleto, digito_codigo_barra, fator_vencimento, valor_documento, "
                 "campo_livre, codigo_banco_fornecedor from kelto_fin.titulo_pagar_modalidade "
                 "where codigo_barra_boleto is not null and substr(codigo_barra_boleto, 1, 1) <> '8'"));
    // At least 20 rows, so the checks run on a useful sample.
    ASSERT_GE(linhas.size(), 20);
    for (const auto& l : linhas) {
        const QString barra = l[0].toString(), linha = l[1].toString();
        SCOPED_TRACE(barra.toStdString());
        // Sizes are asserted first because Modulo11Boleto and the index reads below assume them.
        ASSERT_EQ(barra.size(), 44);
        ASSERT_EQ(linha.size(), 47);
        EXPECT_EQ(barra[4].digitValue(), Modulo11Boleto(barra));
        // Bar code layout: bank 0-2, currency 3, general digit 4, due factor 5-8, amount 9-18,
        // free field 19-43.
        EXPECT_EQ(l[2].toString(), barra.mid(4, 1));
        EXPECT_EQ(l[3].toString(), barra.mid(5, 4));
        // The amount is stored in cents, padded to ten digits: 123.45 becomes 12345, then
        // 0000012345.
        EXPECT_EQ(QString::number(qRound64(l[4].toDouble() * 100)).rightJustified(10, QLatin1Char('0')), barra.mid(9, 10));
        EXPECT_EQ(l[5].toString(), barra.mid(19));
        EXPECT_EQ(l[6].toInt(), barra.left(3).toInt());
        // The line: fields 1-3 of the free field with their digits, the general digit, factor and amount.
        EXPECT_EQ(linha.left(4) + linha.mid(32, 1) + linha.mid(33) + linha.mid(4, 5) + linha.mid(10, 10) + linha.mid(21, 10),
                  barra);
        // Each field's check digit sits at 9, 20 and 31 and covers only that field.
        EXPECT_EQ(linha[9].digitValue(), Modulo10(linha.left(9)));
        EXPECT_EQ(linha[20].digitValue(), Modulo10(linha.mid(10, 10)));
        EXPECT_EQ(linha[31].digitValue(), Modulo10(linha.mid(21, 10)));
    }
}

// Checks bills, whose bar codes start with 8, and their 48-digit typed lines.
TEST_F(DemoDados, BillBarCodesCarryTheirModulo10Digits)
{
    auto linhas =
        Linhas(c(), QStringLiteral("select codigo_barra_boleto, linha_digitavel_boleto from kelto_fin.titulo_pagar_modalidade "
                                   "where substr(codigo_barra_boleto, 1, 1) = '8'"));
    ASSERT_GE(linhas.size(), 10);
    for (const auto& l : linhas) {
        const QString barra = l[0].toString(), linha = l[1].toString();
        SCOPED_TRACE(barra.toStdString());
        ASSERT_EQ(barra.size(), 44);
        ASSERT_EQ(linha.size(), 48);
        EXPECT_EQ(barra[2], QLatin1Char('6'));  // amount in reais, modulo 10
        // The general digit at index 3 covers the other 43 digits.
        EXPECT_EQ(barra[3].digitValue(), Modulo10(barra.left(3) + barra.mid(4)));
        // The line is four blocks of 11 bar-code digits, each followed by its own modulo-10 digit:
        // 4 * 12 = 48 and 4 * 11 = 44.
        for (int b = 0; b < 4; ++b) {
            EXPECT_EQ(linha.mid(b * 12, 11), barra.mid(b * 11, 11));
            EXPECT_EQ(linha[b * 12 + 11].digitValue(), Modulo10(linha.mid(b * 12, 11)));
        }
    }
}

// Plain test without the fixture: FatorVencimento needs no database.
TEST(FatorVencimento, PublishedValuesAroundTheRestart)
{
    struct Caso {
        QDate data;
        const char* fator;
    };
    // The first case gives 0000, and 9999 is followed by 1000 the next day, so the count restarts
    // at 1000 instead of wrapping to 0000.
    const Caso casos[] = {
        {QDate(1997, 10, 7), "0000"}, {QDate(2000, 7, 3), "1000"},
        {QDate(2025, 2, 21), "9999"}, {QDate(2025, 2, 22), "1000"},  // the count starts again
        {QDate(2025, 2, 23), "1001"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.data.toString(Qt::ISODate).toStdString());
        // ToTDateTime turns the QDate into the day number FatorVencimento takes.
        EXPECT_EQ(kelto::db::FatorVencimento(kelto::ToTDateTime(k.data)), QString::fromLatin1(k.fator));
    }
}

// Reads the logo of whichever company SetUpTestSuite selected and decodes it as an image.
TEST_F(DemoDados, LogoIsABitmapOfTheCurrentCompany)
{
    QVariant blob =
        Valor(c(), QStringLiteral("SELECT LOGOTIPO FROM KELTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KELTO.PKG_KELTO.GET_EMPRESA"));
    QByteArray bytes = blob.toByteArray();
    // BMP files begin with the bytes "BM", so this fails early if another format or empty data was
    // stored.
    ASSERT_TRUE(bytes.startsWith("BM"));
    QImage img = QImage::fromData(bytes, "BMP");
    ASSERT_FALSE(img.isNull());
    // The size and two sampled pixels pin the exact image stored.
    EXPECT_EQ(img.size(), QSize(48, 24));
    EXPECT_EQ(img.pixelColor(0, 0), QColor(0x1F, 0x2A, 0x5C));
    EXPECT_EQ(img.pixelColor(24, 10), QColor(0xD4, 0xA0, 0x17));
}

// Table of counts and values the cheque, boleto and configuration printers rely on; each query
// returns one number.
TEST_F(DemoDados, ChequesReceivablesAndConfigurationForThePrinters)
{
    struct Caso {
        const char* consulta;
        qint64 esperado;
    };
    // Pending cheques are those with documento '-', not yet numbered.
    const Caso casos[] = {
        // What the cheque form copies into its print list.
        {"select count(*) from kelto_fin.movimento_bancario where codigo_especie_movimento = 'CHE' and documento = '-'", 19},
        {"select count(*) from kelto_fin.movimento_bancario where codigo_especie_movimento = 'CHE' and documento = '-' "
         "and sequencial_conta_corrente = 1",
         4},
        // Every bank with a cheque layout has cheques to print; two and three a sheet, 6 and 8 lines per inch.
        {"select count(*) from kelto_fin.banco b where b.quantidade_linhas is not null and not exists "
         "(select 1 from kelto_fin.movimento_bancario m, kelto_fin.conta_corrente c, kelto_fin.agencia a "
         "where m.codigo_especie_movimento = 'CHE' and m.documento = '-' and c.sequencial_conta_corrente = m.sequencial_conta_corrente "
         "and a.sequencial_agencia = c.sequencial_agencia and a.codigo_banco = b.codigo_banco)",
         0},
        {"select count(*) from kelto_fin.banco where quantidade_cheques = 2 and impressao_oitavos = 1", 1},
        {"select count(*) from kelto_fin.banco where quantidade_cheques = 2 and impressao_oitavos = 0", 1},
        {"select count(*) from kelto_fin.banco where quantidade_cheques = 3 and impressao_oitavos = 0", 1},
        // Banrisul's cheques: three pay titles, one pays none but a commitment.
        {"select count(distinct m.sequencial_movimento_bancario) from kelto_fin.movimento_bancario m, kelto_fin.pagamento_titulo p "
         "where p.sequencial_movimento_bancario = m.sequencial_movimento_bancario and m.sequencial_conta_corrente = 3",
         3},
        {"select count(*) from kelto_fin.movimento_bancario m where m.sequencial_conta_corrente = 3 and m.sequencial_empenho is not null "
         "and not exists (select 1 from kelto_fin.pagamento_titulo p where p.sequencial_movimento_bancario = m.sequencial_movimento_bancario)",
         1},
        {"select count(*) from kelto_fin.titulo_receber where situacao_duplicata = 'G' and data_baixa is null", 5},
        // Boletos to print: two Banco do Brasil, two Bradesco (one below the minimum amount), one
        // Credinosp, one Banco Real and the customer layout's two at bank 341.
        {"select count(*) from kelto_fin.titulo_receber where codigo_banco is not null and data_baixa is null and situacao = 'A'",
         8},
        {"select count(*) from kelto_fin.titulo_receber t, kelto_fin.especie_cobranca e where t.id_especie_cobranca = "
         "e.id_especie_cobranca and t.valor < e.valor_minimo_boleto and t.situacao = 'A'",
         1},
        {"select count(*) from kelto_fin.titulo_receber_observacao where sequencial_titulo_receber = 4", 2},
        {"select count(*) from kelto.config_kelto", 1},
        {"select validar_cnpj_cpf from kelto.config_kelto", 1},
        {"select codigo_cooperativa from kelto.config_kelto", 15},
        {"select count(*) from kelto_fin.banco where remessa_pagamento_eletronico is not null", 11},
        {"select count(*) from kelto_fin.ocorrencia_retorno where codigo_banco = 341", 14},
        // Every bank with a return reader describes the simulator's answers: paid, scheduled, rejected.
        {"select count(*) from kelto_fin.banco b where b.retorno_pagamento_eletronico is not null and "
         "(select count(*) from kelto_fin.ocorrencia_retorno o where o.codigo_banco = b.codigo_banco "
         "and o.codigo in ('00', 'BD', 'AE') and o.descricao is not null) <> 3",
         0},
        {"select count(*) from kelto_fin.item_pagamento_eletronico where retorno = 'O'", 2},
    };
    // Each query is read as a whole number and compared; the trace shows the query on failure.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.consulta);
        EXPECT_EQ(Valor(c(), QString::fromLatin1(k.consulta)).toLongLong(), k.esperado);
    }
    // Documents are zero-padded text, so max compares them as strings and still finds the highest
    // printed cheque number of account 1.
    EXPECT_EQ(
        Valor(c(),
              QStringLiteral("select max(documento) documento from kelto_fin.movimento_bancario "
                             "where sequencial_conta_corrente = :1 and codigo_especie_movimento = 'CHE' and documento <> '-'"),
              {1.0})
            .toString(),
        QStringLiteral("000851"));
    EXPECT_EQ(Valor(c(), QStringLiteral("select impressao_vencimento_fat from kelto.config_kelto")).toString(),
              QStringLiteral("O"));
}

// SQLite's foreign_key_check returns one row per broken reference, so an empty result means every
// foreign key resolves.
TEST_F(DemoDados, ForeignKeysHold) { EXPECT_TRUE(Linhas(c(), QStringLiteral("PRAGMA foreign_key_check")).isEmpty()); }

}  // namespace
