// The items of the payment list's Q_Arquivo read a row at a time, on a payment of the test's own:
// every row once and in the query's order, nothing of one row left in the next, the rows of one
// batch pair only, and a column the query lacks reported when a row is read. And a batch too
// large named by its number in the list's Q_Lote.
#include "BaseEnvio.h"

#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "remittance/ItensArquivo.h"
#include "remittance/LeituraRemessa.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"

#include <array>

namespace kelto::teste {
namespace {

constexpr int kPagamento = 9901;
constexpr int kData = 45722;  // 06/03/2025, the payment date and every due date

// Four titles on Sicoob's account 11. Item 7000000 + i: form 01, 03, 01, 41; the even ones carry a
// discount with its date, the odd ones none (null in the title).
class ItensArquivoTeste : public BaseEnvio {
protected:
    void SetUp() override
    {
        BaseEnvio::SetUp();
        exec(QStringLiteral("INSERT INTO KELTO_FIN__PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGAMENTO, CODIGO_EMPRESA, "
                            "SEQUENCIAL_CONTA_CORRENTE, NUMERO_PAGAMENTO, DATA, USUARIO, DATA_PAGAMENTO, SITUACAO, TIPO, "
                            "NOME_ARQUIVO, REMESSA_PIX) VALUES (%1, 1, 11, 901, %2, 'FINANCEIRO', %2, 'A', 'E', NULL, 0)")
                 .arg(kPagamento)
                 .arg(kData));
        exec(
            QStringLiteral(
                "WITH n(i) AS (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual UNION ALL SELECT 4 FROM dual)"
                " INSERT INTO KELTO_FIN__TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, CODIGO_FORNECEDOR, CODIGO_ESPECIE,"
                " NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, TIPO_DESCONTO, VALOR, ORIGEM,"
                " DESCONTO, DATA_DESCONTO)"
                " SELECT 7000000 + i, 1, 9, 'NF', i || '/1', %1 - 10, %1, %1, 'V', 100 * i + 0.25, 'N',"
                " CASE WHEN i IN (2, 4) THEN 12.34 END, CASE WHEN i IN (2, 4) THEN %1 - 2 END FROM n")
                .arg(kData));
        exec(QStringLiteral(
            "WITH n(i) AS (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual UNION ALL SELECT 4 FROM dual)"
            " INSERT INTO KELTO_FIN__TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
            " CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, FINALIDADE_DOC, TIPO_DOCUMENTO, TIPO_CONTA, CODIGO_INDICE,"
            " VALOR_DOCUMENTO, VALOR, PAGAMENTO_FGTS, CODIGO_BANCO_FORNECEDOR, CODIGO_AGENCIA_FORNECEDOR,"
            " DIGITO_AGENCIA_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR, DIGITO_CONTA_FORNECEDOR, CODIGO_COMPENSACAO,"
            " RAZAO_SOCIAL_FAVORECIDO, TIPO_PESSOA_FAVORECIDO, CNPJ_CPF_FAVORECIDO)"
            " SELECT 7000000 + i, 7000000 + i, 756, CASE i WHEN 2 THEN '03' WHEN 4 THEN '41' ELSE '01' END, 20, '01',"
            " 'CC', 9, 0, 100 * i + 0.25, 0, 756, 3069, '8', '' || (10000 + i), '' || i, '000',"
            " 'FAVORECIDO ' || i, 'F', '321.654.987-91' FROM n"));
        exec(
            QStringLiteral(
                "WITH n(i) AS (SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual UNION ALL SELECT 3 FROM dual UNION ALL SELECT 4 FROM dual)"
                " INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO, SEQUENCIAL_PAGAMENTO,"
                " SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                " SELECT 7000000 + i, %1, 7000000 + i, 7000000 + i, NULL FROM n")
                .arg(kPagamento));
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL = SqlEnviarPagamento::Arquivo();
        q.ParamByName(QStringLiteral("SEQUENCIAL_PAGAMENTO")).setAsFloat(kPagamento);
        q.ParamByName(QStringLiteral("DATA_PAGAMENTO")).setAsDate(QDate(2025, 3, 6));
        q.Open();
    }

    // The item numbers of the query's rows, in its order, read by name.
    QList<qint64> OrdemDaQuery()
    {
        QList<qint64> r;
        for (q.First(); !q.Eof(); q.Next()) r << q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PAGAMENTO")).AsLargeInt();
        return r;
    }

    Query q;
};

TEST_F(ItensArquivoTeste, EveryRowOnceInOrderAndNothingOfARowLeftInTheNext)
{
    struct Esperado {
        qint64 item;
        const char* modalidade;
        qint64 valorBruto;   // cents
        qint64 desconto;     // cents; 0 for a null discount
        QDate dataDesconto;  // invalid for a null date
        const char* textoDesconto;
    };
    const Esperado esperados[] = {
        {7000001, "01", 10025, 0, {}, ""},
        {7000002, "03", 20025, 1234, QDate(2025, 3, 4), "20250304"},
        {7000003, "01", 30025, 0, {}, ""},
        {7000004, "41", 40025, 1234, QDate(2025, 3, 4), "20250304"},
    };
    const QList<qint64> ordem = OrdemDaQuery();
    ASSERT_EQ(ordem.size(), 4);

    const ItensArquivo itens(q);
    EXPECT_FALSE(itens.empty());
    EXPECT_EQ(itens.size(), 4);
    // Twice: a second pass reads the same rows again.
    for (int passada = 1; passada <= 2; ++passada) {
        QList<qint64> vistos;
        itens.ParaCada([&](const ItemArquivo& a) {
            vistos << a.SEQUENCIAL_ITEM_PAGAMENTO;
            const Esperado* e = nullptr;
            for (const Esperado& x : esperados)
                if (x.item == a.SEQUENCIAL_ITEM_PAGAMENTO) e = &x;
            ASSERT_NE(e, nullptr);
            SCOPED_TRACE(QStringLiteral("pass %1, item %2").arg(passada).arg(e->item).toStdString());
            EXPECT_EQ(a.TIPO, QStringLiteral("D"));
            EXPECT_EQ(a.SEQUENCIAL_TITULO_PAGAR, e->item);
            EXPECT_EQ(a.MODALIDADE_PAGAMENTO, QLatin1String(e->modalidade));
            EXPECT_EQ(a.FINALIDADE_DOC, QStringLiteral("20"));
            EXPECT_EQ(a.VALOR_BRUTO, e->valorBruto);
            EXPECT_EQ(a.DESCONTO, e->desconto);
            EXPECT_EQ(a.DATA_DESCONTO1, e->dataDesconto);
            EXPECT_EQ(a.DATA_DESCONTO, QLatin1String(e->textoDesconto));
            EXPECT_EQ(a.DATA_VENCIMENTO_ORIGINAL, QDate(2025, 3, 6));
            EXPECT_EQ(a.DATA_EMISSAO_SEM_FORMATO, QDate(2025, 2, 24));
            EXPECT_EQ(a.DATA_EMISSAO, QStringLiteral("20250224"));
            EXPECT_EQ(a.CONTA_CORRENTE, QString::number(10000 + e->item - 7000000));
            EXPECT_EQ(a.QTD_PAGAMENTOS, 4);
            EXPECT_EQ(a.VALOR_TOTAL, 100100);
        });
        EXPECT_EQ(vistos, ordem);
    }
    EXPECT_EQ(itens.Primeiro().SEQUENCIAL_ITEM_PAGAMENTO, ordem.front());
    const std::vector<ItemArquivo> todos = itens.Todos();
    ASSERT_EQ(todos.size(), 4u);
    for (std::size_t i = 0; i < todos.size(); ++i) EXPECT_EQ(todos[i].SEQUENCIAL_ITEM_PAGAMENTO, ordem[int(i)]);
}

// However the items learnt each row's pair (by the batch passes themselves, by a whole pass
// before them, or not at all when that pass was broken off), a batch gets the same rows.
TEST_F(ItensArquivoTeste, ABatchPairTakesOnlyItsOwnRowsInTheQuerysOrder)
{
    const QList<qint64> ordem = OrdemDaQuery();
    enum class Antes { Nada, PassagemInteira, PassagemInterrompida };
    struct Modo {
        const char* nome;
        Antes antes;
    } modos[] = {
        {"os pares das próprias passagens do lote", Antes::Nada},
        {"depois de uma passagem inteira", Antes::PassagemInteira},
        {"depois de uma passagem interrompida na segunda linha", Antes::PassagemInterrompida},
    };
    struct Caso {
        const char* nome;
        const char* finalidade;
        const char* modalidade;
        QList<qint64> itens;  // in any order here: compared in the query's
    } casos[] = {
        {"form 01 holds two rows", "20", "01", {7000001, 7000003}},
        {"form 03 one", "20", "03", {7000002}},
        {"form 41 one", "20", "41", {7000004}},
        {"another purpose takes none", "10", "01", {}},
        {"a form of no row takes none", "20", "43", {}},
    };
    for (const Modo& m : modos) {
        SCOPED_TRACE(m.nome);
        const ItensArquivo itens(q);
        if (m.antes == Antes::PassagemInteira) itens.ParaCada([](const ItemArquivo&) {});
        if (m.antes == Antes::PassagemInterrompida) {
            int linha = 0;
            EXPECT_THROW(itens.ParaCada([&](const ItemArquivo&) {
                if (++linha == 2) throw EAbort();
            }),
                         EAbort);
        }
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            QList<qint64> esperados;
            for (qint64 i : ordem)
                if (c.itens.contains(i)) esperados << i;
            QList<qint64> vistos;
            itens.ParaCadaDoPar(QLatin1String(c.finalidade), QLatin1String(c.modalidade), [&](const ItemArquivo& a) {
                EXPECT_EQ(a.MODALIDADE_PAGAMENTO, QLatin1String(c.modalidade));
                EXPECT_EQ(a.FINALIDADE_DOC, QLatin1String(c.finalidade));
                vistos << a.SEQUENCIAL_ITEM_PAGAMENTO;
            });
            EXPECT_EQ(vistos, esperados);
            EXPECT_TRUE(q.Eof());
        }
    }
}

// The rows counted are the payment's own, once each; the batch named is the one Q_Lote numbers
// (form 03 is the second of 01, 03, 41). Under the limit Q_Lote is not even opened.
TEST_F(ItensArquivoTeste, ABatchTooLargeIsNamedByItsNumberInTheBatchQuery)
{
    TF_Enviar_Pagamento_Banco lista;
    ContextoRemessa ctx;
    ctx.pagamento.SEQUENCIAL_PAGAMENTO = kPagamento;
    const ItensArquivo itens(q);
    TamanhoLotesCNAB240 tamanho(LeiauteGenericoCNAB240());
    itens.ParaCada([&](const ItemArquivo& a) { tamanho.Linha(a, ctx); });
    EXPECT_TRUE(tamanho.Fim(lista, ctx).empty());
    EXPECT_FALSE(lista.Q_Lote.Active());

    // As many more rows of form 03 as push its batch to 100,000 records (2 a row, 2 for its frame).
    ItemArquivo mais;
    mais.FINALIDADE_DOC = QStringLiteral("20");
    mais.MODALIDADE_PAGAMENTO = QStringLiteral("03");
    for (int i = 0; i < 49998; ++i) tamanho.Linha(mais, ctx);
    const std::vector<ProblemaRemessa> log = tamanho.Fim(lista, ctx);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Mensagem, QStringLiteral("O lote 2 (forma de lançamento 03) teria 100000 registros: um lote CNAB 240 "
                                              "comporta no máximo 99999. Divida o pagamento!"));
}

TEST_F(ItensArquivoTeste, AColumnTheQueryLacksIsReportedWhenARowIsRead)
{
    Query parcial;
    parcial.setDatabaseName(QStringLiteral("Data_Base"));
    parcial.SQL = QStringList{QStringLiteral("SELECT 'D' TIPO, 1 CODIGO_EMPRESA FROM DUAL")};
    parcial.Open();
    const ItensArquivo itens(parcial);
    EXPECT_EQ(itens.size(), 1);
    EXPECT_THROW(itens.ParaCada([](const ItemArquivo&) {}), EDatabaseError);

    // Without rows nothing is read, so nothing is missing.
    Query vazia;
    vazia.setDatabaseName(QStringLiteral("Data_Base"));
    vazia.SQL = QStringList{QStringLiteral("SELECT 'D' TIPO FROM DUAL WHERE 1 = 0")};
    vazia.Open();
    const ItensArquivo nenhum(vazia);
    EXPECT_TRUE(nenhum.empty());
    int vistos = 0;
    nenhum.ParaCada([&](const ItemArquivo&) { ++vistos; });
    EXPECT_EQ(vistos, 0);
    EXPECT_EQ(nenhum.Primeiro().SEQUENCIAL_ITEM_PAGAMENTO, 0);
}

// Every column of Q_Arquivo from a table of the test's own, declared as the cases need: a value
// reaches its member as the column's field reads it, whatever its field's type and the form the
// row keeps it in (null, a whole or a fractional number, a number past 53 bits, a text of one
// byte a character with or without accents, one past Latin-1, a number given as text), and a
// value that stays equal from a row to the next or changes. Items kept by the caller keep their
// own row's values.
class ItensArquivoValores : public ItensArquivoTeste {
protected:
    struct Caso {
        const char* coluna;
        const char* declarado;
        std::array<const char*, 3> sql;
        QVariant (*membro)(const ItemArquivo&);
        std::array<QVariant, 3> esperado;  // a QString: null when the text is
    };

