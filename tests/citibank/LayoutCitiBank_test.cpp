// Citibank's PAY and TRL records on typed rows: the tables tile their records, the bank's checks
// log what the bank refuses, the amount of a title takes its charges and deductions, each kind
// of item writes its positions, and the writer's file passes the file verifier and the
// independent checker, which in turn finds the faults it is there to find.
#include "remittance/LayoutCitiBank.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/VerificaArquivo.h"
#include "tests/support/CitiBankChecker.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>

namespace kelto {
namespace {

// Payment 1001 is dated 6 March 2025 and the file is generated on 5 March, one day earlier.
// ValorItemCitiBank receives both dates, and the value cases below set their discount and due
// dates around them. The account 12345678 comes back at PAY positions 7-16 zero-filled as
// 0012345678, followed by the payment date as 250306.
ContextoRemessa Contexto()
{
    ContextoRemessa c;
    c.pagamento.SEQUENCIAL_PAGAMENTO = 1001;
    c.pagamento.DATA_PAGAMENTO = QDate(2025, 3, 6);
    c.parametro.NUMERO_CONTA = QStringLiteral("12345678");
    c.geracao = QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30));
    return c;
}

// A credit title to a supplier's account at another bank that passes every check.
ItemArquivo Titulo()
{
    // The punctuated CNPJ, the lower-case "sc" and the CEP with a hyphen show up in the record as
    // the digits 34567891000184 at 49-62, "SC" and 89801000. Bank "1" is written as 001 at
    // 313-315.
    ItemArquivo a;
    a.TIPO = QStringLiteral("D");
    a.SEQUENCIAL_ITEM_PAGAMENTO = 100223;
    a.SEQUENCIAL_TITULO_PAGAR = 1223;
    a.CODIGO_FORNECEDOR = 1;
    a.MODALIDADE_PAGAMENTO = QStringLiteral("001");
    a.CODIGO_COMPENSACAO = QStringLiteral("018");
    a.TIPO_DOCUMENTO = QStringLiteral(" 01 ");
    a.CNPJ_FAVORECIDO = QStringLiteral("34.567.891/0001-84");
    a.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("Agropecuária Vale Verde Ltda");
    a.ENDERECO_FORNECEDOR = QStringLiteral("Rua São João 45");
    a.CIDADE_FORNECEDOR = QStringLiteral("Chapecó");
    a.UF_FORNECEDOR = QStringLiteral("sc");
    a.CEP_FORNECEDOR = QStringLiteral("89801-000");
    a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("1");
    a.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("3042");
    a.CONTA_CORRENTE = QStringLiteral("77123");
    // Amounts are in cents: 1050 is the 10.50 that the record shows as 000000000001050 at 76-90.
    a.VALOR_BRUTO = 1050;
    a.VALOR_TOTAL = 1050;
    a.QTD_PAGAMENTOS = 1;
    return a;
}

// The default sequence of 2 matches the writer, whose first PAY record carries 00000002 at
// positions 41-48. The amount is computed from the same payment and generation dates the writer
// passes, so a single record can be checked on its own.
QString Pay(const ItemArquivo& a, int sequencia = 2)
{
    const ContextoRemessa ctx = Contexto();
    FonteCitiBank f;
    f.contexto = &ctx;
    f.item = &a;
    f.sequencia = sequencia;
    f.valor = ValorItemCitiBank(a, ctx.pagamento.DATA_PAGAMENTO, ctx.geracao.date());
    return Renderiza(PayCitiBank(), f);
}

// Each line the writer emits is gathered through the callback in output order. The counters are
// filled by EscreveCitiBank in arq, so callers can compare them afterwards.
QStringList Escreve(const std::vector<ItemArquivo>& itens, ContadoresRemessa& arq)
{
    QStringList linhas;
    EscreveCitiBank(Contexto(), itens, arq, [&](const QString& l) { linhas << l; });
    return linhas;
}

TEST(LayoutCitiBank, TablesTileTheirRecords)
{
    for (const TabelaCitiBank* t : {&PayCitiBank(), &TrailerCitiBank()}) {
        SCOPED_TRACE(t->nome.toStdString());
        // An empty list means ProblemasDeCobertura reported nothing for that table; SCOPED_TRACE
        // names the table on failure.
        EXPECT_EQ(ProblemasDeCobertura(*t), QStringList{});
    }
}

