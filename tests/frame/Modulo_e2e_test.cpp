// The built libkelto_financeiro.so, loaded with dlopen exactly as the host loads it: its exports,
// the hand-over of a connection, an entry point, and its exceptions caught by type here.
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "frame/EntradasModulo.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {

// The feature entry points not built yet. A feature that lands takes its names off this list.
const QStringList kAindaNaoDisponiveis = {
    u"ex_gera_pagamento_eletronico_bradesco"_s,
    u"ex_gera_pagamento_eletronico_bradesco_v2"_s,
    u"ex_gera_pagamento_eletronico_safra"_s,
    u"ex_gera_pagamento_eletronico_citibank"_s,
    u"ex_gera_pagamento_eletronico_unibanco"_s,
    u"ex_gera_pagamento_eletronico_brasil"_s,
    u"ex_gera_pagamento_eletronico_real"_s,
    u"ex_gera_pagamento_eletronico_itau"_s,
    u"ex_gera_pagamento_eletronico_santander"_s,
    u"ex_gera_pagamento_eletronico_hsbc"_s,
    u"ex_processar_retorno_bradesco"_s,
    u"ex_processar_retorno_unibanco"_s,
    u"ex_processar_retorno_safra"_s,
};

class Modulo : public ::testing::Test {
protected:
    void SetUp() override {
        handle = dlopen(KELTO_MODULO, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle) dlclose(handle);
    }
    template <typename F>
    F simbolo(const char* nome) {
        return reinterpret_cast<F>(dlsym(handle, nome));
    }
    void* handle = nullptr;
};

TEST_F(Modulo, ExportsEveryEntryPointAndNothingElse) {
    ASSERT_EQ(frame::kTotalEntradas, 33u);
    for (const auto& e : frame::kEntradas) {
        const std::string nome(e.nome);
        SCOPED_TRACE(nome);
        EXPECT_NE(dlsym(handle, nome.c_str()), nullptr);
    }
    // The frame's own routines and the data module stay inside.
    for (const char* interno : {"_ZN5kelto5frame7LibInitERK7QString", "_ZN5kelto5frame6DBSyncEPv",
                                "_ZN5kelto18DataModule_LibraryE", "_ZN5kelto18LeParametrosSessaoEv"}) {
        SCOPED_TRACE(interno);
        EXPECT_EQ(dlsym(handle, interno), nullptr);
    }
}

TEST_F(Modulo, TakesOverAConnectionAndAnswersItsEntryPoints) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    db::OpcoesCriacao opcoes;
    opcoes.senhaDemo = u"senha-e2e"_s;
    opcoes.pastaDados = pasta.path() + u"/"_s;
    opcoes.senhaRole = u"ROLEE2E"_s;
    db::CriarBanco(caminho, opcoes);
    auto host = sql::Connection::open({caminho, u"FINANCEIRO"_s, u"senha-e2e"_s});
    const QStringList parametros = {u"SERVER NAME"_s + QChar(0) + caminho, u"USER NAME"_s + QChar(0) + u"FINANCEIRO"_s,
                                    u"LANGUAGE"_s + QChar(0) + u"1"_s};
    for (int i = 0; i < parametros.size(); ++i) {
        const QStringList p = parametros[i].split(QChar(0));
        auto s = host->prepare(u"insert into KELTO.KELTO_SESSION (NAME, C_VALUE, N_VALUE) values (?1, ?2, ?3)"_s);
        s->bind(1, u"*BDE*"_s + p[0]);
        s->bind(2, p[1]);
        s->bind(3, double(i + 1));
        s->step();
    }

    auto dbsync = simbolo<decltype(&DBSync)>("DBSync");
    dbsync(nullptr, host.get(), nullptr);

    // The module's Database1 lives in the shared platform, so the host sees the same one.
    Database* database1 = Database::Find(u"data_base"_s);
    ASSERT_NE(database1, nullptr);
    EXPECT_EQ(database1->Handle(), host.get());
    EXPECT_EQ(database1->Params.lines(),
              (QStringList{u"SERVER NAME="_s + caminho, u"USER NAME=FINANCEIRO"_s, u"LANGUAGE=1"_s}));
    auto resto = host->prepare(u"select count(*) from KELTO.KELTO_SESSION"_s);
    ASSERT_TRUE(resto->step());
    EXPECT_EQ(resto->column(0).toInt(), 0);

    // Every feature entry point either is there or says it is not, with its name.
    QStringList ausentes;
    for (const auto& e : frame::kEntradas) {
        if (e.tipo == frame::TipoEntrada::Ciclo) continue;
        const std::string nome(e.nome);
        SCOPED_TRACE(nome);
        void* f = dlsym(handle, nome.c_str());
        ASSERT_NE(f, nullptr);
        // A feature that is built has end-to-end tests of its own, with real host objects.
        if (!kAindaNaoDisponiveis.contains(QString::fromStdString(nome))) continue;
        try {
            switch (e.tipo) {
            case frame::TipoEntrada::Formulario:
                reinterpret_cast<decltype(&ex_enviar_pagamento_banco)>(f)(nullptr, true);
                break;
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
            case frame::TipoEntrada::Ciclo:
                break;
            }
        } catch (const kelto::Exception& ex) {  // caught by type across the library boundary
            EXPECT_EQ(ex.Message(), u"Recurso não disponível nesta versão: "_s + QString::fromStdString(nome));
            ausentes << QString::fromStdString(nome);
        }
    }
    EXPECT_EQ(ausentes, kAindaNaoDisponiveis);

    simbolo<decltype(&LibExit)>("LibExit")();
    EXPECT_EQ(Database::Find(u"data_base"_s), nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(u"kelto.ini"_s)));
    db::InstalarRotinas();
    kelto::ui::ScriptedDialogs scripted;
    kelto::ui::ScopedDialogs seam(scripted);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
