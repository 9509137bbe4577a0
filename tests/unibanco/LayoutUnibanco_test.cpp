// Unibanco's 320-position records: the tables tile their records, the net amount, the share of the
// revenue and the control field's operand and cut, the bank's checks with the two refusals of
// rows that would break the file, and whole files through the writer, the verifier and the
// independent check.
#include "remittance/LayoutUnibanco.h"
#include "remittance/VerificaArquivo.h"
#include "tests/support/UnibancoChecker.h"

#include <gtest/gtest.h>

#include <functional>

namespace kelto::teste {
namespace {

// Builds the fixed payer context every written file here uses: agency 0123, account 123456 with
// digit 7, payment date 06/03/2025 and generation at 05/03/2025 10:20:30, so dates and counts in
// the records stay the same from run to run.
ContextoRemessa Contexto()
{
    ContextoRemessa c;
    c.parametro.CODIGO_AGENCIA = QStringLiteral("0123");
    c.parametro.NUMERO_CONTA = QStringLiteral("123456");
    c.parametro.DIGITO_CONTA = QStringLiteral("7");
    c.parametro.RAZAO_SOCIAL_EMPRESA = QStringLiteral("Frigorífico Serra Azul Alimentos Ltda");
    c.pagamento.DATA_PAGAMENTO = QDate(2025, 3, 6);
    c.geracao = QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30));
    return c;
}

// Builds a detail row with every field that any modality's check reads already filled, so the
// default row of each of the nine modalities raises no problem (asserted at the end of
// EachRuleLogsItsOwnMessage); cases then change one or two fields through Com.
ItemArquivo Item(const char* modalidade, qint64 sequencial = 80101, qint64 valor = 275000)
{
    ItemArquivo a;
    a.TIPO = QStringLiteral("D");
    a.SEQUENCIAL_ITEM_PAGAMENTO = sequencial;
    // Every validation problem carries these two values back (title 1001, supplier 1), which the
    // validation test checks on each message.
    a.SEQUENCIAL_TITULO_PAGAR = 1001;
    a.CODIGO_FORNECEDOR = 1;
    a.MODALIDADE_PAGAMENTO = QString::fromLatin1(modalidade);
    a.DESCRICAO_MODALIDADE = QStringLiteral("CREDITO EM CONTA");
    a.CODIGO_BANCO_FORNECEDOR = QStringLiteral("409");
    a.CODIGO_AGENCIA_FORNECEDOR = QStringLiteral("123");
    a.DIGITO_AGENCIA_FORNECEDOR = QStringLiteral("4");
    a.CONTA_CORRENTE = QStringLiteral("123456");
    a.DIGITO_CONTA_CORRENTE = QStringLiteral("7");
    a.CODIGO_COMPENSACAO = QStringLiteral("5");
    a.FINALIDADE_DOC = QStringLiteral("1");
    a.NUMERO_TITULO = QStringLiteral("nf-8812/1");
    a.NUMERO_TITULO_BANCO = QStringLiteral("OC-4455");
    a.NOSSO_NUMERO = QStringLiteral("12345678901");
    // Twenty-five characters starting with 1; a free field starting with 5 makes modality 30
    // refused as unregistered.
    a.CAMPO_LIVRE = QStringLiteral("1234567890123456789012345");
    a.DIGITO_CODIGO_BARRA = QStringLiteral("3");
    // Four characters; the five-character 10000 overflows its field and the verifier refuses that
    // line.
    a.FATOR_VENCIMENTO = QStringLiteral("1000");
    a.VALOR_DOCUMENTO = valor;
    a.VALOR_BRUTO = valor;
    a.RAZAO_SOCIAL_FAVORECIDO = QStringLiteral("Agropecuária Vale Verde Ltda");
    a.TIPO_PESSOA_FAVORECIDO = QStringLiteral("J");
    a.CNPJ_FAVORECIDO = QStringLiteral("34.567.891/0001-84");
    a.ENDERECO_FORNECEDOR = QStringLiteral("Linha São Roque");
    a.CIDADE_FORNECEDOR = QStringLiteral("Seara");
    a.UF_FORNECEDOR = QStringLiteral("sc");
    a.CEP_FORNECEDOR = QStringLiteral("89770-123");
    a.NOME_BANCO_FORNECEDOR = QStringLiteral("Unibanco");
    a.DATA_VENCIMENTO_ORIGINAL = QDate(2025, 3, 10);
    a.DATA_VENCIMENTO_SEM_FORMATO = QDate(2025, 3, 10);
    a.ID_CONTRIBUINTE = QStringLiteral("12.345.678/0001-95");
    a.NOME_CONTRIBUINTE = QStringLiteral("Frigorífico Serra Azul");
    a.CODIGO_RECEITA_TRIBUTO = QStringLiteral("6106");
    a.EXERCICIO = QStringLiteral("03032025");
    // Seventeen digits; modality 06's control operand is this reference followed by one zero, 18
    // digits in all.
    a.NUMERO_REFERENCIA_TRIBUTO = QStringLiteral("12345678901234567");
    a.TIPO_CONTRIBUINTE = QStringLiteral("1");
    a.TIPO_DOCUMENTO = QStringLiteral("1");
    a.VALOR_RECEITA_BRUTA_ACUMULADA = 100000000;
    // Escreve overwrites this with the number of rows actually written together.
    a.QTD_PAGAMENTOS = 1;
    return a;
}

