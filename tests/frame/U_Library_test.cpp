// The life cycle of the frame, called directly (the module's own test of dlopen is in
// Modulo_e2e_test.cpp), with the real shared dialogs. Two feature routines are stand-ins defined
// here: they replace the frame's weak references as the real features do.
#include "frame/Aplicacao.h"
#include "frame/EntradasModulo.h"
#include "frame/U_Library.h"
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/C_PesquisaGlobal2.h"
#include "shared/C_PesquisaGlobal5.h"
#include "shared/C_PesquisaGlobal5Report.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_Erro.h"
#include "tests/frame/FrameTeste.h"

#include <QPointer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::ElementsAre;

// ---- stand-ins for two features -------------------------------------------------------------

namespace {
// The shared instances in the order LibInit creates them.
QList<QObject*> Compartilhados()
{
    // Used to check the order of creation; the report search is included even though LibExit does
    // not free it.
    return {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report, F_Erro};
}
}  // namespace

namespace kelto {
// Empty definitions are enough, because the entry points only pass pointers and references to
// these types.
class TF_Enviar_Pagamento_Banco {};
class TF_Enviar_Pagamento_Banco_Senha {};

// The payment list: a plain form, kept in its global variable as the real unit does.
ui::Form* F_Enviar_Pagamento_Banco = nullptr;
// Each call creates a new form, names it and hands it to the application object, whose liberaTudo
// deletes it; the global then points to the newest form.
ui::Form* CriarF_Enviar_Pagamento_Banco()
{
    F_Enviar_Pagamento_Banco = new ui::Form;
    F_Enviar_Pagamento_Banco->setObjectName(u"F_Enviar_Pagamento_Banco"_s);
    frame::Aplicacao::instancia().possui(F_Enviar_Pagamento_Banco);
    return F_Enviar_Pagamento_Banco;
}

// Record the addresses received, so a test can check that the entry point passed the host's own
// variables through.
TF_Enviar_Pagamento_Banco** gRecebidoPagamento = nullptr;
TF_Enviar_Pagamento_Banco_Senha* gRecebidaSenha = nullptr;
void GeraPagamentoEletronicoSafra(TF_Enviar_Pagamento_Banco*& F_Pagamento, TF_Enviar_Pagamento_Banco_Senha& F_Senha)
{
    // Taking the address of the reference gives the address of the caller's pointer variable
    // itself.
    gRecebidoPagamento = &F_Pagamento;
    gRecebidaSenha = &F_Senha;
}
}  // namespace kelto

// ---- fixture ---------------------------------------------------------------------------------

namespace {

// Each test starts after LibInit, with the statement log cleared, and any dialog that was not
// scripted fails the test.
class Frame : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder without an ini file, so the frame uses its default settings.
        frame::LibInit(pastaSemIni.path());
        StatementLog::Clear();
        scripted.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    }
    void TearDown() override
    {
        frame::LibExit();
        // LibExit does not free the modeless forms or the report search; liberaTudo frees them so
        // that no test leaks into the next.
        frame::Aplicacao::instancia().liberaTudo();
        // Restores the clocks that some tests replace.
        frame::relogios() = relogiosOriginais;
    }
    void poeLinha(const QString& nome, const QVariant& valor, double ordem)
    {
        // Writes a session row the way the host would, with the order given in N_VALUE.
        teste::Executa(*banco.host, u"insert into KELTO.KELTO_SESSION (NAME, C_VALUE, N_VALUE) values (?1, ?2, ?3)"_s,
                       {nome, valor, ordem});
    }
    Database& database1() { return DataModule_Library->Database1; }

    QTemporaryDir pastaSemIni;
    teste::BancoArquivo banco;
    ui::ScriptedDialogs scripted;
    // Declared after scripted, so the seam routes every dialog to it for the whole life of the
    // fixture.
    ui::ScopedDialogs seam{scripted};
    // Copied at construction, before any test changes the clocks.
    frame::Relogios relogiosOriginais = frame::relogios();
};

// ---- LibInit and LibExit ---------------------------------------------------------------------