// valor is the expected result in cents.
struct CasoValor {
    const char* nome;
    std::function<void(ItemArquivo&)> monta;
    qint64 valor;
};

TEST(LayoutCitiBank, AmountOfAnItem)
{
    const CasoValor casos[] = {
        {"transfer: its gross amount, whatever the title columns",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             a.DESPESAS = 500;
             a.ABATIMENTO = 300;
         },
         1050},
        {"title 3 days late: fine and interest taken off",
         [](ItemArquivo& a) {
             a.VALOR_BRUTO = 10000;
             a.DIAS_ATRASO = 3;
             a.MULTA = 200;
             a.VALOR_MORA = 30;
         },
         9770},
        {"percentage discount still due: 5% of 200.00 added",
         [](ItemArquivo& a) {
             a.VALOR_BRUTO = 20000;
             a.TIPO_DESCONTO = QStringLiteral("P");
             a.DESCONTO = 500;
             a.DATA_DESCONTO1 = QDate(2025, 3, 6);
         },
         21000},
        {"percentage discount and a daily one from today to the due date add up",
         [](ItemArquivo& a) {
             a.VALOR_BRUTO = 20000;
             a.TIPO_DESCONTO = QStringLiteral("P");
             a.DESCONTO = 500;
             a.DATA_DESCONTO1 = QDate(2025, 3, 7);
             a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 3, 8);
             a.DESCONTO_DIARIO = 100;
         },
         21300},
        {"discount date passed: no fixed discount",
         [](ItemArquivo& a) {
             a.DESCONTO = 500;
             a.DATA_DESCONTO1 = QDate(2025, 3, 5);
         },
         1050},
        {"rebate with a fixed discount due: only the fixed one besides it",
         [](ItemArquivo& a) {
             a.VALOR_BRUTO = 10000;
             a.ABATIMENTO = 1000;
             a.DESCONTO = 500;
             a.DATA_DESCONTO1 = QDate(2025, 3, 9);
             a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 3, 9);
             a.DESCONTO_DIARIO = 100;
         },
         11500},
        {"expenses, then the fine as interest when late",
         [](ItemArquivo& a) {
             a.VALOR_BRUTO = 10000;
             a.DESPESAS = 200;
             a.DIAS_ATRASO = 4;
             a.MULTA = 300;
             a.VALOR_MORA = 100;
         },
         9500},
        {"no modality loses its totals without a document amount",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             a.VALOR_BRUTO = 10000;
             a.DESPESAS = 200;
         },
         9800},
    };
    const ContextoRemessa ctx = Contexto();
    for (const CasoValor& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a fresh title, so one lambda's changes cannot leak into the next
        // case.
        ItemArquivo a = Titulo();
        c.monta(a);
        EXPECT_EQ(ValorItemCitiBank(a, ctx.pagamento.DATA_PAGAMENTO, ctx.geracao.date()), c.valor);
    }
}

// de is a 1-based position as in the layout, so the comparison below reads from de − 1.
struct Posicao {
    int de;
    std::string texto;
};

struct CasoPay {
    const char* nome;
    std::function<void(ItemArquivo&)> monta;
    std::vector<Posicao> posicoes;
    // A correctly formed PAY record is 600 characters long; only the overflow cases expect
    // otherwise.
    int tamanho = 600;
};