// Takes the row by value, applies the change and returns it, so a case can be built inline without
// touching Item's defaults.
ItemArquivo Com(ItemArquivo a, const std::function<void(ItemArquivo&)>& muda)
{
    muda(a);
    return a;
}

struct Escrito {
    QStringList linhas;
    ContadoresRemessa arquivo;
    // Latin-1 bytes with CRLF after each line, the form both VerificaRemessa and VerificaUnibanco
    // are given here.
    QByteArray bytes() const
    {
        QByteArray b;
        for (const QString& l : linhas) b += l.toLatin1() + "\r\n";
        return b;
    }
};

Escrito Escreve(std::vector<ItemArquivo> itens)
{
    // Each row must carry the file's row count before writing, so it is set from the vector's
    // size.
    for (ItemArquivo& a : itens) a.QTD_PAGAMENTOS = int(itens.size());
    Escrito e;
    // Uses the exact-integer control computation instead of the database statement; each emitted
    // line is appended in order and the writer fills e.arquivo's counters.
    EscreveUnibanco(Contexto(), itens, &ControleExatoUnibanco, e.arquivo, [&e](const QString& l) { e.linhas << l; });
    return e;
}

QStringList Avisos(const Escrito& e)
{
    QStringList avisos;
    // Verifies as bank 409 with layout CNAB 320 against the writer's own counters; an empty list
    // means the file is accepted.
    VerificaRemessa(e.bytes(), 409, QStringLiteral("CNAB 320"), e.arquivo, [&](const QString& m) { avisos << m; });
    return avisos;
}