TEST_F(Frame, LibInitCreatesTheSharedInstancesInOrderAndTheDataModuleLast)
{
    const QList<QObject*> dialogos = Compartilhados();
    for (QObject* o : dialogos) ASSERT_NE(o, nullptr);
    QList<QObject*> esperados = dialogos;
    // The data module is created after all the shared dialogs.
    esperados << DataModule_Library;
    EXPECT_EQ(frame::Aplicacao::instancia().objetos(), esperados);
    EXPECT_EQ(database1().DatabaseName(), u"Data_Base"_s);
    EXPECT_FALSE(database1().Connected());
    EXPECT_EQ(ModuleFormatSettings().ShortDateFormat, u"dd/mm/yyyy"_s);
}

TEST_F(Frame, LibExitFreesInOrderClearsTheGlobalsAndLeavesTheReportSearchToTheApplication)
{
    QStringList liberados;
    const QStringList nomes{u"F_PesquisaGlobal"_s, u"F_PesquisaGlobal2"_s, u"F_PesquisaGlobal5"_s, u"F_Erro"_s,
                            u"DataModule_Library"_s};
    const QList<QObject*> objetos{F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_Erro, DataModule_Library};
    // Records the names in the order the objects are destroyed.
    for (int i = 0; i < objetos.size(); ++i)
        QObject::connect(objetos[i], &QObject::destroyed, [&liberados, nome = nomes[i]] { liberados << nome; });
    // QPointer becomes null when the report search is deleted, which shows who frees it.
    QPointer<QObject> relatorio = F_PesquisaGlobal5Report;
    frame::LibExit();
    // LibExit frees these five objects in this order and leaves out the report search.
    EXPECT_EQ(liberados, nomes);
    EXPECT_EQ(F_PesquisaGlobal, nullptr);
    EXPECT_EQ(F_PesquisaGlobal2, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5, nullptr);
    EXPECT_EQ(F_Erro, nullptr);
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_FALSE(relatorio.isNull());  // goes with the application object at unload
    frame::Aplicacao::instancia().liberaTudo();
    EXPECT_TRUE(relatorio.isNull());
    // liberaTudo freed the report search, and the global is cleared here so no later test sees the
    // freed object.
    F_PesquisaGlobal5Report = nullptr;
}

TEST_F(Frame, TheExceptionHandlerIsFErroFromDBSyncUntilLibExit)
{
    // DBSync makes F_Erro the handler for exceptions.
    frame::DBSync(banco.host.get());
    // F_Erro shows the text the database's error package gives (an unknown text comes back as it is).
    QString mostrado;
    // The scripted modal closes F_Erro through its own button.
    scripted.modal([&mostrado](ui::Form& f) {
        mostrado = f.objectName();
        static_cast<TF_Erro&>(f).SpeedButton1Click();
    });
    ui::handleException(nullptr, kelto::Exception(u"falha"_s));
    EXPECT_EQ(mostrado, u"F_Erro"_s);
    ASSERT_NE(F_Erro, nullptr);
    // A text that the error package does not know is kept unchanged, both as the technical message
    // and in the memo.
    EXPECT_EQ(F_Erro->mensagemTecnica(), u"falha"_s);
    EXPECT_EQ(F_Erro->Memo1->toPlainText(), u"falha"_s);
    frame::LibExit();
    // Default handler again: an error dialog on the seam, never the freed dialog.
    scripted.expectMessage(ui::MsgKind::Error, u"falha"_s);
    ui::handleException(nullptr, kelto::Exception(u"falha"_s));
}

// ---- DBSync ----------------------------------------------------------------------------------

