/*
 * Runs the demo database's built-in routines through one connection that the whole suite shares,
 * and also runs the C++ MensagemErro directly on raw texts. The routines covered are the current
 * company, the company-filtered payment view, SO_NUMERO, the error translation, the inconsistency
 * blocks, cheque numbering and F_TITULOS_PAGOS_CHEQUE. The fixture opens the in-memory demo once,
 * so the current company set through DefineEmpresa carries over from one test to the next. Each
 * test that reads company-filtered rows therefore sets the company itself first.
 */
#include "database/Rotinas.h"

#include "platform/core/Excecoes.h"
#include "tests/database/BancoTeste.h"

#include <gtest/gtest.h>

using kelto::EDatabaseError;
using namespace kelto::teste;

namespace {

// One in-memory demo database per suite, made in SetUpTestSuite and released in TearDownTestSuite;
// every TEST_F here reads and writes the same rows and session state.
class RotinasDemo : public ::testing::Test {
protected:
    // Built once before the first test of the fixture, so rows changed by one test are seen by the
    // tests that run after it.
    static void SetUpTestSuite() { banco_ = BancoDemoEmMemoria(); }
    static void TearDownTestSuite() { banco_.reset(); }
    kelto::sql::Connection& c() { return *banco_; }

    // The statement the error display runs for every raw message.
    QVariant Amigavel(const QVariant& tecnica)
    {
        // The raw message is bound as :1, so quotes or colons inside it reach the function as text
        // and never as SQL.
        return Valor(c(), QStringLiteral("select kelto.pkg_erro.mensagem_erro(:1) mensagem from dual"), {tecnica});
    }
    // Returns the engine's raw message, or the marker text when the statement runs without error;
    // a case that stops failing then shows up as a wrong translation instead of an exception
    // escaping the test.
    QString ErroDe(const QString& sql)
    {
        try {
            c().exec(sql);
        } catch (const EDatabaseError& e) {
            return e.Message();
        }
        return QStringLiteral("(no error)");
    }
    // The company travels as a double, the same Float binding the literal cases use for :empresa.
    void DefineEmpresa(double empresa) { Executa(c(), QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(:1); END;"), {empresa}); }

    // Shared by every test through c(); reset in TearDownTestSuite, so nothing may hold the
    // reference after the suite ends.
    static std::shared_ptr<kelto::sql::Connection> banco_;
};
std::shared_ptr<kelto::sql::Connection> RotinasDemo::banco_;

TEST_F(RotinasDemo, SetEmpresaIsWhatGetEmpresaReturnsWithoutParentheses)
{
    // Holds only while no earlier test in this suite has called DefineEmpresa, because the
    // session's company outlives each test.
    EXPECT_TRUE(Valor(c(), QStringLiteral("select KELTO.PKG_KELTO.Get_Empresa EMPRESA from dual")).isNull())
        << "no company before SET_EMPRESA";
    DefineEmpresa(2.0);
    // Get_Empresa is written without parentheses, as a bare name both in the select list and in
    // the WHERE clause below.
    EXPECT_EQ(Valor(c(), QStringLiteral("select KELTO.PKG_KELTO.Get_Empresa EMPRESA from dual")).toLongLong(), 2);
    // In a WHERE clause, as the logo query has it.
    EXPECT_EQ(Valor(c(), QStringLiteral(
                             "SELECT RAZAO_SOCIAL FROM KELTO_FIS.EMPRESA WHERE CODIGO_EMPRESA = KELTO.PKG_KELTO.GET_EMPRESA"))
                  .toString(),
              QStringLiteral("DISTRIBUIDORA SABOR DO CAMPO LTDA"));
    // Back to company 1, so the tests that follow see the session's default company.
    DefineEmpresa(1.0);
    EXPECT_EQ(Valor(c(), QStringLiteral("select KELTO.PKG_KELTO.Get_Empresa EMPRESA from dual")).toLongLong(), 1);
}

TEST_F(RotinasDemo, PaymentListShowsOnlyTheCurrentCompany)
{
    DefineEmpresa(2.0);
    // The view keeps only the current company's payments: with company 2 the single row is payment
    // 1401.
    auto dois = Linhas(c(), QStringLiteral("select sequencial_pagamento from KELTO_FIN.V_Pagamento_Eletronico"));
    ASSERT_EQ(dois.size(), 1);
    EXPECT_EQ(dois[0][0].toLongLong(), 1401);
    // After switching to company 1, the same payment no longer passes the view's filter, so the
    // count is 0.
    DefineEmpresa(1.0);
    EXPECT_EQ(
        Valor(c(), QStringLiteral("select count(*) from KELTO_FIN.V_Pagamento_Eletronico where sequencial_pagamento = 1401"))
            .toLongLong(),
        0);
}

TEST_F(RotinasDemo, SetNlsParametersIsCallable)
{
    // Only checks that the block runs; its effect on the session is not read back.
    EXPECT_NO_THROW(c().exec(QStringLiteral("BEGIN KELTO.SET_NLS_PARAMETERS; END;")));
}

TEST_F(RotinasDemo, SoNumeroKeepsTheDigitsInOrder)
{
    // A table of input text and expected output; a null saida means SQL NULL is expected, not an
    // empty string.
    struct Caso {
        const char* entrada;
        const char* saida;
    };  // saida nullptr: null, as Oracle's empty text
    const Caso casos[] = {
        {"12.345.678/0001-95", "12345678000195"},
        {"987.654.321-00", "98765432100"},
        {"a1b2c3", "123"},
        {"sem digitos", nullptr},
        {"", nullptr},
        {"0042", "0042"},  // leading zeros stay: the result is text
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.entrada);
        // The input is bound as a parameter, so every case is a text value; the next test covers
        // other kinds of value.
        QVariant v = Valor(c(), QStringLiteral("select KELTO.SO_NUMERO(:1) from dual"), {QString::fromUtf8(k.entrada)});
        // The result is compared as text, which keeps leading zeros such as "0042".
        if (k.saida)
            EXPECT_EQ(v.toString(), QString::fromUtf8(k.saida));
        else
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    }
}

// What the statements hand it besides a text: numbers read as their text, NULL, characters that
// are more than one byte, bytes that are no UTF-8 at all.
TEST_F(RotinasDemo, SoNumeroOfEveryKindOfValue)
{
    // Each expressao is spliced into the SQL text, so NULL, numbers and subqueries are evaluated
    // by the engine before SO_NUMERO sees them; for example -12 and 1.5 lose their sign and point
    // and give "12" and "15".
    struct Caso {
        const char* expressao;
        const char* saida;
    };  // saida nullptr: null
    const Caso casos[] = {
        {"12345", "12345"},
        {"-12", "12"},
        {"1.5", "15"},
        {"NULL", nullptr},
        {"'Nº 1.234-5 Ç'", "12345"},
        {"'ÇÃO'", nullptr},
        {"(SELECT V FROM BYTES_SOLTOS)", "12345"},
        {"TRIM('  07 ')", "07"},
    };
    // a text whose bytes are no UTF-8 is stored by the engine's own SQL, which Oracle cannot write
    c().execScript(QStringLiteral("CREATE TEMP TABLE BYTES_SOLTOS AS SELECT CAST(X'C331E28232FF33F09F9834EDA08035' AS TEXT) V"));
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.expressao);
        // The parameter list is empty because the expression is part of the statement text itself.
        QVariant v = Valor(c(), QStringLiteral("select KELTO.SO_NUMERO(%1) from dual").arg(QString::fromUtf8(k.expressao)), {});
        if (k.saida)
            EXPECT_EQ(v.toString(), QString::fromUtf8(k.saida));
        else
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
    }
    // The temp table is dropped so that a later run on the same connection can create it again.
    c().execScript(QStringLiteral("DROP TABLE BYTES_SOLTOS"));
}

