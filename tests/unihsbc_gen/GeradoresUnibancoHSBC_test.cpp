// The Unibanco and HSBC generators sent as the clerk sends them, on the demo database with fixed
// dates (paid 06/03/2025, sent 05/03/2025 10:20:30): golden files of each Unibanco modality and
// each HSBC segment, compared byte for byte and passed through the independent checks; the
// control field as the database computes it against exact integers; the rows refused before a
// sequence number is taken; the log emptied by Unibanco only; and the writing failures of each.
// Every golden file was read against the record tables before it was kept; the comment over each
// table names what was checked by hand.
#include "BaseGerador.h"

#include "cnab240/GeradoresCNAB240.h"
#include "platform/core/Excecoes.h"
#include "remittance/ProcedimentoGeracao.h"
#include "remittance/U_Enviar_Pagamento_Banco.h"
#include "remittance/VerificaArquivo.h"
#include "remittance/U_Enviar_Pagamento_Banco_Senha.h"
#include "remittance/LayoutUnibanco.h"
#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"
#include "tests/support/Cnab240Checker.h"
#include "tests/support/UnibancoChecker.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace kelto::teste {
namespace {

using M = QMap<QString, QString>;
constexpr int kContaHSBC = 7;
constexpr int kContaUnibanco = 8;

// Writes to the real file and, from the write after `boas` on, fails as a full disk does.
class DiscoCheio : public QIODevice {
public:
    DiscoCheio(const QString& caminho, int boas) : arquivo_(caminho), boas_(boas) {}
    bool open(OpenMode modo) override
    {
        return arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate) && QIODevice::open(modo | QIODevice::Unbuffered);
    }
    void close() override
    {
        arquivo_.close();
        QIODevice::close();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* dados, qint64 tamanho) override
    {
        if (boas_-- <= 0) {
            setErrorString(QStringLiteral("No space left on device"));
            return -1;
        }
        const qint64 escrito = arquivo_.write(dados, tamanho);
        return arquivo_.flush() ? escrito : -1;
    }

private:
    QFile arquivo_;
    int boas_;
};

class AberturaCheia {
public:
    explicit AberturaCheia(int boas) : antes_(AberturaRemessa())
    {
        AberturaRemessa() = [boas](int, const QString& caminho) {
            auto d = std::make_unique<DiscoCheio>(caminho, boas);
            if (!d->open(QIODevice::WriteOnly)) throw EInOutError(QStringLiteral("não abriu ") + caminho);
            return std::unique_ptr<QIODevice>(std::move(d));
        };
    }
    ~AberturaCheia() { AberturaRemessa() = antes_; }

private:
    std::function<std::unique_ptr<QIODevice>(int, const QString&)> antes_;
};

struct CasoGolden {
    const char* nome;  // golden/<nome>.REM
    const char* modalidade;
    M modalidadeColunas;
    M tituloColunas = {};
};

class GeradoresUnibancoHSBC : public BaseGerador {
protected:
    void SetUp() override
    {
        BaseGerador::SetUp();
        (void)&GeraPagamentoEletronicoUnibanco;
        (void)&GeraPagamentoEletronicoHSBC;
        roteiro.onPreview = [](ui::Printable&) {};  // the log report
    }

    // Runs the generator on the payment as the password dialog would, without showing it (so the
    // log is not emptied by the dialog); returns what came out of it.
    std::exception_ptr executa(int pagamento, const GeradorRemessa& g)
    {
        form_ = std::make_unique<TF_Enviar_Pagamento_Banco>();
        F_Enviar_Pagamento_Banco = form_.get();
        form_->TavrikRadioGroup1->setItemIndex(0);
        form_->show();
        EXPECT_TRUE(form_->Q_Pagamento.Locate(QStringLiteral("SEQUENCIAL_PAGAMENTO"), pagamento));
        TF_Enviar_Pagamento_Banco_Senha senha;
        std::exception_ptr saiu;
        try {
            TF_Enviar_Pagamento_Banco* lista = form_.get();
            ExecutaGeracao(lista, senha, g);
        } catch (...) {
            saiu = std::current_exception();
        }
        form_.reset();
        return saiu;
    }

