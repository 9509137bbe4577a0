// The host program: its hand-over rows, its menus over the built module, and "kelto demo".
#include "database/CriarBanco.h"
#include "host/BancoHost.h"
#include "host/JanelaLogin.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "host/TF_Processar_Retorno_Host.h"
#include "platform/core/Excecoes.h"
#include "platform/data/DataSet.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/Button.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include "tests/platform/ui/StrictDialogs.h"
#include "tests/support/Cnab240Checker.h"
#include "tests/support/JuntaLinhas.h"
#include "tests/support/PagForChecker.h"
#include "tests/support/SafraChecker.h"
#include "simulator/SimuladorBanco.h"
#include "tests/support/UnibancoChecker.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QImage>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

QVariant valor(sql::Connection& c, const QString& sql);

TEST(BancoHost, HandsOverEveryParameterButThePassword)
{
    auto c = sql::Connection::open({u":memory:"_s});
    db::AplicarEsquema(*c);
    const QStringList p = host::parametrosConexao(u"/dados/kelto.db"_s, u"FINANCEIRO"_s, 2);
    EXPECT_EQ(host::entregaParametros(*c, p), p.size());
    auto s = c->prepare(u"select NAME, C_VALUE, N_VALUE from KELTO.KELTO_SESSION order by N_VALUE"_s);
    QStringList linhas;
    while (s->step()) linhas << s->column(0).toString() + u"|"_s + s->column(1).toString() + u"|"_s + s->column(2).toString();
    EXPECT_EQ(linhas.value(0), u"*BDE*SERVER NAME|/dados/kelto.db|1"_s);
    EXPECT_EQ(linhas.value(1), u"*BDE*USER NAME|FINANCEIRO|2"_s);
    EXPECT_TRUE(linhas.contains(u"*BDE*LANGUAGE|2|%1"_s.arg(p.size())));
    for (const QString& l : linhas) EXPECT_THAT(l.toStdString(), ::testing::Not(HasSubstr("PASSWORD")));
}

TEST(TextosHost, EveryEntryPointHasACaptionInEachLanguage)
{
    const struct {
        host::Idioma idioma;
        const char* enviar;
        const char* pagfor;
        const char* retorno;
    } casos[] = {
        {host::Idioma::Portugues, "Enviar pagamentos ao banco", "Remessa Bradesco PagFor", "Retorno Bradesco PagFor"},
        {host::Idioma::Espanhol, "Enviar pagos al banco", "Remesa Bradesco PagFor", "Retorno Bradesco PagFor"},
        {host::Idioma::Ingles, "Send payments to the bank", "Bradesco PagFor remittance", "Bradesco PagFor return"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.idioma));
        EXPECT_EQ(host::LegendaEntrada("ex_enviar_pagamento_banco", c.idioma), QString::fromUtf8(c.enviar));
        EXPECT_EQ(host::LegendaEntrada("ex_gera_pagamento_eletronico_bradesco", c.idioma), QString::fromUtf8(c.pagfor));
        EXPECT_EQ(host::LegendaEntrada("ex_processar_retorno_bradesco", c.idioma), QString::fromUtf8(c.retorno));
        QSet<QString> vistas;
        for (const auto& e : frame::kEntradas) {
            const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
            SCOPED_TRACE(nome.toStdString());
            const QString legenda = host::LegendaEntrada(e.nome, c.idioma);
            if (e.tipo == frame::TipoEntrada::Ciclo) {
                EXPECT_TRUE(legenda.isEmpty());
                continue;
            }
            EXPECT_FALSE(legenda.isEmpty());
            EXPECT_FALSE(legenda.contains(u"ex_"_s));
            EXPECT_FALSE(vistas.contains(legenda)) << "two items read alike: " << legenda.toStdString();
            vistas.insert(legenda);
        }
    }
    EXPECT_TRUE(host::LegendaEntrada("ex_nao_existe", host::Idioma::Portugues).isEmpty());
    EXPECT_EQ(host::TextoHost("status.banco", host::Idioma::Espanhol), u"Base de datos: %1"_s);
    EXPECT_EQ(host::TextoHost("chave.desconhecida", host::Idioma::Ingles), u"chave.desconhecida"_s);
}

// Each text of the host in the three languages, with the same placeholders: a translation that
// lost a "%2" would show the clerk a value in the wrong place.
TEST(TextosHost, EveryTextHasItsTranslationsWithTheSamePlaceholders)
{
    static const QRegularExpression marcas(u"%[1-9]"_s);
    const auto marcasDe = [](const QString& t) {
        QStringList r;
        for (auto it = marcas.globalMatch(t); it.hasNext();) r << it.next().captured();
        r.sort();
        return r;
    };
    const QStringList chaves = host::ChavesTextosHost();
    EXPECT_EQ(QSet<QString>(chaves.begin(), chaves.end()).size(), chaves.size());
    for (const QString& chave : chaves) {
        SCOPED_TRACE(chave.toStdString());
        const std::string c = chave.toStdString();
        const QString pt = host::TextoHost(c, host::Idioma::Portugues);
        EXPECT_NE(pt, chave);
        for (host::Idioma outra : {host::Idioma::Espanhol, host::Idioma::Ingles}) {
            const QString t = host::TextoHost(c, outra);
            EXPECT_FALSE(t.isEmpty());
            EXPECT_EQ(marcasDe(t), marcasDe(pt));
            EXPECT_EQ(t.count(u'&'), pt.count(u'&'));
        }
    }
    EXPECT_EQ(host::TextoHost("boleto.primeiro_numero", host::Idioma::Ingles), u"Number of the first boleto:"_s);
    EXPECT_EQ(host::TextoHost("boleto.primeiro_numero", host::Idioma::Espanhol), u"Número del primer boleto:"_s);
}

TEST(TextosHost, ReadsTheLanguageFromTheEnvironmentThenTheSettings)
{
    const struct {
        const char* valor;
        host::Idioma idioma;
        bool ok;
    } casos[] = {
        {"pt", host::Idioma::Portugues, true}, {" ES ", host::Idioma::Espanhol, true}, {"en", host::Idioma::Ingles, true},
        {"1", host::Idioma::Portugues, true},  {"2", host::Idioma::Espanhol, true},    {"3", host::Idioma::Ingles, true},
        {"", host::Idioma::Portugues, false},  {"fr", host::Idioma::Portugues, false}, {"4", host::Idioma::Portugues, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        bool ok = !c.ok;
        EXPECT_EQ(host::LeIdioma(QString::fromLatin1(c.valor), &ok), c.idioma);
        EXPECT_EQ(ok, c.ok);
    }
    const QString ini = qEnvironmentVariable("KELTO_SETTINGS_FILE");
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(u"interface/idioma"_s, u"en"_s);
    }
    qunsetenv("KELTO_IDIOMA");
    EXPECT_EQ(host::IdiomaHost(), host::Idioma::Ingles);
    qputenv("KELTO_IDIOMA", "es");
    EXPECT_EQ(host::IdiomaHost(), host::Idioma::Espanhol);
    qunsetenv("KELTO_IDIOMA");
    QSettings(ini, QSettings::IniFormat).remove(u"interface/idioma"_s);
    EXPECT_EQ(host::IdiomaHost(), host::Idioma::Portugues);
}

