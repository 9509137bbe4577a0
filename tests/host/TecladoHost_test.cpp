// The host's own windows by keyboard alone, in the three languages: one mnemonic per key on the
// main window's menu bar, in each of its menus and on the login window; each menu opens by its
// Alt key and each of its items answers its key in the open menu; the login window goes user,
// password, buttons by Tab, accepts with Enter and cancels with Esc.
#include "host/JanelaLogin.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "host/TextosHost.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/platform/ui/StrictDialogs.h"
#include "tests/support/Mnemonicos.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

using namespace kelto;
using namespace Qt::StringLiterals;
using teste::Mnemonico;
using teste::TeclaMnemonico;

namespace {

constexpr host::Idioma kIdiomas[] = {host::Idioma::Portugues, host::Idioma::Espanhol, host::Idioma::Ingles};

const char* nomeIdioma(host::Idioma i)
{
    switch (i) {
    case host::Idioma::Espanhol: return "es";
    case host::Idioma::Ingles: return "en";
    case host::Idioma::Portugues: break;
    }
    return "pt";
}

// The keys two texts of one scope (a menu bar, a menu, a window) share: Alt and that key would
// reach only one of them.
QStringList Repetidos(const QString& escopo, const QStringList& textos)
{
    QStringList r;
    QMap<QChar, QStringList> porTecla;
    for (const QString& t : textos)
        if (const QChar c = Mnemonico(t); !c.isNull()) porTecla[c] << u'"' + t + u'"';
    for (auto it = porTecla.cbegin(); it != porTecla.cend(); ++it)
        if (it->size() > 1) r << u"%1: Alt+%2 on %3"_s.arg(escopo, it.key().toUpper(), it->join(u", "_s));
    return r;
}

// The texts of a scope without a key of their own.
QStringList SemTecla(const QString& escopo, const QStringList& textos)
{
    QStringList r;
    for (const QString& t : textos)
        if (!TeclaMnemonico(t)) r << u"%1: \"%2\" has no mnemonic on a plain key"_s.arg(escopo, t);
    return r;
}

QStringList Itens(const QMenu& menu)
{
    QStringList r;
    for (QAction* a : menu.actions())
        if (!a->isSeparator()) r << a->text();
    return r;
}

// The host's language for its own texts, Qt's standard buttons and the platform's captions.
void FalaNoIdioma(host::Idioma idioma)
{
    host::CarregaTraducoesQt(idioma);
    host::CarregaTextosPlataforma(idioma);
}

void Ativa(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

void Tecla(int tecla, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QWidget* alvo = QApplication::activePopupWidget();
    if (!alvo) alvo = QApplication::focusWidget();
    if (!alvo) alvo = QApplication::activeWindow();
    ASSERT_NE(alvo, nullptr);
    QTest::keyClick(alvo, Qt::Key(tecla), m);
    QApplication::processEvents();
}

// The menu bar's titles, each menu's items and the login window's buttons and labels, in each
// language: no key twice in one scope, and every menu title and item with a plain key of its own.
TEST(TextosHost, TheMenusAndTheLoginTakeOneMnemonicPerKeyInEveryLanguage)
{
    host::ModuloFinanceiro modulo(QStringLiteral(KELTO_MODULO_TESTE));
    for (host::Idioma idioma : kIdiomas) {
        SCOPED_TRACE(nomeIdioma(idioma));
        FalaNoIdioma(idioma);
        QStringList problemas;
        {
            host::JanelaPrincipal janela(modulo, idioma);
            QStringList titulos;
            for (QAction* a : janela.menuBar()->actions()) {
                titulos << a->text();
                ASSERT_NE(a->menu(), nullptr) << a->text().toStdString();
                EXPECT_FALSE(Itens(*a->menu()).isEmpty()) << a->text().toStdString();
                problemas << SemTecla(a->text(), Itens(*a->menu())) << Repetidos(a->text(), Itens(*a->menu()));
            }
            EXPECT_EQ(titulos.size(), 4);
            problemas << SemTecla(u"menu bar"_s, titulos) << Repetidos(u"menu bar"_s, titulos);
        }
        {
            host::JanelaLogin login(QString(), idioma);
            QStringList textos, rotulos;
            for (QAbstractButton* b : login.findChildren<QAbstractButton*>()) textos << b->text();
            for (QLabel* l : login.findChildren<QLabel*>())
                if (l->buddy()) rotulos << l->text();
            EXPECT_EQ(login.findChildren<QAbstractButton*>().size(), 2);
            EXPECT_EQ(rotulos.size(), 2);
            // Each field by the key of its label ("&Usuário:", "&Senha:"); the buttons, reached by
            // Tab, need none, but one they have must be their own.
            problemas << SemTecla(u"login"_s, rotulos) << Repetidos(u"login"_s, textos + rotulos);
        }
        EXPECT_TRUE(problemas.isEmpty()) << problemas.join(u'\n').toStdString();
    }
    FalaNoIdioma(host::Idioma::Portugues);
    modulo.LibExit();
}

// A clerk without a mouse on the main window: Alt and a menu's key open that menu, and an item's
// key in the open menu triggers that item, in each language. The items' own work is set aside
// (each only counts its triggers): what is proven is that the keyboard reaches it.
TEST(JanelaPrincipal, EveryMenuOpensByItsAltKeyAndEveryItemByItsKey)
{
    ui::ScriptedDialogs scripted;
    scripted.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ui::ScopedDialogs seam(scripted);
    host::ModuloFinanceiro modulo(QStringLiteral(KELTO_MODULO_TESTE));
    for (host::Idioma idioma : kIdiomas) {
        SCOPED_TRACE(nomeIdioma(idioma));
        host::JanelaPrincipal janela(modulo, idioma);
        janela.aoFechar = nullptr;
        QMap<QAction*, int> disparos;
        for (QAction* a : janela.findChildren<QAction*>()) {
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, [&disparos, a] { ++disparos[a]; });
        }
        Ativa(janela);
        int itens = 0;
        for (QAction* titulo : janela.menuBar()->actions()) {
            SCOPED_TRACE(titulo->text().toStdString());
            QMenu* menu = titulo->menu();
            ASSERT_NE(menu, nullptr);
            const int alt = TeclaMnemonico(titulo->text());
            ASSERT_NE(alt, 0);
            for (QAction* a : menu->actions()) {
                if (a->isSeparator()) continue;
                SCOPED_TRACE(a->text().toStdString());
                Tecla(alt, Qt::AltModifier);
                ASSERT_EQ(QApplication::activePopupWidget(), menu);
                const int tecla = TeclaMnemonico(a->text());
                ASSERT_NE(tecla, 0);
                Tecla(tecla);
                EXPECT_EQ(disparos.value(a), 1);
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
                ++itens;
            }
            // Esc closes an open menu without triggering anything.
            Tecla(alt, Qt::AltModifier);
            ASSERT_EQ(QApplication::activePopupWidget(), menu);
            Tecla(Qt::Key_Escape);
            EXPECT_NE(QApplication::activePopupWidget(), menu);
            while (QWidget* p = QApplication::activePopupWidget()) p->close();
        }
        // Every item once, and nothing else.
        int total = 0;
        for (int n : disparos) total += n;
        EXPECT_EQ(total, itens);
        EXPECT_GT(itens, 20);
        EXPECT_TRUE(janela.isVisible());
        EXPECT_EQ(scripted.pending(), 0);
    }
    modulo.LibExit();
}

// The login window by keyboard alone, in each language: its fields and buttons as the tests find
// them, and the focus.
class LoginPorTeclado : public ::testing::Test {
protected:
    ~LoginPorTeclado() override { FalaNoIdioma(host::Idioma::Portugues); }