TEST(LayoutCitiBank, PayPositions)
{
    const CasoPay casos[] = {
        {"credit to another bank: account, date, clearing, item, sequence, tax number, amount",
         [](ItemArquivo&) {},
         {{1, "PAY0760012345678250306018000000000100223000000023456789100018"
              "4BRL          000000000001050000000"},
          {97, "                                                            000000"
               "01"
               "01"},
          {167, "AGROPECUaRIA VALE VERDE LTDA"},
          {247, "RUA SaO JOaO 45               CHAPECo        SC89801000"},
          {302, "00000000000"
                "001"
                "3042"
                "    "
                "000000000077123"
                " "
                "01"},
          {342, "                                               "
                "000000000000000000000000000000000000000000000"
                "0000000000"
                "00"},
          {446, "000"
                "00000000000000000000000000000000000000000000000000"},
          {499, "     "}}},
        {"title 3 days late: 97.70 at 076-090",
         [](ItemArquivo& a) {
             a.VALOR_BRUTO = 10000;
             a.DIAS_ATRASO = 3;
             a.MULTA = 200;
             a.VALOR_MORA = 30;
         },
         {{76, "000000000009770"}}},
        {"supplier account at Citibank itself: 313-338 zeroed, the account in 434-443 and 01",
         [](ItemArquivo& a) {
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("745");
             a.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("1");
             a.CONTA_CORRENTE = QStringLiteral("87654321");
         },
         {{313, "0000000    000000000000000 01"}, {434, "008765432101"}}},
        {"bank 0745 is not Citibank: compared as text",
         [](ItemArquivo& a) { a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("0745"); },
         {{313, "0743042"}, {434, "000000000000"}}},
        {"long values cut to their fields",
         [](ItemArquivo& a) {
             a.CODIGO_COMPENSACAO = QStringLiteral("01899");
             a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("23799");
             a.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("123456");
             a.CONTA_CORRENTE = QStringLiteral("12345678901234567");
             a.CODIGO_FILIAL = QStringLiteral("00123");
             a.LINHA_DIGITAVEL_BOLETO = QString(60, QLatin1Char('7'));
             a.RAZAO_SOCIAL_FAVORECIDO = QString(90, QLatin1Char('n'));
             a.CEP_FORNECEDOR = QStringLiteral("898010001");
         },
         {{23, "018"},
          {167, std::string(80, 'N')},
          {294, "89801000"},
          {313, "2371234    123456789012345"},
          {446, "001"},
          {449, std::string(50, '7')}}},
        {"a CPF favored party: its digits zero-filled to 14",
         [](ItemArquivo& a) { a.CNPJ_FAVORECIDO = QStringLiteral("321.654.987-91"); },
         {{49, "00032165498791"}}},
        {"administrative cheque with its branch",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("073");
             a.CODIGO_FILIAL = QStringLiteral("1");
             a.CODIGO_COMPENSACAO = QStringLiteral("000");
         },
         {{23, "000"}, {446, "001"}}},
        {"an item number beyond 15 digits lengthens the record",
         [](ItemArquivo& a) { a.SEQUENCIAL_ITEM_PAGAMENTO = 1234567890123456; },
         {},
         601},
        {"a negative amount gains a sign and lengthens the record",
         [](ItemArquivo& a) {
             a.VALOR_BRUTO = 100;
             a.DESPESAS = 500;
         },
         {{76, "-000000000000400"}},
         601},
    };
    for (const CasoPay& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Titulo();
        c.monta(a);
        const QString linha = Pay(a);
        // The length is checked before positions, so a record that shifted shows up here as well
        // as in the positions that follow.
        EXPECT_EQ(linha.size(), c.tamanho);
        for (const Posicao& p : c.posicoes)
            EXPECT_EQ(linha.mid(p.de - 1, qsizetype(p.texto.size())).toStdString(), p.texto) << "posição " << p.de;
    }
}

struct CasoCheck {
    const char* nome;
    std::function<void(ItemArquivo&)> monta;
    QStringList log;
};

// Messages are compared exactly, accents and punctuation included.
const QString kFilial = QStringLiteral("Na Modalidade (Cheque Administrativo) deve ser informado a \"Filial de Destino\"!");
const QString kModalidade = QStringLiteral("Modalidade de pagamento inválida ou não preenchida!");

TEST(LayoutCitiBank, BankChecksInTheirOrder)
{
    const CasoCheck casos[] = {
        {"sound title", [](ItemArquivo&) {}, {}},
        {"administrative cheque without destination branch",
         [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = QStringLiteral("073"); },
         {kFilial}},
        {"administrative cheque with a blank branch",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("073");
             a.CODIGO_FILIAL = QStringLiteral("  ");
         },
         {kFilial}},
        {"administrative cheque with its branch",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("073");
             a.CODIGO_FILIAL = QStringLiteral("001");
         },
         {}},
        {"073 is compared exactly", [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = QStringLiteral("73"); }, {}},
        {"a transfer's branch is not checked",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             a.MODALIDADE_PAGAMENTO = QStringLiteral("073");
         },
         {}},
        {"no modality", [](ItemArquivo& a) { a.MODALIDADE_PAGAMENTO = QStringLiteral("   "); }, {kModalidade}},
        {"a transfer without modality is logged too",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             a.MODALIDADE_PAGAMENTO.clear();
         },
         {kModalidade}},
    };
    for (const CasoCheck& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a = Titulo();
        c.monta(a);
        QStringList log;
        for (const ProblemaRemessa& p : ValidaItemCitiBank(a)) {
            // Every problem must carry the title's sequence and supplier code, so the log points
            // back to that title.
            EXPECT_EQ(p.Sequencial, a.SEQUENCIAL_TITULO_PAGAR);
            EXPECT_EQ(p.Codigo, a.CODIGO_FORNECEDOR);
            log << p.Mensagem;
        }
        // Comparing whole lists also checks the order of the messages and that nothing extra was
        // logged.
        EXPECT_EQ(log, c.log);
    }
}

