// The one-record editor in its three modes, over a live table of the test database.
#include "BancoTeste.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Table.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/EventGuard.h"
#include "shared/C_Detail_Grid.h"

#include <QApplication>
#include <QTest>

using namespace kelto;
using kelto::teste::BancoTeste;
using kelto::teste::Roteiro;

namespace {

// A descendant as the module writes them: its controls, and FirstTabField set on creation.
struct EditorItem : TF_Detail_Grid {
    ui::DBEdit* E_Nome;
    ui::DBEdit* E_Valor;
    // Builds the two edits inside the form's client area, each bound to one field of the given
    // data set. FirstTabField is set so that the name edit takes the focus when the form opens.
    explicit EditorItem(DataSet& ds)
    {
        E_Nome = new ui::DBEdit(Client());
        E_Nome->setDataSet(&ds);
        E_Nome->setDataField(QStringLiteral("NOME"));
        E_Valor = new ui::DBEdit(Client());
        E_Valor->setDataSet(&ds);
        E_Valor->setDataField(QStringLiteral("VALOR"));
        ClientLayout()->addWidget(E_Nome);
        ClientLayout()->addWidget(E_Valor);
        FirstTabField = E_Nome;
    }
};

class DetailGrid : public ::testing::Test {
protected:
    // Member order matters: banco is built before itens, so Data_Base exists when SetUp opens the
    // table, and itens is destroyed before banco.
    BancoTeste banco;
    Roteiro roteiro;
    ui::ScopedDialogs seam{roteiro};
    Table itens;

    // Creates ITEM with one seed row and opens it through the Database name, ordered by NOME.
    void SetUp() override
    {
        banco.conexao().execScript(QStringLiteral("CREATE TABLE ITEM (NOME VARCHAR2(20) NOT NULL, VALOR NUMBER(15,2));"
                                                  "INSERT INTO ITEM VALUES ('primeiro', 1.5);"));
        itens.setDatabaseName(QStringLiteral("Data_Base"));
        itens.setTableName(QStringLiteral("ITEM"));
        itens.setIndexFieldNames(QStringLiteral("NOME"));
        itens.Open();
    }
    // Counts through the connection directly, so it sees only what was written, not the table's
    // pending record.
    int linhas() { return banco.valor(QStringLiteral("select count(*) from ITEM")).toInt(); }
};

TEST_F(DetailGrid, NewModePostsEachOkAndCancelaDiscardsOnlyTheLastOne)
{
    EditorItem f(itens);
    // The modal script runs while NovoRegistro shows the form. Each OK posts and opens a new
    // insert, and Cancela drops only the unposted record, so three rows remain: the seed plus two.
    roteiro.modal([&](ui::Form&) {
        EXPECT_EQ(itens.State(), DataSetState::Insert);
        EXPECT_EQ(f.focusWidget(), f.E_Nome) << "FirstTabField has the focus";
        for (const char* nome : {"segundo", "terceiro"}) {
            itens.FieldByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(nome));
            f.B_OK->click();
            EXPECT_TRUE(f.isVisible()) << "the form stays open for the next entry";
            EXPECT_EQ(itens.State(), DataSetState::Insert);
        }
        itens.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("descartado"));
        f.B_Cancela->click();
    });
    EXPECT_EQ(f.NovoRegistro(itens), ui::mrCancel);
    EXPECT_EQ(f.operation, QChar(u'N'));
    EXPECT_EQ(itens.State(), DataSetState::Browse);
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(banco.valor(QStringLiteral("select count(*) from ITEM where NOME = 'descartado'")).toInt(), 0);
}

TEST_F(DetailGrid, ChangeModePostsAndCloses)
{
    EditorItem f(itens);
    roteiro.modal([&](ui::Form&) {
        EXPECT_EQ(itens.State(), DataSetState::Edit);
        f.E_Valor->setFocus();
        f.E_Valor->selectAll();
        // The comma is taken as the decimal separator, as the stored 7.25 shows.
        QTest::keyClicks(f.E_Valor, QStringLiteral("7,25"));
        f.B_OK->click();  // the edit still has the focus: its text is written before the post
    });
    f.AlteraRegistro(itens);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(itens.State(), DataSetState::Browse);
    EXPECT_EQ(linhas(), 1);
    EXPECT_DOUBLE_EQ(banco.valor(QStringLiteral("select VALOR from ITEM")).toDouble(), 7.25);
}