    // Sends the payment and compares its file with golden/<nome>.REM (ConfereGolden). The
    // payment's file name is then forgotten, so the next payment of the test gets the same name.
    void confere(int pagamento, int conta, const QString& nome, const std::function<QStringList(const QByteArray&)>& checa)
    {
        const QByteArray gerado = geraArquivo(pagamento, conta);
        ASSERT_FALSE(gerado.isEmpty());
        EXPECT_EQ(checa(gerado), QStringList{}) << checa(gerado).join(u'\n').toStdString();
        EXPECT_EQ(situacao(pagamento), QStringLiteral("E"));
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET NOME_ARQUIVO = NULL WHERE SEQUENCIAL_PAGAMENTO = %1")
                 .arg(pagamento));
        QFile::remove(caminho(conta));

        ConfereGolden(gerado, QStringLiteral(KELTO_GOLDEN_DIR "/") + nome + QStringLiteral(".REM"));
    }

    int contador(int conta)
    {
        return valor(QStringLiteral("select NVL(SEQUENCIAL_PAGA_ELETRONICO,0) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO "
                                    "where SEQUENCIAL_CONTA_CORRENTE = %1")
                         .arg(conta))
            .toInt();
    }
};

// Suppliers' accounts at Unibanco itself, DOC/TED clearing, and each modality's own columns.
// Checked by hand, every record: header (01REMESSA08CONTAS A PAGAR, agency 0123, account 123456,
// digit 7, company cut to 30 and folded, 409UNIBANCO and 7 blanks, 050325, 000001); details
// (payer 0123/123456/7, the modality's columns at their positions, 4 and 0 at 051-052, the
// clearing digit and DOC purpose, the net amount, dates 050325 and 060325, the control field,
// the sequence 000002); trailer (count 000001, total = the detail's amount, 000003 twice).
// Modality 06 pays a tribute whose control product has 19 digits: its first 18 are written.
TEST_F(GeradoresUnibancoHSBC, GoldenFileOfEachUnibancoModality)
{
    const M conta{{"CODIGO_BANCO_FORNECEDOR", "409"},
                  {"CODIGO_AGENCIA_FORNECEDOR", "123"},
                  {"DIGITO_AGENCIA_FORNECEDOR", "'4'"},
                  {"CONTA_CORRENTE_FORNECEDOR", "'98765'"},
                  {"DIGITO_CONTA_FORNECEDOR", "'3'"},
                  {"CODIGO_COMPENSACAO", "'5'"},
                  {"FINALIDADE_DOC", "1"},
                  {"DESCRICAO_MODALIDADE", "'CREDITO EM CONTA'"},
                  {"RAZAO_SOCIAL_FAVORECIDO", "'AGROPECUÁRIA VALE VERDE LTDA'"},
                  {"TIPO_PESSOA_FAVORECIDO", "'J'"},
                  {"CNPJ_CPF_FAVORECIDO", "'34.567.891/0001-84'"}};
    auto com = [&](M m) {
        for (auto it = conta.begin(); it != conta.end(); ++it)
            if (!m.contains(it.key())) m[it.key()] = it.value();
        return m;
    };
    const M tributo{{"ID_CONTRIBUINTE", "'12345678000195'"},
                    {"NOME_CONTRIBUINTE", "'FRIGORÍFICO SERRA AZUL'"},
                    {"CODIGO_RECEITA_TRIBUTO", "'6106'"},
                    {"EXERCICIO", "'28022025'"},
                    {"TIPO_CONTRIBUINTE", "'1'"}};
    auto comTributo = [&](M m) {
        for (auto it = tributo.begin(); it != tributo.end(); ++it) m[it.key()] = it.value();
        return com(m);
    };
    const CasoGolden casos[] = {
        {"unibanco_01", "01", com({{"DIGITO_CONTA_FORNECEDOR", "'3X'"}})},
        {"unibanco_02", "02", com({{"CODIGO_COMPENSACAO", "'7'"}, {"FINALIDADE_DOC", "2"}})},
        {"unibanco_03", "03", com({}), {{"NUMERO_TITULO_BANCO", "'OC-7788'"}}},
        {"unibanco_04", "04", com({})},
        {"unibanco_05", "05", comTributo({{"VALOR_RECEITA_BRUTA_ACUMULADA", "880000.00"}})},
        {"unibanco_06", "06", comTributo({{"NUMERO_REFERENCIA_TRIBUTO", "'99999999999999999'"}, {"CODIGO_COMPENSACAO", "'9'"}})},
        {"unibanco_07", "07", comTributo({{"TIPO_DOCUMENTO", "'2'"}}), {{"MULTA", "12.30"}}},
        {"unibanco_30",
         "30",
         com({{"NOSSO_NUMERO", "'12345678901'"}, {"CAMPO_LIVRE", "'1234567890123456789012345'"}, {"VALOR_DOCUMENTO", "1645.00"}}),
         {{"ABATIMENTO", "5.00"}}},
        {"unibanco_31", "31",
         com({{"CODIGO_BANCO_FORNECEDOR", "341"},
              {"NOSSO_NUMERO", "'00012345'"},
              {"DIGITO_CODIGO_BARRA", "'3'"},
              {"FATOR_VENCIMENTO", "'1000'"},
              {"CAMPO_LIVRE", "'1090012345600001234500015'"},
              {"VALOR_DOCUMENTO", "2210.00"}})},
    };
    int pagamento = 9800;
    for (const CasoGolden& c : casos) {
        SCOPED_TRACE(c.nome);
        ++pagamento;
        inserePagamento(pagamento, kContaUnibanco);
        insereTitulo(pagamento,
                     {pagamento * 10 + 1, 1, QString::fromLatin1(c.modalidade), 2750.00, c.modalidadeColunas, c.tituloColunas});
        confere(pagamento, kContaUnibanco, QString::fromLatin1(c.nome), &VerificaUnibanco);
    }
}

