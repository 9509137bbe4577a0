// The built libkelto_financeiro.so, loaded with dlopen exactly as the host loads it: its exports,
// the hand-over of a connection, an entry point, and its exceptions caught by type here.
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "frame/EntradasModulo.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/TF_Processar_Retorno.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {

// The entry points expected to answer "Recurso não disponível": none, every feature is in the module.
const QStringList kAindaNaoDisponiveis = {};

// Loads the built module fresh for each test and closes it afterwards, so no state of the module
// carries from one test to the next.
class Modulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves every reference at load, so an unresolved symbol in the module fails
        // here rather than at its first call; RTLD_LOCAL keeps the module's symbols out of the
        // global lookup.
        handle = dlopen(KELTO_MODULO, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (handle) dlclose(handle);
    }
    template <typename F>
    F simbolo(const char* nome)
    {
        // dlsym gives null for a name the module does not export, so the cast gives a null
        // function pointer that callers check before use.
        return reinterpret_cast<F>(dlsym(handle, nome));
    }
    void* handle = nullptr;
};

TEST_F(Modulo, ExportsEveryEntryPointAndNothingElse)
{
    // The count is pinned so that changing the entry table also means changing this test.
    ASSERT_EQ(frame::kTotalEntradas, 33u);
    for (const auto& e : frame::kEntradas) {
        const std::string nome(e.nome);
        SCOPED_TRACE(nome);
        EXPECT_NE(dlsym(handle, nome.c_str()), nullptr);
    }
    // The frame's own routines and the data module stay inside.
    for (const char* interno : {"_ZN5kelto5frame7LibInitERK7QString", "_ZN5kelto5frame6DBSyncEPv",
                                "_ZN5kelto18DataModule_LibraryE", "_ZN5kelto18LeParametrosSessaoEv"}) {
        // dlsym sees only exported symbols, so these mangled C++ names must not resolve if the
        // routines stay internal to the module.
        SCOPED_TRACE(interno);
        EXPECT_EQ(dlsym(handle, interno), nullptr);
    }
}

TEST_F(Modulo, TakesOverAConnectionAndAnswersItsEntryPoints)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    db::OpcoesCriacao opcoes;
    opcoes.senhaDemo = u"senha-e2e"_s;
    opcoes.pastaDados = pasta.path() + u"/"_s;
    opcoes.senhaRole = u"ROLEE2E"_s;
    db::CriarBanco(caminho, opcoes);
    auto host = sql::Connection::open({caminho, u"FINANCEIRO"_s, u"senha-e2e"_s});
    // Each parameter is written as a name and a value joined by a NUL character and split again
    // below.
    const QStringList parametros = {u"SERVER NAME"_s + QChar(0) + caminho, u"USER NAME"_s + QChar(0) + u"FINANCEIRO"_s,
                                    u"LANGUAGE"_s + QChar(0) + u"1"_s};
    for (int i = 0; i < parametros.size(); ++i) {
        const QStringList p = parametros[i].split(QChar(0));
        auto s = host->prepare(u"insert into KELTO.KELTO_SESSION (NAME, C_VALUE, N_VALUE) values (?1, ?2, ?3)"_s);
        // The *BDE* prefix marks a row as a hand-over row, and N_VALUE 1, 2 and 3 gives the order
        // in which DBSync reads them.
        s->bind(1, u"*BDE*"_s + p[0]);
        s->bind(2, p[1]);
        s->bind(3, double(i + 1));
        s->step();
    }

    auto dbsync = simbolo<decltype(&DBSync)>("DBSync");
    // Only the connection is passed; the other two arguments are null.
    dbsync(nullptr, host.get(), nullptr);

    // The module's Database1 lives in the shared platform, so the host sees the same one.
    Database* database1 = Database::Find(u"data_base"_s);
    ASSERT_NE(database1, nullptr);
    // The module keeps the host's connection object itself rather than opening its own.
    EXPECT_EQ(database1->Handle(), host.get());
    // Each hand-over row becomes a NAME=value line, in N_VALUE order.
    EXPECT_EQ(database1->Params.lines(), (QStringList{u"SERVER NAME="_s + caminho, u"USER NAME=FINANCEIRO"_s, u"LANGUAGE=1"_s}));
    auto resto = host->prepare(u"select count(*) from KELTO.KELTO_SESSION"_s);
    ASSERT_TRUE(resto->step());
    // DBSync has deleted the hand-over rows, so nothing is left in the session table.
    EXPECT_EQ(resto->column(0).toInt(), 0);

    // Every feature entry point either is there or says it is not, with its name.
    QStringList ausentes;
    for (const auto& e : frame::kEntradas) {
        // Life-cycle entries take no feature arguments and are skipped.
        if (e.tipo == frame::TipoEntrada::Ciclo) continue;
        const std::string nome(e.nome);
        SCOPED_TRACE(nome);
        void* f = dlsym(handle, nome.c_str());
        ASSERT_NE(f, nullptr);
        // A feature that is built has end-to-end tests of its own, with real host objects.
        if (!kAindaNaoDisponiveis.contains(QString::fromStdString(nome))) continue;
        try {
            switch (e.tipo) {
            case frame::TipoEntrada::Formulario: reinterpret_cast<decltype(&ex_enviar_pagamento_banco)>(f)(nullptr, true); break;
            case frame::TipoEntrada::Gerador: {
                TF_Enviar_Pagamento_Banco* pagamento = nullptr;
                reinterpret_cast<decltype(&ex_gera_pagamento_eletronico_safra)>(f)(
                    pagamento, *reinterpret_cast<TF_Enviar_Pagamento_Banco_Senha*>(&pagamento));
                break;
            }
            case frame::TipoEntrada::Retorno: {
                TF_Processar_Retorno* retorno = nullptr;
                reinterpret_cast<decltype(&ex_processar_retorno_safra)>(f)(retorno);
                break;
            }
            case frame::TipoEntrada::Boleto: {
                DataSet* titulos = nullptr;
                TRDprint* rdprint = nullptr;
                reinterpret_cast<decltype(&ex_impressao_boleto_morvane)>(f)(titulos, rdprint);
                break;
            }
            case frame::TipoEntrada::Duplicata: {
                TF_Nota_Faturada* nota = nullptr;
                reinterpret_cast<decltype(&ex_impressao_duplicata_velmorada)>(f)(nota);
                break;
            }
            case frame::TipoEntrada::Ciclo: break;
            }
        } catch (const kelto::Exception& ex) {  // caught by type across the library boundary
            // The message ends with the entry point's own name.
            EXPECT_EQ(ex.Message(), u"Recurso não disponível nesta versão: "_s + QString::fromStdString(nome));
            ausentes << QString::fromStdString(nome);
        }
    }
    // The entry points that threw must be exactly the ones listed, in the same order.
    EXPECT_EQ(ausentes, kAindaNaoDisponiveis);

    simbolo<decltype(&LibExit)>("LibExit")();
    // After LibExit the database is no longer registered under its name.
    EXPECT_EQ(Database::Find(u"data_base"_s), nullptr);
}