// Qt's own standard buttons follow the host's language.
TEST(TextosHost, StandardButtonsSpeakTheHostsLanguage)
{
    const struct {
        host::Idioma idioma;
        bool carregada;
        const char* cancelar;
    } casos[] = {
        {host::Idioma::Portugues, true, "Cancelar"},
        {host::Idioma::Espanhol, true, "Cancelar"},
        {host::Idioma::Ingles, false, "Cancel"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.idioma));
        EXPECT_EQ(host::CarregaTraducoesQt(c.idioma), c.carregada);
        QDialogButtonBox botoes(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QString::fromUtf8(c.cancelar));
    }
}

// The host's own messages, shown before the module is loaded, carry the platform's captions and
// buttons in the host's language.
TEST(TextosHost, ThePlatformsCaptionsAndButtonsSpeakTheHostsLanguage)
{
    const struct {
        host::Idioma idioma;
        const char* informacao;
        const char* erro;
        const char* ok;
        const char* sim;
    } casos[] = {
        {host::Idioma::Ingles, "Information", "Error", "OK", "&Yes"},
        {host::Idioma::Espanhol, "Información", "Error", "Aceptar", "&Sí"},
        {host::Idioma::Portugues, "Informação", "Erro", "OK", "&Sim"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.idioma));
        host::CarregaTextosPlataforma(c.idioma);
        EXPECT_EQ(ui::captionOf(ui::MsgKind::Information), QString::fromUtf8(c.informacao));
        EXPECT_EQ(ui::captionOf(ui::MsgKind::Error), QString::fromUtf8(c.erro));
        EXPECT_EQ(ui::captionOf(ui::mbOK), QString::fromUtf8(c.ok));
        EXPECT_EQ(ui::captionOf(ui::mbYes), QString::fromUtf8(c.sim));
    }
}

TEST(BancoHost, FirstStartTakesTheDemoPasswordFromTheEnvironment)
{
    QTemporaryDir pasta;
    qputenv("KELTO_DEMO_PASSWORD", "senha-do-ambiente-1");
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    const host::BancoAberto a = host::abreOuCriaBanco(caminho);
    qunsetenv("KELTO_DEMO_PASSWORD");
    EXPECT_TRUE(a.criado);
    EXPECT_FALSE(a.senhaGerada);
    EXPECT_EQ(a.senha, u"senha-do-ambiente-1"_s);
    auto conexao = host::entra(caminho, u"CONSULTA"_s, u"senha-do-ambiente-1"_s);
    EXPECT_EQ(host::empresaDaSessao(*conexao), u"1 - SERRA AZUL"_s);
    EXPECT_THROW(host::entra(caminho, u"FINANCEIRO"_s, u"outra"_s), EDatabaseError);
    // A database already there is opened as it is: nothing created, no password to show.
    const host::BancoAberto b = host::abreOuCriaBanco(caminho);
    EXPECT_FALSE(b.criado);
    EXPECT_TRUE(b.senha.isEmpty());
    // Without the variable a password is generated, to be shown once.
    const host::BancoAberto c = host::abreOuCriaBanco(pasta.filePath(u"outro.db"_s));
    EXPECT_TRUE(c.criado);
    EXPECT_TRUE(c.senhaGerada);
    EXPECT_EQ(c.senha.size(), 12);
    EXPECT_NO_THROW(host::entra(pasta.filePath(u"outro.db"_s), u"FINANCEIRO"_s, c.senha));
}