// Checked by hand: file header (399, 0000, 0, CNPJ type 2, identification, agency 00456, account
// with the digit's first character, last character apart, names cut and folded, 1, 05032025,
// 102030, payment number, 020, 01600, CPG, Y2K); batch headers (C, service = purpose or 01, form,
// 020, address); segments A (clearing code, bank, agency and account by form, favored, your
// number, due date, R$, the amount without charges, N, 0); B (inscription, address, district,
// city, CEP 5+3, UF); D (favored's CNPJ, INSS code 2100, month and year, amounts); J (bar code
// parts, name, due date, amount with charges and reductions, discount, addition, payment date,
// document amount, your number, N); batch trailers (records, amount, 15 zeros for boletos);
// file trailer (batches, records).
TEST_F(GeradoresUnibancoHSBC, GoldenFileOfEachHSBCSegment)
{
    const M conta{{"CODIGO_BANCO_FORNECEDOR", "399"},   {"CODIGO_AGENCIA_FORNECEDOR", "456"},
                  {"DIGITO_AGENCIA_FORNECEDOR", "'5'"}, {"CONTA_CORRENTE_FORNECEDOR", "'123450'"},
                  {"DIGITO_CONTA_FORNECEDOR", "'67'"},  {"CODIGO_COMPENSACAO", "'000'"}};
    const CasoGolden casos[] = {
        {"hsbc_a_b", "01", conta, {{"MULTA", "3.00"}, {"DATA_VENCIMENTO_ORIGINAL", QString::number(kDataPagamento - 2)}}},
        {"hsbc_a_b_d", "34", M{{"CODIGO_BANCO_FORNECEDOR", "399"}, {"ID_PARAMETRO_PAGAMENTO_INSS", "1"}}},
        {"hsbc_j",
         "31",
         [&] {
             M m = conta;
             m["CARTEIRA"] = "'1'";
             m["NOSSO_NUMERO"] = "'0012345'";
             m["DIGITO_CODIGO_BARRA"] = "'7'";
             m["FATOR_VENCIMENTO"] = "'1000'";
             m["CAMPO_LIVRE"] = "'1234567890123456789012345'";
             m["VALOR_DOCUMENTO"] = "2240.00";
             return m;
         }(),
         {{"ABATIMENTO", "10.00"}}},
    };
    int pagamento = 9700;
    for (const CasoGolden& c : casos) {
        SCOPED_TRACE(c.nome);
        ++pagamento;
        inserePagamento(pagamento, kContaHSBC);
        insereTitulo(pagamento,
                     {pagamento * 10 + 1, 2, QString::fromLatin1(c.modalidade), 2240.00, c.modalidadeColunas, c.tituloColunas});
        insereTitulo(pagamento, {pagamento * 10 + 2, 6, QString::fromLatin1(c.modalidade), 1180.75, c.modalidadeColunas, {}});
        confere(pagamento, kContaHSBC, QString::fromLatin1(c.nome), &VerificaCnab240HSBC);
    }
}