    struct Campos {
        QLineEdit* usuario = nullptr;
        QLineEdit* senha = nullptr;
        QList<QAbstractButton*> botoes;
        QAbstractButton* ok = nullptr;
        QAbstractButton* cancelar = nullptr;
    };
    static Campos campos(host::JanelaLogin& j)
    {
        Campos c;
        for (QLineEdit* e : j.findChildren<QLineEdit*>()) (e->echoMode() == QLineEdit::Password ? c.senha : c.usuario) = e;
        auto* caixa = j.findChild<QDialogButtonBox*>();
        if (caixa) {
            c.ok = caixa->button(QDialogButtonBox::Ok);
            c.cancelar = caixa->button(QDialogButtonBox::Cancel);
            c.botoes = caixa->buttons();
        }
        return c;
    }
    static QWidget* foco() { return QApplication::focusWidget(); }

    // In each language: the window, with the user given or not, its fields found, active; then
    // the walk.
    void emCadaIdioma(const QString& usuario, const std::function<void(host::JanelaLogin&, const Campos&, host::Idioma)>& passeio)
    {
        for (host::Idioma idioma : kIdiomas) {
            SCOPED_TRACE(nomeIdioma(idioma));
            FalaNoIdioma(idioma);
            host::JanelaLogin janela(usuario, idioma);
            const Campos c = campos(janela);
            ASSERT_TRUE(c.usuario && c.senha && c.ok && c.cancelar);
            Ativa(janela);
            passeio(janela, c, idioma);
        }
    }

