// The module's modeless forms in sight: each one the host opens is transient for the main window
// (the window manager keeps it above it), and the one just opened is the active window; a
// "Remessa" item brings the open payment list back to the front, and sends nothing from a list out of
// sight.
#include "host/BancoHost.h"
#include "host/JanelaPrincipal.h"
#include "host/ModuloFinanceiro.h"
#include "platform/data/DataSet.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {

QList<QWidget*> Abertas(const QString& nome)
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == nome) r << w;
    return r;
}

TEST(JanelasModulo, AModelessFormStaysAboveTheMainWindowAndTheNewestIsActive)
{
    ui::ScriptedDialogs scripted;
    scripted.onUnexpected = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    ui::ScopedDialogs seam(scripted);
    host::ModuloFinanceiro modulo(QStringLiteral(KELTO_MODULO_TESTE));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"kelto.db"_s);
    const QString senha = host::abreOuCriaBanco(caminho).senha;
    auto conexao = host::entra(caminho, u"FINANCEIRO"_s, senha);
    host::entregaParametros(*conexao, host::parametrosConexao(caminho, u"FINANCEIRO"_s, 1));
    modulo.DBSync(*conexao);
    {
        host::JanelaPrincipal janela(modulo);
        janela.show();
        janela.activateWindow();
        QApplication::processEvents();
        ASSERT_NE(janela.windowHandle(), nullptr);

        struct Caso {
            const char* acao;
            QString forma;
        };
        const Caso casos[] = {
            {"ex_enviar_pagamento_banco:modeless", u"F_Enviar_Pagamento_Banco"_s},
            {"ex_impressao_cheque_tovrena:modeless", u"F_Impressao_Cheque_Tovrena"_s},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.acao);
            QAction* a = janela.findChild<QAction*>(QLatin1String(c.acao));
            ASSERT_NE(a, nullptr);
            a->trigger();
            QApplication::processEvents();
            const QList<QWidget*> abertas = Abertas(c.forma);
            ASSERT_EQ(abertas.size(), 1);
            QWidget* f = abertas.first();
            ASSERT_NE(f->windowHandle(), nullptr);
            EXPECT_EQ(f->windowHandle()->transientParent(), janela.windowHandle());
            EXPECT_EQ(QApplication::activeWindow(), f);
        }

        // The clerk goes back to the main window; a Remessa item finds the list and brings it up.
        janela.activateWindow();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &janela);
        QWidget* lista = Abertas(u"F_Enviar_Pagamento_Banco"_s).value(0);
        ASSERT_NE(lista, nullptr);
        // The first payment is Banco do Brasil's: the generic item refuses it, naming the item that sends it.
        scripted.expectMessage(
            ui::MsgKind::Warning,
            u"O pagamento 101 é do banco 1 - BANCO DO BRASIL S.A. e não pode ser enviado por \"Remessa CNAB 240 "
            "(banco genérico)\": esse banco envia por \"Remessa Banco do Brasil\". Nada foi enviado."_s);
        QAction* remessa = janela.findChild<QAction*>(u"ex_gera_pagamento_eletronico_cnab240"_s);
        ASSERT_NE(remessa, nullptr);
        remessa->trigger();
        QApplication::processEvents();
        EXPECT_EQ(lista->windowHandle()->transientParent(), janela.windowHandle());
        EXPECT_EQ(QApplication::activeWindow(), lista);
        EXPECT_EQ(scripted.pending(), 0);
        // With no list open, a Remessa item opens one and says so: the new list is above and active.
        for (QWidget* w : Abertas(u"F_Enviar_Pagamento_Banco"_s)) w->close();
        janela.activateWindow();
        QApplication::processEvents();
        scripted.expectMessage(ui::MsgKind::Information,
                               u"A lista de pagamentos foi aberta. Selecione nela o pagamento a enviar e escolha de novo "
                               "\"Remessa CNAB 240 (banco genérico)\"."_s);
        remessa->trigger();
        QApplication::processEvents();
        EXPECT_EQ(scripted.pending(), 0);
        QWidget* nova = Abertas(u"F_Enviar_Pagamento_Banco"_s).value(0);
        ASSERT_NE(nova, nullptr);
        EXPECT_EQ(nova->windowHandle()->transientParent(), janela.windowHandle());
        EXPECT_EQ(QApplication::activeWindow(), nova);

        // A list out of sight sends nothing: it comes back and the clerk is asked to choose again
        // (no password dialog follows, so an unexpected one fails the seam). Payment 301 is the
        // generic item's own, which the item would otherwise send.
        auto* grade = nova->findChild<ui::DBGrid*>(u"DBGrid1"_s);
        ASSERT_NE(grade, nullptr);
        ASSERT_TRUE(grade->dataSet()->Locate(u"SEQUENCIAL_PAGAMENTO"_s, 301));
        nova->showMinimized();
        janela.activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(nova->windowState() & Qt::WindowMinimized);
        scripted.expectMessage(ui::MsgKind::Information,
                               u"A lista de pagamentos não estava à vista e foi trazida à frente. Confira nela o pagamento "
                               "selecionado e escolha de novo \"Remessa CNAB 240 (banco genérico)\"."_s);
        remessa->trigger();
        QApplication::processEvents();
        EXPECT_EQ(scripted.pending(), 0);
        EXPECT_FALSE(nova->windowState() & Qt::WindowMinimized);
        EXPECT_TRUE(nova->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), nova);
        EXPECT_EQ(grade->dataSet()->FieldByName(u"SITUACAO"_s).AsString(), u"A"_s);

        // Freed while the connection lives: the cheque form empties its list when it goes.
        QList<QPointer<QWidget>> abertas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &janela && w->isVisible()) abertas << w;
        for (const QPointer<QWidget>& w : abertas) delete w.data();
    }
    modulo.LibExit();
}

}  // namespace