// The statement the generator runs, on the database, against (operand + amount) x operation in
// exact integers: 18 digits and fewer, exactly 10^18, and 19 digits whose first 18 are kept.
TEST_F(GeradoresUnibancoHSBC, ControlFieldOfTheDatabaseAgreesWithExactIntegers)
{
    struct Caso {
        const char* operando;
        const char* valor;
        const char* operacao;
    };
    const Caso casos[] = {
        {"040901230000123456", "0000000275000", "1"},
        {"040901230000123456", "0000000275000", "7"},
        {"000000000000000005", "0000000000001", "1"},
        {"999999999999999990", "0000000247000", "9"},
        {"999999999999999999", "9999999999999", "9"},
        {"111111111111111111", "0000000000001", "9"},  // 1000000000000000008: 19 digits
        {"111111111111111110", "0000000000001", "9"},  // 999999999999999999
        {"123456789012345670", "0000000247000", "0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operando + std::string(" ") + c.valor + " " + c.operacao);
        const QString o = QString::fromLatin1(c.operando), v = QString::fromLatin1(c.valor), t = QString::fromLatin1(c.operacao);
        const QString retorno = ControleUnibancoBanco(o, v, t);
        EXPECT_EQ(CampoControleUnibanco(retorno), ControleExatoUnibanco(o, v, t));
        EXPECT_TRUE(retorno.size() == 18 || retorno.size() == 19) << retorno.toStdString();
    }
    EXPECT_EQ(ControleUnibancoBanco(u"999999999999999999"_qs, u"9999999999999"_qs, u"9"_qs), u"9000089999999999982"_qs);
    EXPECT_EQ(CampoControleUnibanco(ControleUnibancoBanco(QString(), u"1"_qs, u"1"_qs)), QString(18, u'0'));
}

// A row of an unknown modality, and a tribute of modality 05 without revenue, are refused
// before anything is written; no file, no sequence number taken, nothing recorded.
TEST_F(GeradoresUnibancoHSBC, UnibancoRefusesRowsThatWouldBreakTheFile)
{
    struct Caso {
        const char* modalidade;
        M colunas;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"08", M{{"CODIGO_BANCO_FORNECEDOR", "409"}}, "Modalidade de pagamento 08 não é gerada no arquivo do Unibanco!"},
        {"05", M{{"VALOR_RECEITA_BRUTA_ACUMULADA", "0"}},
         "O campo \"Receita Bruta Acumulada\" não pode ser zero, para títulos com modalidade pagamento 05!"},
    };
    int pagamento = 9900;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade);
        ++pagamento;
        inserePagamento(pagamento, kContaUnibanco);
        insereTitulo(pagamento, {pagamento * 10 + 1, 1, QStringLiteral("01"), 100.00, M{{"CODIGO_BANCO_FORNECEDOR", "409"}}, {}});
        insereTitulo(pagamento, {pagamento * 10 + 2, 1, QString::fromLatin1(c.modalidade), 200.00, c.colunas, {}});
        const int antes = contador(kContaUnibanco);
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        envia(pagamento);
        EXPECT_EQ(log(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(arquivos(kContaUnibanco).isEmpty());
        EXPECT_EQ(situacao(pagamento), QStringLiteral("A"));
        EXPECT_EQ(contador(kContaUnibanco), antes);
        exec(QStringLiteral("DELETE FROM KELTO_FIN__LOG_REMESSA_PAGFOR"));
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SEQUENCIAL_PAGAMENTO = %1")
                 .arg(pagamento));
    }
}

// A log row left by an earlier run: Unibanco empties the log before validating and sends; HSBC
// does not, and the row stops its send.
TEST_F(GeradoresUnibancoHSBC, OnlyUnibancoEmptiesTheLogBeforeValidating)
{
    const QString velho =
        QStringLiteral("INSERT INTO KELTO_FIN__LOG_REMESSA_PAGFOR (SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) "
                       "VALUES (1, 1, 'de outro envio')");
    inserePagamento(9951, kContaUnibanco);
    insereTitulo(9951, {99511, 1, QStringLiteral("04"), 100.00, M{{"CODIGO_BANCO_FORNECEDOR", "409"}}, {}});
    exec(velho);
    roteiro.expectMessage(ui::MsgKind::Information,
                          QStringLiteral("Arquivo ") + caminho(kContaUnibanco) + QStringLiteral(" gerado !"));
    EXPECT_FALSE(executa(9951, GeradorUnibanco()));
    EXPECT_EQ(situacao(9951), QStringLiteral("E"));
    EXPECT_TRUE(log().isEmpty());

    inserePagamento(9952, kContaHSBC);
    insereTitulo(9952, {99521, 2, QStringLiteral("01"), 100.00, M{{"CODIGO_BANCO_FORNECEDOR", "237"}}, {}});
    exec(velho);
    roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
    const std::exception_ptr saiu = executa(9952, GeradorCNAB240(BancoCNAB240::HSBC));
    ASSERT_TRUE(saiu);
    EXPECT_THROW(std::rethrow_exception(saiu), EAbort);
    EXPECT_EQ(log(), QStringList{QStringLiteral("de outro envio")});
    EXPECT_EQ(situacao(9952), QStringLiteral("A"));
    EXPECT_TRUE(arquivos(kContaHSBC).isEmpty());
    EXPECT_EQ(roteiro.pending(), 0);
}

