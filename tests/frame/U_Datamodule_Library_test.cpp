/*
 * Checks the library's data module: the statements its own connection runs after connecting and
 * the company each parameter line selects, the masking of the role password and the closed
 * connection left by a wrong one. Also checks the parameters and languages it takes from the
 * environment at construction, the owner-only settings file and its override by the environment,
 * the translations of each active language, and the localizer's choice of language and text
 * encoding from the file next to the executable.
 */
#include "shared/U_Datamodule_Library.h"

#include "database/Rotinas.h"
#include "platform/core/Excecoes.h"
#include "platform/data/StatementLog.h"
#include "shared/U_RotinasSistema.h"
#include "tests/frame/FrameTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// ---- Database1AfterConnect -------------------------------------------------------------------

class ConexaoPropria : public ::testing::Test {
protected:
    // Closes first so the parameters can be replaced and Open connects again, and clears the log
    // so that Entries holds only this connection's statements.
    void conectaCom(const QString& linhaEmpresa)
    {
        dm.Database1.Close();
        dm.Database1.Params.setText(u"SERVER NAME="_s + banco.caminho + u"\nUSER NAME=FINANCEIRO\nPASSWORD="_s
                                    + teste::kSenhaDemo);
        // A null text adds no company line, which differs from the empty "DEFAULT COMPANY=" case.
        if (!linhaEmpresa.isNull()) dm.Database1.Params.Add(linhaEmpresa);
        StatementLog::Clear();
        dm.Database1.Open();
    }
    // Built with the demo so that the FINANCEIRO login exists; it is declared before dm, so it is
    // built first.
    teste::BancoArquivo banco{true};
    QTemporaryDir pasta;
    TDataModule_Library dm{nullptr, pasta.path()};
};

TEST_F(ConexaoPropria, RunsRoleNlsAndCompanyWithTheCompanyParameter)
{
    struct Caso {
        const char* nome;
        QString linha;
        double empresa;
    };
    // "4,0" is read with a decimal comma as 4, and a missing, empty or non-numeric value falls
    // back to company 1.
    const Caso casos[] = {
        {"DEFAULT COMPANY 7", u"DEFAULT COMPANY=7"_s, 7},
        {"decimal comma of the module's settings", u"DEFAULT COMPANY=4,0"_s, 4},
        {"missing", QString(), 1},
        {"empty", u"DEFAULT COMPANY="_s, 1},
        {"not a number", u"DEFAULT COMPANY=sete"_s, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        conectaCom(c.linha);
        ASSERT_TRUE(dm.Database1.Connected());
        // The three statements run in this order, and the role password is logged as ***.
        EXPECT_THAT(StatementLog::Entries(),
                    ElementsAre(u"SET ROLE KELTO_USER IDENTIFIED BY ***\r\n"_s, u"BEGIN KELTO.SET_NLS_PARAMETERS; END;\r\n"_s,
                                u"BEGIN KELTO.PKG_KELTO.SET_EMPRESA(:empresa); END;\r\n"_s));
        // The company that was set is kept as a session value under kChaveEmpresa.
        EXPECT_EQ(dm.Database1.connection().sessionValue(QString::fromLatin1(db::kChaveEmpresa)).toDouble(), c.empresa);
    }
}

TEST_F(ConexaoPropria, TheRolePasswordNeverReachesTheStatementLog)
{
    conectaCom(u"DEFAULT COMPANY=1"_s);
    for (const QString& s : StatementLog::Entries())
        EXPECT_THAT(s.toStdString(), ::testing::Not(HasSubstr(teste::kSenhaRole.toStdString())));
}

TEST_F(ConexaoPropria, AWrongRolePasswordLeavesNoConnection)
{
    // The role password is read from the environment when connecting, and it is restored right
    // after the throw so that later tests connect again.
    qputenv("KELTO_ROLE_PASSWORD", "ERRADA");
    EXPECT_THROW(conectaCom(u"DEFAULT COMPANY=1"_s), EDatabaseError);
    qputenv("KELTO_ROLE_PASSWORD", teste::kSenhaRole.toUtf8());
    // A failed role statement leaves Database1 closed.
    EXPECT_FALSE(dm.Database1.Connected());
}

TEST(DataModule, DesignTimeParametersComeFromTheSettings)
{
    // These variables are set only while dm is built, so the values checked below are the ones
    // read by the constructor.
    qputenv("KELTO_SERVER_NAME", "/srv/kelto.db");
    qputenv("KELTO_USER_NAME", "OPERADOR");
    qputenv("KELTO_PASSWORD", "s3nha");
    QTemporaryDir pasta;
    TDataModule_Library dm{nullptr, pasta.path()};
    qunsetenv("KELTO_SERVER_NAME");
    qunsetenv("KELTO_USER_NAME");
    qunsetenv("KELTO_PASSWORD");
    EXPECT_EQ(dm.Database1.DatabaseName(), u"Data_Base"_s);
    // Besides the three login values, the list holds eighteen other lines, two of which are
    // checked below.
    EXPECT_EQ(dm.Database1.Params.Count(), 21);
    EXPECT_EQ(dm.Database1.Params.Values(u"SERVER NAME"_s), u"/srv/kelto.db"_s);
    EXPECT_EQ(dm.Database1.Params.Values(u"USER NAME"_s), u"OPERADOR"_s);
    EXPECT_EQ(dm.Database1.Params.Values(u"PASSWORD"_s), u"s3nha"_s);
    EXPECT_EQ(dm.Database1.Params.Values(u"SQLPASSTHRU MODE"_s), u"SHARED AUTOCOMMIT"_s);
    EXPECT_EQ(dm.Database1.Params.Values(u"DEFAULT COMPANY"_s), u"1"_s);
    EXPECT_EQ(dm.siLangDispatcher_Main.ActiveLanguage(), 1);
    EXPECT_EQ(dm.siLangDispatcher_Main.Languages(), (QStringList{u"Portuguese"_s, u"Spanish"_s, u"English"_s}));
}

// ---- settings --------------------------------------------------------------------------------

TEST(ConfiguracaoLocal, ASecretIsKeptInAFileOnlyItsOwnerReads)
{
    QTemporaryDir pasta;
    const QByteArray anterior = qgetenv("KELTO_SETTINGS_FILE");
    const QString arquivo = pasta.filePath(u"sub/kelto.ini"_s);
    // The file lies in a subfolder that does not exist yet, so writing it also creates the folder.
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(arquivo));
    qunsetenv("KELTO_PASSWORD");
    ConfiguracaoLocal::grava(ConfiguracaoLocal::UserName, u"FINANCEIRO"_s);
    ConfiguracaoLocal::grava(ConfiguracaoLocal::Password, u"segredo"_s);
    // The user bits are masked out; what remains must be owner read and write only, with no group
    // or other access.
    EXPECT_EQ(QFile(arquivo).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(ConfiguracaoLocal::valor(ConfiguracaoLocal::Password), u"segredo"_s);
    // A password in the environment takes precedence over the one in the file.
    qputenv("KELTO_PASSWORD", "do-ambiente");
    EXPECT_EQ(ConfiguracaoLocal::valor(ConfiguracaoLocal::Password), u"do-ambiente"_s);
    qunsetenv("KELTO_PASSWORD");
    // Restores the settings file used by the other tests.
    qputenv("KELTO_SETTINGS_FILE", anterior);
}

// ---- language dispatcher -------------------------------------------------------------------

TEST(TsiLangDispatcher, LanguagesOneToThreeDriveTheTranslations)
{
    struct Caso {
        int lingua;
        QString texto;
    };
    const Caso casos[] = {
        {2, u"La fecha/hora del servidor es muy diferente de la del equipo local."_s},
        {3, u"The server's date/time is very different from the local computer's."_s},
        {1, u"Data/hora do servidor é muito diferente do computador local."_s},
        {7, u"Data/hora do servidor é muito diferente do computador local."_s},  // unchecked: stays Portuguese
    };
    TsiLangDispatcher d;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lingua);
        d.setActiveLanguage(c.lingua);
        EXPECT_EQ(d.ActiveLanguage(), c.lingua);
        EXPECT_EQ(Traduz("Data/hora do servidor é muito diferente do computador local."), c.texto);
    }
}