TEST(LayoutUnibanco, EveryTableTilesItsRecord)
{
    // Each table must be 320 wide and ProblemasDeCobertura must find nothing, which is what tiling
    // the record means here; its problems are joined into the failure text.
    for (const TabelaUnibanco* t : TabelasUnibanco()) {
        SCOPED_TRACE(t->nome.toStdString());
        EXPECT_EQ(t->largura, 320);
        const QStringList problemas = ProblemasDeCobertura(*t);
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
}

TEST(LayoutUnibanco, NetAmountSubtractsChargesAndAddsReductions)
{
    struct Caso {
        const char* nome;
        ItemArquivo item;
        qint64 liquido;
    };
    const Caso casos[] = {
        {"plain title", Item("01"), 275000},
        {"late: fine and interest",
         Com(Item("01"),
             [](auto& a) {
                 a.DIAS_ATRASO = 3;
                 a.MULTA = 2000;
                 a.VALOR_MORA = 300;
             }),
         272700},
        {"rebate and a fixed discount still due",
         Com(Item("01"),
             [](auto& a) {
                 a.ABATIMENTO = 1000;
                 a.DESCONTO = 500;
                 a.DATA_DESCONTO1 = QDate(2025, 3, 6);
             }),
         276500},
        {"a transfer is its gross amount",
         Com(Item("01"),
             [](auto& a) {
                 a.TIPO = u"T"_qs;
                 a.DESPESAS = 900;
                 a.ABATIMENTO = 100;
             }),
         275000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Uses the same two dates as Contexto; the discount dated 06/03 falls on the payment date,
        // so it still counts.
        const auto v = CalculaAcrescimosDescontos(c.item, QDate(2025, 3, 6), QDate(2025, 3, 5), RegraUnibanco());
        // Worked: 275000 − 2000 − 300 = 272700 when late; 275000 + 1000 + 500 = 276500 with rebate
        // and discount; a transfer (TIPO T) ignores charges and rebate and stays at 275000.
        EXPECT_EQ(LiquidoUnibanco(c.item, v), c.liquido);
    }
}

TEST(LayoutUnibanco, ShareOfTheRevenueRoundsHalvesToEven)
{
    struct Caso {
        qint64 liquido, receita;
        const char* texto;
    };
    // The share is liquido × 10000 / receita rounded half to even and padded to five digits:
    // 132000 × 10000 / 100000000 = 13.2 gives 00013, 3 × 10000 / 16 = 1875 gives 01875, 1100 ×
    // 10000 / 100 = 110000 keeps all six digits, and zero revenue gives an empty text.
    const Caso casos[] = {
        {132000, 100000000, "00013"},  // 13.2
        {125, 10000, "00125"},
        {1, 80, "00125"},       // 125 exactly
        {3, 16, "01875"},       // 1875 exactly
        {1, 160000, "00000"},   // 0.0625
        {5, 100000, "00000"},   // 0.5: to even 0
        {15, 100000, "00002"},  // 1.5: to even 2
        {25, 100000, "00002"},  // 2.5: to even 2
        {300, 100, "30000"},
        {1100, 100, "110000"},  // never cut: the record grows and the verifier refuses it
        {1, 0, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.liquido) + "/" + std::to_string(c.receita));
        EXPECT_EQ(PercentualReceitaUnibanco(c.liquido, c.receita), QString::fromLatin1(c.texto));
    }
}

// The operand is 18 digits built per modality: 01 is 0409, 0123 and the account padded to ten
// (0000123456); a two-character digit takes nine account digits plus its first character
// (0001234567).
TEST(LayoutUnibanco, ControlOperandOfEachModality)
{
    struct Caso {
        const char* nome;
        ItemArquivo item;
        const char* operando;
    };
    // 03 keeps the account's first ten digits; 05 is the revenue in 13 digits and the share 275000
    // × 10000 / 100000000 = 27.5, rounded to 28; 31 is 0409 and fourteen zeros.
    const Caso casos[] = {
        {"01, one-character digit: ten account digits", Item("01"), "040901230000123456"},
        {"01, two-character digit: nine digits and the first",
         Com(Item("01"), [](auto& a) { a.DIGITO_CONTA_CORRENTE = u"7X"_qs; }), "040901230001234567"},
        {"02", Item("02"), "040901230000123456"},
        {"03, account cut to ten", Com(Item("03"), [](auto& a) { a.CONTA_CORRENTE = u"123456789012"_qs; }), "040901231234567890"},
        {"04", Item("04"), "040901230000000000"},
        {"05: revenue and its share", Item("05"), "000010000000000028"},  // 27.5 to even 28
        {"06: reference and a zero", Item("06"), "123456789012345670"},
        {"07", Item("07"), "000000000000000000"},
        {"31: bank and fourteen zeros", Item("31"), "040900000000000000"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FonteUnibanco f;
        f.item = &c.item;
        // Modality 05's share is taken from this net amount, here the gross 275000.
        f.liquido = c.item.VALOR_BRUTO;
        EXPECT_EQ(OperandoControleUnibanco(f), QString::fromLatin1(c.operando));
    }
}

// CampoControleUnibanco leaves an 18-character answer as it is, keeps the first 18 characters of a
// 19-character one and turns an empty answer into 18 zeros.
TEST(LayoutUnibanco, ControlFieldKeepsTheFirst18DigitsOfA19DigitAnswer)
{
    struct Caso {
        const char* retorno;
        const char* campo;
    };
    const Caso casos[] = {
        {"040901230000398456", "040901230000398456"},
        {"000000000000000006", "000000000000000006"},
        {"9000089999999999982", "900008999999999998"},  // 19 digits: the first 18
        {"", "000000000000000000"},                     // a null product
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.retorno);
        EXPECT_EQ(CampoControleUnibanco(QString::fromLatin1(c.retorno)), QString::fromLatin1(c.campo));
    }
}

TEST(ValidaItemUnibanco, EachRuleLogsItsOwnMessage)
{
    const QString banco = u"Para esta modalidade CREDITO EM CONTA o banco do favorecido deve ser 409-Unibanco!"_qs;
    const QString nosso = u"É necessário informar o \"Nosso Número\" na modalidade de pagamento!"_qs;
    struct Caso {
        const char* nome;
        ItemArquivo item;
        QStringList mensagens;
    };
    // Cases show what counts as present: 0409 is taken as bank 409, while " . ", "." and a single
    // blank count as not informed.
    const Caso casos[] = {
        {"sound rows of every modality", Item("01"), {}},
        {"bank 0409 is 409", Com(Item("04"), [](auto& a) { a.CODIGO_BANCO_FORNECEDOR = u"0409"_qs; }), {}},
        {"02 at another bank, clearing neither DOC nor TED",
         Com(Item("02"),
             [](auto& a) {
                 a.CODIGO_BANCO_FORNECEDOR = u"237"_qs;
                 // At another bank with clearing code 3, modality 02 raises both the bank message
                 // and the DOC/TED message, in that order.
                 a.CODIGO_COMPENSACAO = u"3"_qs;
             }),
         {banco,
          u"Para esta modalidade CREDITO EM CONTA deve ser informado no campo \"Câmaras de Compensação\" a opção DOC ou TED!"_qs}},
        {"03 without the OC number",
         Com(Item("03"), [](auto& a) { a.NUMERO_TITULO_BANCO = u" . "_qs; }),
         {u"É necessário informar o N° da OC no campo \"N° titulo banco\" no cadastro de titulos à pagar!"_qs}},
        {"04 at another bank", Com(Item("04"), [](auto& a) { a.CODIGO_BANCO_FORNECEDOR = u"1"_qs; }), {banco}},
        {"30 without its numbers",
         Com(Item("30"),
             [](auto& a) {
                 a.NOSSO_NUMERO = u"."_qs;
                 // Removing both numbers gives two messages in order: Nosso Número first, then the
                 // 25-position free field.
                 a.CAMPO_LIVRE.clear();
             }),
         {nosso, u"É necessário informar o \"Campo Livre\"(25 posições) na modalidade de pagamento!"_qs}},
        {"30 unregistered",
         Com(Item("30"), [](auto& a) { a.CAMPO_LIVRE = u"5123"_qs; }),
         {u"Este boleto deve ser pago com a modalidade \"OCT / Cobrança Especial\" pois é uma cobrança sem registro!"_qs}},
        {"30 with a blank then 5: neither message", Com(Item("30"), [](auto& a) { a.CAMPO_LIVRE = u" 5"_qs; }), {}},
        {"31 without its parts",
         Com(Item("31"),
             [](auto& a) {
                 a.CODIGO_BANCO_FORNECEDOR.clear();
                 // A blank digit counts as missing; with the other four parts emptied, modality 31
                 // logs five messages in field order.
                 a.DIGITO_CODIGO_BARRA = u" "_qs;
                 a.FATOR_VENCIMENTO.clear();
                 a.CAMPO_LIVRE.clear();
                 a.VALOR_DOCUMENTO = 0;
             }),
         {u"É necessário informar o \"Código Banco Favorecido\" na modalidade de pagamento!"_qs,
          u"É necessário informar o \"Dígito do Código de Barra\" na modalidade de pagamento!"_qs,
          u"É necessário informar o \"Fator de Vencimento\" na modalidade de pagamento!"_qs,
          u"É necessário informar o \"Campo Livre\" na modalidade de pagamento!"_qs,
          u"É necessário informar o \"Valor Documento\" na modalidade de pagamento!"_qs}},
        {"a transfer is checked only for its modality",
         Com(Item("02"),
             [](auto& a) {
                 a.TIPO = u"T"_qs;
                 // Bank 1 would fail modality 02's bank rule, but a transfer is checked only for
                 // its modality, so no message.
                 a.CODIGO_BANCO_FORNECEDOR = u"1"_qs;
             }),
         {}},
        {"empty modality",
         Com(Item("01"), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"  "_qs; }),
         {u"Modalidade de pagamento inválida ou não preenchida!"_qs}},
        // refused: rows that would take a sequence number without a record, or divide by zero
        {"unknown modality refused",
         Com(Item("01"), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"08"_qs; }),
         {u"Modalidade de pagamento 08 não é gerada no arquivo do Unibanco!"_qs}},
        {"unknown modality of a transfer refused",
         Com(Item("01"),
             [](auto& a) {
                 a.TIPO = u"T"_qs;
                 // The leading blank is kept, so " 01" is not 01: it is refused and the message
                 // shows both spaces.
                 a.MODALIDADE_PAGAMENTO = u" 01"_qs;
             }),
         {u"Modalidade de pagamento  01 não é gerada no arquivo do Unibanco!"_qs}},
        {"zero accumulated revenue refused",
         Com(Item("05"), [](auto& a) { a.VALOR_RECEITA_BRUTA_ACUMULADA = 0; }),
         {u"O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 05!"_qs}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList m;
        // The whole message list is compared, so order and count both matter; each problem must
        // also carry title 1001 and supplier 1.
        for (const ProblemaRemessa& p : ValidaItemUnibanco(c.item)) {
            m << p.Mensagem;
            EXPECT_EQ(p.Sequencial, 1001);
            EXPECT_EQ(p.Codigo, 1);
        }
        EXPECT_EQ(m, c.mensagens);
    }
    for (const char* m : {"01", "02", "03", "04", "05", "06", "07", "30", "31"}) {
        SCOPED_TRACE(m);
        EXPECT_TRUE(ValidaItemUnibanco(Item(m)).empty());
    }
}

