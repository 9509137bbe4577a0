/*
 * Creates new database files with CriarBanco and checks what is left behind. The checks cover
 * refusal to overwrite a file or its write-ahead log, the demo users' logins and sending rights,
 * where the role password is kept, and the modes of files and folders under a permissive umask.
 * They also cover the wording and cleanup when the disk fills, fails or is read-only. Each fixture
 * test points the settings file and the XDG data folder into its own temporary folder, so
 * ArquivoConfiguracao and the demo directories resolve there. The last test uses the shared
 * in-memory demo database and switches the bank 237 variant back and forth.
 */
#include "database/CriarBanco.h"
#include "tests/support/Modos.h"

#include "database/Configuracao.h"
#include "platform/core/Excecoes.h"
#include "tests/database/BancoTeste.h"
#include "tests/support/DiscoBanco.h"
#include "tests/support/JuntaLinhas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace kelto::teste;
using kelto::db::CriarBanco;
using kelto::db::OpcoesCriacao;
using kelto::teste::ArquivoBanco;
using kelto::teste::OperacaoBanco;

namespace {

// Every test gets its own settings file and data folder, and no role password in the environment.
class CriarBancoTeste : public ::testing::Test {
protected:
    // The variables are set before any CriarBanco call, so the settings file and data folders land
    // in dir_. Unsetting the role password keeps a value from the outer environment from deciding
    // whether a settings file is written, as RolePasswordFromTheEnvironmentIsNotWrittenAnywhere
    // shows it would.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(dir_.filePath(QStringLiteral("cfg/kelto.ini"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("dados"))));
        qunsetenv(kelto::db::kVariavelSenhaRole);
    }
    // Clears the same variables so later tests, the fixture-less one at the end included, do not
    // inherit paths into a folder that is about to be removed.
    void TearDown() override
    {
        qunsetenv("KELTO_SETTINGS_FILE");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv(kelto::db::kVariavelSenhaRole);
    }
    QString caminho(const char* nome) const { return dir_.filePath(QString::fromLatin1(nome)); }
    // Logs in as the given user. A wrong password throws EDatabaseError, as
    // DemoUsersLogInAndOnlyFinanceiroMaySend checks.
    std::shared_ptr<kelto::sql::Connection> entra(const QString& arquivo, const QString& usuario, const QString& senha)
    {
        kelto::sql::ConnectionOptions o;
        o.path = arquivo;
        o.user = usuario;
        o.password = senha;
        return kelto::sql::Connection::open(o);
    }
    // Goes away with the fixture, taking the settings file, the data folder and every database the
    // test made with it.
    QTemporaryDir dir_;
};

