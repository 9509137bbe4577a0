// The surcharge and discount rule shared by the PagFor, Safra and Banco Real layouts, as a table:
// the branches between expenses and late interest, between a fixed and a daily discount, with
// and without a rebate, and each layout's rule for titles without a document amount.
#include "remittance/AcrescimosDescontos.h"

#include <gtest/gtest.h>
#include <functional>

namespace kelto {
namespace {

// The payment date falls one day after "today"; every date below is set relative to these two, and
// the daily discount counts its days from kHoje, as the 300 = 3 × 100 cases show.
const QDate kPagamento(2025, 3, 6);
const QDate kHoje(2025, 3, 5);

// A document title, type D and modality 01, which neither rule lists, with a gross amount of
// 100000 and a value discount. Each case starts from this title and changes only what it names.
ItemArquivo Titulo()
{
    ItemArquivo a;
    a.TIPO = QStringLiteral("D");
    a.MODALIDADE_PAGAMENTO = QStringLiteral("01");
    a.VALOR_BRUTO = 100000;
    a.TIPO_DESCONTO = QStringLiteral("V");
    return a;
}

// The six expected amounts follow the order of the result's fields; monta edits the fresh title
// before the calculation.
struct Caso {
    const char* nome;
    std::function<void(ItemArquivo&)> monta;
    RegraAcrescimosDescontos regra;
    qint64 despesas, juros, abatimento, desconto, totalAcrescimo, totalDesconto;
};

// A rule lists the modalities whose totals drop to zero when the title has no document amount,
// while its expenses, interest and rebate still come out. kNenhuma lists none, so no title loses
// its totals.
const RegraAcrescimosDescontos kPagFor{{QStringLiteral("31")}};
const RegraAcrescimosDescontos kSafra{{QStringLiteral("COB"), QStringLiteral("CAB")}};
const RegraAcrescimosDescontos kNenhuma{};

TEST(AcrescimosDescontos, BranchesAsTheLayoutsGiveThem)
{
    const Caso casos[] = {
        {"nothing", [](ItemArquivo&) {}, kPagFor, 0, 0, 0, 0, 0, 0},
        {"expenses and late: fine is the interest",
         [](ItemArquivo& a) {
             // With expenses present, the fine takes the interest slot and VALOR_MORA is dropped:
             // 200 + 300 = 500.
             a.DESPESAS = 200;
             a.DIAS_ATRASO = 4;
             a.MULTA = 300;
             a.VALOR_MORA = 100;
         },
         kPagFor, 200, 300, 0, 0, 500, 0},
        {"no expenses and late: fine becomes the expenses",
         [](ItemArquivo& a) {
             // Without expenses, the fine moves into the expenses slot and VALOR_MORA becomes the
             // interest: 300 + 100 = 400.
             a.DIAS_ATRASO = 4;
             a.MULTA = 300;
             a.VALOR_MORA = 100;
         },
         kPagFor, 300, 100, 0, 0, 400, 0},
        {"expenses, late, no fine: interest when there is a daily interest",
         [](ItemArquivo& a) {
             a.DESPESAS = 200;
             a.DIAS_ATRASO = 2;
             a.MORA_DIARIA = 50;
             a.VALOR_MORA = 100;
         },
         kPagFor, 200, 100, 0, 0, 300, 0},
        {"expenses, late, no fine, no daily interest",
         [](ItemArquivo& a) {
             a.DESPESAS = 200;
             a.DIAS_ATRASO = 2;
             a.VALOR_MORA = 100;
         },
         kPagFor, 200, 0, 0, 0, 200, 0},
        {"not late: fine and interest ignored",
         [](ItemArquivo& a) {
             a.MULTA = 300;
             a.VALOR_MORA = 100;
         },
         kPagFor, 0, 0, 0, 0, 0, 0},
        {"rebate with fixed discount in time: only the fixed one",
         [](ItemArquivo& a) {
             // The fixed discount date falls after payment, so the fixed 500 is used and the daily
             // one is not; with a rebate the fixed amount goes to desconto, so 1000 + 500 = 1500.
             a.ABATIMENTO = 1000;
             a.DESCONTO = 500;
             a.DATA_DESCONTO1 = kPagamento.addDays(1);
             a.DESCONTO_DIARIO = 100;
             a.DATA_VENCIMENTO_ORIGINAL = kHoje.addDays(3);
         },
         kPagFor, 0, 0, 1000, 500, 0, 1500},
        {"rebate, fixed discount late: the daily one",
         [](ItemArquivo& a) {
             // Once the fixed discount date has passed, the daily 100 over the three days from
             // kHoje to the due date gives 300.
             a.ABATIMENTO = 1000;
             a.DESCONTO = 500;
             a.DATA_DESCONTO1 = kPagamento.addDays(-1);
             a.DESCONTO_DIARIO = 100;
             a.DATA_VENCIMENTO_ORIGINAL = kHoje.addDays(3);
         },
         kPagFor, 0, 0, 1000, 300, 0, 1300},
        {"no rebate: fixed and daily add up",
         [](ItemArquivo& a) {
             // A discount date equal to the payment date still counts as in time. Without a rebate
             // the fixed 500 lands in the abatimento field, and the daily 300 adds to it, giving
             // 800.
             a.DESCONTO = 500;
             a.DATA_DESCONTO1 = kPagamento;
             a.DESCONTO_DIARIO = 100;
             a.DATA_VENCIMENTO_ORIGINAL = kHoje.addDays(3);
         },
         kPagFor, 0, 0, 500, 300, 0, 800},
        {"no rebate: a percentage of the amount",
         [](ItemArquivo& a) {
             // A percentage of 250 against a gross amount of 100000 is expected to give 2500, that
             // is, 2.50%.
             a.TIPO_DESCONTO = QStringLiteral("P");
             a.DESCONTO = 250;
             a.DATA_DESCONTO1 = kPagamento;
         },
         kPagFor, 0, 0, 2500, 0, 0, 2500},
        {"null discount date: no fixed discount", [](ItemArquivo& a) { a.DESCONTO = 500; }, kPagFor, 0, 0, 0, 0, 0, 0},
        {"due date before payment: no daily discount",
         [](ItemArquivo& a) {
             a.DESCONTO_DIARIO = 100;
             a.DATA_VENCIMENTO_ORIGINAL = kPagamento.addDays(-1);
         },
         kPagFor, 0, 0, 0, 0, 0, 0},
        {"transfer: all zero",
         [](ItemArquivo& a) {
             a.TIPO = QStringLiteral("T");
             a.DESPESAS = 200;
             a.ABATIMENTO = 1000;
         },
         kPagFor, 0, 0, 0, 0, 0, 0},
        {"PagFor boleto without document amount: totals zero",
         [](ItemArquivo& a) {
             // Modality 31 without VALOR_DOCUMENTO keeps its parts, but both totals become zero
             // under kPagFor.
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             a.DESPESAS = 200;
             a.ABATIMENTO = 1000;
         },
         kPagFor, 200, 0, 1000, 0, 0, 0},
        {"PagFor boleto with document amount keeps them",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             a.VALOR_DOCUMENTO = 99000;
             a.DESPESAS = 200;
             a.ABATIMENTO = 1000;
         },
         kPagFor, 200, 0, 1000, 0, 200, 1000},
        {"Safra COB without document amount: totals zero",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("COB");
             a.DESPESAS = 200;
         },
         kSafra, 200, 0, 0, 0, 0, 0},
        {"Safra leaves a 31 alone",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             a.DESPESAS = 200;
         },
         kSafra, 200, 0, 0, 0, 200, 0},
        {"no rule: a 31 keeps its totals",
         [](ItemArquivo& a) {
             a.MODALIDADE_PAGAMENTO = QStringLiteral("31");
             a.DESPESAS = 200;
         },
         kNenhuma, 200, 0, 0, 0, 200, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh base title for every case, so no case's edits carry into the next one.
        ItemArquivo a = Titulo();
        c.monta(a);
        // Every case uses the same two dates; only the title and the rule vary.
        const AcrescimosDescontos v = CalculaAcrescimosDescontos(a, kPagamento, kHoje, c.regra);
        EXPECT_EQ(v.despesas, c.despesas);
        EXPECT_EQ(v.juros, c.juros);
        EXPECT_EQ(v.abatimento, c.abatimento);
        EXPECT_EQ(v.desconto, c.desconto);
        EXPECT_EQ(v.totalAcrescimo, c.totalAcrescimo);
        EXPECT_EQ(v.totalDesconto, c.totalDesconto);
    }
}

}  // namespace
}  // namespace kelto