// The host's return form as the readers see it, with the module's Q_Retorno.
class FormRetornoE2e : public TF_Processar_Retorno {
public:
    // Gives the readers a form whose Q_Retorno is set up by the module and whose payment lookup
    // finds an item by its id_titulo_pagar_modalidade.
    FormRetornoE2e()
    {
        ConfiguraQ_Retorno(q_retorno, upd);
        q_localiza.setDatabaseName(u"Data_Base"_s);
        q_localiza.SQL.Add(u"select sequencial_item_pagamento from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
                           " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"_s);
    }
    // The reader takes its file path from caminho and reports the label and the processing button
    // back through these fields.
    QString Edit2Text() const override { return caminho; }
    Query& Q_Retorno() override { return q_retorno; }
    Query& Q_LocalizaPagamento() override { return q_localiza; }
    void setLabel8Caption(const QString& c) override { label8 = c; }
    void setB_processaEnabled(bool e) override { b_processa = e; }
    void Refresh() override {}
    QString caminho, label8;
    bool b_processa = false;
    Query q_retorno, q_localiza;
    UpdateSQL upd;
};

// Builds a fixed-width record of spaces, with each field written at its 1-based column:
// Registro(6, {{2, "ab"}}) gives " ab   ". The length stays tamanho as long as every field fits.
QString Registro(int tamanho, std::initializer_list<std::pair<int, QString>> campos)
{
    QString l(tamanho, u' ');
    for (const auto& [de, texto] : campos) l.replace(de - 1, texto.size(), texto);
    return l;
}