TEST_F(CriarBancoTeste, NeverOverwritesAnExistingFile)
{
    struct Caso {
        const char* nome;
        const char* arquivoExistente;
    };
    // A -wal file with no database beside it is refused just like the database file. In both cases
    // the existing bytes stay untouched and no other file appears in the folder.
    const Caso casos[] = {
        {"database file", "banco.db"},
        {"only its write-ahead log", "banco.db-wal"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        QTemporaryDir d;
        const QString alvo = d.filePath(QStringLiteral("banco.db"));
        {
            QFile f(d.filePath(QString::fromLatin1(k.arquivoExistente)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("dados do cliente");
        }
        try {
            CriarBanco(alvo, true, QStringLiteral("x"));
            ADD_FAILURE() << "an existing file was accepted";
        } catch (const kelto::EInOutError& e) {
            EXPECT_TRUE(e.Message().contains(QStringLiteral("já existe"))) << e.Message().toStdString();
        }
        QFile f(d.filePath(QString::fromLatin1(k.arquivoExistente)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("dados do cliente"));
        // Only the pre-existing file may remain: the refusal leaves no database, journal or other
        // file in the target folder.
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(k.arquivoExistente)});
    }
}

TEST_F(CriarBancoTeste, DemoWithoutPasswordIsRefusedAndLeavesNoFile)
{
    // An empty demo password throws before any file is made at the target path.
    EXPECT_THROW(CriarBanco(caminho("demo.db"), true, QString()), kelto::Exception);
    EXPECT_FALSE(QFileInfo::exists(caminho("demo.db")));
}

TEST_F(CriarBancoTeste, DemoUsersLogInAndOnlyFinanceiroMaySend)
{
    const QString arquivo = caminho("demo.db");
    CriarBanco(arquivo, true, QStringLiteral("s3nha-da-demo"));
    // The rights query of the payment list, for the user of each session.
    const QString direito =
        QStringLiteral("SELECT /*PRG# 3613*/ envia_banco FROM KELTO_FIN.Usuario_Pagamento_Eletronico P, All_Users U "
                       " WHERE U.User_Id = Uid   AND UPPER(U.UserName) = UPPER(P.Nome) ");
    struct Caso {
        const char* usuario;
        qint64 enviaBanco;
    };
    // Both users log in with the same demo password, but only FINANCEIRO gets envia_banco = 1.
    const Caso casos[] = {{"FINANCEIRO", 1}, {"consulta", 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.usuario);
        auto c = entra(arquivo, QString::fromLatin1(k.usuario), QStringLiteral("s3nha-da-demo"));
        // The query matches All_Users against Uid, so its answer depends on which user opened the
        // connection.
        EXPECT_EQ(Valor(*c, direito).toLongLong(), k.enviaBanco);
        // The routines are there on a connection that logs in (the password check's one too).
        EXPECT_NO_THROW(c->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;")));
    }
    // The right user with a wrong password is refused at login, not at the first query.
    EXPECT_THROW(entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("errada")), kelto::EDatabaseError);
}

TEST_F(CriarBancoTeste, RolePasswordIsGeneratedIntoAPrivateSettingsFile)
{
    const QString arquivo = caminho("demo.db");
    // With no demo and no role password in the environment, a role password is generated and
    // written to the settings file in dir_/cfg.
    CriarBanco(arquivo, false, QString());
    const QString ini = kelto::db::ArquivoConfiguracao();
    ASSERT_TRUE(QFileInfo::exists(ini));
    const QFileDevice::Permissions p = QFile::permissions(ini);
    // Owner read and write are required, and each of the four group and other bits must be clear.
    EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner));
    for (auto outro : {QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ReadOther, QFileDevice::WriteOther})
        EXPECT_FALSE(p.testFlag(outro)) << "mode 0600 expected";
    const QString senha = QSettings(ini, QSettings::IniFormat).value(QString::fromLatin1(kelto::db::kChaveSenhaRole)).toString();
    EXPECT_GE(senha.size(), 20);
    // SenhaRoleKelto(false) must read back the very value stored under kChaveSenhaRole.
    EXPECT_EQ(kelto::db::SenhaRoleKelto(false), senha);

    kelto::sql::ConnectionOptions o;
    o.path = arquivo;
    auto c = kelto::sql::Connection::open(o);
    // The role accepts the stored password and rejects any other, so the generated value is the
    // one the database checks.
    EXPECT_NO_THROW(c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY ") + senha));
    EXPECT_THROW(c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY outra")), kelto::EDatabaseError);
}

TEST_F(CriarBancoTeste, RolePasswordFromTheEnvironmentIsNotWrittenAnywhere)
{
    qputenv(kelto::db::kVariavelSenhaRole, "senha-do-ambiente");
    const QString arquivo = caminho("semdemo.db");
    CriarBanco(arquivo, false, QString());
    // When the password comes from the environment, no settings file is created at all.
    EXPECT_FALSE(QFileInfo::exists(kelto::db::ArquivoConfiguracao()));
    kelto::sql::ConnectionOptions o;
    o.path = arquivo;
    auto c = kelto::sql::Connection::open(o);
    EXPECT_NO_THROW(c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY senha-do-ambiente")));
}

TEST_F(CriarBancoTeste, WithoutDemoTheTablesAreThereAndEmpty)
{
    const QString arquivo = caminho("vazio.db");
    CriarBanco(arquivo, false, QString());
    kelto::sql::ConnectionOptions o;
    o.path = arquivo;
    auto c = kelto::sql::Connection::open(o);
    for (const char* tabela : {"KELTO_FIN.BANCO", "KELTO_FIN.PAGAMENTO_ELETRONICO", "KELTO_FIS.EMPRESA", "KELTO.CONFIG_KELTO",
                               "KELTO_MAT.FORNECEDOR", "KELTO_FIN.OCORRENCIA_RETORNO"}) {
        SCOPED_TRACE(tabela);
        EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from ") + QLatin1String(tabela)).toLongLong(), 0);
    }
    // Without the demo there are no users either, so all_users is empty too.
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from all_users")).toLongLong(), 0);
}

TEST_F(CriarBancoTeste, DemoDirectoriesExistAndEndWithTheSeparator)
{
    const QString arquivo = caminho("demo.db");
    CriarBanco(arquivo, true, QStringLiteral("x"));
    auto c = entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("x"));
    auto dirs = Linhas(*c, QStringLiteral("select diretorio_arquivo_remessa, diretorio_arquivo_retorno "
                                          "from kelto_fin.parametro_pagamento_eletronico"));
    // Twelve parameter rows, each with a remittance and a return folder. Every folder lies under
    // XDG_DATA_HOME/kelto/ as set in SetUp, already exists, and ends with '/'.
    ASSERT_EQ(dirs.size(), 12);
    const QString base = dir_.filePath(QStringLiteral("dados/kelto/"));
    for (const auto& l : dirs)
        for (const QVariant& v : l) {
            SCOPED_TRACE(v.toString().toStdString());
            EXPECT_TRUE(v.toString().startsWith(base));
            EXPECT_TRUE(v.toString().endsWith(QLatin1Char('/')));
            EXPECT_TRUE(QFileInfo(v.toString()).isDir());
        }
}

// With an embedded database the file's mode is its only access control: the new file and the
// journal files of its first use are their owner's alone, even under a umask that lets all read.
TEST_F(CriarBancoTeste, TheFileAndItsJournalsAreTheOwnersAlone)
{
    const kelto::teste::UmaskZero umask;
    const QString arquivo = caminho("privado.db");
    CriarBanco(arquivo, true, QStringLiteral("s3nha"));
    const auto modo = kelto::teste::ModoDe;
    EXPECT_EQ(modo(arquivo), 0600);
    auto c = entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("s3nha"));
    // The write inside an open transaction makes sure the -wal and -shm files exist when their
    // modes are read. The rollback leaves the data as it was.
    c->startTransaction();
    c->exec(QStringLiteral("UPDATE KELTO_FIN.BANCO SET NOME = NOME"));
    for (const char* sufixo : {"-wal", "-shm"}) {
        SCOPED_TRACE(sufixo);
        EXPECT_EQ(modo(arquivo + QLatin1String(sufixo)), 0600);
    }
    c->rollback();
}

// A disk with too little room, as SQLite sees it: the database file itself takes no byte past a
// limit, while its write-ahead log grows freely, so the commit succeeds and only writing the
// log's pages into the file fails.
kelto::teste::DiscoBanco DiscoCheio(sqlite3_int64 limite)
{
    // The third argument is compared with the limit as the end of the operation. Only writes to
    // the main file that reach past limite get SQLITE_FULL; every other read or write passes.
    return kelto::teste::DiscoBanco([limite](ArquivoBanco a, OperacaoBanco op, sqlite3_int64 fim) {
        return a == ArquivoBanco::Principal && op == OperacaoBanco::Escrita && fim > limite ? SQLITE_FULL : SQLITE_OK;
    });
}

// The disk fills up while the new file takes the log's pages: the creation fails in words, and
// nothing is left under the final name or beside it.
TEST_F(CriarBancoTeste, ADiskWithTooLittleRoomLeavesNoDatabase)
{
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("banco.db"));
    {
        // With a 16 KiB limit, the demo's data commits into the log but cannot be copied into the
        // file. The block ends the full disk before the second creation below.
        const auto cheio = DiscoCheio(16 * 1024);
        try {
            CriarBanco(arquivo, true, QStringLiteral("s3nha"));
            ADD_FAILURE() << "created on a full disk";
        } catch (const kelto::EInOutError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível criar o banco de dados ") + arquivo
                                               + QStringLiteral(": não há espaço livre no disco. Nenhum banco foi criado")))
                << e.Message().toStdString();
        }
    }
    // Hidden entries are listed too, so a leftover journal or dotted temporary file would also
    // fail the check.
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    // With room, the same creation goes through and the file is whole.
    CriarBanco(arquivo, true, QStringLiteral("s3nha"));
    auto c = entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("s3nha"));
    // integrity_check answers a single "ok" row only when the file is whole.
    EXPECT_EQ(Valor(*c, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_GT(Valor(*c, QStringLiteral("select count(*) from KELTO_FIN.BANCO")).toLongLong(), 0);
}

// A disk that fails, or a file the engine may only read: told by the failure's kind, in words,
// with nothing left behind.
TEST_F(CriarBancoTeste, AFailingDiskOrAReadOnlyFileIsToldInWordsAndLeavesNothing)
{
    const struct {
        const char* nome;
        kelto::teste::DiscoBanco::Decide decide;
        bool somenteLeitura;
        const char* causa;
    } casos[] = {
        {"disco que falha",
         [](ArquivoBanco a, OperacaoBanco op, sqlite3_int64 fim) {
             // Same 16 KiB threshold as DiscoCheio, but with an I/O error instead of SQLITE_FULL,
             // so the message must name a different cause.
             return a == ArquivoBanco::Principal && op == OperacaoBanco::Escrita && fim > 16 * 1024 ? SQLITE_IOERR_WRITE
                                                                                                    : SQLITE_OK;
         },
         false, "o disco falhou ao ler ou gravar"},
        {"arquivo somente para leitura", nullptr, true, "o arquivo não aceita gravação"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir d;
        const QString arquivo = d.filePath(QStringLiteral("banco.db"));
        {
            kelto::teste::DiscoBanco disco(c.decide, c.somenteLeitura);
            try {
                CriarBanco(arquivo, true, QStringLiteral("s3nha"));
                ADD_FAILURE() << "created";
            } catch (const kelto::EInOutError& e) {
                // The path and the cause are put into one template, so the prefix and the closing
                // "Nenhum banco foi criado" are checked for both cases.
                EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível criar o banco de dados %1: %2. Nenhum banco "
                                                                  "foi criado")
                                                       .arg(arquivo, QString::fromUtf8(c.causa))))
                    << e.Message().toStdString();
            }
        }
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }
}