TEST_F(DetailGrid, ViewModeDisablesEveryFieldAndOkCloses)
{
    EditorItem f(itens);
    roteiro.modal([&](ui::Form&) {
        EXPECT_FALSE(f.E_Nome->isEnabled());
        EXPECT_FALSE(f.E_Valor->isEnabled());
        EXPECT_TRUE(f.B_OK->isEnabled());
        EXPECT_EQ(itens.State(), DataSetState::Browse);
        f.B_OK->click();
    });
    // In view mode the result is mrCancel even though OK closed the form.
    EXPECT_EQ(f.ConsultaRegistro(itens), ui::mrCancel);
    EXPECT_EQ(itens.State(), DataSetState::Browse);
}

TEST_F(DetailGrid, ClosingTheWindowBeforeOkDiscardsThePendingRecord)
{
    EditorItem f(itens);
    roteiro.modal([&](ui::Form&) {
        itens.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("rascunho"));
        // Closing without OK cancels the pending insert, so only the seed row remains.
        f.Close();
    });
    f.NovoRegistro(itens);
    EXPECT_EQ(itens.State(), DataSetState::Browse);
    EXPECT_EQ(linhas(), 1);
}

TEST_F(DetailGrid, AFailedPostKeepsTheFormOpenAndClosingThenKeepsTheRecord)
{
    QStringList erros;
    // The handler is swapped to collect messages instead of showing them, and the previous one is
    // restored at the end.
    auto anterior = ui::setExceptionHandler([&](QObject*, const Exception& e) { erros << e.Message(); });
    EditorItem f(itens);
    roteiro.modal([&](ui::Form&) {
        f.B_OK->click();  // NOME is NOT NULL: the post fails
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(itens.State(), DataSetState::Insert);
        f.Close();
    });
    f.NovoRegistro(itens);
    EXPECT_EQ(itens.State(), DataSetState::Insert) << "OK was pressed: closing does not cancel";
    // Cancels the leftover insert here so the table is back in browse state before teardown.
    itens.Cancel();
    ui::setExceptionHandler(anterior);
}

TEST_F(DetailGrid, ShownWithoutADataSetSaysSoAndTouchesNothing)
{
    TF_Detail_Grid f;
    roteiro.modal([&](ui::Form&) { f.B_Cancela->click(); });
    // Both the modal step and the error message are scripted; pending() of 0 afterwards shows that
    // both were used.
    roteiro.expectMessage(ui::MsgKind::Error, QStringLiteral("Procedimento inválido de ativação do formulário."));
    f.ShowModal();
    EXPECT_EQ(roteiro.pending(), 0);
    EXPECT_EQ(itens.State(), DataSetState::Browse);
}

}  // namespace

// Without the form: the data set itself asks the edit for its text before any post.
TEST_F(DetailGrid, AnEditsTypedTextIsWrittenWhenTheDataSetPosts)
{
    // An edit with no form around it, bound straight to the table.
    ui::DBEdit e;
    e.setDataSet(&itens);
    e.setDataField(QStringLiteral("VALOR"));
    struct Caso {
        const char* texto;
        bool grava;  // false: the text is no number, the post stops and the record stays in edit
        double valor;
    };
    // The cases run in order on one record. The second must leave the 8.5 written by the first,
    // since its post fails and Cancel drops the edit.
    const Caso casos[] = {{"8,5", true, 8.5}, {"abc", false, 8.5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        e.selectAll();
        QTest::keyClicks(&e, QString::fromLatin1(c.texto));
        // Typing alone puts the table in edit state.
        ASSERT_EQ(itens.State(), DataSetState::Edit);
        if (c.grava) {
            itens.Post();
            EXPECT_EQ(itens.State(), DataSetState::Browse);
        } else {
            EXPECT_THROW(itens.Post(), EConvertError);
            EXPECT_EQ(itens.State(), DataSetState::Edit);
            itens.Cancel();
        }
        EXPECT_DOUBLE_EQ(banco.valor(QStringLiteral("select VALOR from ITEM")).toDouble(), c.valor);
    }
}
