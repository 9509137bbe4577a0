#include "database/CriarBanco.h"

#include "database/Configuracao.h"
#include "platform/core/Excecoes.h"
#include "tests/database/BancoTeste.h"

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

namespace {

// Every test gets its own settings file and data folder, and no role password in the environment.
class CriarBancoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(dir_.filePath(QStringLiteral("cfg/kelto.ini"))));
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("dados"))));
        qunsetenv(kelto::db::kVariavelSenhaRole);
    }
    void TearDown() override {
        qunsetenv("KELTO_SETTINGS_FILE");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv(kelto::db::kVariavelSenhaRole);
    }
    QString caminho(const char* nome) const { return dir_.filePath(QString::fromLatin1(nome)); }
    std::shared_ptr<kelto::sql::Connection> entra(const QString& arquivo, const QString& usuario, const QString& senha) {
        kelto::sql::ConnectionOptions o;
        o.path = arquivo;
        o.user = usuario;
        o.password = senha;
        return kelto::sql::Connection::open(o);
    }
    QTemporaryDir dir_;
};

TEST_F(CriarBancoTeste, NeverOverwritesAnExistingFile) {
    struct Caso { const char* nome; const char* arquivoExistente; };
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
        EXPECT_EQ(QDir(d.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(k.arquivoExistente)});
    }
}

TEST_F(CriarBancoTeste, DemoWithoutPasswordIsRefusedAndLeavesNoFile) {
    EXPECT_THROW(CriarBanco(caminho("demo.db"), true, QString()), kelto::Exception);
    EXPECT_FALSE(QFileInfo::exists(caminho("demo.db")));
}

TEST_F(CriarBancoTeste, DemoUsersLogInAndOnlyFinanceiroMaySend) {
    const QString arquivo = caminho("demo.db");
    CriarBanco(arquivo, true, QStringLiteral("s3nha-da-demo"));
    // The rights query of the payment list, for the user of each session.
    const QString direito = QStringLiteral(
        "SELECT /*PRG# 3613*/ envia_banco FROM KELTO_FIN.Usuario_Pagamento_Eletronico P, All_Users U "
        " WHERE U.User_Id = Uid   AND UPPER(U.UserName) = UPPER(P.Nome) ");
    struct Caso { const char* usuario; qint64 enviaBanco; };
    const Caso casos[] = {{"FINANCEIRO", 1}, {"consulta", 0}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.usuario);
        auto c = entra(arquivo, QString::fromLatin1(k.usuario), QStringLiteral("s3nha-da-demo"));
        EXPECT_EQ(Valor(*c, direito).toLongLong(), k.enviaBanco);
        // The routines are there on a connection that logs in (the password check's one too).
        EXPECT_NO_THROW(c->exec(QStringLiteral("BEGIN KELTO.PKG_KELTO.SET_EMPRESA(1); END;")));
    }
    EXPECT_THROW(entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("errada")), kelto::EDatabaseError);
}

