// The built module loaded with dlopen as the host loads it: the shared dialogs that the library
// builds at load (the four search dialogs and the error display) speak the language that the
// host hands over before DBSync, and follow a later DBSync that hands over another.
#include "platform/sqlite/Connection.h"
#include "tests/support/ModuloHost.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {

const QString kSenha = u"senha-idioma-e2e"_s;

QWidget* Janela(const QString& nome)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == nome) return w;
    return nullptr;
}

// Every text a clerk can read on the dialog: its title, its buttons, labels, group titles, hints
// and the items of its menus (also those of a control's pop-up menu).
QStringList Textos(QWidget& w)
{
    QStringList t{w.windowTitle()};
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->toolTip().isEmpty()) t << c->toolTip();
        if (auto* b = qobject_cast<QAbstractButton*>(c))
            t << b->text();
        else if (auto* l = qobject_cast<QLabel*>(c))
            t << l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            t << g->title();
    }
    for (QAction* a : w.findChildren<QAction*>())
        if (!a->isSeparator()) t << a->text();
    t.removeAll(QString());
    return t;
}

// The hand-over rows as the host writes them before DBSync: the connection and the language.
void EscreveSessao(sql::Connection& con, const QString& arquivo, int lingua)
{
    con.exec(u"delete from KELTO.KELTO_SESSION"_s);
    con.exec(u"insert into KELTO.KELTO_SESSION (NAME, C_VALUE, N_VALUE) values "
             "('*BDE*SERVER NAME', '%1', 1), ('*BDE*USER NAME', 'FINANCEIRO', 2), ('*BDE*LANGUAGE', '%2', 3)"_s.arg(arquivo)
                 .arg(lingua));
}

TEST(IdiomaModulo, TheDialogsBuiltAtLoadSpeakTheLanguageHandedOverBeforeDBSync)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    teste::BancoDoHost banco = teste::CriaBancoDoHost(pasta.path(), kSenha);
    teste::ModuloCarregado modulo;
    ASSERT_TRUE(modulo.pronto()) << modulo.erro.toStdString();
    const QStringList dialogos{u"F_PesquisaGlobal"_s, u"F_PesquisaGlobal2"_s, u"F_PesquisaGlobal5"_s,
                               u"F_PesquisaGlobal5Report"_s, u"F_Erro"_s};
    // Built at load, before any hand-over.
    for (const QString& d : dialogos) ASSERT_NE(Janela(d), nullptr) << d.toStdString();

    struct Caso {
        int lingua;
        QString erroTitulo, erroMenu, cancela, conteudo;
    };
    const Caso casos[] = {
        {2, u"Mensaje"_s, u"Copiar información técnica"_s, u"&Cancelar"_s, u"Contenido"_s},
        {3, u"Message"_s, u"Copy technical information"_s, u"&Cancel"_s, u"Contents"_s},
        {1, u"Mensagem"_s, u"Copiar informações técnicas"_s, u"&Cancela"_s, u"Conteúdo"_s},  // back again
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lingua);
        EscreveSessao(*banco.con, banco.arquivo, c.lingua);
        modulo.sincroniza(*banco.con);

        QWidget* erro = Janela(u"F_Erro"_s);
        ASSERT_NE(erro, nullptr);
        EXPECT_EQ(erro->windowTitle().toStdString(), c.erroTitulo.toStdString());
        auto* menu = erro->findChild<QAction*>(u"Copiarinformaestcnicas1"_s);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->text().toStdString(), c.erroMenu.toStdString());
        QWidget* pesquisa = Janela(u"F_PesquisaGlobal"_s);
        ASSERT_NE(pesquisa, nullptr);
        auto* cancela = pesquisa->findChild<QAbstractButton*>(u"B_Cancela"_s);
        ASSERT_NE(cancela, nullptr);
        EXPECT_EQ(cancela->text().toStdString(), c.cancela.toStdString());
        auto* conteudo = pesquisa->findChild<QAbstractButton*>(u"RadioButton1"_s);
        ASSERT_NE(conteudo, nullptr);
        EXPECT_EQ(conteudo->text().toStdString(), c.conteudo.toStdString());

        if (c.lingua == 1) continue;
        // No text of any of the five is a Portuguese text that the session's language translates.
        for (const QString& d : dialogos) {
            SCOPED_TRACE(d.toStdString());
            QWidget* w = Janela(d);
            ASSERT_NE(w, nullptr);
            for (const QString& t : Textos(*w)) {
                const QString traduzido = QCoreApplication::translate("kelto", t.toUtf8().constData());
                EXPECT_EQ(traduzido.toStdString(), t.toStdString()) << "left in Portuguese: \"" << t.toStdString() << "\"";
            }
        }
    }
    modulo.sair();
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);  // before the module is loaded, as the host does
    QTemporaryDir configuracao;
    qputenv("KELTO_SETTINGS_FILE", QFile::encodeName(configuracao.filePath(u"kelto.ini"_s)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
