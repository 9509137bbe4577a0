/*
 * Runs ValidaItensCNAB240 on fixture items and checks the exact list of log messages each one
 * yields, in order. Each case takes a sound fixture (credit, boleto, utility bill or DARF) and
 * changes one or two fields through Com, so a failure points at a single rule. An empty expected
 * list means the item must pass. Every log entry must also carry the item's
 * SEQUENCIAL_TITULO_PAGAR and CODIGO_FORNECEDOR. A second test blanks one field of the remittance
 * parameter and expects one entry per item.
 */
#include "cnab240/ValidacaoCNAB240.h"
#include "tests/cnab240/FixturesCNAB240.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelto::teste {
namespace {

// These messages are shared by several cases. The comparison is exact, so any change of wording or
// accents in the validator must be matched here.
const QString kCodigoBanco = u"Código banco fornecedor incorreto!"_qs;
const QString kAgenciaConta = u"Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!"_qs;
const QString kCodigoBarras = u"A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!"_qs;

// Each row holds a name that SCOPED_TRACE shows on failure, a factory that builds a fresh item for
// each run, and the messages expected in order.
struct Caso {
    const char* nome;
    std::function<ItemArquivo()> item;
    QStringList mensagens;
};

// Takes the item by value, lets muda change that parameter and returns it, so one case's edits
// never reach the fixture used by another.
ItemArquivo Com(ItemArquivo a, const std::function<void(ItemArquivo&)>& muda)
{
    muda(a);
    return a;
}

TEST(ValidaItensCNAB240, EachRuleLogsItsOwnMessage)
{
    const Caso casos[] = {
        {"sound credit", [] { return ItemCredito(); }, {}},
        {"sound boleto", [] { return ItemBoleto(); }, {}},
        {"sound bill", [] { return ItemConcessionaria(); }, {}},
        {"sound DARF", [] { return ItemTributo(); }, {}},
        {"no form",
         [] { return Com(ItemCredito(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"  "_qs; }); },
         {u"Modalidade de pagamento inválida ou não preenchida!"_qs}},
        {"credit without supplier bank",
         [] { return Com(ItemCredito(), [](auto& a) { a.CODIGO_BANCO_FORNECEDOR = u" "_qs; }); },
         {kCodigoBanco}},
        {"credit without account digit",
         [] { return Com(ItemCredito(), [](auto& a) { a.DIGITO_CONTA_CORRENTE = u" "_qs; }); },
         {kAgenciaConta}},
        {"form 02 without agency digit, and no segment for it",
         [] {
             // Two rules fire on one item, and the list requires the agency message to come before
             // the one about form 02.
             return Com(ItemCredito(), [](auto& a) {
                 a.MODALIDADE_PAGAMENTO = u"02"_qs;
                 a.DIGITO_AGENCIA_FORNECEDOR.clear();
             });
         },
         {u"Verifique a Agencia e dígito da Agência!"_qs, u"Modalidade de pagamento 02 não é gerada no arquivo CNAB 240!"_qs}},
        {"Bradesco boleto without portfolio",
         [] {
             // With bank 237 and an empty CARTEIRA, only the portfolio message is expected; no bar
             // code message is logged alongside it.
             return Com(ItemBoleto(), [](auto& a) {
                 a.CODIGO_BANCO_FORNECEDOR = u"237"_qs;
                 a.NOSSO_NUMERO = u"123456"_qs;
                 a.CARTEIRA = u""_qs;
             });
         },
         {u"O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!"_qs}},
        {"Bradesco boleto: the key is the bank's number",
         [] {
             // The padded NOSSO_NUMERO holds four significant characters, and with bank 237 it is
             // refused with the bar code message, just as a short CAMPO_LIVRE is for other banks.
             return Com(ItemBoleto(), [](auto& a) {
                 a.CODIGO_BANCO_FORNECEDOR = u"237"_qs;
                 a.NOSSO_NUMERO = u" 1234 "_qs;
             });
         },
         {kCodigoBarras}},
        {"other bank: free field of 4 characters",
         [] { return Com(ItemBoleto(), [](auto& a) { a.CAMPO_LIVRE = u" 1234 "_qs; }); },
         {kCodigoBarras}},
        {"boleto without currency index",
         [] { return Com(ItemBoleto(), [](auto& a) { a.CODIGO_INDICE.clear(); }); },
         {kCodigoBarras}},
        {"boleto without factor",
         [] { return Com(ItemBoleto(), [](auto& a) { a.FATOR_VENCIMENTO = u" "_qs; }); },
         {u"O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!"_qs}},
        {"title number with letters",
         [] { return Com(ItemCredito(), [](auto& a) { a.NUMERO_TITULO = u"NF-123"_qs; }); },
         {u"Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!"_qs}},
        {"title number: only the first 10 characters count",
         [] { return Com(ItemCredito(), [](auto& a) { a.NUMERO_TITULO = u"123/4567-89ABC"_qs; }); },
         {}},
        {"title number rule skips transfers",
         [] {
             // TIPO "T" is exempt from the title-number rule, so "DOC/X" passes here, while
             // "NF-123" on a plain credit is refused.
             return Com(ItemCredito(), [](auto& a) {
                 a.TIPO = u"T"_qs;
                 a.NUMERO_TITULO = u"DOC/X"_qs;
             });
         },
         {}},
        {"form 21 has no segment",
         [] { return Com(ItemTributo(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"21"_qs; }); },
         {u"Modalidade de pagamento 21 não é gerada no arquivo CNAB 240!"_qs}},
        {"unknown form",
         [] { return Com(ItemTributo(), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"99"_qs; }); },
         {u"Modalidade de pagamento 99 não é gerada no arquivo CNAB 240!"_qs}},
        {"simplified DARF without gross revenue",
         [] { return Com(ItemTributo("18"), [](auto& a) { a.VALOR_RECEITA_BRUTA_ACUMULADA = 0; }); },
         {u"O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 18!"_qs}},
        {"built bar code without due date",
         [] { return Com(ItemBoleto(), [](auto& a) { a.DATA_VENCIMENTO_ORIGINAL = QDate(); }); },
         {u"O campo \"Data Vencimento\" não pode ser vazio, para montar o código de barras do título!"_qs}},
        {"bar code from the row needs no due date",
         [] {
             // A nonzero VALOR_DOCUMENTO takes the bar code from the row, so the empty due date
             // that fails the previous case is not checked.
             return Com(ItemBoleto(), [](auto& a) {
                 a.DATA_VENCIMENTO_ORIGINAL = QDate();
                 a.VALOR_DOCUMENTO = 12345;
             });
         },
         {}},
        // the factor of a due date before its base, or on it (factor 0000), would read as "no due date"
        {"built bar code due the day before the factor's base",
         [] { return Com(ItemBoleto(), [](auto& a) { a.DATA_VENCIMENTO_ORIGINAL = QDate(1997, 10, 6); }); },
         {u"O campo \"Data Vencimento\" (06/10/1997) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!"_qs}},
        {"built bar code due on the factor's base",
         [] { return Com(ItemBoleto(), [](auto& a) { a.DATA_VENCIMENTO_ORIGINAL = QDate(1997, 10, 7); }); },
         {u"O campo \"Data Vencimento\" (07/10/1997) não é posterior a 07/10/1997, a base do fator de vencimento, e não pode montar o código de barras do título!"_qs}},
        {"built bar code due the day after the factor's base",
         [] { return Com(ItemBoleto(), [](auto& a) { a.DATA_VENCIMENTO_ORIGINAL = QDate(1997, 10, 8); }); },
         {}},
        {"bar code from the row with an old due date",
         [] {
             // The bar code again comes from the row, so a due date of 01/01/1990, before the
             // factor base, passes here even though built codes refuse such dates.
             return Com(ItemBoleto(), [](auto& a) {
                 a.DATA_VENCIMENTO_ORIGINAL = QDate(1990, 1, 1);
                 a.VALOR_DOCUMENTO = 12345;
             });
         },
         {}},
    };
    // Each item is validated alone, as a one-element list, so the messages can only come from that
    // item.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const ItemArquivo item = c.item();
        const auto log = ValidaItensCNAB240({item}, Contexto().parametro);
        QStringList mensagens;
        // Every entry is matched to the item's keys, so a message with the right text but
        // attributed to the wrong title still fails.
        for (const auto& p : log) {
            mensagens << p.Mensagem;
            EXPECT_EQ(p.Sequencial, item.SEQUENCIAL_TITULO_PAGAR);
            EXPECT_EQ(p.Codigo, item.CODIGO_FORNECEDOR);
        }
        EXPECT_EQ(mensagens, c.mensagens);
    }
}

TEST(ValidaItensCNAB240, BankWithoutLayoutVersionLogsOncePerRow)
{
    // Only DENSIDADE_GRAVACAO_PAGFOR is blanked, yet the expected text names both that field and
    // the layout version.
    ParametroRemessa p = Contexto().parametro;
    p.DENSIDADE_GRAVACAO_PAGFOR = u" "_qs;
    const auto log = ValidaItensCNAB240({ItemCredito(1), ItemBoleto(2), ItemTributo()}, p);
    // ASSERT stops before the loop on a wrong count: three items of different kinds must give
    // exactly three entries, one per item, not one per run.
    ASSERT_EQ(log.size(), 3u);
    for (const auto& l : log)
        EXPECT_EQ(l.Mensagem, u"Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos "
                              u"corretamente no Cadastro do Banco 341"_qs);
}

}  // namespace
}  // namespace kelto::teste
