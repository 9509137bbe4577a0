// The data-aware grid over a query of the test database, and the re-sorting of its statement.
#include "BancoTeste.h"
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Query.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "shared/U_Relatorio_Default.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

using namespace kelto;
using kelto::teste::BancoTeste;

namespace {

class Grade : public ::testing::Test {
protected:
    BancoTeste banco;
    Query q;
    ui::DBGrid grade;

    void SetUp() override
    {
        banco.conexao().execScript(QStringLiteral(
            "CREATE TABLE TITULO (NUMERO NUMBER(6), FORNECEDOR VARCHAR2(30), VALOR NUMBER(15,2));"
            "INSERT INTO TITULO VALUES (30, 'Bravo', 1234.5);"
            "INSERT INTO TITULO VALUES (10, 'Charlie', 20);"
            "INSERT INTO TITULO VALUES (20, 'Alfa', 0.5);"));
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("select NUMERO, FORNECEDOR, VALOR from TITULO"));
        q.SQL.Add(QStringLiteral("where VALOR >= :minimo"));
        q.ParamByName(QStringLiteral("minimo")).setAsFloat(0);
        grade.setColumns({
            {QStringLiteral("NUMERO"), QStringLiteral("Número"), Qt::AlignCenter},
            {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor")},
            {QStringLiteral("VALOR")},
        });
        grade.setDataSet(&q);
        q.Open();
        q.FieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
        q.Refresh();
    }
    QStringList coluna(int c)
    {
        QStringList out;
        for (int r = 0; r < grade.model()->rowCount(); ++r) out << grade.cellText(r, c);
        return out;
    }
};

TEST_F(Grade, ShowsTheFieldsThroughTitlesAndDisplayFormats)
{
    auto* m = grade.model();
    ASSERT_EQ(m->columnCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Número"));
    EXPECT_EQ(m->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("VALOR")) << "the field's label";
    EXPECT_EQ(coluna(2), (QStringList{"1.234,50", "20,00", "0,50"}));
    EXPECT_EQ(coluna(1), (QStringList{"Bravo", "Charlie", "Alfa"}));
}

TEST_F(Grade, CurrentRowFollowsTheDataSetBothWays)
{
    q.Next();
    EXPECT_EQ(grade.currentIndex().row(), 1);
    grade.setCurrentIndex(grade.model()->index(2, 1));
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_EQ(q.FieldByName(QStringLiteral("FORNECEDOR")).AsString(), QStringLiteral("Alfa"));
}

TEST_F(Grade, ReadingTheRowsRunsNoAfterScrollAndKeepsTheCursor)
{
    int rolagens = 0;
    q.Last();
    q.AfterScroll = [&](DataSet&) { ++rolagens; };
    grade.dataModel()->reload();
    EXPECT_EQ(rolagens, 0);
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_TRUE(q.Eof());
}

TEST_F(Grade, MultipleSelectionGivesBookmarksInGridOrder)
{
    grade.setMultiSelect(true);
    grade.selectRow(2);
    grade.selectRow(0);
    const QList<Bookmark> marcados = grade.SelectedRows();
    ASSERT_EQ(marcados.size(), 2);
    q.GotoBookmark(marcados[0]);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 30);
    q.GotoBookmark(marcados[1]);
    EXPECT_EQ(q.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 20);
    grade.clearSelectedRows();
    EXPECT_TRUE(grade.SelectedRows().isEmpty());
}

TEST_F(Grade, TitleClickAndDoubleClickReachTheirEvents)
{
    QStringList cliques;
    int duplos = 0;
    grade.OnTitleClick = [&](const ui::DBColumn& c) { cliques << c.FieldName; };
    grade.OnDblClick = [&] { ++duplos; };
    grade.resize(400, 200);
    grade.show();
    QHeaderView* h = grade.horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(cliques, QStringList{QStringLiteral("FORNECEDOR")});
    const QRect cel = grade.visualRect(grade.model()->index(1, 0));
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, cel.center());
    EXPECT_EQ(duplos, 1);
}