// A failed login tells the clerk what happened and what to do, and answers no connection, so the
// login dialog asks again: a wrong password, and a database another program holds locked.
TEST(BancoHost, AFailedLoginSaysWhatHappenedAndWhatToDo)
{
    QTemporaryDir pasta;
    qputenv("KELTO_DEMO_PASSWORD", "senha-do-login-1");
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    ASSERT_TRUE(host::abreOuCriaBanco(caminho).criado);
    qunsetenv("KELTO_DEMO_PASSWORD");
    ui::ScriptedDialogs scripted;
    scripted.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ui::ScopedDialogs seam(scripted);

    scripted.expectMessage(ui::MsgKind::Error, u"Usuário ou senha incorretos. Verifique o usuário e a senha (maiúsculas e "
                                               u"minúsculas contam) e tente de novo."_s);
    EXPECT_EQ(host::EntraEEntrega(caminho, u"FINANCEIRO"_s, u"errada"_s, host::Idioma::Portugues), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);  // the wait cursor is gone

    auto outro = sql::Connection::open({caminho, u"FINANCEIRO"_s, u"senha-do-login-1"_s});
    outro->execScript(u"BEGIN IMMEDIATE"_s);
    scripted.expectMessage(ui::MsgKind::Error,
                           u"The database %1 is in use by another program, which did not release it in time. Wait for the "
                           u"other program to finish (or close it) and try to log in again."_s.arg(caminho));
    EXPECT_EQ(host::EntraEEntrega(caminho, u"FINANCEIRO"_s, u"senha-do-login-1"_s, host::Idioma::Ingles, 50), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    outro->execScript(u"ROLLBACK"_s);
    EXPECT_EQ(scripted.pending(), 0);

    // Once the other program let go, the same login goes through and hands the parameters over.
    auto c = host::EntraEEntrega(caminho, u"FINANCEIRO"_s, u"senha-do-login-1"_s, host::Idioma::Espanhol, 50);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(valor(*c, u"select C_VALUE from KELTO.KELTO_SESSION where NAME = '*BDE*LANGUAGE'"_s).toString(), u"2"_s);
    EXPECT_EQ(host::MensagemFalhaLogin(EDatabaseError(u"ORA-01017: invalid username/password; logon denied"_s), caminho,
                                       host::Idioma::Espanhol),
              u"Usuario o contraseña incorrectos. Verifique el usuario y la contraseña (mayúsculas y minúsculas cuentan) e "
              u"intente de nuevo."_s);
    // Held is a kind of failure, not a phrase: another error that says "database is locked" is told
    // as itself, with its own text.
    const QString ocupado = host::MensagemFalhaLogin(EDatabaseBusy(u"database is locked"_s), caminho, host::Idioma::Ingles);
    const QString outra =
        host::MensagemFalhaLogin(EDatabaseError(u"gatilho: database is locked by the audit"_s), caminho, host::Idioma::Ingles);
    EXPECT_TRUE(ocupado.contains(u"another program"_s)) << ocupado.toStdString();
    EXPECT_NE(outra, ocupado);
    EXPECT_TRUE(outra.contains(u"gatilho: database is locked by the audit"_s)) << outra.toStdString();
}

// A blank user name is no login: the login window and the host's login refuse it in words before
// the database is asked, and the host's own login function gets what a wrong password gets.
TEST(BancoHost, ABlankUserIsRefusedInWordsBeforeTheDatabaseIsAsked)
{
    QTemporaryDir pasta;
    qputenv("KELTO_DEMO_PASSWORD", "senha-do-login-2");
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    ASSERT_TRUE(host::abreOuCriaBanco(caminho).criado);
    qunsetenv("KELTO_DEMO_PASSWORD");
    ui::ScriptedDialogs scripted;
    scripted.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ui::ScopedDialogs seam(scripted);

    struct Caso {
        QString usuario;
        host::Idioma idioma;
        QString mensagem;
    };
    const Caso casos[] = {
        {u""_s, host::Idioma::Portugues, u"Informe o usuário: não é possível entrar sem um usuário."_s},
        {u"   "_s, host::Idioma::Ingles, u"Enter a user name: you cannot log in without one."_s},
        {u"\t"_s, host::Idioma::Espanhol, u"Informe el usuario: no es posible ingresar sin un usuario."_s},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.mensagem.toStdString());
        scripted.expectMessage(ui::MsgKind::Error, k.mensagem);
        EXPECT_EQ(host::EntraEEntrega(caminho, k.usuario, u"senha-do-login-2"_s, k.idioma), nullptr);
        EXPECT_EQ(scripted.pending(), 0);
        // The window says the same and stays open on the user field.
        host::JanelaLogin janela(k.usuario, k.idioma);
        scripted.expectMessage(ui::MsgKind::Error, k.mensagem);
        janela.accept();
        EXPECT_NE(janela.result(), QDialog::Accepted);
        EXPECT_EQ(scripted.pending(), 0);
    }
    for (const QString& senha : {u""_s, u"errada"_s, u"senha-do-login-2"_s}) {
        try {
            host::entra(caminho, u""_s, senha);
            ADD_FAILURE() << "a blank user logged in with " << senha.toStdString();
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(host::MensagemFalhaLogin(e, caminho, host::Idioma::Portugues),
                      u"Usuário ou senha incorretos. Verifique o usuário e a senha (maiúsculas e minúsculas contam) e "
                      u"tente de novo."_s);
        }
    }
}

// The main window over the built module, loaded for each test, before the hand-over: its menus.
// The window goes before the module's LibExit, as it does in the host.
class JanelaSemConexao : public ::testing::Test {
protected:
    JanelaSemConexao() { janela->show(); }
    ~JanelaSemConexao() override
    {
        // The module's forms a test left open close with the window.
        janela->aoFechar = nullptr;
        janela->close();
        janela.reset();
        conexao.reset();
        modulo.LibExit();
    }

    QAction* acao(const QString& nome) { return janela->findChild<QAction*>(nome); }

    ui::StrictDialogs scripted;
    host::ModuloFinanceiro modulo{QStringLiteral(KELTO_MODULO_TESTE)};
    QTemporaryDir pasta;
    std::optional<host::JanelaPrincipal> janela{std::in_place, modulo};
    std::shared_ptr<sql::Connection> conexao;
};

// Every entry point but the cycle is an item, in the clerk's words with a mnemonic and "..." as
// each item opens a dialog (but QuillStone's duplicatas, which print at once), the entry point's
// name as the status tip; a form also opens modeless.
TEST_F(JanelaSemConexao, OffersEveryEntryPointInTheClerksWords)
{
    const auto semMarcas = [](QString t) { return t.remove(u'&'); };
    for (const auto& e : frame::kEntradas) {
        const QString nome = QString::fromLatin1(e.nome.data(), qsizetype(e.nome.size()));
        SCOPED_TRACE(nome.toStdString());
        QAction* a = acao(nome);
        EXPECT_EQ(a != nullptr, e.tipo != frame::TipoEntrada::Ciclo);
        if (!a) continue;
        const QString reticencias = e.nome == "ex_impressao_duplicata_quillstone" ? QString() : u"..."_s;
        EXPECT_EQ(semMarcas(a->text()), host::LegendaEntrada(e.nome, host::Idioma::Portugues) + reticencias);
        EXPECT_EQ(a->text().count(u'&'), 1);
        EXPECT_EQ(a->statusTip(), nome);
        if (e.tipo == frame::TipoEntrada::Formulario) {
            QAction* semModal = acao(nome + u":modeless"_s);
            ASSERT_NE(semModal, nullptr);
            EXPECT_EQ(semMarcas(semModal->text()),
                      host::LegendaEntrada(e.nome, host::Idioma::Portugues) + u" (sem bloquear a janela)..."_s);
        }
    }
    EXPECT_EQ(acao(u"ex_enviar_pagamento_banco"_s)->text(), u"Enviar &pagamentos ao banco..."_s);
    EXPECT_EQ(acao(u"ex_gera_pagamento_eletronico_safra"_s)->text(), u"Remessa &Safra..."_s);
    ASSERT_NE(acao(u"processar_retorno"_s), nullptr);
}

// No two items of a menu share a mnemonic, and every item has one.
TEST_F(JanelaSemConexao, GivesEveryItemOfAMenuAKeyOfItsOwn)
{
    for (QMenu* menu : janela->menuBar()->findChildren<QMenu*>()) {
        SCOPED_TRACE(menu->title().toStdString());
        QSet<QChar> letras;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator()) continue;
            const qsizetype i = a->text().indexOf(u'&');
            ASSERT_GE(i, 0) << a->text().toStdString();
            const QChar c = a->text().at(i + 1).toLower();
            EXPECT_FALSE(letras.contains(c)) << a->text().toStdString();
            letras.insert(c);
        }
    }
}

// A window in English: its items and its status bar.
TEST_F(JanelaSemConexao, SpeaksEnglishInItsMenusAndItsStatusBar)
{
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    host::JanelaPrincipal ingles(modulo, host::Idioma::Ingles);
    EXPECT_EQ(ingles.findChild<QAction*>(u"ex_enviar_pagamento_banco"_s)->text(), u"Send &payments to the bank..."_s);
    EXPECT_EQ(QString(ingles.findChild<QAction*>(u"ex_enviar_pagamento_banco:modeless"_s)->text()).remove(u'&'),
              u"Send payments to the bank (without blocking the window)..."_s);
    ingles.mostraSessao({u"CONSULTA"_s, u"2 - SABOR DO CAMPO"_s, caminho});
    EXPECT_EQ(ingles.findChild<QLabel*>(u"status_usuario"_s)->text(), u"User: CONSULTA"_s);
    EXPECT_EQ(ingles.findChild<QLabel*>(u"status_banco"_s)->text(), u"Database: "_s + caminho);
}