// A row without a purpose belongs to no batch: it is never written, but its amount is in the
// payment's total, so the verifier refuses the file and nothing is recorded.
TEST_F(GeradoresUnibancoHSBC, AnHSBCRowWithoutPurposeIsLeftOutAndTheFileRefused)
{
    inserePagamento(9971, kContaHSBC);
    insereTitulo(9971, {99711, 2, QStringLiteral("01"), 100.00, M{{"CODIGO_BANCO_FORNECEDOR", "237"}}, {}});
    insereTitulo(9971,
                 {99712, 2, QStringLiteral("01"), 50.00, M{{"CODIGO_BANCO_FORNECEDOR", "237"}, {"FINALIDADE_DOC", "NULL"}}, {}});
    const int antes = contador(kContaHSBC);
    roteiro.expectMessage(ui::MsgKind::Information, MensagemVerificacao::ValorTotal());
    roteiro.expectMessage(ui::MsgKind::Error, QStringLiteral("O pagamento 9971 não foi enviado."));
    // What was written, read under its working name as it is closed: a refused file is removed.
    QByteArray bytes;
    const QFileInfo final(caminho(kContaHSBC));
    EtapasRemessa() = [&](EtapaRemessa e) {
        QFile t(final.path() + QStringLiteral("/.") + final.fileName() + QStringLiteral(".envio"));
        if (e == EtapaRemessa::Gravacao && t.open(QIODevice::ReadOnly)) bytes = t.readAll();
    };
    EXPECT_FALSE(executa(9971, GeradorCNAB240(BancoCNAB240::HSBC)));
    EtapasRemessa() = nullptr;
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(Linhas(bytes).size(), 6);  // headers, A and B of the row with a purpose, trailers
    EXPECT_EQ(VerificaCnab240HSBC(bytes), QStringList{});
    EXPECT_TRUE(arquivos(kContaHSBC).isEmpty());
    EXPECT_EQ(situacao(9971), QStringLiteral("A"));
    EXPECT_EQ(contador(kContaHSBC), antes);
}

// When no row has a purpose, no row belongs to a batch: HSBC refuses the payment as the other
// CNAB 240 generators do, naming it; no file, nothing recorded.
TEST_F(GeradoresUnibancoHSBC, AnHSBCPaymentWithoutAnyPurposeIsRefusedNamingIt)
{
    inserePagamento(9972, kContaHSBC);
    insereTitulo(9972,
                 {99721, 2, QStringLiteral("01"), 100.00, M{{"CODIGO_BANCO_FORNECEDOR", "237"}, {"FINALIDADE_DOC", "NULL"}}, {}});
    insereTitulo(9972,
                 {99722, 2, QStringLiteral("01"), 50.00, M{{"CODIGO_BANCO_FORNECEDOR", "237"}, {"FINALIDADE_DOC", "NULL"}}, {}});
    const int antes = contador(kContaHSBC);
    digitaSenha();
    roteiro.expectMessage(ui::MsgKind::Error, SemRegistro(9972));
    roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
    envia(9972);
    EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
    EXPECT_EQ(roteiro.messages().size(), 2) << roteiro.lines().join(u'\n').toStdString();
    EXPECT_TRUE(arquivos(kContaHSBC).isEmpty());
    EXPECT_EQ(situacao(9972), QStringLiteral("A"));
    EXPECT_EQ(contador(kContaHSBC), antes);
}