TEST_F(Frame, DBSyncTakesOverTheHandOverRows)
{
    struct Linha {
        QString nome;
        QVariant valor;
        double ordem;
    };
    struct Caso {
        const char* nome;
        QVector<Linha> linhas;
        QStringList parametros;  // Database1's list afterwards
        int lingua;
        QStringList restantes;  // names left in the session table
    };
    // Rows given as 2, 1, 3 are read in N_VALUE order, and a NULL value gives "SCHEMA CACHE DIR=".
    // Every *BDE* is removed from a name, so "*BDE*DEFAULT*BDE* COMPANY" becomes "DEFAULT
    // COMPANY". "X*BDE*LANGUAGE" does not match like '*BDE*%', so it is neither read nor deleted,
    // and a LANGUAGE that is not a whole number leaves Portuguese (1).
    const Caso casos[] = {
        {"no hand-over rows", {}, {}, 1, {}},
        {"in n_value order, with an empty value",
         {{u"*BDE*USER NAME"_s, u"FINANCEIRO"_s, 2},
          {u"*BDE*SERVER NAME"_s, u"/dados/kelto.db"_s, 1},
          {u"*BDE*SCHEMA CACHE DIR"_s, QVariant(), 3}},
         {u"SERVER NAME=/dados/kelto.db"_s, u"USER NAME=FINANCEIRO"_s, u"SCHEMA CACHE DIR="_s},
         1,
         {}},
        {"a name with *BDE* twice loses both", {{u"*BDE*DEFAULT*BDE* COMPANY"_s, u"3"_s, 1}}, {u"DEFAULT COMPANY=3"_s}, 1, {}},
        {"*BDE* after the first character is neither read nor deleted",
         {{u"X*BDE*LANGUAGE"_s, u"2"_s, 1}, {u"OUTRA"_s, u"z"_s, 2}},
         {},
         1,
         {u"OUTRA"_s, u"X*BDE*LANGUAGE"_s}},
        {"LANGUAGE 2 is Spanish", {{u"*BDE*LANGUAGE"_s, u"2"_s, 1}}, {u"LANGUAGE=2"_s}, 2, {}},
        {"LANGUAGE 3 is English", {{u"*BDE*LANGUAGE"_s, u"3"_s, 1}}, {u"LANGUAGE=3"_s}, 3, {}},
        {"LANGUAGE not a whole number", {{u"*BDE*LANGUAGE"_s, u"2,5"_s, 1}}, {u"LANGUAGE=2,5"_s}, 1, {}},
        {"LANGUAGE not a number", {{u"*BDE*LANGUAGE"_s, u"espanhol"_s, 1}}, {u"LANGUAGE=espanhol"_s}, 1, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from an empty session table.
        teste::Executa(*banco.host, u"delete from KELTO.KELTO_SESSION"_s);
        for (const Linha& l : c.linhas) poeLinha(l.nome, l.valor, l.ordem);
        // Proves that DBSync replaces the whole parameter list: SOBRA never survives.
        database1().Params.setText(u"SOBRA=1"_s);  // replaced, never merged
        StatementLog::Clear();

        frame::DBSync(banco.host.get());

        EXPECT_EQ(database1().Params.lines(), c.parametros);
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), c.lingua);
        // The module holds the host's connection object in every case.
        EXPECT_EQ(database1().Handle(), banco.host.get());
        QStringList restantes;
        for (const auto& l : teste::Linhas(*banco.host, u"select NAME from KELTO.KELTO_SESSION order by NAME"_s))
            restantes << l[0].toString();
        EXPECT_EQ(restantes, c.restantes);
        // Attached to the host's session: the after-connect statements never run.
        EXPECT_THAT(StatementLog::Entries(),
                    ElementsAre(u"select * from kelto.kelto_session where name like '*BDE*%' order by n_value\r\n"_s,
                                u"delete kelto.kelto_session where name like '*BDE*%'\r\n"_s));
    }
    // With no rows left, DBSync goes back to language 1.
    frame::DBSync(banco.host.get());  // back to Portuguese for the next tests
}