// Raw messages the engine gives for what the module can do wrong, and the text the user sees.
TEST_F(RotinasDemo, MensagemErroTranslatesWhatTheEngineReallySays)
{
    // Each case runs a statement that fails, then passes the raw message through the same SQL
    // function the error display uses.
    struct Caso {
        const char* nome;
        const char* sql;
        const char* amigavel;
    };
    const Caso casos[] = {
        {"unique", "INSERT INTO KELTO_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'OUTRO')",
         "Registro já cadastrado: já existe outro com o mesmo valor em KELTO_FIN.BANCO.CODIGO_BANCO."},
        {"not null", "INSERT INTO KELTO_FIN.BANCO (CODIGO_BANCO) VALUES (999)",
         "Campo obrigatório não preenchido: KELTO_FIN.BANCO.NOME."},
        {"foreign key", "INSERT INTO KELTO_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (99, 9999, '1')",
         "O registro está relacionado a outro: a referência informada não existe, ou há registros que dependem deste."},
        {"check", "UPDATE KELTO_FIN.USUARIO_PAGAMENTO_ELETRONICO SET ENVIA_BANCO = 5",
         "Valor não permitido: a regra ENVIA_BANCO IN (0, 1) não foi atendida."},
        {"no table", "SELECT * FROM KELTO_FIN.TABELA_QUE_NAO_EXISTE",
         "A tabela KELTO_FIN.TABELA_QUE_NAO_EXISTE não existe no banco de dados."},
        {"no column", "SELECT COLUNA_INEXISTENTE FROM KELTO_FIN.BANCO",
         "A coluna COLUNA_INEXISTENTE não existe no banco de dados."},
        {"one row", "INSERT INTO KELTO.CONFIG_KELTO (VALIDAR_CNPJ_CPF) VALUES (0)", "KELTO.CONFIG_KELTO aceita uma única linha"},
    };
    // The case name is traced so a mismatch shows which kind of failure went wrong.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // ErroDe swallows only EDatabaseError; any other exception ends the test.
        QString tecnica = ErroDe(QString::fromUtf8(k.sql));
        // On a mismatch the raw message is printed, showing the exact text the engine gave.
        EXPECT_EQ(Amigavel(tecnica).toString(), QString::fromUtf8(k.amigavel)) << tecnica.toStdString();
    }
}