    // The query: the cases' columns from TESTE_ITENS, every other column of Q_Arquivo null.
    void Abre(Query& teste, const std::vector<Caso>& casos)
    {
        QStringList declaradas{QStringLiteral("N INTEGER")}, colunas;
        for (const Caso& c : casos)
            declaradas << QStringLiteral("%1 %2").arg(QLatin1String(c.coluna), QLatin1String(c.declarado));
        exec(QStringLiteral("CREATE TABLE TESTE_ITENS (%1)").arg(declaradas.join(u',')));
        for (int linha = 0; linha < 3; ++linha) {
            QStringList valores{QString::number(linha + 1)};
            for (const Caso& c : casos) valores << QString::fromUtf8(c.sql[std::size_t(linha)]);
            exec(QStringLiteral("INSERT INTO TESTE_ITENS VALUES (%1)").arg(valores.join(u',')));
        }
        for (const QString& nome : q.GetFieldNames()) {
            bool doCaso = false;
            for (const Caso& c : casos) doCaso |= nome == QLatin1String(c.coluna);
            colunas << (doCaso ? QStringLiteral("T.") + nome : QStringLiteral("NULL ") + nome);
        }
        teste.setDatabaseName(QStringLiteral("Data_Base"));
        teste.SQL = QStringList{QStringLiteral("SELECT %1 FROM TESTE_ITENS T ORDER BY T.N").arg(colunas.join(u','))};
        teste.Open();
    }