TEST(LayoutCitiBank, OneTransferOfTenFifty)
{
    ItemArquivo t = Titulo();
    t.TIPO = QStringLiteral("T");
    ContadoresRemessa arq;
    const QStringList l = Escreve({t}, arq);
    // One transfer gives exactly one PAY record and the TRL trailer.
    ASSERT_EQ(l.size(), 2);
    // mid(75, 15) reads positions 76-90, the amount; mid(40, 8) reads the sequence at 41-48.
    EXPECT_EQ(l[0].mid(75, 15), u"000000000001050");
    EXPECT_EQ(l[0].mid(40, 8), u"00000002");
    // The trailer is 100 characters: TRL, the count 1 at 4-18, the total 1050 at 19-33, zeros at
    // 34-48, the count 1 again at 49-63, and 37 spaces.
    EXPECT_EQ(l[1].toStdString(), "TRL"
                                  "000000000000001"
                                  "000000000001050"
                                  "000000000000000"
                                  "000000000000001"
                                      + std::string(37, ' '));
    // These are the counter values the writer leaves after one transfer; they are compared
    // exactly.
    EXPECT_EQ(arq.qtde_linhas, 1);
    EXPECT_EQ(arq.qtde_titulos, 2);
    EXPECT_EQ(arq.header_trailler, 1);
    EXPECT_EQ(arq.valor_pagar, 1050);
    EXPECT_EQ(arq.total_pagamento, 1050);
}

TEST(LayoutCitiBank, FilePassesTheVerifierAndTheIndependentCheck)
{
    // The trailer carries the sum of the gross amounts, while each PAY record carries its
    // amount with charges and deductions.
    ItemArquivo a = Titulo(), b = Titulo(), c = Titulo();
    b.SEQUENCIAL_ITEM_PAGAMENTO = 100224;
    b.VALOR_BRUTO = 10000;
    b.DIAS_ATRASO = 3;
    b.MULTA = 200;
    b.VALOR_MORA = 30;
    b.CODIGO_BANCO_FORNECEDOR = QStringLiteral("745");
    c.TIPO = QStringLiteral("T");
    c.SEQUENCIAL_ITEM_PAGAMENTO = 200001;
    c.VALOR_BRUTO = 500000;
    for (ItemArquivo* x : {&a, &b, &c}) {
        // 511050 = 1050 + 10000 + 500000, the gross amounts of the three items.
        x->VALOR_TOTAL = 511050;
        x->QTD_PAGAMENTOS = 3;
    }
    ContadoresRemessa arq;
    const QStringList linhas = Escreve({a, b, c}, arq);
    ASSERT_EQ(linhas.size(), 4);
    // The PAY records are numbered 2, 3 and 4 in the order written.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(linhas[i].mid(40, 8), QStringLiteral("%1").arg(i + 2, 8, 10, QLatin1Char('0')));
    EXPECT_EQ(linhas[1].mid(75, 15), u"000000000009770");
    // The trailer total at 19-33 is 511050, the sum of the gross amounts, not 1050 + 9770 +
    // 500000.
    EXPECT_EQ(linhas[3].mid(18, 15), u"000000000511050");

    const QByteArray bytes = CodificaRemessa(linhas);
    // The independent checker is given the expected total 511050 and reports nothing.
    EXPECT_EQ(teste::VerificaCitiBank(bytes, 511050), QStringList{});
    QStringList avisos;
    // The module's verifier is given bank 745, the layout name and the writer's counters. It must
    // return true without calling the warning callback.
    EXPECT_TRUE(VerificaRemessa(bytes, 745, QStringLiteral("CNAB 600"), arq, [&](const QString& m) { avisos << m; }));
    EXPECT_EQ(avisos, QStringList{});
}

