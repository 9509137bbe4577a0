// The host program: its hand-over rows, its menus over the built module, and "kelto demo".
#include "database/CriarBanco.h"
#include "host/BancoHost.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

TEST(BancoHost, HandsOverEveryParameterButThePassword) {
    auto c = sql::Connection::open({u":memory:"_s});
    db::AplicarEsquema(*c);
    const QStringList p = host::parametrosConexao(u"/dados/kelto.db"_s, u"FINANCEIRO"_s, 2);
    EXPECT_EQ(host::entregaParametros(*c, p), p.size());
    auto s = c->prepare(u"select NAME, C_VALUE, N_VALUE from KELTO.KELTO_SESSION order by N_VALUE"_s);
    QStringList linhas;
    while (s->step())
        linhas << s->column(0).toString() + u"|"_s + s->column(1).toString() + u"|"_s + s->column(2).toString();
    EXPECT_EQ(linhas.value(0), u"*BDE*SERVER NAME|/dados/kelto.db|1"_s);
    EXPECT_EQ(linhas.value(1), u"*BDE*USER NAME|FINANCEIRO|2"_s);
    EXPECT_TRUE(linhas.contains(u"*BDE*LANGUAGE|2|%1"_s.arg(p.size())));
    for (const QString& l : linhas) EXPECT_THAT(l.toStdString(), ::testing::Not(HasSubstr("PASSWORD")));
}

TEST(JanelaPrincipal, OffersEveryEntryPointOfTheModule) {
    ui::ScriptedDialogs scripted;
    scripted.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ui::ScopedDialogs seam(scripted);
    host::ModuloFinanceiro modulo(QStringLiteral(KELTO_MODULO_TESTE));
    {
        host::JanelaPrincipal janela(modulo);
        janela.show();
        for (const auto& e : frame::kEntradas) {
            const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
            SCOPED_TRACE(nome.toStdString());
            QAction* a = janela.findChild<QAction*>(nome);
            EXPECT_EQ(a != nullptr, e.tipo != frame::TipoEntrada::Ciclo);
        }
        // A failing call reaches the application's handler, and the window stays.
        scripted.expectMessage(ui::MsgKind::Error,
                               u"O programa principal ainda não tem a nota faturada para ex_impressao_duplicata_velmorada."_s);
        janela.findChild<QAction*>(u"ex_impressao_duplicata_velmorada"_s)->trigger();
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_TRUE(janela.isVisible());
    }
    modulo.LibExit();
}

TEST(Demo, RunsHeadlessAndPrintsEachStep) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"KELTO_MODULO"_s, QStringLiteral(KELTO_MODULO_TESTE));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KELTO_PROGRAMA), {u"demo"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAll());
    SCOPED_TRACE(saida.toStdString());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    for (const QString& passo : {u"1. banco de demonstração criado: "_s, u"2. login: FINANCEIRO"_s,
                                 u"3. parâmetros entregues em kelto.kelto_session: 8 linhas, sem a senha"_s,
                                 u"4. módulo carregado: "_s, u"5. DBSync: conexão entregue ao módulo"_s,
                                 u"ex_impressao_cheque_tovrena: "_s,
                                 u"7. pagamentos:"_s, u"8. retornos:"_s, u"9. LibExit: módulo encerrado"_s}) {
        EXPECT_THAT(saida.toStdString(), HasSubstr(passo.toStdString()));
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(u"kelto.ini"_s)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