// Before DBSync the module has no connection: the return form is not opened on nothing. A failing
// call reaches the application's handler, and the window stays: the invoice form is not made on
// nothing either.
TEST_F(JanelaSemConexao, RefusesTheReturnAndTheInvoiceFormsBeforeTheHandOver)
{
    ASSERT_NE(acao(u"processar_retorno"_s), nullptr);
    scripted.expectMessage(ui::MsgKind::Error, u"O módulo financeiro ainda não recebeu a conexão com o banco de dados."_s);
    acao(u"processar_retorno"_s)->trigger();
    scripted.expectMessage(ui::MsgKind::Error, u"O módulo financeiro ainda não recebeu a conexão com o banco de dados."_s);
    acao(u"ex_impressao_duplicata_velmorada"_s)->trigger();
    EXPECT_EQ(scripted.pending(), 0);
    EXPECT_TRUE(janela->isVisible());
}

// The main window after the hand-over: a new database, the login, the parameters and DBSync.
class JanelaConectada : public JanelaSemConexao {
protected:
    JanelaConectada()
    {
        senha = host::abreOuCriaBanco(caminho).senha;
        conexao = host::entra(caminho, u"FINANCEIRO"_s, senha);
        host::entregaParametros(*conexao, host::parametrosConexao(caminho, u"FINANCEIRO"_s, 1));
        modulo.DBSync(*conexao);
    }
    ~JanelaConectada() override
    {
        if (filaAntes.isNull())
            qunsetenv("KELTO_IMPRESSORA_MATRICIAL");
        else
            qputenv("KELTO_IMPRESSORA_MATRICIAL", filaAntes);
    }

    // The host's RDprint prints into this file of the test's folder.
    void imprimeEm(const QString& arquivo)
    {
        qputenv("KELTO_IMPRESSORA_MATRICIAL", QFile::encodeName(u"file:"_s + pasta.filePath(arquivo)));
    }