TEST_F(Frame, DBSyncSetsTheLanguageOfTheTexts)
{
    // Each DBSync deletes the hand-over rows, so the third call finds no LANGUAGE row and falls
    // back to Portuguese.
    poeLinha(u"*BDE*LANGUAGE"_s, u"2"_s, 1);
    frame::DBSync(banco.host.get());
    EXPECT_EQ(Traduz("Data/hora do servidor é muito diferente do computador local."),
              u"La fecha/hora del servidor es muy diferente de la del equipo local."_s);
    poeLinha(u"*BDE*LANGUAGE"_s, u"3"_s, 1);
    frame::DBSync(banco.host.get());
    EXPECT_EQ(Traduz("Recurso não disponível nesta versão: %1"), u"Feature not available in this version: %1"_s);
    frame::DBSync(banco.host.get());
    EXPECT_EQ(Traduz("Recurso não disponível nesta versão: %1"), u"Recurso não disponível nesta versão: %1"_s);
}

// A null connection throws EDatabaseError back to the host.
TEST_F(Frame, DBSyncWithoutAConnectionFailsToTheHost) { EXPECT_THROW(frame::DBSync(nullptr), EDatabaseError); }

// ---- LibShowForm -----------------------------------------------------------------------------

TEST_F(Frame, LibShowFormComparesTheClocks)
{
    // Times are in days, so 0.125 is three hours and kSegundo is one second.
    constexpr double kLocal = 45000.25;
    constexpr double kSegundo = 1.0 / 86400;
    struct Caso {
        const char* nome;
        double servidorMenosLocal;
        bool modal;
        bool mostra;  // shown (modally, or left open)
        bool liberado;
    };
    // The limit is three hours either way and includes its end: exactly three hours still shows
    // the form, while one second more only warns.
    const Caso casos[] = {
        {"same time", 0, true, true, true},
        {"server exactly 3 hours ahead", 0.125, true, true, true},
        {"server 3 hours and one second ahead", 0.125 + kSegundo, true, false, true},
        {"server exactly 3 hours behind", -0.125, true, true, true},
        {"server 3 hours and one second behind", -0.125 - kSegundo, true, false, true},
        {"modeless, a day apart", 1, false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The lambdas capture c by reference, which stays valid through this iteration's call.
        frame::relogios().servidor = [&] { return kLocal + c.servidorMenosLocal; };
        frame::relogios().local = [&] { return kLocal; };
        scripted.clear();
        // A modal form that is shown closes with mrOk, and a refused one expects only the warning.
        if (c.modal && c.mostra)
            scripted.modal(ui::mrOk);
        else if (c.modal)
            scripted.expectMessage(ui::MsgKind::Warning, u"Data/hora do servidor é muito diferente do computador local."_s);
        // QPointer becomes null if LibShowForm deletes the form.
        QPointer<ui::Form> form = new ui::Form;

        frame::LibShowForm(form, c.modal);

        // A modal form is freed whether it was shown or refused, and a modeless form is kept.
        EXPECT_EQ(form.isNull(), c.liberado);
        EXPECT_EQ(scripted.pending(), 0);
        const auto mostrados = scripted.transcript();
        if (c.modal) {
            ASSERT_EQ(mostrados.size(), 1);
            EXPECT_EQ(mostrados[0].what, c.mostra ? ui::Shown::What::Modal : ui::Shown::What::Message);
            if (!c.mostra) {
                // The warning has only an OK button.
                EXPECT_EQ(mostrados[0].buttons, ui::mbOKOnly);
            }
        } else {
            EXPECT_TRUE(mostrados.isEmpty());
            ASSERT_FALSE(form.isNull());
            EXPECT_TRUE(form->isVisible());
            // A modeless form is left open and handed to the application object.
            EXPECT_TRUE(frame::Aplicacao::instancia().possuiObjeto(form));
        }
    }
}

TEST_F(Frame, LibShowFormReadsBothClocksFirstAndAFailingServerClockKeepsTheForm)
{
    QStringList lidos;
    frame::relogios().servidor = [&]() -> TDateTime {
        lidos << u"servidor"_s;
        throw EDatabaseError(u"ORA-03113"_s);
    };
    frame::relogios().local = [&] {
        lidos << u"local"_s;
        return 0.0;
    };
    QPointer<ui::Form> form = new ui::Form;
    EXPECT_THROW(frame::LibShowForm(form, false), EDatabaseError);
    // The server clock is read first, and its failure stops LibShowForm before the local clock is
    // read.
    EXPECT_THAT(lidos, ElementsAre(u"servidor"_s));
    EXPECT_FALSE(form.isNull());
    // The form is neither freed nor shown, so the test deletes it itself.
    EXPECT_FALSE(form->isVisible());
    delete form.data();
}

TEST_F(Frame, TheDefaultServerClockIsTheDatabases)
{
    frame::DBSync(banco.host.get());
    scripted.modal(ui::mrOk);
    QPointer<ui::Form> form = new ui::Form;
    // The default server clock runs the SYSDATE query on Database1, and the embedded server's time
    // matches the local time.
    frame::LibShowForm(form, true);  // the embedded server is this workstation: no warning
    // The modal form is freed after it closes.
    EXPECT_TRUE(form.isNull());
    EXPECT_THAT(StatementLog::Entries(), ::testing::Contains(u"SELECT SYSDATE \"Data\" FROM DUAL\r\n"_s));
}

// ---- entry points ----------------------------------------------------------------------------

TEST_F(Frame, TwoModelessCallsKeepBothFormsAndTheGlobalDesignatesTheNewer)
{
    // Equal clocks, so the forms open without a warning.
    frame::relogios().servidor = [] { return 0.0; };
    frame::relogios().local = [] { return 0.0; };
    ex_enviar_pagamento_banco(nullptr, false);
    QPointer<ui::Form> primeiro = F_Enviar_Pagamento_Banco;
    ex_enviar_pagamento_banco(nullptr, false);
    QPointer<ui::Form> segundo = F_Enviar_Pagamento_Banco;
    ASSERT_FALSE(primeiro.isNull());
    ASSERT_FALSE(segundo.isNull());
    // Each call creates a new form, and the first one stays open.
    EXPECT_NE(primeiro.data(), segundo.data());
    EXPECT_TRUE(primeiro->isVisible());
    EXPECT_TRUE(segundo->isVisible());
    frame::LibExit();  // modeless forms are not the frame's to free
    EXPECT_FALSE(primeiro.isNull());
    frame::Aplicacao::instancia().liberaTudo();
    // Both forms belong to the application object and go with liberaTudo.
    EXPECT_TRUE(primeiro.isNull());
    EXPECT_TRUE(segundo.isNull());
}

TEST_F(Frame, AnEntryPointForwardsItsArgumentsUnchanged)
{
    TF_Enviar_Pagamento_Banco pagamento;
    TF_Enviar_Pagamento_Banco* variavelDoHost = &pagamento;
    TF_Enviar_Pagamento_Banco_Senha senha;
    ex_gera_pagamento_eletronico_safra(variavelDoHost, senha);
    // Equal addresses show that the reference to the host's pointer and the password form arrive
    // unchanged.
    EXPECT_EQ(gRecebidoPagamento, &variavelDoHost);
    EXPECT_EQ(gRecebidaSenha, &senha);
}

TEST_F(Frame, AnEntryPointWithoutItsFeatureSaysSo)
{
    TF_Processar_Retorno* retorno = nullptr;
    try {
        // No routine is defined for this entry point, so it throws with its own name.
        ex_processar_retorno_itau(retorno);
        FAIL() << "no exception";
    } catch (const kelto::Exception& e) {
        EXPECT_EQ(e.Message(), u"Recurso não disponível nesta versão: ex_processar_retorno_itau"_s);
    }
    // Only the two routines this program defines are there.
    const QStringList ausentes = frame::entradasNaoDisponiveis();
    // Besides the two routines defined in this file, two more entries are left out of the count.
    EXPECT_EQ(ausentes.size(), int(frame::kTotalEntradas) - 2 - 2);
    EXPECT_FALSE(ausentes.contains(u"ex_enviar_pagamento_banco"_s));
    EXPECT_FALSE(ausentes.contains(u"ex_gera_pagamento_eletronico_safra"_s));
    EXPECT_TRUE(ausentes.contains(u"ex_impressao_cheque_tovrena"_s));
}

}  // namespace
