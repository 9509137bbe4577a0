// Bradesco's CNAB 240 records beside the generic ones, its PIX forms and its own checks.
#include "cnab240/EscritorCNAB240.h"
#include "cnab240/LayoutBradescoCNAB240.h"
#include "cnab240/ValidacaoBradescoCNAB240.h"
#include "tests/cnab240/FixturesCNAB240.h"
#include "tests/support/Cnab240Checker.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace kelto::teste {
namespace {

// The positions where two lines differ, as "de-ate" runs.
QString Diferencas(const QString& a, const QString& b)
{
    // Runs are 1-based and inclusive. Positions past the shorter line count as differing. For
    // "abc" against "abd" the result is "003-003". j stops at the first agreeing index, which is
    // also the 1-based end of the run.
    QStringList r;
    const int n = int(std::max(a.size(), b.size()));
    for (int i = 0; i < n;) {
        if (i < a.size() && i < b.size() && a[i] == b[i]) {
            ++i;
            continue;
        }
        int j = i;
        while (j < n && !(j < a.size() && j < b.size() && a[j] == b[j])) ++j;
        r << QStringLiteral("%1-%2").arg(i + 1, 3, 10, QLatin1Char('0')).arg(j, 3, 10, QLatin1Char('0'));
        i = j;
    }
    return r.join(u' ');
}

// A five-character agreement, plus the version and density this layout's tests use.
ContextoRemessa ContextoBradesco()
{
    ContextoRemessa c = Contexto();
    c.parametro.CODIGO_CONVENIO_PAGAMENTO = u"12345"_qs;
    c.parametro.VERSAO_LEIAUTE_ARQUIVO_PAGFOR = u"040"_qs;
    c.parametro.DENSIDADE_GRAVACAO_PAGFOR = u"06250"_qs;
    return c;
}

// Every Bradesco table must be exactly 240 wide, and ProblemasDeCobertura must return nothing for
// it.
TEST(LayoutBradescoCNAB240, EveryTableTilesItsRecord)
{
    for (const TabelaCNAB240* t : TabelasBradescoCNAB240()) {
        SCOPED_TRACE(t->nome.toStdString());
        EXPECT_EQ(t->largura, 240);
        const QStringList problemas = ProblemasDeCobertura(*t);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
}

// Each record of one row of a form, generic and Bradesco side by side: only the pinned positions differ.
TEST(LayoutBradescoCNAB240, DiffersFromTheGenericRecordsOnlyWhereBradescoDoes)
{
    struct Caso {
        const char* nome;
        ItemArquivo item;
        QStringList diferencas;  // per line: file header, batch header, details..., trailers
    };
    // Form 03 paid to a bank other than Bradesco.
    ItemArquivo doc = ItemCredito();
    doc.MODALIDADE_PAGAMENTO = u"03"_qs;
    doc.CODIGO_BANCO_FORNECEDOR = u"341"_qs;
    ItemArquivo ted = ItemCredito();
    ted.MODALIDADE_PAGAMENTO = u"41"_qs;
    // A one-digit bank code, which the writer must zero-fill.
    ted.CODIGO_BANCO_FORNECEDOR = u"1"_qs;
    ItemArquivo fgts = ItemConcessionaria();
    fgts.CODIGO_RECEITA_TRIBUTO = u"0181"_qs;
    fgts.TIPO_CONTRIBUINTE = u"02"_qs;
    fgts.ID_CONTRIBUINTE = u"12.345.678/0001-95"_qs;
    fgts.ID_FGTS = u"2026000000000001"_qs;
    // (runs split where a character happens to agree: "0" in both at 111, 114, ...)
    const QString h = u"001-003 109-110 112-113 115-117 165-166 168-170"_qs, t = u"001-003"_qs;
    const Caso casos[] = {
        {"form 01 to Bradesco",
         ItemCredito(),
         {h, u"001-003 033-041"_qs, u"001-003 019-020 218-224"_qs, u"001-003 227-232"_qs, t, t}},
        {"form 03 to bank 341",
         doc,
         {h, u"001-003 033-041"_qs, u"001-003 018-020 218-218 220-226"_qs, u"001-003 227-232"_qs, t, t}},
        {"form 41 to bank 1", ted, {h, u"001-003 033-041"_qs, u"001-003 218-219"_qs, u"001-003 227-232"_qs, t, t}},
        {"boleto", ItemBoleto(), {h, u"001-003 033-041 223-224"_qs, t, t, t, t}},
        {"FGTS bill", fgts, {h, u"001-003 033-041 223-224"_qs, t, u"001-003 180-227"_qs, t, t}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The batch's form is taken from the row so that each case writes its own segments.
        const LoteRemessa lote = Lote(1, c.item.MODALIDADE_PAGAMENTO.toLatin1().constData());
        const QStringList g = EscreveCNAB240(ContextoBradesco(), {{lote, {c.item}}}, 0).linhas;
        // Same context and batches. The only change is the layout argument, so each difference
        // comes from the Bradesco tables.
        const QStringList b = EscreveCNAB240(LeiauteBradescoCNAB240(), ContextoBradesco(), {{lote, {c.item}}}, 0).linhas;
        // Lines are compared pairwise, so both outputs must have the same number of records.
        ASSERT_EQ(g.size(), b.size());
        QStringList obtidas;
        for (int i = 0; i < g.size(); ++i) {
            // Both lines are printed so a mismatch in the expected runs can be read from the log.
            std::cout << "  generic  " << g[i].toStdString() << "\n  Bradesco " << b[i].toStdString() << "\n";
            obtidas << Diferencas(g[i], b[i]);
        }
        EXPECT_EQ(obtidas, c.diferencas);
        QByteArray bytes;
        for (const QString& l : b) bytes += l.toLatin1() + "\r\n";
        // The Bradesco output must also pass the structural checker with no message.
        EXPECT_EQ(VerificaCnab240(bytes), QStringList{});
    }
}

TEST(LayoutBradescoCNAB240, PixRowsWriteAThenBThenJAndJ52InTheirPixForms)
{
    // Forms 45 and 47 share the record order and most fields; only the QR code placement differs.
    for (const char* forma : {"45", "47"}) {
        SCOPED_TRACE(forma);
        ItemArquivo a = ItemCredito();
        a.MODALIDADE_PAGAMENTO = QString::fromLatin1(forma);
        a.TIPO_CHAVE = u"CPF"_qs;
        a.CHAVE_PIX = u"12345678909"_qs;
        a.PIX_QRCODE = u"QR1"_qs;
        a.INFORMACAO_PIX = u"1122233300018160746948CC"_qs;
        const auto arq = EscreveCNAB240(LeiauteBradescoCNAB240(), ContextoBradesco(), {{Lote(1, forma), {a}}}, a.VALOR_BRUTO);
        const QStringList& l = arq.linhas;
        ASSERT_EQ(l.size(), 8);
        // Offsets 8-13 read "00001A", "00002B", "00003J", "00004J": the sequence followed by the
        // segment.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(l[2 + i].mid(8, 6), QStringLiteral("0000%1").arg(i + 1) + u"ABJJ"_qs[i]);
        // Both PIX forms write "045" at offset 13 of the batch header.
        EXPECT_EQ(l[1].mid(13, 3), u"045"_qs);
        EXPECT_EQ(l[2].mid(17, 26), u"009"_qs + B(23));
        EXPECT_EQ(l[2].mid(177, 40), a.INFORMACAO_PIX + B(16));
        EXPECT_EQ(l[3].mid(14, 3), u"CPF"_qs);
        // Form 47 puts the QR code at offset 32 of segment B. Form 45 keeps the address there,
        // upper-cased and with accents removed.
        EXPECT_EQ(l[3].mid(32, 30), forma == std::string("47") ? u"QR1"_qs + B(27) : u"AV. GETULIO VARGAS 1500"_qs + B(7));
        EXPECT_EQ(l[3].mid(62, 65), a.INFORMACAO_PIX + B(41));
        EXPECT_EQ(l[3].mid(127, 113), a.CHAVE_PIX + B(88) + B(14));
        // The PIX segment J leaves its 44-position bar code field all zeros.
        EXPECT_EQ(l[4].mid(17, 44), Z(44));
        EXPECT_EQ(l[5].mid(15, 4), u"0152"_qs);
        EXPECT_EQ(l[5].mid(131, 109), forma == std::string("47") ? u"QR1"_qs + B(76) + a.CHAVE_PIX + B(19) : B(109));
        // Four detail records plus header and trailer make six, and the amount is summed once, not
        // once per record.
        EXPECT_EQ(l[6].mid(17, 24), u"000006000000000000150075"_qs) << "four records, the amount once";
        EXPECT_EQ(arq.qtde_titulos, 4);
        EXPECT_EQ(arq.valor_pagar, a.VALOR_BRUTO);
    }
}

// The structural checker takes a segment J after a B as the PIX complement of the credit: no bar
// code and no second amount; a bar code there is a fault.
TEST(LayoutBradescoCNAB240, PixFilesPassTheStructuralChecker)
{
    ItemArquivo chave = ItemCredito(1);
    chave.MODALIDADE_PAGAMENTO = u"45"_qs;
    chave.TIPO_CHAVE = u"03"_qs;
    chave.CHAVE_PIX = u"12345678909"_qs;
    chave.INFORMACAO_PIX = u"1122233300018160746948CC"_qs;
    ItemArquivo qr = chave;
    qr.SEQUENCIAL_ITEM_PAGAMENTO = 2;
    qr.MODALIDADE_PAGAMENTO = u"47"_qs;
    qr.PIX_QRCODE = u"QR1"_qs;
    const auto arq = EscreveCNAB240(LeiauteBradescoCNAB240(), ContextoBradesco(),
                                    {{Lote(1, "45", 2), {chave}}, {Lote(2, "47", 2), {qr}}}, chave.VALOR_BRUTO + qr.VALOR_BRUTO);
    QByteArray bytes;
    for (const QString& l : arq.linhas) bytes += l.toLatin1() + "\r\n";
    EXPECT_EQ(VerificaCnab240(bytes), QStringList{});

    // line 5 is the first PIX J (header, batch header, A, B, J)
    QList<QByteArray> linhas = bytes.split('\n');
    // Index 4 is the fifth line. Each piece keeps its '\r', so offsets match the written records.
    // Writing a bar code into the J's 44-position field must make the checker report exactly that
    // line.
    linhas[4].replace(17, 44, "23791101200002630802345097000000003176543210");
    QByteArray quebrado = linhas.join('\n');
    const QStringList p = VerificaCnab240(quebrado);
    ASSERT_EQ(p.size(), 1) << p.join(u'\n').toStdString();
    EXPECT_EQ(p[0], u"linha 5: segmento J de PIX com código de barras"_qs);
}

TEST(LayoutBradescoCNAB240, TaxFormsOfSegmentN)
{
    ItemArquivo a = ItemTributo("22");
    a.INSCRICAO_ESTADUAL_TRIBUTO = u"254.123.456"_qs;
    a.CODIGO_DIVIDA_ATIVA = u"77"_qs;
    a.NUMERO_PARCELA_NOTIFICACAO = u"3"_qs;
    a.EXERCICIO = u"022025"_qs;
    a.NUMERO_TITULO = u"NF-123/4"_qs;
    // The 98 positions from offset 132 are, in order: form, due date, state registration digits in
    // 12, active debt in 13, period, installment in 13, amount in 15, other entities in 14, fine
    // in 14, and one blank. That makes 2+8+12+13+6+13+15+14+14+1 = 98.
    const QString n22 = EscreveCNAB240(LeiauteBradescoCNAB240(), ContextoBradesco(), {{Lote(1, "22"), {a}}}, 0).linhas[2];
    EXPECT_EQ(n22.mid(132, 98), u"22"_qs + u"20032025"_qs + u"000254123456"_qs + u"0000000000077"_qs + u"022025"_qs
                                    + u"0000000000003"_qs + u"000000000050000"_qs + u"00000000000250"_qs + u"00000000001000"_qs
                                    + B(1));
    // The same row under form 21 lays out the same 98 positions differently. The registration is
    // cut to its first eight digits, there are five 15-digit amounts, and the due date and period
    // come last.
    a.MODALIDADE_PAGAMENTO = u"21"_qs;
    const QString n21 = EscreveCNAB240(LeiauteBradescoCNAB240(), ContextoBradesco(), {{Lote(1, "21"), {a}}}, 0).linhas[2];
    EXPECT_EQ(n21.mid(132, 98), u"25412345"_qs + u"0000000000001234"_qs + u"000000000050000"_qs + Z(15) + Z(15)
                                    + u"000000000001000"_qs + u"20032025"_qs + u"022025"_qs);
}

// The agreement is the file header's whole 20 positions, and the batch header's first nine
// characters followed by blanks.
TEST(LayoutBradescoCNAB240, TheBatchHeaderCutsTheAgreementToNineCharacters)
{
    ContextoRemessa c = ContextoBradesco();
    c.parametro.CODIGO_CONVENIO_PAGAMENTO = u"1234567890ABCD"_qs;
    const QStringList l = EscreveCNAB240(LeiauteBradescoCNAB240(), c, {{Lote(1, "01"), {ItemCredito()}}}, 150075).linhas;
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[0].mid(32, 20), u"1234567890ABCD"_qs + B(6));
    EXPECT_EQ(l[1].mid(32, 20), u"123456789"_qs + B(11));
    // Cutting the agreement must not change the record width.
    EXPECT_EQ(l[1].size(), 240);
}

TEST(ValidaItensBradescoCNAB240, EachRuleLogsItsOwnMessage)
{
    // The row is taken by value, so each case changes its own copy of the fixture.
    auto com = [](ItemArquivo a, const std::function<void(ItemArquivo&)>& muda) {
        muda(a);
        return a;
    };
    // Shared by every case where an agency or account part is missing.
    const QString agencia = u"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"_qs;
    struct Caso {
        const char* nome;
        ItemArquivo item;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"sound credit", ItemCredito(), {}},
        {"sound DARF", ItemTributo(), {}},
        {"boleto to build due before the factor's base",
         com(ItemBoleto(), [](auto& a) { a.DATA_VENCIMENTO_ORIGINAL = QDate(1997, 10, 6); }),
         {u"O campo \"Data Vencimento\" (06/10/1997) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!"_qs}},
        {"TED without bank, agency digit not required",
         com(ItemCredito(),
             [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"41"_qs;
                 a.CODIGO_BANCO_FORNECEDOR.clear();
                 // For form 41 a cleared agency digit adds no message; only the bank is reported.
                 a.DIGITO_AGENCIA_FORNECEDOR.clear();
             }),
         {u"Código banco fornecedor incorreto!"_qs}},
        {"TED without account digit",
         com(ItemCredito(),
             [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"44"_qs;
                 // A single blank counts as missing.
                 a.DIGITO_CONTA_CORRENTE = u" "_qs;
             }),
         {u"Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!"_qs}},
        {"form 05 has no segment here",
         com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"05"_qs; }),
         {u"Modalidade de pagamento 05 não é gerada no arquivo CNAB 240!"_qs}},
        {"form 05 without agency",
         com(ItemCredito(),
             [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"05"_qs;
                 // Messages arrive in the validator's rule order: the agency check comes before
                 // the form check.
                 a.CODIGO_AGENCIA_FORNECEDOR.clear();
             }),
         {agencia, u"Modalidade de pagamento 05 não é gerada no arquivo CNAB 240!"_qs}},
        {"Bradesco boleto without portfolio and bank's number",
         com(ItemBoleto(),
             [](auto& a) {
                 a.CODIGO_BANCO_FORNECEDOR = u"237"_qs;
                 a.CARTEIRA.clear();
                 a.NOSSO_NUMERO.clear();
                 // Agency and account are filled so that only the portfolio, the bank's number and
                 // the bar code are reported.
                 a.CODIGO_AGENCIA_FORNECEDOR = u"1"_qs;
                 a.DIGITO_AGENCIA_FORNECEDOR = u"1"_qs;
                 a.CONTA_CORRENTE = u"1"_qs;
                 a.DIGITO_CONTA_CORRENTE = u"1"_qs;
             }),
         {u"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"_qs,
          u"O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!"_qs,
          u"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_qs}},
        {"Bradesco boleto without the beneficiary's account",
         com(ItemBoleto(),
             [](auto& a) {
                 a.CODIGO_BANCO_FORNECEDOR = u"237"_qs;
                 // The boleto fixture has no agency or account, so a Bradesco boleto fails the
                 // account rule.
                 a.NOSSO_NUMERO = u"123456"_qs;
             }),
         {agencia}},
        {"simplified DARF without revenue",
         com(ItemTributo("18"), [](auto& a) { a.VALOR_RECEITA_BRUTA_ACUMULADA = 0; }),
         {u"O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"_qs}},
        {"PIX and state taxes are written", com(ItemTributo("24"), [](auto&) {}), {}},
        // rule 3
        {"modality blank",
         com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"  "_qs; }),
         {u"Modalidade de pagamento inválida ou não preenchida!"_qs}},
        // rule 6
        {"form 02 without the agency digit",
         com(ItemCredito(),
             [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"02"_qs;
                 a.DIGITO_AGENCIA_FORNECEDOR = u" "_qs;
             }),
         {u"Verifique a Agencia e dígito da Agência!"_qs}},
        {"form 02 without agency",
         com(ItemCredito(),
             [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"02"_qs;
                 a.CODIGO_AGENCIA_FORNECEDOR.clear();
             }),
         {u"Verifique a Agencia e dígito da Agência!"_qs}},
        // rule 7: each of the four values of form 01
        {"form 01 without agency", com(ItemCredito(), [](auto& a) { a.CODIGO_AGENCIA_FORNECEDOR = u" "_qs; }), {agencia}},
        {"form 01 without agency digit", com(ItemCredito(), [](auto& a) { a.DIGITO_AGENCIA_FORNECEDOR.clear(); }), {agencia}},
        {"form 01 without account", com(ItemCredito(), [](auto& a) { a.CONTA_CORRENTE.clear(); }), {agencia}},
        {"form 01 without account digit", com(ItemCredito(), [](auto& a) { a.DIGITO_CONTA_CORRENTE = u" "_qs; }), {agencia}},
        // rule 11: a title of form 01 and document type 01 or 03 needs a number as its title number
        {"form 01 invoice whose number is no number",
         com(ItemCredito(),
             [](auto& a) {
                 a.TIPO_DOCUMENTO = u"01"_qs;
                 // Letters make the title number fail rule 11.
                 a.NUMERO_TITULO = u"AB-12/3"_qs;
             }),
         {u"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"_qs}},
        {"form 01 invoice 123-4/5 is the number 12345",
         com(ItemCredito(),
             [](auto& a) {
                 a.TIPO_DOCUMENTO = u"03"_qs;
                 // Once separators are removed this is all digits, so it passes.
                 a.NUMERO_TITULO = u"123-4/5"_qs;
             }),
         {}},
        {"a transfer of form 01 is not checked",
         com(ItemCredito(),
             [](auto& a) {
                 // A transfer skips rule 11 even with a non-numeric title number.
                 a.TIPO = u"T"_qs;
                 a.TIPO_DOCUMENTO = u"01"_qs;
                 a.NUMERO_TITULO = u"AB"_qs;
             }),
         {}},
        // rule 12: the key of the bar code, its digit and its index
        {"boleto of another bank whose free field has four characters",
         com(ItemBoleto(), [](auto& a) { a.CAMPO_LIVRE = u" 1234 "_qs; }),
         {u"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_qs}},
        {"boleto without bar code digit",
         com(ItemBoleto(), [](auto& a) { a.DIGITO_CODIGO_BARRA = u" "_qs; }),
         {u"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_qs}},
        {"boleto without index",
         com(ItemBoleto(), [](auto& a) { a.CODIGO_INDICE.clear(); }),
         {u"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_qs}},
        // rule 13
        {"boleto without due factor",
         com(ItemBoleto(), [](auto& a) { a.FATOR_VENCIMENTO = u" "_qs; }),
         {u"O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"_qs}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList m;
        // Only the message texts are kept, in order, so the comparison checks both content and
        // order.
        for (const auto& p : ValidaItemBradescoCNAB240(c.item)) m << p.Mensagem;
        EXPECT_EQ(m, c.mensagens);
    }
}

}  // namespace
}  // namespace kelto::teste