// A payment without rows writes no record: each generator tells the clerk so, names the
// payment and cancels the send; no file, nothing recorded.
TEST_F(GeradoresUnibancoHSBC, APaymentWithoutRowsIsToldAndNotSent)
{
    for (const auto& [pagamento, conta] : {std::pair{9981, kContaHSBC}, std::pair{9982, kContaUnibanco}}) {
        SCOPED_TRACE(pagamento);
        inserePagamento(pagamento, conta);
        const int antes = contador(conta);
        digitaSenha();
        roteiro.expectMessage(ui::MsgKind::Error, SemItens(pagamento));
        roteiro.expectMessage(ui::MsgKind::Information, QStringLiteral("Envio do arquivo cancelado !"));
        envia(pagamento);
        EXPECT_EQ(roteiro.pending(), 0) << roteiro.lines().join(u'\n').toStdString();
        EXPECT_EQ(situacao(pagamento), QStringLiteral("A"));
        EXPECT_TRUE(arquivos(conta).isEmpty());
        EXPECT_EQ(contador(conta), antes);
        exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SEQUENCIAL_PAGAMENTO = %1")
                 .arg(pagamento));
    }
}

// A full disk after the header and one record: Unibanco closes and verifies the short file (the
// verifier's messages are told), records nothing and then passes the error on; HSBC passes it on
// at once, unverified. Neither leaves a file: what was written is read under its working name
// as it is closed.
TEST_F(GeradoresUnibancoHSBC, AWritingFailureOfEachGenerator)
{
    inserePagamento(9961, kContaUnibanco);
    insereTitulo(9961, {99611, 1, QStringLiteral("04"), 100.00, M{{"CODIGO_BANCO_FORNECEDOR", "409"}}, {}});
    insereTitulo(9961, {99612, 1, QStringLiteral("04"), 200.00, M{{"CODIGO_BANCO_FORNECEDOR", "409"}}, {}});
    inserePagamento(9962, kContaHSBC);
    insereTitulo(9962, {99621, 2, QStringLiteral("01"), 100.00, M{{"CODIGO_BANCO_FORNECEDOR", "237"}}, {}});
    const int antesU = contador(kContaUnibanco), antesH = contador(kContaHSBC);
    const QString disco = QStringLiteral("Falha ao gravar o arquivo %1: No space left on device");
    struct Caso {
        int pagamento, conta;
        GeradorRemessa gerador;
        QStringList mensagens;
        int linhas;
    };
    const Caso casos[] = {
        {9961,
         kContaUnibanco,
         GeradorUnibanco(),
         // the file cut short by the full disk: its missing trailer says so, once
         {QStringLiteral("Problemas com o registro Trailler(linha 2)! Tente gerá-lo novamente!")},
         2},
        {9962, kContaHSBC, GeradorCNAB240(BancoCNAB240::HSBC), {}, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagamento);
        for (const QString& m : c.mensagens) roteiro.expectMessage(ui::MsgKind::Information, m);
        std::exception_ptr saiu;
        QByteArray escrito;
        const QFileInfo final(caminho(c.conta));
        const QString trabalho = final.path() + QStringLiteral("/.") + final.fileName() + QStringLiteral(".envio");
        EtapasRemessa() = [&](EtapaRemessa e) {
            QFile t(trabalho);
            if (e == EtapaRemessa::Gravacao && t.open(QIODevice::ReadOnly)) escrito = t.readAll();
        };
        {
            AberturaCheia cheio(2);
            saiu = executa(c.pagamento, c.gerador);
        }
        EtapasRemessa() = nullptr;
        EXPECT_EQ(roteiro.pending(), 0);
        ASSERT_TRUE(saiu);
        try {
            std::rethrow_exception(saiu);
        } catch (const EInOutError& e) {
            EXPECT_EQ(e.Message(),
                      disco.arg(caminho(c.conta)) + QStringLiteral("\nO pagamento %1 não foi enviado.").arg(c.pagamento));
        } catch (...) {
            ADD_FAILURE() << "another exception came out";
        }
        EXPECT_EQ(Linhas(escrito).size(), c.linhas);
        EXPECT_FALSE(QFile::exists(caminho(c.conta)));
        EXPECT_FALSE(QFile::exists(trabalho));
        EXPECT_EQ(situacao(c.pagamento), QStringLiteral("A"));
    }
    EXPECT_EQ(contador(kContaUnibanco), antesU);
    EXPECT_EQ(contador(kContaHSBC), antesH);
}

}  // namespace
}  // namespace kelto::teste
