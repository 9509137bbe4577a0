// The error display of the built module, loaded with dlopen as the host loads it: a database
// failure inside a form's event reaches F_Erro with the friendly text of the database's error
// package, and an accounting-posting failure ("CTB_ONLINE") opens the list of inconsistencies.
// The failures are real: a unique index the counter update collides with, and a posting trigger
// that refuses the payment's new status.
#include "platform/data/DataSet.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/Button.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "tests/support/ModuloHost.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;
using ::testing::HasSubstr;

namespace {

const QString kSenha = u"senha-erro-e2e"_s;
constexpr qint64 kPagamento = 301;  // a generic-bank payment of the demo

// The clerk: sends one payment, types the password, and reads whatever the module shows.
class Balconista : public ui::Dialogs {
public:
    QStringList mostrados;      // every dialog, in order
    QString textoErro;          // F_Erro's memo
    QString areaTransferencia;  // what "Copiar informações técnicas" copied
    QString rodapeInconsistencias;

    ui::ModalResult message(ui::MsgKind kind, const QString& text, const ui::Buttons&, const QString&) override
    {
        mostrados << u"[%1] %2"_s.arg(ui::kindName(kind), text);
        return ui::mrOk;
    }
    QString inputBox(const QString&, const QString&, const QString& padrao) override { return padrao; }
    std::optional<QString> openFile(const ui::OpenFileOptions&) override { return std::nullopt; }
    bool printerSetup(QPrinter&, const ui::PrintDialogOptions&) override { return false; }
    void preview(ui::Printable& d) override { mostrados << u"[visualização] "_s + d.title(); }
    void print(ui::Printable&, QPrinter*) override {}

    ui::ModalResult showModal(ui::Form& form) override
    {
        const QString nome = form.objectName();
        mostrados << nome;
        form.beginModal();
        form.show();
        if (nome == u"F_Enviar_Pagamento_Banco"_s) {
            enviaUm(form);
        } else if (nome == u"F_Enviar_Pagamento_Banco_Senha"_s) {
            form.findChild<QLineEdit*>(u"Edit1"_s)->setText(kSenha);
            form.findChild<ui::SpeedButton*>(u"B_OK"_s)->click();  // a user's click: through the guard
        } else if (nome == u"F_Erro"_s) {
            textoErro = form.findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
            form.findChild<QAction*>(u"Copiarinformaestcnicas1"_s)->trigger();
            areaTransferencia = QGuiApplication::clipboard()->text();
            form.findChild<ui::SpeedButton*>(u"SpeedButton1"_s)->click();
        } else if (nome == u"F_ProcessarContabilizacaoInconsistencia"_s) {
            rodapeInconsistencias = form.findChild<ui::CxGrid*>(u"cxGrid1"_s)->footerText(0);
            form.setModalResult(ui::mrOk);
        }
        form.checkModalResult();
        if (form.isVisible()) {
            form.endModal();
            form.hide();
        }
        return form.modalResult();
    }

private:
    static void enviaUm(ui::Form& lista)
    {
        auto* grade = lista.findChild<ui::DBGrid*>(u"DBGrid1"_s);
        DataSet& ds = *grade->dataSet();
        for (ds.First(); !ds.Eof(); ds.Next())
            if (ds.FieldByName(u"SEQUENCIAL_PAGAMENTO"_s).AsLargeInt() == kPagamento) break;
        ASSERT_FALSE(ds.Eof()) << "payment " << kPagamento << " is not listed";
        auto* enviar = lista.findChild<ui::SpeedButton*>(u"b_enviar"_s);
        enviar->setEnabled(true);
        enviar->click();
        lista.findChild<ui::SpeedButton*>(u"B_Sair"_s)->click();
    }
};

using kelto::teste::Valor;

class ErroModulo : public ::testing::Test {
protected:
    void SetUp() override
    {
        const kelto::teste::BancoDoHost banco = kelto::teste::CriaBancoDoHost(pasta.path(), kSenha, u"papel-erro"_s);
        arquivo = banco.arquivo;
        host = banco.con;
        ASSERT_TRUE(modulo.pronto()) << modulo.erro.toStdString();
    }
    void TearDown() override
    {
        if (modulo.handle) dlclose(modulo.handle);
    }