    // A file of the test's folder holding bytes.
    void grava(const QString& arquivo, const QByteArray& bytes)
    {
        QFile f(pasta.filePath(arquivo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // A file that is no return read through a reader's item: refused with the message (%1 the
    // file), and nothing to apply in the return form.
    void leiaEstranho(const QString& item, ui::MsgKind tipo, const QString& mensagem)
    {
        const QString estranho = pasta.filePath(u"estranho.ret"_s);
        ASSERT_NO_FATAL_FAILURE(grava(u"estranho.ret"_s, "ESTE ARQUIVO NAO E UM RETORNO\r\n"));
        scripted.chooseFile(estranho);
        scripted.expectMessage(tipo, mensagem.arg(estranho));
        acao(item)->trigger();
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_FALSE(janela->formRetorno().b_processa->isEnabled());
    }

    static QWidget* listaAberta()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() == u"F_Enviar_Pagamento_Banco"_s) return w;
        return nullptr;
    }

    // A remittance item with no payment list open: the list opens, and the clerk is asked to choose
    // in it; payment pagamento chosen.
    void abreListaEEscolhe(QWidget*& lista, qint64 pagamento)
    {
        scripted.expectMessage(ui::MsgKind::Information,
                               u"A lista de pagamentos foi aberta. Selecione nela o pagamento a enviar e escolha de novo "
                               u"\"Remessa CNAB 240 (banco genérico)\"."_s);
        acao(u"ex_gera_pagamento_eletronico_cnab240"_s)->trigger();
        EXPECT_EQ(scripted.pending(), 0);
        QApplication::processEvents();  // the list on screen before the clerk's next action
        lista = listaAberta();
        ASSERT_NE(lista, nullptr);
        DataSet* pagamentos = lista->findChild<ui::DBGrid*>(u"DBGrid1"_s)->dataSet();
        ASSERT_TRUE(pagamentos->Locate(u"SEQUENCIAL_PAGAMENTO"_s, pagamento));
    }

    // The chosen payment through its own bank's item: the password, then the file. Answers the
    // last message, which names the file.
    QString enviaComASenha()
    {
        scripted.modal([&](ui::Form& f) {
            ASSERT_EQ(f.objectName(), u"F_Enviar_Pagamento_Banco_Senha"_s);
            f.findChild<QLineEdit*>(u"Edit1"_s)->setText(senha);
            f.findChild<ui::SpeedButton*>(u"B_OK"_s)->click();
        });
        scripted.setAnswerOkMessages(true);
        acao(u"ex_gera_pagamento_eletronico_cnab240"_s)->trigger();
        scripted.setAnswerOkMessages(false);
        return scripted.messages().last().text;
    }

    QString situacao301()
    {
        return valor(*conexao, u"select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 301"_s)
            .toString();
    }

    const QString caminho = pasta.filePath(u"kelto.db"_s);
    QString senha;
    const QByteArray filaAntes =
        qEnvironmentVariableIsSet("KELTO_IMPRESSORA_MATRICIAL") ? qgetenv("KELTO_IMPRESSORA_MATRICIAL") : QByteArray();
};

// Who, which company and which database, in the status bar; the title names the company.
TEST_F(JanelaConectada, ShowsTheSessionInTheTitleAndTheStatusBar)
{
    janela->mostraSessao({u"FINANCEIRO"_s, host::empresaDaSessao(*conexao), caminho});
    EXPECT_EQ(janela->windowTitle(), u"KELTO - 1 - SERRA AZUL"_s);
    EXPECT_EQ(janela->findChild<QLabel*>(u"status_usuario"_s)->text(), u"Usuário: FINANCEIRO"_s);
    EXPECT_EQ(janela->findChild<QLabel*>(u"status_empresa"_s)->text(), u"Empresa: 1 - SERRA AZUL"_s);
    EXPECT_EQ(janela->findChild<QLabel*>(u"status_banco"_s)->text(), u"Banco de dados: "_s + caminho);
    EXPECT_TRUE(janela->findChild<QLabel*>(u"painel"_s)->text().startsWith(u"1 - SERRA AZUL\n"_s));
}

// The main window after login as a picture beside the module's forms (the README shows it).
TEST_F(JanelaConectada, LeavesAPictureOfItselfAfterTheLogin)
{
    janela->mostraSessao({u"FINANCEIRO"_s, host::empresaDaSessao(*conexao), caminho});
    QDir().mkpath(QStringLiteral(KELTO_FORMS_DIR));
    QCoreApplication::processEvents();  // the status bar lays its new texts out
    const QString png = QStringLiteral(KELTO_FORMS_DIR "/JanelaPrincipal.png");
    ASSERT_TRUE(janela->grab().save(png, "PNG"));
    const QImage img(png);
    EXPECT_GT(img.width(), 200);
    EXPECT_GT(img.height(), 100);
}

// The payment list opens modally with the approved payments.
TEST_F(JanelaConectada, OpensThePaymentListWithTheApprovedPayments)
{
    int linhas = -1;
    scripted.modal([&](ui::Form& f) {
        EXPECT_EQ(f.objectName(), u"F_Enviar_Pagamento_Banco"_s);
        if (auto* grade = f.findChild<ui::DBGrid*>(u"DBGrid1"_s); grade && grade->dataSet())
            linhas = grade->dataSet()->RecordCount();
        f.setModalResult(ui::mrCancel);
    });
    acao(u"ex_enviar_pagamento_banco"_s)->trigger();
    EXPECT_GT(linhas, 0);
}

// The return form opens with nothing to apply yet.
TEST_F(JanelaConectada, OpensTheReturnFormWithNothingToApply)
{
    scripted.modal([&](ui::Form& f) {
        EXPECT_EQ(f.objectName(), u"F_Processar_Retorno"_s);
        EXPECT_FALSE(static_cast<host::TF_Processar_Retorno_Host&>(f).b_processa->isEnabled());
        f.setModalResult(ui::mrCancel);
    });
    acao(u"processar_retorno"_s)->trigger();
}

// A reader's own item, once the file dialog is cancelled, reads nothing.
TEST_F(JanelaConectada, AReadersItemReadsNothingOnceTheFileDialogIsCancelled)
{
    scripted.cancelFile();
    acao(u"ex_processar_retorno_cnab240"_s)->trigger();
    EXPECT_EQ(scripted.pending(), 0);
}

// An empty file is refused in words before any reader runs.
TEST_F(JanelaConectada, AnEmptyReturnFileIsRefusedBeforeAnyReaderRuns)
{
    const QString vazio = pasta.filePath(u"vazio.ret"_s);
    ASSERT_NO_FATAL_FAILURE(grava(u"vazio.ret"_s, {}));
    scripted.chooseFile(vazio);
    scripted.expectMessage(ui::MsgKind::Warning, u"O arquivo de retorno %1 está vazio: não há nada a ler. "
                                                 u"Peça ao banco o arquivo de novo."_s.arg(vazio));
    acao(u"ex_processar_retorno_safra"_s)->trigger();
    EXPECT_EQ(scripted.pending(), 0);
}

// A file a reader cannot convert (HSBC reads its header's kind of file) says so in words, and
// nothing of it can be applied.
TEST_F(JanelaConectada, AFileTheReaderCannotConvertIsRefusedInWordsWithNothingToApply)
{
    leiaEstranho(u"ex_processar_retorno_hsbc"_s, ui::MsgKind::Error,
                 u"O arquivo %1 não pôde ser lido como retorno do banco 399 - HSBC BANK BRASIL S.A.: um campo "
                 u"que deveria ser um número não é. O arquivo está incompleto ou é de outro leiaute; verifique "
                 u"o banco escolhido e o arquivo. Nada desta leitura será aplicado."_s);
}

// The Bradesco CNAB 240 reader is no bank's in use (bank 237 reads PagFor): its item leaves no bank
// chosen, and the reading is refused in words, with nothing to apply.
TEST_F(JanelaConectada, AReaderNoBankUsesRefusesInWordsWithNothingToApply)
{
    leiaEstranho(u"ex_processar_retorno_bradescocnab240"_s, ui::MsgKind::Warning,
                 u"O arquivo %1 não foi lido: nenhum banco em uso tem este leitor de retorno, e a leitura "
                 u"precisa do banco do arquivo. Escolha o banco em \"Processar retorno\" e leia o arquivo "
                 u"por lá."_s);
}

// A first boleto number that is no number is refused in words that name the field and asked
// again; a cancel then stops the run, with a queue set: no title is numbered, marked or printed.
TEST_F(JanelaConectada, ABoletoRunCancelledAtItsFirstNumberNumbersAndPrintsNothing)
{
    const QString titulosSql = u"select SEQUENCIAL_TITULO_RECEBER || ':' || coalesce(NUMERO_TITULO_BANCO, '') || "
                               u"':' || coalesce(SITUACAO, '') from KELTO_FIN__TITULO_RECEBER"_s;
    const QString titulosAntes = teste::JuntaLinhas(*conexao, titulosSql);
    imprimeEm(u"cancelado.prn"_s);
    scripted.typeInput(u"oitocentos"_s);
    scripted.expectMessage(ui::MsgKind::Error, u"O número do primeiro boleto deve ser um número inteiro maior que zero; "
                                               u"\"oitocentos\" não é. Informe-o de novo."_s);
    scripted.cancelInput();
    scripted.expectMessage(ui::MsgKind::Information,
                           u"Impressão de boletos cancelada: nenhum título foi numerado, marcado ou impresso."_s);
    acao(u"ex_imprime_boletos_nota_saida_bradesco"_s)->trigger();
    EXPECT_EQ(scripted.pending(), 0);
    EXPECT_EQ(teste::JuntaLinhas(*conexao, titulosSql), titulosAntes);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(u"cancelado.prn"_s)));
    EXPECT_TRUE(janela->isVisible());
}

// A boleto printer's item asks for the first number (the next free one proposed) and prints the
// bank's open titles with the host's RDprint.
TEST_F(JanelaConectada, ABoletoPrintersItemNumbersAndPrintsTheBanksOpenTitles)
{
    imprimeEm(u"matricial.prn"_s);
    scripted.typeInput(u"800"_s).confirmPrinter(true);
    acao(u"ex_imprime_boletos_nota_saida_bradesco"_s)->trigger();
    EXPECT_EQ(scripted.transcript().at(scripted.transcript().size() - 2).text, u"Número do primeiro boleto:"_s);
    EXPECT_EQ(teste::JuntaLinhas(*conexao, u"select NUMERO_TITULO_BANCO from (select NUMERO_TITULO_BANCO "
                                           "from KELTO_FIN__TITULO_RECEBER where CODIGO_BANCO = 237 and SITUACAO = 'I' "
                                           "order by SEQUENCIAL_TITULO_RECEBER)"_s),
              u"800 00000000101 801"_s);
    EXPECT_TRUE(QFileInfo::exists(pasta.filePath(u"matricial.prn"_s)));
    EXPECT_EQ(scripted.pending(), 0);
}