// A plain TEST without the fixture: it calls the C++ MensagemErro with no database, and texts it
// does not know come back unchanged.
TEST(MensagemErro, KnownTextsAndTheRawTextOtherwise)
{
    struct Caso {
        const char* tecnica;
        const char* amigavel;
    };
    // The UNIQUE case shows that a table name with a double underscore, such as
    // KELTO_FIN__CONTA_CORRENTE, is shown as KELTO_FIN.CONTA_CORRENTE for each column listed.
    const Caso casos[] = {
        {"database is locked", "O banco de dados está ocupado por outra estação. Aguarde alguns instantes e tente novamente."},
        {"database table is locked",
         "O banco de dados está ocupado por outra estação. Aguarde alguns instantes e tente novamente."},
        {"string or blob too big", "Um valor informado é maior do que o campo permite."},
        {"value too large for column NOMINAL", "Um valor informado é maior do que o campo permite."},
        {"'12,5x' is not a valid floating point value", "O valor '12,5x' não pôde ser convertido para o tipo do campo."},
        {"'31/02/2026' is not a valid date", "O valor '31/02/2026' não pôde ser convertido para o tipo do campo."},
        {"'abc' não é um valor numérico válido", "O valor 'abc' não pôde ser convertido para o tipo do campo."},
        {"'7,5' is not a valid integer", "O valor '7,5' não pôde ser convertido para o tipo do campo."},
        {"Value out of range for field 'VALOR'", "O valor está fora da faixa aceita pelo campo VALOR."},
        {"Valor inválido para conversão em centavos.", "Um valor informado não pôde ser convertido para o tipo do campo."},
        {"Valor grande demais para conversão em centavos.", "Um valor informado é maior do que o campo permite."},
        {"UNIQUE constraint failed: KELTO_FIN__CONTA_CORRENTE.SEQUENCIAL_AGENCIA, KELTO_FIN__CONTA_CORRENTE.NUMERO_CONTA",
         "Registro já cadastrado: já existe outro com o mesmo valor em KELTO_FIN.CONTA_CORRENTE.SEQUENCIAL_AGENCIA, "
         "KELTO_FIN.CONTA_CORRENTE.NUMERO_CONTA."},
        // Anything else is shown as it came.
        {"disk I/O error", "disk I/O error"},
        {"ORA-01979: missing or invalid password for role 'KELTO_USER'",
         "ORA-01979: missing or invalid password for role 'KELTO_USER'"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tecnica);
        EXPECT_EQ(kelto::db::MensagemErro(QString::fromUtf8(k.tecnica)), QString::fromUtf8(k.amigavel));
    }
}