    // The host's part: DBSync, the payment list modal, LibExit.
    void enviaPeloModulo()
    {
        auto enviar = modulo.entrada<void (*)(void*, bool)>("ex_enviar_pagamento_banco");
        auto sair = modulo.sair;
        ASSERT_TRUE(enviar) << modulo.erro.toStdString();
        modulo.sincroniza(*host);
        {
            ui::ScopedDialogs seam(balconista);
            enviar(nullptr, true);
        }
        sair();
    }
    QString situacao()
    {
        return Valor(*host,
                     u"select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1"_s.arg(kPagamento))
            .toString();
    }

    QTemporaryDir pasta;
    QString arquivo;
    std::shared_ptr<sql::Connection> host;
    kelto::teste::ModuloCarregado modulo;
    Balconista balconista;
};

TEST_F(ErroModulo, AConstraintErrorInAFormsEventShowsTheFriendlyTextAndCopiesBoth)
{
    // Every account's counter distinct, then unique: advancing them all collides at the first row.
    host->exec(u"update KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO set SEQUENCIAL_PAGA_ELETRONICO = SEQUENCIAL_CONTA_CORRENTE"_s);
    host->execScript(
        u"create unique index KELTO_FIN__UX_TESTE_CONTADOR on KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO (SEQUENCIAL_PAGA_ELETRONICO)"_s);

    enviaPeloModulo();
    SCOPED_TRACE(balconista.mostrados.join(u'\n').toStdString());

    EXPECT_THAT(balconista.mostrados, ::testing::ElementsAre(u"F_Enviar_Pagamento_Banco"_s, u"F_Enviar_Pagamento_Banco_Senha"_s,
                                                             u"[error] O pagamento 301 não foi enviado."_s, u"F_Erro"_s));
    EXPECT_EQ(balconista.textoErro, u"Registro já cadastrado: já existe outro com o mesmo valor em "
                                    "KELTO_FIN.PARAMETRO_PAGAMENTO_ELETRONICO.SEQUENCIAL_PAGA_ELETRONICO."_s);
    const QStringList copiado = balconista.areaTransferencia.split(u'\n');
    ASSERT_EQ(copiado.size(), 5) << balconista.areaTransferencia.toStdString();
    EXPECT_EQ(copiado[0], u"****** Mensagem Exibida ******"_s);
    EXPECT_EQ(copiado[1], balconista.textoErro);
    EXPECT_EQ(copiado[2], QString());
    EXPECT_EQ(copiado[3], u"****** Mensagem Técnica ******"_s);
    EXPECT_THAT(copiado[4].toStdString(), HasSubstr("UNIQUE constraint failed"));
    // The counter update failed first: the payment is neither named nor sent.
    EXPECT_EQ(situacao(), u"A"_s);
    EXPECT_TRUE(Valor(*host, u"select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1"_s.arg(
                                 kPagamento))
                    .isNull());
}

TEST_F(ErroModulo, APostingFailureOpensTheInconsistencyListAndEmptiesItAfter)
{
    host->exec(u"insert into KELTO_FIS__INCONSISTENCIA_ORIGEM (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
               "select 1, max(DATA), '301', 'PGE', 'PG', 'Conta contábil do banco não cadastrada.' "
               "from KELTO_FIS__INCONSISTENCIA_ORIGEM"_s);
    host->execScript(u"create trigger KELTO_FIN__TG_TESTE_CTB before update of SITUACAO on KELTO_FIN__PAGAMENTO_ELETRONICO "
                     "when NEW.SITUACAO = 'E' begin select raise(abort, 'CTB_ONLINE: lançamento contábil do pagamento'); end"_s);
    const int origem = Valor(*host, u"select count(*) from KELTO_FIS__INCONSISTENCIA_ORIGEM where CODIGO_EMPRESA = 1"_s).toInt();
    ASSERT_GE(origem, 1);

    enviaPeloModulo();
    SCOPED_TRACE(balconista.mostrados.join(u'\n').toStdString());

    // Not the error dialog: the list of what the posting found, with its count.
    EXPECT_THAT(balconista.mostrados, ::testing::ElementsAre(u"F_Enviar_Pagamento_Banco"_s, u"F_Enviar_Pagamento_Banco_Senha"_s,
                                                             u"[error] O pagamento 301 não foi enviado."_s,
                                                             u"F_ProcessarContabilizacaoInconsistencia"_s));
    EXPECT_THAT(balconista.rodapeInconsistencias.toStdString(), HasSubstr(std::to_string(origem)));
    EXPECT_EQ(Valor(*host, u"select count(*) from KELTO_FIS__INCONSISTENCIA_CONTABILIZACAO"_s).toInt(), 0);
    EXPECT_EQ(situacao(), u"A"_s);
}

}  // namespace