// A duplicata printer's item prints every duplicata still to print.
TEST_F(JanelaConectada, ADuplicataPrintersItemPrintsEveryDuplicataStillToPrint)
{
    imprimeEm(u"matricial.prn"_s);
    scripted.typeInput(u"4%"_s);
    for (int i = 0; i < 5; ++i) scripted.confirmPrinter(true);
    acao(u"ex_impressao_duplicata_velmorada"_s)->trigger();
    EXPECT_EQ(valor(*conexao, u"select count(*) from KELTO_FIN__TITULO_RECEBER where SITUACAO_DUPLICATA = 'G'"_s).toInt(), 0);
    EXPECT_EQ(scripted.pending(), 0);
}

// QuillStone's item asks nothing, so its text promises no dialog; it prints and marks every
// pending duplicata and says how many. With nothing pending, either printer's item says so and
// prints nothing.
TEST_F(JanelaConectada, QuillStonesItemSaysWhatItPrintedAndNothingPendingIsTold)
{
    EXPECT_FALSE(acao(u"ex_impressao_duplicata_quillstone"_s)->text().endsWith(u"..."_s));
    EXPECT_TRUE(acao(u"ex_impressao_duplicata_velmorada"_s)->text().endsWith(u"..."_s));
    const QString pendentes = u"select count(*) from KELTO_FIN__TITULO_RECEBER where SITUACAO_DUPLICATA = 'G'"
                              u" and DATA_BAIXA is null"_s;
    const int antes = valor(*conexao, pendentes).toInt();
    ASSERT_GT(antes, 0);
    imprimeEm(u"matricial.prn"_s);
    // QuillStone writes its "Dup.txt" in the current folder: the test's own.
    const QString antesPasta = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    struct Volta {
        QString p;
        ~Volta() { QDir::setCurrent(p); }
    } volta{antesPasta};
    scripted.expectMessage(
        ui::MsgKind::Information,
        u"%1 de %1 duplicata(s) pendente(s) enviada(s) à impressora e marcada(s) como impressa(s)."_s.arg(antes));
    acao(u"ex_impressao_duplicata_quillstone"_s)->trigger();
    EXPECT_EQ(scripted.pending(), 0);
    EXPECT_EQ(valor(*conexao, pendentes).toInt(), 0);
    const qint64 tamanho = QFileInfo(pasta.filePath(u"matricial.prn"_s)).size();
    EXPECT_GT(tamanho, 0);
    for (const char* item : {"ex_impressao_duplicata_quillstone", "ex_impressao_duplicata_velmorada"}) {
        SCOPED_TRACE(item);
        scripted.expectMessage(ui::MsgKind::Information,
                               u"Nenhuma duplicata a imprimir: todas as duplicatas geradas já foram impressas."_s);
        acao(QString::fromLatin1(item))->trigger();
        EXPECT_EQ(scripted.pending(), 0);
    }
    EXPECT_EQ(QFileInfo(pasta.filePath(u"matricial.prn"_s)).size(), tamanho);
}

// A remittance item with no payment list open opens the list, beside the window and below its
// menu bar, and asks the clerk to choose.
TEST_F(JanelaConectada, ARemittanceItemWithNoListOpenOpensTheListBelowTheMenuBar)
{
    ASSERT_EQ(listaAberta(), nullptr);
    QWidget* lista = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreListaEEscolhe(lista, 301));
    EXPECT_GE(lista->y(), janela->mapToGlobal(QPoint(0, janela->menuBar()->height())).y());
}

// Banrisul's payment through another bank's item: refused, saying which item is its own.
TEST_F(JanelaConectada, APaymentThroughAnotherBanksItemIsRefusedNamingItsOwn)
{
    QWidget* lista = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreListaEEscolhe(lista, 301));
    scripted.expectMessage(ui::MsgKind::Warning,
                           u"O pagamento 301 é do banco 41 - %1 e não pode ser enviado por \"Remessa Safra\": "
                           u"esse banco envia por \"Remessa CNAB 240 (banco genérico)\". Nada foi enviado."_s.arg(
                               valor(*conexao, u"select NOME from KELTO_FIN__BANCO where CODIGO_BANCO = 41"_s).toString()));
    acao(u"ex_gera_pagamento_eletronico_safra"_s)->trigger();
    EXPECT_EQ(scripted.pending(), 0);
    EXPECT_EQ(situacao301(), u"A"_s);
}

// Through its own bank's item: the password, then the file; the payment is sent.
TEST_F(JanelaConectada, APaymentThroughItsOwnBanksItemIsSent)
{
    QWidget* lista = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreListaEEscolhe(lista, 301));
    const QString texto = enviaComASenha();
    EXPECT_EQ(scripted.pending(), 0);
    EXPECT_EQ(situacao301(), u"E"_s);
    EXPECT_THAT(texto.toStdString(), ::testing::EndsWith(" gerado !"));
}

// The bank's answer to a payment sent, read through Banrisul's reader of the built module into the
// return form, in each language: the pictures of the return form, beside the module's forms.
TEST_F(JanelaConectada, TheReturnFormReadsTheBanksAnswerInEveryLanguage)
{
    QWidget* lista = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreListaEEscolhe(lista, 301));
    const QString texto = enviaComASenha();
    const QString remessa = texto.mid(8, texto.size() - 8 - 9);  // "Arquivo <path> gerado !"
    ASSERT_TRUE(QFileInfo::exists(remessa)) << remessa.toStdString();
    const QString retornoSimulado = QFileInfo(remessa).path() + u"/PG_SIMULADO.RET"_s;
    simulacao::GravaArquivoBanco(
        retornoSimulado,
        simulacao::SimulaRetornoCNAB240(simulacao::LeArquivoBanco(remessa), QDate::currentDate(), [](int ordem, const QString&) {
            simulacao::RespostaBanco r;
            if (ordem == 2) r.desfecho = simulacao::Desfecho::Agendado, r.data = QDate::currentDate().addDays(2);
            if (ordem == 3) r.desfecho = simulacao::Desfecho::Rejeitado;
            return r;
        }));
    QDir().mkpath(QStringLiteral(KELTO_FORMS_DIR));
    for (const auto& [idioma, nome] : {std::pair{host::Idioma::Portugues, "TF_Processar_Retorno_Host"},
                                       std::pair{host::Idioma::Ingles, "TF_Processar_Retorno_Host_en"},
                                       std::pair{host::Idioma::Espanhol, "TF_Processar_Retorno_Host_es"}}) {
        SCOPED_TRACE(nome);
        Database* db = Database::Find(u"Data_Base"_s);
        ASSERT_NE(db, nullptr);
        host::TF_Processar_Retorno_Host f(
            *db, [this](const QString& n) { return modulo.leitor(n); }, nullptr, idioma);
        ASSERT_TRUE(f.setBanco(41));
        f.Edit2->setText(retornoSimulado);
        f.b_executarClick();
        EXPECT_GE(f.grade->rowCount(), 3);
        EXPECT_EQ(f.totais.pagos + f.totais.agendados + f.totais.rejeitados, f.grade->rowCount());
        EXPECT_EQ(f.totais.agendados, 1);
        EXPECT_EQ(f.totais.rejeitados, 1);
        EXPECT_TRUE(f.b_processa->isEnabled());
        f.show();
        QCoreApplication::processEvents();
        const QString png = QStringLiteral(KELTO_FORMS_DIR "/") + QString::fromLatin1(nome) + u".png"_s;
        ASSERT_TRUE(f.grab().save(png, "PNG"));
        // Every caption is whole at the form's size.
        for (QWidget* w : f.findChildren<QWidget*>()) {
            QString legenda;
            if (auto* l = qobject_cast<QLabel*>(w))
                legenda = l->text();
            else if (auto* c = qobject_cast<QComboBox*>(w))
                legenda = c->currentText() + u"MM"_s;  // and its arrow
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                legenda = b->text();
            if (legenda.isEmpty() || !w->isVisible()) continue;
            SCOPED_TRACE(legenda.toStdString());
            EXPECT_GE(w->width(), w->fontMetrics().horizontalAdvance(QString(legenda).remove(u'&')));
        }
    }
}