TEST_F(Grade, EditBufferShowsInTheCurrentRowAndAPostReadsTheRowsAgain)
{
    Query itens;  // a grid over a table that can be written
    banco.conexao().execScript(QStringLiteral("CREATE TABLE NOTA (TEXTO VARCHAR2(10));"
                                              "INSERT INTO NOTA VALUES ('a');"));
    itens.setDatabaseName(QStringLiteral("Data_Base"));
    itens.SQL.Add(QStringLiteral("select TEXTO from NOTA"));
    ui::DBGrid g;
    g.setDataSet(&itens);
    itens.Open();
    itens.Edit();
    itens.FieldByName(QStringLiteral("TEXTO")).setAsString(QStringLiteral("b"));
    EXPECT_EQ(g.cellText(0, 0), QStringLiteral("b"));
    itens.Post();
    itens.Append();
    itens.FieldByName(QStringLiteral("TEXTO")).setAsString(QStringLiteral("c"));
    itens.Post();
    itens.Refresh();
    EXPECT_EQ(g.model()->rowCount(), 2);
}

TEST(CxGridFooter, CountsTheRowsThroughTheMask)
{
    BancoTeste banco;
    banco.conexao().execScript(QStringLiteral("CREATE TABLE T (A NUMBER);"));
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("select A from T"));
    ui::CxGrid g;
    g.setFooterCount(0, QStringLiteral("Total:,0"));
    g.setDataSet(&q);
    q.Open();
    EXPECT_EQ(g.footerText(0), QStringLiteral("Total:0"));
    for (int i = 0; i < 1237; ++i) banco.exec(QStringLiteral("insert into T values (1)"));
    q.Close();
    q.Open();
    EXPECT_EQ(g.footerText(0), QStringLiteral("Total:1.237"));
    EXPECT_EQ(g.footerText(1), QString()) << "no footer under the other columns";
}

// ---- OrdenaQueryPorColuna -------------------------------------------------------------------

TEST_F(Grade, SortingTwiceKeepsOneWrapperAndOneOrderBy)
{
    OrdenaQueryPorColuna(grade, grade.Columns()[1]);
    EXPECT_EQ(coluna(1), (QStringList{"Alfa", "Bravo", "Charlie"}));
    StatementLog::Clear();
    OrdenaQueryPorColuna(grade, grade.Columns()[0]);
    EXPECT_EQ(coluna(0), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(q.SQL.lines(), (QStringList{
                                 "SELECT * FROM (select NUMERO, FORNECEDOR, VALOR from TITULO",
                                 "where VALOR >= :minimo",
                                 ") X",
                                 "/* Clausula ORDER BY */",
                                 "ORDER BY \"NUMERO\"",
                             }));
    EXPECT_EQ(StatementLog::Entries().size(), 1);
    EXPECT_DOUBLE_EQ(q.ParamByName(QStringLiteral("minimo")).AsFloat(), 0) << "the parameter kept its value";
}

TEST_F(Grade, AStatementWithTheMarkerIsCutThereAndNeverWrapped)
{
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select NUMERO, FORNECEDOR, VALOR from TITULO"));
    q.SQL.Add(QStringLiteral("/* Clausula ORDER BY */"));
    q.SQL.Add(QStringLiteral("order by VALOR"));
    q.Open();
    OrdenaQueryPorColuna(grade, grade.Columns()[1]);
    EXPECT_EQ(q.SQL.lines(), (QStringList{
                                 "select NUMERO, FORNECEDOR, VALOR from TITULO",
                                 "/* Clausula ORDER BY */",
                                 "ORDER BY \"FORNECEDOR\"",
                             }));
    EXPECT_EQ(coluna(1), (QStringList{"Alfa", "Bravo", "Charlie"}));
}

TEST_F(Grade, AFailedOpenReachesTheCallerAndPutsTheCursorBack)
{
    q.SQL.Clear();
    q.SQL.Add(QStringLiteral("select NUMERO, FORNECEDOR, VALOR from TITULO"));
    q.Open();
    banco.exec(QStringLiteral("drop table TITULO"));
    EXPECT_THROW(OrdenaQueryPorColuna(grade, grade.Columns()[0]), EDatabaseError);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