// A NULL raw message gives NULL, not an empty text.
TEST_F(RotinasDemo, MensagemErroOfNullIsNull) { EXPECT_TRUE(Amigavel(QVariant()).isNull()); }

// grava_inconsistencia writes two rows for company 1; ordered by data and especie, the first is
// key 9 of kind CHE. zera_inconsistencia together with the DELETE then leaves the table empty.
TEST_F(RotinasDemo, InconsistencyBlocksFillAndEmptyTheList)
{
    DefineEmpresa(1.0);
    // The pieces are joined with no separator, so the engine receives the block as the single text
    // "BEGIN  ...;END;".
    c().exec(QStringLiteral("BEGIN") + QStringLiteral("  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;")
             + QStringLiteral("END;"));
    auto linhas = Linhas(c(), QStringLiteral("select chave, especie, substr(descricao_erro, 1, 250) descricao "
                                             "from kelto_fis.inconsistencia_contabilizacao order by data, especie"));
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0][0].toString(), QStringLiteral("9"));
    EXPECT_EQ(linhas[0][1].toString(), QStringLiteral("CHE"));
    c().exec(QStringLiteral("BEGIN") + QStringLiteral("  KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;")
             + QStringLiteral("  DELETE KELTO_FIS.INCONSISTENCIA_CONTABILIZACAO;") + QStringLiteral("END;"));
    EXPECT_EQ(Valor(c(), QStringLiteral("select count(*) from kelto_fis.inconsistencia_contabilizacao")).toLongLong(), 0);
}

// Numbering movement 9 must fail with a message naming CTB_ONLINE, and the failure must leave its
// documento at '-'.
TEST_F(RotinasDemo, NumberingTheDemoChequeWithInconsistenciesFailsWithCtbOnline)
{
    const QString numera =
        QStringLiteral("update kelto_fin.movimento_bancario set documento = :1 where sequencial_movimento_bancario = :2");
    try {
        // ADD_FAILURE is reached only when Executa returns without throwing.
        Executa(c(), numera, {QStringLiteral("1890"), 9.0});
        ADD_FAILURE() << "the posting should have failed";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QLatin1String("CTB_ONLINE"))) << e.Message().toStdString();
    }
    // Reading the row again shows that the failed update changed nothing.
    EXPECT_EQ(
        Valor(c(), QStringLiteral("select documento from kelto_fin.movimento_bancario where sequencial_movimento_bancario = 9"))
            .toString(),
        QStringLiteral("-"));
}

TEST_F(RotinasDemo, TitulosPagosChequeListsTheTitleNumbers)
{
    // A null titulos means SQL NULL is expected: movement 6 pays no title, and movement 999 does
    // not exist.
    struct Caso {
        double movimento;
        const char* titulos;
    };
    const Caso casos[] = {
        {3, "8812/1, 8812/2"},
        {4, "R-0457"},
        {6, nullptr},  // pays no title (its payment row has title key 0)
        {999, nullptr},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.movimento);
        QVariant v =
            Valor(c(), QStringLiteral("select KELTO_FIN.F_TITULOS_PAGOS_CHEQUE(:1) RELACAO_TITULOS from dual"), {k.movimento});
        // Several titles come back as one text, separated by ", ".
        if (k.titulos)
            EXPECT_EQ(v.toString(), QString::fromUtf8(k.titulos));
        else
            EXPECT_TRUE(v.isNull());
    }
}

}  // namespace