    static void Confere(const std::vector<Caso>& casos, const ItemArquivo& a, int linha)
    {
        for (const Caso& c : casos) {
            SCOPED_TRACE(QStringLiteral("%1, row %2").arg(QLatin1String(c.coluna)).arg(linha + 1).toStdString());
            const QVariant esperado = c.esperado[std::size_t(linha)], lido = c.membro(a);
            EXPECT_EQ(lido, esperado);
            if (esperado.typeId() == QMetaType::QString) {
                EXPECT_EQ(lido.toString().isNull(), esperado.toString().isNull());
            }
        }
    }
};

#define M(n) [](const ItemArquivo& a) { return QVariant::fromValue(a.n); }

TEST_F(ItensArquivoValores, EachValueReachesItsMemberAsItsFieldReadsIt)
{
    const QString nulo;
    const std::vector<Caso> casos{
        // Texts of one byte a character, of every length around the widening steps, accented,
        // equal in two rows, and null between texts.
        {"RAZAO_SOCIAL_FORNECEDOR",
         "VARCHAR2(60)",
         {"'São Paulo Ltda'", "'São Paulo Ltda'", "'Açaí e Cia'"},
         M(RAZAO_SOCIAL_FORNECEDOR),
         {QStringLiteral("São Paulo Ltda"), QStringLiteral("São Paulo Ltda"), QStringLiteral("Açaí e Cia")}},
        {"EMAIL_FORNECEDOR",
         "VARCHAR2(80)",
         {"'financeiro@fornecedor-exemplo.com.br'", "'a@b.c'", "'x'"},
         M(EMAIL_FORNECEDOR),
         {QStringLiteral("financeiro@fornecedor-exemplo.com.br"), QStringLiteral("a@b.c"), QStringLiteral("x")}},
        {"ENDERECO_FORNECEDOR",
         "VARCHAR2(80)",
         {"'RUA DAS FLORES, 1234 - FUNDOS'", "'AV. BRASIL 10'", "'RUA XV DE NOVEMBRO'"},
         M(ENDERECO_FORNECEDOR),
         {QStringLiteral("RUA DAS FLORES, 1234 - FUNDOS"), QStringLiteral("AV. BRASIL 10"),
          QStringLiteral("RUA XV DE NOVEMBRO")}},
        {"CIDADE_FORNECEDOR",
         "VARCHAR2(40)",
         {"NULL", "'CURITIBA'", "NULL"},
         M(CIDADE_FORNECEDOR),
         {nulo, QStringLiteral("CURITIBA"), nulo}},
        // Past Latin-1, then null, then one byte a character again.
        {"NOME_CONTRIBUINTE",
         "VARCHAR2(60)",
         {"'€ 10 – ok'", "NULL", "'ÀÉÎÕÜ ç'"},
         M(NOME_CONTRIBUINTE),
         {QStringLiteral("€ 10 – ok"), nulo, QStringLiteral("ÀÉÎÕÜ ç")}},
        // A number in a text member: its digits, a fraction with the decimal comma, past 53 bits.
        {"CONTA_CORRENTE",
         "NUMBER",
         {"10001", "12.5", "1152921504606846977"},
         M(CONTA_CORRENTE),
         {QStringLiteral("10001"), QStringLiteral("12,5"), QStringLiteral("1152921504606846977")}},
        {"CODIGO_INDICE", "INTEGER", {"9", "-12", "NULL"}, M(CODIGO_INDICE), {QStringLiteral("9"), QStringLiteral("-12"), nulo}},
        {"CODIGO_MOEDA",
         "NUMBER",
         {"-7", "0", "-0.0"},
         M(CODIGO_MOEDA),
         {QStringLiteral("-7"), QStringLiteral("0"), QStringLiteral("0")}},
        // Amounts in cents: whole, of two decimals, of more, null, negative, given as text.
        {"VALOR_BRUTO", "NUMBER", {"100.25", "NULL", "1234"}, M(VALOR_BRUTO), {qint64(10025), qint64(0), qint64(123400)}},
        {"DESCONTO", "NUMBER", {"0.125", "-3.5", "99999999.99"}, M(DESCONTO), {qint64(13), qint64(-350), qint64(9999999999)}},
        {"MULTA", "INTEGER", {"5", "NULL", "-2"}, M(MULTA), {qint64(500), qint64(0), qint64(-200)}},
        {"DESPESAS", "VARCHAR2(20)", {"'12,34'", "NULL", "' 7 '"}, M(DESPESAS), {qint64(1234), qint64(0), qint64(700)}},
        // Whole numbers: rounded half away from zero, past 53 bits, given as text.
        {"CODIGO_FORNECEDOR", "NUMBER", {"9", "2.5", "-2.5"}, M(CODIGO_FORNECEDOR), {qint64(9), qint64(3), qint64(-3)}},
        {"SEQUENCIAL_ITEM_PAGAMENTO",
         "INTEGER",
         {"7000001", "1152921504606846977", "NULL"},
         M(SEQUENCIAL_ITEM_PAGAMENTO),
         {qint64(7000001), qint64(1152921504606846977), qint64(0)}},
        {"CODIGO_EMPRESA", "VARCHAR2(20)", {"'42'", "NULL", "'-3'"}, M(CODIGO_EMPRESA), {qint64(42), qint64(0), qint64(-3)}},
        {"DIAS_ATRASO", "NUMBER", {"3", "NULL", "-1"}, M(DIAS_ATRASO), {3, 0, -1}},
        // Dates: a day count with and without its time, a whole number, null, a date given as text.
        {"DATA_VENCIMENTO_ORIGINAL",
         "DATE",
         {"45722", "NULL", "45722.75"},
         M(DATA_VENCIMENTO_ORIGINAL),
         {QDate(2025, 3, 6), QDate(), QDate(2025, 3, 6)}},
        {"DATA_PAGAMENTO_BOLETO",
         "INTEGER",
         {"45722", "45723", "NULL"},
         M(DATA_PAGAMENTO_BOLETO),
         {QDate(2025, 3, 6), QDate(2025, 3, 7), QDate()}},
        {"DATA_DESCONTO1",
         "VARCHAR2(20)",
         {"'04/03/2025'", "NULL", "'05/03/2025'"},
         M(DATA_DESCONTO1),
         {QDate(2025, 3, 4), QDate(), QDate(2025, 3, 5)}},
    };
    // Every other column is null: an empty text, a zero, an invalid date.
    const std::vector<Caso> nulos{
        {"TIPO", "", {}, M(TIPO), {nulo, nulo, nulo}},
        {"VALOR_TOTAL", "", {}, M(VALOR_TOTAL), {qint64(0), qint64(0), qint64(0)}},
        {"REMESSA_PIX", "", {}, M(REMESSA_PIX), {0, 0, 0}},
        {"DATA_EMISSAO_SEM_FORMATO", "", {}, M(DATA_EMISSAO_SEM_FORMATO), {QDate(), QDate(), QDate()}},
    };
    Query teste;
    Abre(teste, casos);
    ASSERT_EQ(teste.RecordCount(), 3);

    // The rows read by a reader of their own, before the pass below reads them again.
    const std::vector<ItemArquivo> sozinhos = ItensArquivo(teste).Todos();
    ASSERT_EQ(sozinhos.size(), 3u);
    const ItensArquivo itens(teste);
    // Twice: the second pass reads into an item that holds the last row's texts.
    for (int passada = 1; passada <= 2; ++passada) {
        SCOPED_TRACE(passada);
        int linha = 0;
        std::vector<ItemArquivo> guardados;  // copies kept while the next rows are read
        itens.ParaCada([&](const ItemArquivo& a) {
            Confere(casos, a, linha);
            Confere(nulos, a, linha);
            ItemArquivo um;  // the same row read alone, into an item of its own
            um = sozinhos[std::size_t(linha)];
            Confere(casos, um, linha);
            guardados.push_back(a);
            ++linha;
        });
        ASSERT_EQ(linha, 3);
        for (int i = 0; i < 3; ++i) Confere(casos, guardados[std::size_t(i)], i);
    }
    const std::vector<ItemArquivo> todos = itens.Todos();
    ASSERT_EQ(todos.size(), 3u);
    for (int i = 0; i < 3; ++i) Confere(casos, todos[std::size_t(i)], i);
}

// A text where a number or a date is due is refused at its row, the rows before it handed on.
TEST_F(ItensArquivoValores, ATextWhereANumberIsDueIsRefusedAtItsRow)
{
    const std::pair<const char*, const char*> casos[] = {{"VALOR_BRUTO", "'1'"},
                                                         {"CODIGO_FORNECEDOR", "'1'"},
                                                         {"DIAS_ATRASO", "'1'"},
                                                         {"DATA_VENCIMENTO_ORIGINAL", "'06/03/2025'"}};
    for (const auto& [coluna, bom] : casos) {
        SCOPED_TRACE(coluna);
        exec(QStringLiteral("DROP TABLE IF EXISTS TESTE_ITENS"));
        Query teste;
        Abre(teste, {{coluna, "VARCHAR2(20)", {bom, "'dez'", bom}, nullptr, {}}});
        const ItensArquivo itens(teste);
        int vistos = 0;
        EXPECT_THROW(itens.ParaCada([&](const ItemArquivo&) { ++vistos; }), EConvertError);
        EXPECT_EQ(vistos, 1);
    }
}

#undef M

}  // namespace
}  // namespace kelto::teste