TEST(EscreveUnibanco, CountersSequencesAndTrailerOfAWholeFile)
{
    std::vector<ItemArquivo> itens;
    qint64 seq = 80101;
    for (const char* m : {"01", "02", "03", "04", "05", "06", "07", "30", "31"}) {
        // One row per modality, sequences 80101 to 80109, each with a different amount (1000 ×
        // sequence) so a misplaced amount changes the total.
        itens.push_back(Item(m, seq, 1000 * seq));
        ++seq;
    }
    const Escrito e = Escreve(itens);
    const int n = int(itens.size());
    // Header, nine details and trailer: 11 lines, each 320 wide and ending in its 1-based position
    // in six digits.
    ASSERT_EQ(e.linhas.size(), n + 2);
    for (int i = 0; i < e.linhas.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(e.linhas[i].size(), 320);
        EXPECT_EQ(e.linhas[i].right(6), QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0')));
    }
    const QString t = e.linhas.last();
    // Trailer: 9 in position 1, the details count 000009 at positions 2–7, the 13-digit total at
    // 8–20 and the line count 000011 at 21–26.
    EXPECT_EQ(t.left(1), u"9"_qs);
    EXPECT_EQ(t.mid(1, 6), u"000009"_qs);
    EXPECT_EQ(t.mid(20, 6), u"000011"_qs);
    EXPECT_EQ(e.arquivo.qtde_linhas, n);
    EXPECT_EQ(e.arquivo.header_trailler, 2);
    // qtde_titulos counts every line, header and trailer included, not only the details.
    EXPECT_EQ(e.arquivo.qtde_titulos, n + 2);
    EXPECT_EQ(e.arquivo.valor_pagar, e.arquivo.total_pagamento);
    EXPECT_EQ(t.mid(7, 13), QStringLiteral("%1").arg(e.arquivo.valor_pagar, 13, 10, QLatin1Char('0')));
    EXPECT_EQ(VerificaUnibanco(e.bytes()), QStringList{});
    EXPECT_EQ(Avisos(e), QStringList{});
}

TEST(EscreveUnibanco, VerifierRefusesWhatTheFileGotWrong)
{
    struct Caso {
        const char* nome;
        std::function<void(Escrito&)> estraga;
        QStringList avisos;
        bool checador;  // the independent check also finds it
    };
    const Caso casos[] = {
        {"a row without a record: a line missing, totals apart",
         [](Escrito& e) {
             // Modality 99 writes no record, so the file has one line fewer and a total apart from
             // the payment's counters.
             e = Escreve({Item("01"), Com(Item("01", 80102), [](auto& a) { a.MODALIDADE_PAGAMENTO = u"99"_qs; })});
         },
         {MensagemVerificacao::FaltandoLinhas(), MensagemVerificacao::ValorTotal()},
         true},
        {"a value longer than its field",
         [](Escrito& e) { e = Escreve({Com(Item("31"), [](auto& a) { a.FATOR_VENCIMENTO = u"10000"_qs; })}); },
         {MensagemVerificacao::Linha(2)},
         true},
        {"a header without its sequence",
         [](Escrito& e) { e.linhas[0].replace(314, 6, u"000002"_qs); },
         {MensagemVerificacao::HeaderArquivoLinha1()},
         true},
        {"a trailer counting one line less",
         [](Escrito& e) { e.linhas.last().replace(314, 6, u"000002"_qs); },
         {MensagemVerificacao::FaltandoLinhas()},
         true},
        {"no trailer at the end", [](Escrito& e) { e.linhas.removeLast(); }, {MensagemVerificacao::Trailler(2)}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from a sound one-row file and spoils it; the first two replace the file
        // outright.
        Escrito e = Escreve({Item("01")});
        c.estraga(e);
        EXPECT_EQ(Avisos(e), c.avisos);
        // checador states whether VerificaUnibanco also reports something; here every case must be
        // caught by both checks.
        EXPECT_EQ(!VerificaUnibanco(e.bytes()).isEmpty(), c.checador);
    }
}

// An empty clearing code is operation 0: position 053 and the whole control field are zeros,
// whatever the operand.
TEST(EscreveUnibanco, AnEmptyClearingCodeZeroesTheControlField)
{
    for (const char* m : {"01", "06", "31"}) {
        SCOPED_TRACE(m);
        const Escrito e = Escreve({Com(Item(m), [](auto& a) { a.CODIGO_COMPENSACAO.clear(); })});
        // Index 52 is position 053; indices 262–279 are the control field, positions 263–280,
        // which must be all zeros whatever each modality's operand.
        EXPECT_EQ(e.linhas[1].mid(52, 1), u"0"_qs);
        EXPECT_EQ(e.linhas[1].mid(262, 18), QString(18, u'0'));
        EXPECT_EQ(VerificaUnibanco(e.bytes()), QStringList{});
    }
}

TEST(UnibancoChecker, FindsAWrongControlFieldAndTrailerSum)
{
    Escrito e = Escreve({Item("06"), Item("02", 80102)});
    ASSERT_EQ(VerificaUnibanco(e.bytes()), QStringList{});
    Escrito controle = e;
    // Swaps the control field's last character between 1 and 2, so it always differs from the
    // written value; the checker must report exactly one problem.
    controle.linhas[1].replace(279, 1, controle.linhas[1][279] == u'1' ? u"2"_qs : u"1"_qs);
    EXPECT_EQ(VerificaUnibanco(controle.bytes()).size(), 1);
    Escrito soma = e;
    // Index 19 is position 20, the last digit of the trailer's 13-digit total.
    soma.linhas.last().replace(19, 1, u"9"_qs);
    EXPECT_EQ(VerificaUnibanco(soma.bytes()).size(), 1);
}

TEST(UnibancoChecker, ExactControlAgreesOnAnswersOf18And19Digits)
{
    struct Caso {
        const char* operando;
        const char* valor;
        const char* operacao;
        const char* campo;
    };
    // Worked: 040901230000123456 + 275000 = 040901230000398456, times 1; (999999999999999999 +
    // 9999999999999) × 9 = 9000089999999999982, whose first 18 digits are kept; operation 0 gives
    // zeros.
    const Caso casos[] = {
        {"040901230000123456", "0000000275000", "1", "040901230000398456"},
        {"999999999999999999", "9999999999999", "9", "900008999999999998"},
        {"123456789012345670", "0000000247000", "0", "000000000000000000"},
        {"111111111111111111", "0000000000001", "9", "100000000000000000"},  // exactly 10^18: 19 digits
        {"111111111111111110", "0000000000001", "9", "999999999999999999"},  // just below
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operando);
        const QString r =
            ControleExatoUnibanco(QString::fromLatin1(c.operando), QString::fromLatin1(c.valor), QString::fromLatin1(c.operacao));
        EXPECT_EQ(r, QString::fromLatin1(c.campo));
        // The exact computation already returns the cut 18-digit field, so cutting it again
        // changes nothing.
        EXPECT_EQ(CampoControleUnibanco(r), r);
    }
}

}  // namespace
}  // namespace kelto::teste