// Whatever the umask, every folder the creation makes is its owner's alone, as the database file
// is: the database's folder, the data folder and the remittance and return folders, where another
// account could otherwise plant files.
TEST_F(CriarBancoTeste, TheFoldersItMakesAreTheOwnersAloneWhateverTheUmask)
{
    const kelto::teste::UmaskZero umask;
    const QString arquivo = caminho("novo/banco/demo.db");
    CriarBanco(arquivo, true, QStringLiteral("s3nha"));
    const auto modo = kelto::teste::ModoDe;
    // The six folders the creation makes from the nested path and XDG_DATA_HOME. The parameter
    // rows add their own folders below.
    QStringList pastas{caminho("novo"),        caminho("novo/banco"),          caminho("dados"),
                       caminho("dados/kelto"), caminho("dados/kelto/remessa"), caminho("dados/kelto/retorno")};
    auto c = entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("s3nha"));
    for (const auto& l : Linhas(*c, QStringLiteral("select diretorio_arquivo_remessa, diretorio_arquivo_retorno "
                                                   "from kelto_fin.parametro_pagamento_eletronico")))
        for (const QVariant& v : l) pastas << v.toString();
    // More than six entries proves the query added the parameter folders, so they are checked as
    // well.
    ASSERT_GT(pastas.size(), 6);
    for (const QString& p : pastas) {
        SCOPED_TRACE(p.toStdString());
        // Mode 0700 must hold even under UmaskZero, so the creation itself sets it rather than
        // relying on the umask.
        EXPECT_EQ(modo(p), 0700);
    }
}