// Closing the window closes the list the module left open and ends the program.
TEST_F(JanelaConectada, ClosingTheWindowClosesTheListAndEndsTheProgram)
{
    QWidget* lista = nullptr;
    ASSERT_NO_FATAL_FAILURE(abreListaEEscolhe(lista, 301));
    bool fim = false;
    janela->aoFechar = [&] { fim = true; };
    janela->close();
    EXPECT_TRUE(fim);
    EXPECT_FALSE(lista->isVisible());
    EXPECT_TRUE(janela->formulariosAbertos().isEmpty());
}

// "kelto demo" as a program, on a folder the test keeps, with the XDG data folder pointed
// elsewhere to show the demo writes only into its own folder.
class Demo : public ::testing::Test {
protected:
    QTemporaryDir pasta;
    QTemporaryDir xdg;

    QString modulo = QStringLiteral(KELTO_MODULO_TESTE);
    // The demo users' password, for the test to look into the database the demo leaves.
    const QString kSenhaDemo = u"senha-da-demo-1"_s;

    int executa(const QStringList& args, QString& saida)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"KELTO_MODULO"_s, modulo);
        env.insert(u"XDG_DATA_HOME"_s, xdg.path());
        env.remove(u"KELTO_SETTINGS_FILE"_s);
        env.insert(u"KELTO_DEMO_PASSWORD"_s, kSenhaDemo);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KELTO_PROGRAMA), args);
        if (!p.waitForFinished(60000)) return -1;
        saida = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }
};

QVariant valor(sql::Connection& c, const QString& sql)
{
    auto s = c.prepare(sql);
    return s->step() ? s->column(0) : QVariant();
}