TEST_F(CriarBancoTeste, RolePasswordIsGeneratedIntoAPrivateSettingsFile) {
    const QString arquivo = caminho("demo.db");
    CriarBanco(arquivo, false, QString());
    const QString ini = kelto::db::ArquivoConfiguracao();
    ASSERT_TRUE(QFileInfo::exists(ini));
    const QFileDevice::Permissions p = QFile::permissions(ini);
    EXPECT_TRUE(p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner));
    for (auto outro : {QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ReadOther, QFileDevice::WriteOther})
        EXPECT_FALSE(p.testFlag(outro)) << "mode 0600 expected";
    const QString senha = QSettings(ini, QSettings::IniFormat).value(QString::fromLatin1(kelto::db::kChaveSenhaRole)).toString();
    EXPECT_GE(senha.size(), 20);
    EXPECT_EQ(kelto::db::SenhaRoleKelto(false), senha);

    kelto::sql::ConnectionOptions o;
    o.path = arquivo;
    auto c = kelto::sql::Connection::open(o);
    EXPECT_NO_THROW(c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY ") + senha));
    EXPECT_THROW(c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY outra")), kelto::EDatabaseError);
}

TEST_F(CriarBancoTeste, RolePasswordFromTheEnvironmentIsNotWrittenAnywhere) {
    qputenv(kelto::db::kVariavelSenhaRole, "senha-do-ambiente");
    const QString arquivo = caminho("semdemo.db");
    CriarBanco(arquivo, false, QString());
    EXPECT_FALSE(QFileInfo::exists(kelto::db::ArquivoConfiguracao()));
    kelto::sql::ConnectionOptions o;
    o.path = arquivo;
    auto c = kelto::sql::Connection::open(o);
    EXPECT_NO_THROW(c->exec(QStringLiteral("SET ROLE KELTO_USER IDENTIFIED BY senha-do-ambiente")));
}

TEST_F(CriarBancoTeste, WithoutDemoTheTablesAreThereAndEmpty) {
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
    EXPECT_EQ(Valor(*c, QStringLiteral("select count(*) from all_users")).toLongLong(), 0);
}

TEST_F(CriarBancoTeste, DemoDirectoriesExistAndEndWithTheSeparator) {
    const QString arquivo = caminho("demo.db");
    CriarBanco(arquivo, true, QStringLiteral("x"));
    auto c = entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("x"));
    auto dirs = Linhas(*c, QStringLiteral("select diretorio_arquivo_remessa, diretorio_arquivo_retorno "
                                          "from kelto_fin.parametro_pagamento_eletronico"));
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
TEST_F(CriarBancoTeste, TheFileAndItsJournalsAreTheOwnersAlone) {
    const mode_t umaskAntes = ::umask(0);
    struct Restaura {
        mode_t m;
        ~Restaura() { ::umask(m); }
    } restaura{umaskAntes};
    const QString arquivo = caminho("privado.db");
    CriarBanco(arquivo, true, QStringLiteral("s3nha"));
    auto modo = [](const QString& f) {
        struct stat st {};
        return ::stat(QFile::encodeName(f).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    };
    EXPECT_EQ(modo(arquivo), 0600);
    auto c = entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("s3nha"));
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
// log's pages into the file fails. Registered as the default while a case runs.
namespace disco {

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_vfs;
sqlite3_int64 g_limite = 0;

struct Arquivo {
    sqlite3_file base;
    bool principal;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<Arquivo*>(f)->real(); }

int Close(sqlite3_file* f) { return R(f)->pMethods->xClose(R(f)); }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (reinterpret_cast<Arquivo*>(f)->principal && o + n > g_limite) return SQLITE_FULL;
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 t) { return R(f)->pMethods->xTruncate(R(f), t); }
int Sync(sqlite3_file* f, int fl) { return R(f)->pMethods->xSync(R(f), fl); }
int FileSize(sqlite3_file* f, sqlite3_int64* t) { return R(f)->pMethods->xFileSize(R(f), t); }
int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int CheckReservedLock(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) { return R(f)->pMethods->xShmMap(R(f), i, sz, e, p); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); }

const sqlite3_io_methods kMetodos = {2,        Close,      Read,       Write,    Truncate, Sync,
                                     FileSize, Lock,       Unlock,     CheckReservedLock,  FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                                     nullptr,  nullptr};

int Open(sqlite3_vfs*, sqlite3_filename nome, sqlite3_file* f, int flags, int* saida) {
    auto* a = reinterpret_cast<Arquivo*>(f);
    a->principal = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = g_real->xOpen(g_real, nome, a->real(), flags, saida);
    a->base.pMethods = a->real()->pMethods ? &kMetodos : nullptr;
    return rc;
}

struct Cheio {
    explicit Cheio(sqlite3_int64 limite) {
        g_real = sqlite3_vfs_find(nullptr);
        g_vfs = *g_real;
        g_vfs.szOsFile = int(sizeof(Arquivo)) + g_real->szOsFile;
        g_vfs.zName = "kelto_disco_cheio";
        g_vfs.xOpen = Open;
        g_vfs.pNext = nullptr;
        g_limite = limite;
        sqlite3_vfs_register(&g_vfs, 1);
    }
    ~Cheio() { sqlite3_vfs_unregister(&g_vfs); }
};

}  // namespace disco

// The disk fills up while the new file takes the log's pages: the creation fails in words, and
// nothing is left under the final name or beside it.
TEST_F(CriarBancoTeste, ADiskWithTooLittleRoomLeavesNoDatabase) {
    QTemporaryDir d;
    const QString arquivo = d.filePath(QStringLiteral("banco.db"));
    {
        disco::Cheio cheio(16 * 1024);
        try {
            CriarBanco(arquivo, true, QStringLiteral("s3nha"));
            ADD_FAILURE() << "created on a full disk";
        } catch (const kelto::EInOutError& e) {
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível criar o banco de dados ") + arquivo +
                                               QStringLiteral(": não há espaço livre no disco. Nenhum banco foi criado")))
                << e.Message().toStdString();
        }
    }
    EXPECT_EQ(QDir(d.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    // With room, the same creation goes through and the file is whole.
    CriarBanco(arquivo, true, QStringLiteral("s3nha"));
    auto c = entra(arquivo, QStringLiteral("FINANCEIRO"), QStringLiteral("s3nha"));
    EXPECT_EQ(Valor(*c, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_GT(Valor(*c, QStringLiteral("select count(*) from KELTO_FIN.BANCO")).toLongLong(), 0);
}

TEST(VarianteBradesco, NamesTheGeneratorReaderAndLayoutOfBank237) {
    struct Caso {
        kelto::db::VarianteBradesco v; const char* gerador; const char* leitor; const char* leiaute;
        const char* situacoes;  // of payments 401, 402 (sent), 403, 404, 405
    };
    const Caso casos[] = {
        {kelto::db::VarianteBradesco::PagFor, "ex_gera_pagamento_eletronico_bradesco", "ex_processar_retorno_bradesco", "CNAB 500", "AEPPP"},
        {kelto::db::VarianteBradesco::PagForV2, "ex_gera_pagamento_eletronico_bradesco_v2", "ex_processar_retorno_bradesco", "CNAB 500", "PEPPA"},
        {kelto::db::VarianteBradesco::Cnab240, "ex_gera_pagamento_eletronico_bradescocnab240", "ex_processar_retorno_bradescocnab240", "CNAB 240", "PEAAP"},
        {kelto::db::VarianteBradesco::PagFor, "ex_gera_pagamento_eletronico_bradesco", "ex_processar_retorno_bradesco", "CNAB 500", "AEPPP"},
    };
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
        auto s = Linhas(*c, QStringLiteral("select group_concat(situacao, '') from (select situacao from "
                                           "kelto_fin.pagamento_eletronico where sequencial_pagamento between 401 and 405 "
                                           "order by sequencial_pagamento)"));
        ASSERT_EQ(s.size(), 1);
        EXPECT_EQ(s[0][0].toString(), QString::fromLatin1(k.situacoes));
    }
}

}  // namespace