TEST(VarianteBradesco, NamesTheGeneratorReaderAndLayoutOfBank237)
{
    struct Caso {
        kelto::db::VarianteBradesco v;
        const char* gerador;
        const char* leitor;
        const char* leiaute;
        const char* situacoes;  // of payments 401, 402 (sent), 403, 404, 405
    };
    // The fourth case repeats PagFor after the other two, showing that switching back restores the
    // generator, reader, layout and situations of the first case.
    const Caso casos[] = {
        {kelto::db::VarianteBradesco::PagFor, "ex_gera_pagamento_eletronico_bradesco", "ex_processar_retorno_bradesco",
         "CNAB 500", "AEPPP"},
        {kelto::db::VarianteBradesco::PagForV2, "ex_gera_pagamento_eletronico_bradesco_v2", "ex_processar_retorno_bradesco",
         "CNAB 500", "PEPPA"},
        {kelto::db::VarianteBradesco::Cnab240, "ex_gera_pagamento_eletronico_bradescocnab240",
         "ex_processar_retorno_bradescocnab240", "CNAB 240", "PEAAP"},
        {kelto::db::VarianteBradesco::PagFor, "ex_gera_pagamento_eletronico_bradesco", "ex_processar_retorno_bradesco",
         "CNAB 500", "AEPPP"},
    };
    // One database serves every case, so each switch starts from the state the previous one left.
    auto c = BancoDemoEmMemoria();
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.gerador);
        kelto::db::EscolherVarianteBradesco(*c, k.v);
        auto l = Linhas(*c, QStringLiteral("select remessa_pagamento_eletronico, retorno_pagamento_eletronico, leiaute_pagfor "
                                           "from kelto_fin.banco where codigo_banco = 237"));
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0][0].toString(), QString::fromLatin1(k.gerador));
        EXPECT_EQ(l[0][1].toString(), QString::fromLatin1(k.leitor));
        EXPECT_EQ(l[0][2].toString(), QString::fromLatin1(k.leiaute));
        // Only the chosen layout's payments wait approved; a sent one stays sent.
        EXPECT_EQ(JuntaLinhas(*c,
                              QStringLiteral("select situacao from kelto_fin.pagamento_eletronico "
                                             "where sequencial_pagamento between 401 and 405 order by sequencial_pagamento"),
                              QString()),
                  QString::fromLatin1(k.situacoes));
    }
}

}  // namespace