// The verifier's own checks of a Citibank file, on what the writer wrote: two payments give
// three lines that pass; a record cut short, a lost trailer, a trailer counting one payment too
// many, and a PAY record beyond 600.
TEST(LayoutCitiBank, VerifierOnTheWritersFile)
{
    ItemArquivo a = Titulo(), b = Titulo();
    b.SEQUENCIAL_ITEM_PAGAMENTO = 100224;
    // 2100 is the two gross amounts of 1050 each.
    a.VALOR_TOTAL = b.VALOR_TOTAL = 2100;
    a.QTD_PAGAMENTOS = b.QTD_PAGAMENTOS = 2;
    ContadoresRemessa arq;
    const QStringList linhas = Escreve({a, b}, arq);
    struct Caso {
        const char* nome;
        std::function<void(QStringList&)> dano;
        QStringList avisos;
    };
    const Caso casos[] = {
        {"two payments, three lines", [](QStringList&) {}, {}},
        {"second PAY one short", [](QStringList& l) { l[1].chop(1); }, {MensagemVerificacao::Linha(2)}},
        {"PAY beyond 600", [](QStringList& l) { l[0] += u'0'; }, {MensagemVerificacao::Linha(1)}},
        {"trailer short", [](QStringList& l) { l[2].chop(1); }, {MensagemVerificacao::Linha(3)}},
        {"trailer lost", [](QStringList& l) { l.removeLast(); }, {MensagemVerificacao::Trailler(2)}},
        {"trailer counts three",
         [](QStringList& l) { l[2].replace(3, 15, QStringLiteral("000000000000003")); },
         {MensagemVerificacao::FaltandoLinhas()}},
        {"a line that is neither PAY nor TRL is not measured",
         [](QStringList& l) { l.insert(0, QStringLiteral("XYZ")); },
         {MensagemVerificacao::FaltandoLinhas()}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case damages its own copy, so every case starts from the intact three-line file.
        QStringList l = linhas;
        c.dano(l);
        QStringList avisos;
        const bool ok =
            VerificaRemessa(CodificaRemessa(l), 745, QStringLiteral("CNAB 600"), arq, [&](const QString& m) { avisos << m; });
        EXPECT_EQ(avisos, c.avisos);
        // The verifier's result must be false exactly when it issued a warning.
        EXPECT_EQ(ok, c.avisos.isEmpty());
    }
}

TEST(LayoutCitiBank, IndependentCheckFindsTheFaults)
{
    ItemArquivo a = Titulo();
    ContadoresRemessa arq;
    const QStringList linhas = Escreve({a}, arq);
    struct Dano {
        const char* nome;
        std::function<void(QStringList&)> faz;
        const char* achado;
    };
    const Dano danos[] = {
        {"short PAY", [](QStringList& l) { l[0].chop(1); }, "linha 1: 599 caracteres"},
        {"wrong sequence", [](QStringList& l) { l[0].replace(40, 8, QStringLiteral("00000001")); },
         "linha 1: sequência 00000001"},
        {"trailer count", [](QStringList& l) { l[1].replace(3, 15, QStringLiteral("000000000000002")); },
         "linha 2: quantidade 000000000000002 de 1 pagamentos"},
        {"trailer second count", [](QStringList& l) { l[1].replace(48, 15, QStringLiteral("000000000000002")); },
         "linha 2: segunda quantidade 000000000000002"},
        {"trailer total", [](QStringList& l) { l[1].replace(32, 1, QStringLiteral("1")); },
         "linha 2: total 000000000001051, pagamento 1050"},
        {"invalid CNPJ", [](QStringList& l) { l[0].replace(61, 1, QStringLiteral("5")); },
         "linha 1: CPF/CNPJ 34567891000185 inválido"},
        {"no trailer", [](QStringList& l) { l.removeLast(); }, "sem trailer"},
        {"letters in a number", [](QStringList& l) { l[0].replace(30, 1, QStringLiteral("A")); },
         "linha 1: item (26-40) não numérico"},
    };
    for (const Dano& d : danos) {
        SCOPED_TRACE(d.nome);
        QStringList l = linhas;
        d.faz(l);
        const QStringList achados = teste::VerificaCitiBank(CodificaRemessa(l), 1050);
        // contains is used because one damage may also trigger other findings. All findings are
        // joined into the failure message.
        EXPECT_TRUE(achados.contains(QString::fromUtf8(d.achado))) << achados.join(u'|').toStdString();
    }
}

}  // namespace
}  // namespace kelto