    ui::StrictDialogs scripted;
};

// Nothing given: the focus starts in the user field; Tab goes user, password, the two buttons,
// and round to the user again; Enter in a field accepts with what was typed.
TEST_F(LoginPorTeclado, TabGoesUserPasswordThenTheButtonsAndEnterAccepts)
{
    emCadaIdioma(QString(), [&](host::JanelaLogin& janela, const Campos& c, host::Idioma) {
        EXPECT_EQ(foco(), c.usuario);
        QTest::keyClicks(foco(), u"FINANCEIRO"_s);
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(foco(), c.senha);
        QTest::keyClicks(foco(), u"segredo-1"_s);
        QList<QAbstractButton*> alcancados;
        for (int i = 0; i < c.botoes.size(); ++i) {
            Tecla(Qt::Key_Tab);
            if (auto* b = qobject_cast<QAbstractButton*>(foco())) alcancados << b;
        }
        EXPECT_EQ(alcancados.size(), 2);
        EXPECT_TRUE(alcancados.contains(c.ok));
        EXPECT_TRUE(alcancados.contains(c.cancelar));
        Tecla(Qt::Key_Tab);
        EXPECT_EQ(foco(), c.usuario);
        Tecla(Qt::Key_Tab);
        ASSERT_EQ(foco(), c.senha);
        Tecla(Qt::Key_Return);
        EXPECT_EQ(janela.result(), QDialog::Accepted);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_EQ(janela.usuario(), u"FINANCEIRO"_s);
        EXPECT_EQ(janela.senha(), u"segredo-1"_s);
    });
}

// Alt and the key of a label goes to its field, in each language.
TEST_F(LoginPorTeclado, AltAndTheLabelsKeyGoToItsField)
{
    emCadaIdioma(QString(), [&](host::JanelaLogin& janela, const Campos& c, host::Idioma) {
        for (QLabel* l : janela.findChildren<QLabel*>()) {
            if (!l->buddy()) continue;
            SCOPED_TRACE(l->text().toStdString());
            const int tecla = TeclaMnemonico(l->text());
            ASSERT_NE(tecla, 0);
            QWidget* outro = l->buddy() == c.usuario ? static_cast<QWidget*>(c.senha) : c.usuario;
            outro->setFocus(Qt::TabFocusReason);
            QTest::keyClick(foco(), Qt::Key(tecla), Qt::AltModifier);
            EXPECT_EQ(foco(), l->buddy());
        }
    });
}

// The password is proved with the window in sight; a refusal keeps it open on the password,
// selected, and the next try logs in.
TEST_F(LoginPorTeclado, TheWindowStaysInSightWhileThePasswordIsProved)
{
    for (host::Idioma idioma : kIdiomas) {
        SCOPED_TRACE(nomeIdioma(idioma));
        FalaNoIdioma(idioma);
        int tentativas = 0;
        bool visivel = false, camposParados = false;
        host::JanelaLogin* propria = nullptr;
        host::JanelaLogin janela(u"FINANCEIRO"_s, idioma, nullptr, [&](const QString& u, const QString& s) {
            ++tentativas;
            visivel = propria->isVisible();
            const Campos c = campos(*propria);
            camposParados = !c.senha->isEnabled() && !c.ok->isEnabled();
            EXPECT_EQ(u, u"FINANCEIRO"_s);
            return s == u"certa"_s;
        });
        propria = &janela;
        const Campos c = campos(janela);
        Ativa(janela);
        ASSERT_EQ(foco(), c.senha);
        QTest::keyClicks(foco(), u"errada"_s);
        Tecla(Qt::Key_Return);
        EXPECT_EQ(tentativas, 1);
        EXPECT_TRUE(visivel) << "the window left the screen during the check";
        EXPECT_TRUE(camposParados);
        EXPECT_TRUE(janela.isVisible());
        EXPECT_NE(janela.result(), QDialog::Accepted);
        EXPECT_TRUE(c.senha->isEnabled());
        EXPECT_EQ(c.senha->selectedText().size(), 6);
        QApplication::setActiveWindow(&janela);
        c.senha->setFocus();
        QTest::keyClicks(c.senha, u"certa"_s);
        Tecla(Qt::Key_Return);
        EXPECT_EQ(tentativas, 2);
        EXPECT_TRUE(visivel);
        EXPECT_EQ(janela.result(), QDialog::Accepted);
        EXPECT_FALSE(janela.isVisible());
    }
}

// The user given: the focus starts in the password; Esc cancels.
TEST_F(LoginPorTeclado, StartsAtThePasswordWhenTheUserIsGivenAndEscCancels)
{
    emCadaIdioma(u"CONSULTA"_s, [&](host::JanelaLogin& janela, const Campos& c, host::Idioma) {
        EXPECT_EQ(foco(), c.senha);
        QTest::keyClicks(foco(), u"x"_s);
        Tecla(Qt::Key_Escape);
        EXPECT_EQ(janela.result(), QDialog::Rejected);
        EXPECT_FALSE(janela.isVisible());
    });
}

// Enter with a blank user: refused in words, open, the focus back in the user field; the user
// typed, Tab to the OK button and Space logs in.
TEST_F(LoginPorTeclado, ABlankUserIsRefusedAndSpaceOnOkThenLogsIn)
{
    emCadaIdioma(QString(), [&](host::JanelaLogin& janela, const Campos& c, host::Idioma idioma) {
        Tecla(Qt::Key_Tab);
        ASSERT_EQ(foco(), c.senha);
        scripted.expectMessage(ui::MsgKind::Error, host::TextoHost("login.sem_usuario", idioma));
        Tecla(Qt::Key_Return);
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_TRUE(janela.isVisible());
        EXPECT_NE(janela.result(), QDialog::Accepted);
        QApplication::setActiveWindow(&janela);
        EXPECT_EQ(foco(), c.usuario);
        c.usuario->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(foco(), u"FINANCEIRO"_s);
        for (int i = 0; i < 4 && foco() != c.ok; ++i) Tecla(Qt::Key_Tab);
        ASSERT_EQ(foco(), c.ok);
        Tecla(Qt::Key_Space);
        EXPECT_EQ(janela.result(), QDialog::Accepted);
        EXPECT_EQ(janela.usuario(), u"FINANCEIRO"_s);
    });
}

// Space on a focused Cancel button cancels.
TEST_F(LoginPorTeclado, SpaceOnCancelCancels)
{
    emCadaIdioma(u"CONSULTA"_s, [&](host::JanelaLogin& janela, const Campos& c, host::Idioma) {
        for (int i = 0; i < 4 && foco() != c.cancelar; ++i) Tecla(Qt::Key_Tab);
        ASSERT_EQ(foco(), c.cancelar);
        Tecla(Qt::Key_Space);
        EXPECT_EQ(janela.result(), QDialog::Rejected);
        EXPECT_FALSE(janela.isVisible());
    });
}

}  // namespace