TEST_F(Demo, SendsReadsTheSimulatedReturnsAndAppliesThem)
{
    QString saida;
    const int rc = executa({u"demo"_s, pasta.path()}, saida);
    SCOPED_TRACE(saida.toStdString());
    ASSERT_EQ(rc, 0);
    for (const QString& passo :
         {u"1. banco de demonstração criado: "_s, u"2. login: FINANCEIRO"_s,
          u"3. parâmetros entregues em kelto.kelto_session: 8 linhas, sem a senha"_s, u"4. módulo carregado: "_s,
          u"5. DBSync: conexão entregue ao módulo"_s, u"   ex_processar_retorno_cnab240: ok"_s,
          u"   ex_processar_retorno_itau: ok"_s, u"   ex_processar_retorno_santander: ok"_s,
          u"   ex_processar_retorno_real: ok"_s,
          // HSBC reads its header's kind of file: an empty file has none.
          u"   ex_processar_retorno_hsbc: arquivo vazio recusado"_s, u"   ex_processar_retorno_safra: ok"_s,
          u"   ex_processar_retorno_unibanco: ok"_s,
          // PagFor reads its header's kind of file: an empty file has none.
          u"   ex_processar_retorno_bradesco: arquivo vazio recusado"_s, u"7. pagamentos"_s, u"8. retornos (simulados"_s,
          u"9. cheques da conta 601234"_s, u"10. boletos (um lote por impressora)"_s,
          u"   Boletos Bradesco (ex_imprime_boletos_nota_saida_bradesco): 2 boleto(s)"_s,
          u"   duplicatas QuillStone (nota 15021): "_s, u"   duplicata Velmorada do título 5: "_s,
          u"   duplicatas ainda por imprimir: 0"_s, u"11. LibExit: módulo encerrado"_s}) {
        EXPECT_THAT(saida.toStdString(), HasSubstr(passo.toStdString()));
    }
    EXPECT_THAT(saida.toStdString(), ::testing::Not(HasSubstr("FALHA")));
    EXPECT_THAT(saida.toStdString(), ::testing::Not(HasSubstr("diálogo inesperado")));

    // The sent files, as the output names them.
    QMap<qint64, QString> enviados;
    static const QRegularExpression enviado(u"pagamento (\\d+) \\(banco \\d+\\): enviado, arquivo (\\S+)"_s);
    for (auto it = enviado.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        enviados.insert(m.captured(1).toLongLong(), m.captured(2));
    }
    // The generic CNAB 240 generator serves Banrisul (301) and Sicoob (302).
    ASSERT_TRUE(enviados.contains(301) && enviados.contains(302));
    // Unibanco (801) and HSBC (701) have their own generators.
    EXPECT_TRUE(enviados.contains(801) && enviados.contains(701));
    // Bank 237 once with each of its layouts: PagFor (401) with every bank, then V2 (405) and
    // CNAB 240 (403, 404) with the bank's names switched; the CNAB 240 files are read back.
    for (qint64 p : {401, 405, 403, 404}) EXPECT_TRUE(enviados.contains(p)) << p;
    EXPECT_THAT(saida.toStdString(), HasSubstr("banco 237 com o leiaute PagFor V2 (ex_gera_pagamento_eletronico_bradesco_v2, "
                                               "ex_processar_retorno_bradesco):"));
    EXPECT_THAT(saida.toStdString(), HasSubstr("banco 237 com o leiaute CNAB 240 (ex_gera_pagamento_eletronico_bradescocnab240, "
                                               "ex_processar_retorno_bradescocnab240):"));
    for (qint64 p : {403, 404}) {
        const QFileInfo remessa(enviados.value(p));
        EXPECT_THAT(saida.toStdString(), HasSubstr(QStringLiteral("retorno simulado pelo banco de teste %1/%2.RET: ")
                                                       .arg(remessa.path(), remessa.completeBaseName())
                                                       .toStdString()));
    }
    // Banco do Brasil sends its own launch forms (105) and refuses the forms and services it has
    // no record for (101: TED 41 and 43, boletos of service 20); Banco Real sends all of 601.
    EXPECT_TRUE(enviados.contains(105));
    EXPECT_TRUE(enviados.contains(601));
    EXPECT_THAT(saida.toStdString(), HasSubstr("pagamento 101 (banco 1): recusado pela validação do banco (log de remessa)"));

    auto c = sql::Connection::open({pasta.filePath(u"kelto.db"_s), u"FINANCEIRO"_s, kSenhaDemo});
    int cnab240 = 0;
    for (auto it = enviados.cbegin(); it != enviados.cend(); ++it) {
        SCOPED_TRACE(it.value().toStdString());
        EXPECT_TRUE(it.value().startsWith(pasta.path() + u"/"_s));
        EXPECT_EQ(
            valor(*c, u"select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1"_s.arg(it.key()))
                .toString(),
            u"E"_s);
        QFile f(it.value());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Every layout's numeric fields read as digits, the codes the demo stores among them.
        if (bytes.indexOf("\r\n") == 320) {
            EXPECT_EQ(teste::VerificaUnibanco(bytes), QStringList{});
        }
        if (bytes.indexOf("\r\n") == 500) {
            EXPECT_EQ(teste::VerificaPagFor(bytes), QStringList{});
        }
        if (bytes.indexOf("\r\n") == 400) {
            EXPECT_EQ(teste::VerificaSafra(bytes), QStringList{});
        }
        if (bytes.indexOf("\r\n") != 240) continue;  // not a CNAB 240 layout
        ++cnab240;
        // HSBC writes the older layout, whose segments of a row share its number.
        EXPECT_EQ(bytes.startsWith("399") ? teste::VerificaCnab240HSBC(bytes) : teste::VerificaCnab240(bytes), QStringList{});
    }

    // One return line per file the simulated bank answers, beside it (every layout but Citibank's,
    // which has no return reader); the totals match the rows applied.
    static const QRegularExpression retorno(
        u"retorno simulado pelo banco de teste (\\S+): (\\d+) linhas lidas, (\\d+) confirmadas, (\\d+) agendadas, (\\d+) rejeitadas"_s);
    int retornos = 0, confirmadas = 0, registradas = 0;
    for (auto it = retorno.globalMatch(saida); it.hasNext();) {
        const auto m = it.next();
        SCOPED_TRACE(m.captured(1).toStdString());
        ++retornos;
        EXPECT_TRUE(QFileInfo::exists(m.captured(1)));
        EXPECT_TRUE(m.captured(1).endsWith(u".RET"_s));
        EXPECT_GT(m.captured(2).toInt(), 0);
        confirmadas += m.captured(3).toInt();
        registradas += m.captured(3).toInt() + m.captured(4).toInt() + m.captured(5).toInt();
    }
    const int semRetorno = int(saida.count(u"sem simulação de retorno"_s));
    EXPECT_GE(retornos, cnab240);
    EXPECT_EQ(retornos + semRetorno, enviados.size());
    EXPECT_EQ(semRetorno, 1);  // Citibank's
    EXPECT_GT(confirmadas, 0);
    // The items of the payments sent are confirmed exactly as the return lines count them, and
    // each confirmed one settled its title; the demo's older sent payments are not touched.
    QStringList ids;
    for (qint64 id : enviados.keys()) ids << QString::number(id);
    const QString sent = ids.join(u", "_s);
    // (a transfer between own accounts is confirmed on its own row)
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where RETORNO = 'O'"
                        u" and SEQUENCIAL_PAGAMENTO in (%1)"_s.arg(sent))
                      .toInt()
                  + valor(*c, u"select count(*) from KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA where RETORNO = 'O'"
                              u" and SEQUENCIAL_PAGAMENTO in (%1)"_s.arg(sent))
                        .toInt(),
              confirmadas);
    // (the demo data has one confirmed item in each of its two payments sent before, 103 and 402)
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO where RETORNO = 'O'"
                        u" and SEQUENCIAL_PAGAMENTO not in (%1)"_s.arg(sent))
                  .toInt(),
              2);
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO I, KELTO_FIN__TITULO_PAGAR T"
                        u" where I.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR and I.RETORNO = 'O'"
                        u" and I.SEQUENCIAL_PAGAMENTO in (%1) and T.DATA_BAIXA is null"_s.arg(sent))
                  .toInt(),
              0);
    EXPECT_EQ(valor(*c, u"select count(*) from KELTO_FIN__RETORNO_PAGAMENTO_BANCO"_s).toInt(), registradas);

    // Bank 237 is left with the layout it was created with.
    EXPECT_EQ(valor(*c, u"select REMESSA_PAGAMENTO_ELETRONICO from KELTO_FIN__BANCO where CODIGO_BANCO = 237"_s).toString(),
              u"ex_gera_pagamento_eletronico_bradesco"_s);

    // Nothing went to the XDG data folder.
    EXPECT_TRUE(QDir(xdg.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

// A demo that cannot go as expected says why and exits non-zero.
TEST_F(Demo, FailsLoudly)
{
    const struct {
        const char* caso;
        bool comBanco;   // the folder holds a database already
        bool semModulo;  // the module cannot be loaded
        const char* texto;
    } casos[] = {
        {"folder with a database", true, false, "já tem um banco; a demonstração começa sempre de um banco novo"},
        {"module missing", false, true, "falha: Não foi possível carregar o módulo financeiro "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir dir;
        if (c.comBanco) QFile(dir.filePath(u"kelto.db"_s)).open(QIODevice::WriteOnly);
        modulo = c.semModulo ? dir.filePath(u"nao-existe.so"_s) : QStringLiteral(KELTO_MODULO_TESTE);
        QString saida;
        EXPECT_EQ(executa({u"demo"_s, dir.path()}, saida), 1);
        EXPECT_THAT(saida.toStdString(), HasSubstr(c.texto));
        EXPECT_THAT(saida.toStdString(), ::testing::Not(HasSubstr("11. LibExit")));
        if (c.comBanco) {
            EXPECT_EQ(QFileInfo(dir.filePath(u"kelto.db"_s)).size(), 0);  // left as it was
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(u"kelto.ini"_s)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
