/*
 * Tests the report search dialog, in both single-row and multi-select use, against the fixture's
 * five-row CLIENTE table. Each test fills f.parametrosPesquisa and queues a scripted modal
 * callback in dialogos, then calls Open. The callback runs while the dialog is up, drives its
 * widgets and closes it. The test then checks the optional that Open returns and the parameters
 * left behind. The callback must be queued before Open, because Open is what shows the form
 * modally.
 */
#include "BaseClientes.h"
#include "shared/C_PesquisaGlobal5Report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kelto {
namespace {

// One dialog instance is reused by every case in a test. Open clears parametrosPesquisa after each
// run (Sql and utilizaMultiplasSelecao are checked empty or false afterwards), so each iteration
// must set them again.
class PesquisaGlobal5Report : public teste::BaseClientes {
protected:
    TF_PesquisaGlobal5Report f;

    // The constant 0 column SEL sits at index 0 and serves as the mark column. With no situation
    // field given, the dialog still shows only the three active rows: ALFA, BETA and D'AVILA.
    void multipla()
    {
        f.parametrosPesquisa.Sql = u"select 0 as SEL, CODIGO, NOME, ATIVO from CLIENTE"_s;
        f.parametrosPesquisa.utilizaMultiplasSelecao = true;
    }
    // Reads grid column 0 for each visible row, giving the marks as "0" or "1" in row order.
    QStringList marcas()
    {
        QStringList l;
        for (int r = 0; r < f.cxGrid1->dataModel()->rowCount(); ++r) l << f.cxGrid1->cellText(r, 0);
        return l;
    }
};

// A query that yields exactly one row is confirmed without any user action. Open then returns
// every field of that row, in column order.
TEST_F(PesquisaGlobal5Report, OneRowClosesByItselfWithEveryField)
{
    f.parametrosPesquisa.Sql = u"select CODIGO, NOME from CLIENTE where CODIGO = 3"_s;
    dialogos.modal([](ui::Form&) {});  // nothing to do: the first search confirms the row
    const auto r = f.Open();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(*r, (QStringList{u"3"_s, u"GAMA"_s}));
    EXPECT_TRUE(f.parametrosPesquisa.Sql.isEmpty());  // reset after the run
}

TEST_F(PesquisaGlobal5Report, MarkedRowsReturnTheirResultFieldInRowOrder)
{
    struct Caso {
        const char* nome;
        std::function<void(TF_PesquisaGlobal5Report&)> marca;
        QStringList esperado;
    };
    // With ResultField 2 counted from SEL at 0, the field returned is NOME. For example, marking
    // rows 0 and 2 of ALFA, BETA, D'AVILA gives ALFA and D'AVILA. Marking nothing still confirms
    // and yields an empty list rather than no value.
    const Caso casos[] = {
        {"first and third",
         [](TF_PesquisaGlobal5Report& d) {
             d.AlternaMarca(0);
             d.AlternaMarca(2);
         },
         {u"ALFA"_s, u"D'AVILA"_s}},
        {"none marked: an empty list, not nothing", [](TF_PesquisaGlobal5Report&) {}, {}},
        {"all", [](TF_PesquisaGlobal5Report& d) { d.b_SelecionarTodos->Click(); }, {u"ALFA"_s, u"BETA"_s, u"D'AVILA"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // This must be called again every iteration, because the previous Open reset the
        // multi-select flag and the statement.
        multipla();
        f.parametrosPesquisa.ResultField = 2;
        dialogos.modal([&](ui::Form&) {
            EXPECT_EQ(f.Query.RecordCount(), 3);  // the active rows only
            c.marca(f);
            f.B_OK->Click();
        });
        const auto r = f.Open();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.esperado);
    }
}

// Marks live in the cached rows, not in the database. After rows 0 and 2 are marked (1,0,1),
// invert turns each one, giving 0,1,0, and returns to the row that was current. Cancel gives no
// value but still resets the parameters.
TEST_F(PesquisaGlobal5Report, MarksStayInTheCacheAndInvertTurnsEachOne)
{
    multipla();
    dialogos.modal([&](ui::Form&) {
        EXPECT_FALSE(f.pnlMultiplasSelecao->isHidden());
        EXPECT_FALSE(f.cxGrid1->isColumnHidden(0));
        // The mark column has a blank header.
        EXPECT_EQ(f.cxGrid1->model()->headerData(0, Qt::Horizontal).toString(), QString());
        f.AlternaMarca(0);
        f.AlternaMarca(2);
        // Moving to record 2 lets the test show that invert, which walks every row, puts the
        // cursor back where it was.
        f.Query.First();
        f.Query.Next();
        f.b_InverterSelecao->Click();
        EXPECT_EQ(marcas(), (QStringList{u"0"_s, u"1"_s, u"0"_s}));
        EXPECT_EQ(f.Query.RecNo(), 2);  // back on the remembered row
        f.b_DesmarcarTodos->Click();
        EXPECT_EQ(marcas(), (QStringList{u"0"_s, u"0"_s, u"0"_s}));
        f.B_Cancela->Click();
    });
    EXPECT_FALSE(f.Open().has_value());
    EXPECT_FALSE(f.parametrosPesquisa.utilizaMultiplasSelecao);
}

TEST_F(PesquisaGlobal5Report, TheSituationFilter)
{
    struct Caso {
        const char* nome;
        QString sql;
        QString campo;
        bool esconde;
        bool ativos, inativos;
        QStringList nomes;
    };
    // The word INATIVO anywhere in the statement, even inside a comment, turns the situation panel
    // on without nomeCampoAtivo. The default shows active rows only. Hiding the boxes keeps that
    // default, because the panel stays visible and the filter still applies.
    const Caso casos[] = {
        {"INATIVO in the statement turns the filter on",
         u"select CODIGO, NOME, ATIVO from CLIENTE /* INATIVO */"_s,
         {},
         false,
         true,
         false,
         {u"ALFA"_s, u"BETA"_s, u"D'AVILA"_s}},
        {"inactive only",
         u"select CODIGO, NOME, ATIVO from CLIENTE"_s,
         u"ATIVO"_s,
         false,
         false,
         true,
         {u"GAMA"_s, u"alfinete"_s}},
        {"both",
         u"select CODIGO, NOME, ATIVO from CLIENTE"_s,
         u"ATIVO"_s,
         false,
         true,
         true,
         {u"ALFA"_s, u"BETA"_s, u"GAMA"_s, u"D'AVILA"_s, u"alfinete"_s}},
        {"hidden boxes: active rows",
         u"select CODIGO, NOME, ATIVO from CLIENTE"_s,
         u"ATIVO"_s,
         true,
         true,
         false,
         {u"ALFA"_s, u"BETA"_s, u"D'AVILA"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        f.parametrosPesquisa.Sql = c.sql;
        f.parametrosPesquisa.nomeCampoAtivo = c.campo;
        f.parametrosPesquisa.EscondeCheckAtivoInativo = c.esconde;
        dialogos.modal([&](ui::Form&) {
            EXPECT_FALSE(f.pnlAtivo->isHidden());
            EXPECT_EQ(f.chkAtivos->isHidden(), c.esconde);
            EXPECT_TRUE(f.cxGrid1->isColumnHidden(3));  // the flag's own column
            EXPECT_EQ(f.ComboBox1->count(), 2);
            if (!c.esconde) {
                // Inativos is set before Ativos so that neither box is ever unchecked at the same
                // time as the other. For "inactive only", clearing Ativos first would leave no box
                // checked and raise the information message this case does not expect.
                f.chkInativos->setChecked(c.inativos);
                f.chkAtivos->setChecked(c.ativos);
            }
            QStringList nomes;
            for (f.Query.First(); !f.Query.Eof(); f.Query.Next()) nomes << f.Query.FieldByName(u"NOME"_s).AsString();
            EXPECT_EQ(nomes, c.nomes);
            f.B_Cancela->Click();
        });
        EXPECT_FALSE(f.Open().has_value());
    }
}

// Unchecking the only checked box shows the message and keeps the earlier result. Open's return is
// ignored here because only the dialog run matters.
TEST_F(PesquisaGlobal5Report, NeitherBoxShowsTheMessageAndRunsNoSearch)
{
    f.parametrosPesquisa.Sql = u"select CODIGO, NOME, ATIVO from CLIENTE"_s;
    dialogos.modal([&](ui::Form&) {
        f.Word_Search->setText(u"a"_s);
        f.B_Localiza->Click();
        ASSERT_EQ(f.Query.RecordCount(), 3);  // the active rows with an A
        // The message is queued before the uncheck that raises it.
        dialogos.expectMessage(ui::MsgKind::Information, u"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"_s);
        f.chkAtivos->setChecked(false);
        EXPECT_EQ(f.Query.RecordCount(), 3);  // the list stays as it was
        f.B_Cancela->Click();
    });
    f.Open();
}

TEST_F(PesquisaGlobal5Report, RowColoursAndBestFit)
{
    f.parametrosPesquisa.Sql = u"select CODIGO, NOME, ATIVO from CLIENTE"_s;
    f.parametrosPesquisa.nomeCampoAtivo = u"ATIVO"_s;
    // CoresLinha takes (row, selected). A selected row is white on (10,36,106). Unselected rows
    // are black for active and red for inactive; row 2 is GAMA, which is inactive.
    dialogos.modal([&](ui::Form&) {
        f.chkInativos->setChecked(true);  // all five: 1, 2, 3 inactive, 4, 5 inactive
        EXPECT_EQ(f.CoresLinha(0, true), std::make_pair(QColor(Qt::white), QColor(10, 36, 106)));
        EXPECT_EQ(f.CoresLinha(0, false).first, QColor(Qt::black));
        EXPECT_EQ(f.CoresLinha(2, false).first, QColor(Qt::red));
        EXPECT_FALSE(f.AjusteAoConteudo());
        EXPECT_EQ(f.cxGrid1->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        f.B_Cancela->Click();
    });
    f.Open();
    // A statement with no situation column hides the panel, so row 2 is painted black. Fitting to
    // content is then on, and NOME is sized to its contents instead of stretched.
    f.parametrosPesquisa.Sql = u"select CODIGO, NOME, CODIGO as C2, NOME as N2 from CLIENTE"_s;
    dialogos.modal([&](ui::Form&) {
        EXPECT_TRUE(f.pnlAtivo->isHidden());
        EXPECT_EQ(f.CoresLinha(2, false).first, QColor(Qt::black));
        EXPECT_TRUE(f.AjusteAoConteudo());
        EXPECT_EQ(f.cxGrid1->horizontalHeader()->sectionResizeMode(1), QHeaderView::ResizeToContents);
        EXPECT_TRUE(f.cxGrid1->isColumnHidden(0));
        EXPECT_FALSE(f.cxGrid1->isColumnHidden(4));
        EXPECT_TRUE(f.cxGrid1->isColumnHidden(5));
        f.B_Cancela->Click();
    });
    f.Open();
}

TEST_F(PesquisaGlobal5Report, AnErrorInsideOpenIsNotShownAndResetsTheParameters)
{
    struct Caso {
        const char* nome;
        QString sql;
        bool multipla;
    };
    // Neither case queues a modal callback: the failure must end Open before any dialog shows and
    // without any message. Afterwards Sql is empty and DefaultOperator is back to 3.
    const Caso casos[] = {
        {"rejected statement", u"select NADA from NENHUMA"_s, false},
        {"more columns than the grid has", u"select 1 a, 2 b, 3 c, 4 d, 5 e, 6 f, 7 g, 8 h, 9 i, 10 j from CLIENTE"_s, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        f.parametrosPesquisa.Sql = c.sql;
        f.parametrosPesquisa.utilizaMultiplasSelecao = c.multipla;
        EXPECT_FALSE(f.Open().has_value());
        EXPECT_TRUE(f.parametrosPesquisa.Sql.isEmpty());
        EXPECT_EQ(f.parametrosPesquisa.DefaultOperator.toInt(), 3);
    }
}

}  // namespace
}  // namespace kelto