// ---- localizer -------------------------------------------------------------------------------

TEST(TcxLocalizer, TheTranslationFileNextToTheExecutableSelectsItsSecondLanguage)
{
    struct Caso {
        const char* nome;
        // A null array means that no file is written for the case.
        QByteArray conteudo;  // nullptr: no file
        bool ativo;
        QString lingua;
        QString texto;  // of "cxSDateToday"
    };
    const Caso casos[] = {
        {"no file", QByteArray(), false, QString(), u"Today"_s},
        {"two languages: the second", "[ENU]\r\ncxSDateToday=Today\r\n[PTB]\r\ncxSDateToday=Hoje\r\n", true, u"PTB"_s, u"Hoje"_s},
        {"one language: that one", "[ESP]\ncxSDateToday=Hoy\n", true, u"ESP"_s, u"Hoy"_s},
        {"Windows-1252 text", "[ENU]\ncxSDateToday=Today\n[PTB]\ncxSDateToday=Amanh\xe3\n", true, u"PTB"_s, u"Amanhã"_s},
        {"Windows-1252 text of 0x80-0x9F", "[ENU]\ncxSDateToday=Today\n[PTB]\ncxSDateToday=\x93Hoje\x94 \x80\n", true, u"PTB"_s,
         u"“Hoje” €"_s},
        {"UTF-8 text", "[ENU]\ncxSDateToday=Today\n[PTB]\ncxSDateToday=Amanh\xc3\xa3\n", true, u"PTB"_s, u"Amanhã"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir pasta;
        if (!c.conteudo.isNull()) {
            QFile f(pasta.filePath(u"traducaodevexpress.ini"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.conteudo);
        }
        // The data module looks for the translation file in the folder it is given.
        TDataModule_Library dm{nullptr, pasta.path()};
        EXPECT_EQ(dm.cxLocalizer.Active(), c.ativo);
        if (c.ativo) {
            EXPECT_EQ(dm.cxLocalizer.Languages().at(dm.cxLocalizer.LanguageIndex()), c.lingua);
        }
        // The given default is what comes back when no file is active.
        EXPECT_EQ(dm.cxLocalizer.Traduz(u"cxSDateToday"_s, u"Today"_s), c.texto);
    }
}

}  // namespace