// The readers of the layouts that are not CNAB 240, each through its export, on a demo database:
// a transfer item of the demo (PagFor and Safra) and a payment item (Unibanco) come back as rows.
TEST_F(Modulo, ReadersOfTheOtherLayoutsReadThroughTheirExports)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    db::OpcoesCriacao opcoes;
    opcoes.senhaDemo = u"senha-e2e"_s;
    opcoes.pastaDados = pasta.path() + u"/"_s;
    opcoes.senhaRole = u"ROLEE2E"_s;
    db::CriarBanco(caminho, opcoes);
    auto host = sql::Connection::open({caminho, u"FINANCEIRO"_s, u"senha-e2e"_s});
    simbolo<decltype(&DBSync)>("DBSync")(nullptr, host.get(), nullptr);
    // Returns the first column of the first row, or -1 when there is no row; min() over no rows
    // gives one row with NULL, which converts to 0, so the ASSERT_GT checks below reject both.
    auto primeiro = [&host](const QString& sql) {
        auto s = host->prepare(sql);
        return s->step() ? s->column(0).toLongLong() : -1;
    };
    const qint64 transf = primeiro(u"select min(ID_ITEM_PAGAMENTO_TRANSF) from KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA"
                                   " where RETORNO is null"_s);
    const qint64 item = primeiro(u"select min(SEQUENCIAL_ITEM_PAGAMENTO) from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                 " where RETORNO is null"_s);
    ASSERT_GT(transf, 0);
    ASSERT_GT(item, 0);
    // Each case rewrites the same file, truncating it, with Latin-1 lines ended by CRLF.
    const auto grava = [&pasta](const QStringList& linhas) {
        const QString c = pasta.filePath(u"retorno.ret"_s);
        QFile f(c);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : linhas) f.write(l.toLatin1() + "\r\n");
        return c;
    };
    using Leitor = decltype(&ex_processar_retorno_bradesco);
    // Each case holds the export to call, the file's lines, and the TIPO and NUMERO_PAGAMENTO
    // expected in the single row read.
    struct Caso {
        const char* entrada;
        QStringList linhas;
        const char* tipo;
        QString numero;
    };
    // The transfer id, zero-padded to 15 digits: 42 gives "000000000000042".
    const QString n15 = u"%1"_s.arg(transf, 15, 10, QChar(u'0'));
    // Each file has a header, one detail record and a trailer. The expected NUMERO_PAGAMENTO keeps
    // the 15-digit padding for Bradesco and Unibanco but is the plain number for Safra, and only
    // Unibanco's payment item comes back as type D.
    const Caso casos[] = {
        {"ex_processar_retorno_bradesco",
         {Registro(500, {{1, u"0"_s}, {68, u"2"_s}, {106, u"1"_s}}),
          Registro(500, {{1, u"1"_s},
                         {96, u"237"_s},
                         {99, u"00001"_s},
                         {105, u"0000000000001"_s},
                         {120, u"T"_s + n15},
                         {166, u"20240310"_s},
                         {195, u"0000001000"_s},
                         {205, u"000000000001000"_s},
                         {250, u"01"_s},
                         {264, u"01"_s},
                         {266, u"20240315"_s},
                         {279, u"BW"_s}}),
          Registro(500, {{1, u"9"_s}})},
         "T",
         n15},
        {"ex_processar_retorno_safra",
         {Registro(400, {{1, u"02RETORNO"_s}}),
          Registro(400, {{1, u"1"_s},
                         {38, u"T"_s + u"%1"_s.arg(transf, 24, 10, QChar(u'0'))},
                         {108, u"C00"_s},
                         {121, n15},
                         {147, u"100324"_s},
                         {153, u"0000000001000"_s}}),
          Registro(400, {{1, u"9"_s}})},
         "T",
         QString::number(transf)},
        {"ex_processar_retorno_unibanco",
         {Registro(500, {{1, u"02RETORNO"_s}}),
          Registro(500, {{1, u"2"_s},
                         {44, u"0409"_s},
                         {65, u"3"_s},
                         {66, u"0000000001000"_s},
                         {79, u"%1"_s.arg(item, 15, 10, QChar(u'0'))},
                         {253, u"100324"_s},
                         {351, u"150324"_s},
                         {376, u"52"_s}}),
          Registro(500, {{1, u"9"_s}})},
         "D",
         u"%1"_s.arg(item, 15, 10, QChar(u'0'))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.entrada);
        // A new form for each case, so that q_retorno starts with no rows.
        FormRetornoE2e form;
        form.caminho = grava(c.linhas);
        TF_Processar_Retorno* f = &form;
        auto leitor = simbolo<Leitor>(c.entrada);
        ASSERT_NE(leitor, nullptr);
        leitor(f);
        // One detail record gives exactly one row.
        ASSERT_EQ(form.q_retorno.RecordCount(), 1);
        EXPECT_EQ(form.q_retorno.FieldByName(u"TIPO"_s).AsString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(form.q_retorno.FieldByName(u"NUMERO_PAGAMENTO"_s).AsString(), c.numero);
        // Reading the file enables the processing button.
        EXPECT_TRUE(form.b_processa);
    }
    // A remittance given to the Safra reader: its warning, and the silent abort caught by type.
    {
        FormRetornoE2e form;
        // A file whose header says REMESSA instead of RETORNO.
        form.caminho = grava({Registro(400, {{1, u"01REMESSA"_s}}), Registro(400, {{1, u"9"_s}})});
        TF_Processar_Retorno* f = &form;
        ui::ScriptedDialogs dialogos;
        // Any dialog that was not scripted fails the test.
        dialogos.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
        ui::ScopedDialogs seam(dialogos);
        dialogos.expectMessage(ui::MsgKind::Warning, u"Atenção! Não pode ser processado no Retorno um arquivo de Remessa!"_s);
        // The silent abort is an EAbort raised inside the module and caught here by its type.
        EXPECT_THROW(simbolo<Leitor>("ex_processar_retorno_safra")(f), EAbort);
        // The remittance is rejected before any row is added.
        EXPECT_EQ(form.q_retorno.RecordCount(), 0);
    }
    simbolo<decltype(&LibExit)>("LibExit")();
}

}  // namespace

// Runs every test on the offscreen platform with a QApplication, a settings file in a temporary
// folder, the database routines installed and scripted dialogs in place for the whole run.
int main(int argc, char** argv)
{
    // Set before QApplication is built, so that forms need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Lives until main returns, so the settings file stays valid for every test.
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(u"kelto.ini"_s)));
    db::InstalarRotinas();
    kelto::ui::ScriptedDialogs scripted;
    kelto::ui::ScopedDialogs seam(scripted);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
