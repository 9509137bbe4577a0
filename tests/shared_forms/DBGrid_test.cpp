// The data-aware grid over a query of the test database, the re-sorting of its statement, and
// the data-aware controls whose data set is destroyed first.
#include "BancoTeste.h"
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Query.h"
#include "platform/data/StatementLog.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "shared/U_Relatorio_Default.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

using namespace kelto;
using kelto::teste::BancoTeste;

namespace {

// A test database with three rows, a parameterised query over them, and a grid bound to the query
// before it opens.
class Grade : public ::testing::Test {
protected:
    BancoTeste banco;
    Query q;
    ui::DBGrid grade;

    void SetUp() override
    {
        // Rows are inserted as 30, 10, 20, and the query has no order, so the grid shows them in
        // that order.
        banco.conexao().execScript(
            QStringLiteral("CREATE TABLE TITULO (NUMERO NUMBER(6), FORNECEDOR VARCHAR2(30), VALOR NUMBER(15,2));"
                           "INSERT INTO TITULO VALUES (30, 'Bravo', 1234.5);"
                           "INSERT INTO TITULO VALUES (10, 'Charlie', 20);"
                           "INSERT INTO TITULO VALUES (20, 'Alfa', 0.5);"));
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("select NUMERO, FORNECEDOR, VALOR from TITULO"));
        q.SQL.Add(QStringLiteral("where VALOR >= :minimo"));
        // With the minimum at 0, all three values (1234.5, 20 and 0.5) pass the filter.
        q.ParamByName(QStringLiteral("minimo")).setAsFloat(0);
        // NUMERO gets a title and centred alignment, FORNECEDOR a title only, and VALOR neither,
        // so its header falls back to the field's label.
        grade.setColumns({
            {QStringLiteral("NUMERO"), QStringLiteral("Número"), Qt::AlignCenter},
            {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor")},
            {QStringLiteral("VALOR")},
        });
        grade.setDataSet(&q);
        q.Open();
        // The display format is set once the fields exist, which is only after Open.
        q.FieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
        q.Refresh();
    }
    // Cell texts of one column, read from the top row down.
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
    // With "##,###,##0.00", 1234.5 shows as "1.234,50" and 0.5 as "0,50": dot for groups, comma
    // for decimals, and the 0 before the point keeps the leading zero.
    EXPECT_EQ(coluna(2), (QStringList{"1.234,50", "20,00", "0,50"}));
    EXPECT_EQ(coluna(1), (QStringList{"Bravo", "Charlie", "Alfa"}));
}

TEST_F(Grade, CurrentRowFollowsTheDataSetBothWays)
{
    // Next moves the cursor to the second record and the grid follows it to row 1; a grid row of 2
    // moves the query to record 3, RecNo counting from 1.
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
    // Re-reading every row must leave the cursor on the last record with Eof still true and no
    // AfterScroll run.
    grade.dataModel()->reload();
    EXPECT_EQ(rolagens, 0);
    EXPECT_EQ(q.RecNo(), 3);
    EXPECT_TRUE(q.Eof());
}

TEST_F(Grade, MultipleSelectionGivesBookmarksInGridOrder)
{
    grade.setMultiSelect(true);
    // Rows are picked as 2 then 0, but the bookmarks come back in grid order: row 0 (30) first,
    // then row 2 (20).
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
    // The click lands 5 pixels inside section 1, so the title event reports FORNECEDOR.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(cliques, QStringList{QStringLiteral("FORNECEDOR")});
    const QRect cel = grade.visualRect(grade.model()->index(1, 0));
    // A single click followed by a double click on the same cell counts one double click.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, cel.center());
    QTest::mouseDClick(grade.viewport(), Qt::LeftButton, {}, cel.center());
    EXPECT_EQ(duplos, 1);
}

TEST_F(Grade, EditBufferShowsInTheCurrentRowAndAPostReadsTheRowsAgain)
{
    // A second query on a table of its own, so edits and appends have something to write to.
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
    // Before Post the grid's row 0 shows the edit buffer ("b"), not the stored "a".
    EXPECT_EQ(g.cellText(0, 0), QStringLiteral("b"));
    itens.Post();
    itens.Append();
    itens.FieldByName(QStringLiteral("TEXTO")).setAsString(QStringLiteral("c"));
    itens.Post();
    itens.Refresh();
    // After one append, Post and Refresh, the grid reads two rows.
    EXPECT_EQ(g.model()->rowCount(), 2);
}

// The display format reaches the cells however late it is set: in AfterOpen (after the grid
// read the rows), or later still, with no new read; a computed amount has a format too.
TEST(GradeFormato, CellsShowTheFieldsDisplayTextWithTheFormatOfNow)
{
    BancoTeste banco;
    banco.conexao().execScript(QStringLiteral("CREATE TABLE ITEM (VALOR NUMBER(15,2));"
                                              "INSERT INTO ITEM VALUES (161155.83);"
                                              "INSERT INTO ITEM VALUES (795);"));
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    // TOTAL is the window sum 161155.83 + 795 = 161950.83 on both rows; the descending order puts
    // 161155.83 on row 0.
    q.SQL.Add(QStringLiteral("select VALOR, SUM(VALOR) OVER () TOTAL from ITEM order by VALOR desc"));
    // The formats are set in AfterOpen, after the grid has already read the rows.
    q.AfterOpen = [](DataSet& ds) {
        ds.FieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
        ds.FieldByName(QStringLiteral("TOTAL")).setDisplayFormat(QStringLiteral("##,###,##0.00"));
    };
    ui::DBGrid g;
    g.setDataSet(&q);
    q.Open();
    ASSERT_EQ(g.model()->rowCount(), 2);
    struct Caso {
        int linha, coluna;
        const char* texto;
    };
    const Caso casos[] = {
        {0, 0, "161.155,83"},
        {1, 0, "795,00"},
        {0, 1, "161.950,83"},
        {1, 1, "161.950,83"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "row " << k.linha << " column " << k.coluna);
        EXPECT_EQ(g.cellText(k.linha, k.coluna), QString::fromUtf8(k.texto));
        // The grid's text must match the field's own display text for that row.
        EXPECT_EQ(g.cellText(k.linha, k.coluna), q.Fields(k.coluna).DisplayTextAt(k.linha));
    }
    // With "0.0" there is no grouping and one decimal: 795 shows as "795,0" without the query
    // being read again.
    q.FieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("0.0"));
    EXPECT_EQ(g.cellText(1, 0), QStringLiteral("795,0")) << "a later format, without a new read";
    // In edit the current row 0 shows its buffer, 161155.83, formatted as "161155,8".
    q.Edit();
    EXPECT_EQ(g.cellText(0, 0), QStringLiteral("161155,8")) << "the row in edit shows its buffer";
    q.Cancel();
}

// Columns fit their title and their texts, up to a limit; a width the form gives stays.
TEST(GradeLargura, ColumnsFitTitlesAndTextsUpToALimitAndKeepGivenWidths)
{
    BancoTeste banco;
    banco.conexao().execScript(
        QStringLiteral("CREATE TABLE FORNE (CODIGO_FORNECEDOR_PRINCIPAL NUMBER(6), RAZAO_SOCIAL VARCHAR2(60), "
                       "OBSERVACAO VARCHAR2(400), UF VARCHAR2(2));"
                       "INSERT INTO FORNE VALUES (7, 'EMBALAGENS PLÁSTICAS ANDRADE LTDA', 'curta', 'SC');"));
    // The second row's note is 300 characters, far wider than the width limit.
    banco.exec(QStringLiteral("insert into FORNE values (8, 'X', '%1', 'RS')").arg(QString(300, u'W')));
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QStringLiteral("select * from FORNE"));
    ui::DBGrid g;
    g.setColumns({{QStringLiteral("CODIGO_FORNECEDOR_PRINCIPAL")},
                  {QStringLiteral("RAZAO_SOCIAL"), QStringLiteral("Razão")},
                  {QStringLiteral("OBSERVACAO")},
                  {QStringLiteral("UF"), QStringLiteral("UF"), Qt::AlignCenter, 77}});
    g.setDataSet(&q);
    q.Open();
    QApplication::processEvents();  // the grid fits its columns from the event loop
    const QFontMetrics cab(g.horizontalHeader()->font());
    const QFontMetrics cel(g.font());
    struct Caso {
        int coluna;
        int minimo;
        int maximo;
    };
    // Column 0 must fit its long title; column 1 its longest text; column 2 is capped at exactly
    // the limit; column 3 keeps the 77 the form gave it.
    const Caso casos[] = {
        {0, cab.horizontalAdvance(QStringLiteral("CODIGO_FORNECEDOR_PRINCIPAL")), ui::DBGrid::MaxFitWidth},
        {1, cel.horizontalAdvance(QStringLiteral("EMBALAGENS PLÁSTICAS ANDRADE LTDA")), ui::DBGrid::MaxFitWidth},
        {2, ui::DBGrid::MaxFitWidth, ui::DBGrid::MaxFitWidth},
        {3, 77, 77},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(testing::Message() << "column " << k.coluna);
        EXPECT_GE(g.columnWidth(k.coluna), k.minimo);
        EXPECT_LE(g.columnWidth(k.coluna), k.maximo);
    }
    EXPECT_LT(g.columnWidth(0), ui::DBGrid::MaxFitWidth) << "no wider than its title needs";

    // A change of records keeps the widths; a new open fits them again.
    g.setColumnWidth(1, 40);
    q.Refresh();
    QApplication::processEvents();
    EXPECT_EQ(g.columnWidth(1), 40);
    q.Close();
    q.Open();
    QApplication::processEvents();
    EXPECT_GE(g.columnWidth(1), casos[1].minimo);
}

TEST(CxGridTitulos, TheHeaderRowShowsAboveTheRowsWithAndWithoutAFooter)
{
    BancoTeste banco;
    banco.conexao().execScript(QStringLiteral("CREATE TABLE T (A NUMBER, B VARCHAR2(5));"
                                              "INSERT INTO T VALUES (1, 'um');"));
    for (bool rodape : {false, true}) {
        SCOPED_TRACE(rodape ? "with a footer" : "without a footer");
        Query q;
        q.setDatabaseName(QStringLiteral("Data_Base"));
        q.SQL.Add(QStringLiteral("select A, B from T"));
        ui::CxGrid g;
        g.setColumns({{QStringLiteral("A"), QStringLiteral("Código")}, {QStringLiteral("B"), QStringLiteral("Nome")}});
        // Footer of column 0 with the mask "Total:,0"; with one row it reads "Total:1".
        if (rodape) g.setFooterCount(0, QStringLiteral("Total:,0"));
        g.setDataSet(&q);
        q.Open();
        g.resize(300, 200);
        g.show();
        QApplication::processEvents();
        q.Close();  // a reset after the layout must not take the header's room
        q.Open();
        QApplication::processEvents();
        QHeaderView* h = g.horizontalHeader();
        EXPECT_TRUE(h->isVisible());
        EXPECT_GT(h->height(), 0);
        // The viewport begins at or below the header's bottom edge.
        EXPECT_GE(g.viewport()->geometry().top(), h->geometry().bottom()) << "the rows do not cover the titles";
        EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
        const QRect celula = g.visualRect(g.model()->index(0, 0));
        EXPECT_TRUE(g.viewport()->rect().contains(celula.center())) << "the first row stays in view";
        if (rodape) {
            const QWidget* f = g.findChild<QWidget*>(QStringLiteral("Footer"));
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->isVisible());
            EXPECT_GT(f->geometry().top(), g.viewport()->geometry().bottom()) << "the footer is below the rows";
            EXPECT_EQ(g.footerText(0), QStringLiteral("Total:1"));
        }
    }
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
    // 1237 rows are inserted behind the open query; only Close and Open read them, and the footer
    // shows "Total:1.237".
    for (int i = 0; i < 1237; ++i) banco.exec(QStringLiteral("insert into T values (1)"));
    q.Close();
    q.Open();
    EXPECT_EQ(g.footerText(0), QStringLiteral("Total:1.237"));
    EXPECT_EQ(g.footerText(1), QString()) << "no footer under the other columns";
}

// ---- a data set destroyed before its controls --------------------------------------------------

// Whatever state the data set was in, its controls let go of it when it is destroyed: they show
// nothing of it, paint, take clicks and keys, and can be bound to another data set.
TEST(ControlesOrfaos, ADataSetDestroyedFirstIsLetGoInEveryState)
{
    struct Caso {
        const char* estado;
        // The database is handed over as an optional so that the last case can destroy it before
        // the query.
        std::function<void(Query&, ui::DBEdit&, std::optional<BancoTeste>&)> prepara;
    };
    const Caso casos[] = {
        {"closed", [](Query& q, ui::DBEdit&, std::optional<BancoTeste>&) { q.Close(); }},
        {"browse", [](Query&, ui::DBEdit&, std::optional<BancoTeste>&) {}},
        {"edit, with text typed in the edit",
         [](Query& q, ui::DBEdit& e, std::optional<BancoTeste>&) {
             // Typing into the bound edit puts the query into Edit.
             QTest::keyClicks(&e, QStringLiteral("x"));
             EXPECT_EQ(q.State(), DataSetState::Edit);
         }},
        {"insert", [](Query& q, ui::DBEdit&, std::optional<BancoTeste>&) { q.Append(); }},
        {"its database went first", [](Query&, ui::DBEdit&, std::optional<BancoTeste>& b) { b.reset(); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado);
        // In place, so that the last case can reset it.
        std::optional<BancoTeste> banco(std::in_place);
        banco->conexao().execScript(QStringLiteral("CREATE TABLE TITULO (NUMERO NUMBER(6), FORNECEDOR VARCHAR2(30));"
                                                   "INSERT INTO TITULO VALUES (30, 'Bravo');"
                                                   "INSERT INTO TITULO VALUES (10, 'Charlie');"));
        auto q = std::make_unique<Query>();
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(QStringLiteral("select NUMERO, FORNECEDOR from TITULO"));
        ui::DBGrid grade;
        ui::CxGrid cx;
        ui::DBEdit edit;
        cx.setFooterCount(0, QStringLiteral("Total:,0"));
        // The second-generation grid is handled through a DBGrid pointer, so both grids go through
        // the same calls.
        for (ui::DBGrid* g : {&grade, static_cast<ui::DBGrid*>(&cx)}) {
            g->resize(300, 120);
            g->setColumns({{QStringLiteral("NUMERO")}, {QStringLiteral("FORNECEDOR"), QStringLiteral("Fornecedor")}});
            g->setDataSet(q.get());
        }
        edit.setDataSet(q.get());
        edit.setDataField(QStringLiteral("FORNECEDOR"));
        q->Open();
        ASSERT_EQ(grade.model()->rowCount(), 2);
        c.prepara(*q, edit, banco);

        // The query is destroyed here while the grids and the edit are still alive.
        q.reset();
        for (ui::DBGrid* g : {&grade, static_cast<ui::DBGrid*>(&cx)}) {
            EXPECT_EQ(g->dataSet(), nullptr);
            EXPECT_EQ(g->model()->rowCount(), 0);
            EXPECT_EQ(g->model()->columnCount(), 2) << "the form's columns stay";
            EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("NUMERO"));
            EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Fornecedor"));
            EXPECT_FALSE(g->grab().isNull());  // paints the titles and whatever cells are left
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
            EXPECT_TRUE(g->SelectedRows().isEmpty());
        }
        EXPECT_EQ(cx.footerText(0), QStringLiteral("Total:0"));
        EXPECT_EQ(edit.dataSet(), nullptr);
        EXPECT_EQ(edit.field(), nullptr);
        // Typing and UpdateRecord with no data set bound; an exception thrown here fails the test.
        QTest::keyClicks(&edit, QStringLiteral("y"));
        edit.UpdateRecord();
        EXPECT_FALSE(edit.grab().isNull());

        // When the database went first, there is nothing to bind again, so the case ends here.
        if (!banco) continue;
        Query outra;
        outra.setDatabaseName(QStringLiteral("Data_Base"));
        // Ordered by NUMERO, so the first record is 10, Charlie, which the new bindings must show.
        outra.SQL.Add(QStringLiteral("select NUMERO, FORNECEDOR from TITULO order by NUMERO"));
        outra.Open();
        grade.setDataSet(&outra);
        edit.setDataSet(&outra);
        EXPECT_EQ(grade.cellText(0, 0), QStringLiteral("10"));
        EXPECT_EQ(edit.text(), QStringLiteral("Charlie"));
        // Both controls let go of outra again before the iteration ends.
        grade.setDataSet(nullptr);
        edit.setDataSet(nullptr);
    }
}

// A form's data set is a member and its controls are children: the members die first, the
// children after them, with the widget part of the form.
TEST(ControlesOrfaos, AFormWhoseDataSetsAreMembersClosesCleanly)
{
    BancoTeste banco;
    banco.conexao().execScript(QStringLiteral("CREATE TABLE T (A NUMBER); INSERT INTO T VALUES (1);"));
    // Members are destroyed before the QWidget base runs, and that base deletes the children, so q
    // goes before its grids and its edit.
    struct Forma : QWidget {
        ui::DBGrid* grade = new ui::DBGrid(this);
        ui::CxGrid* cx = new ui::CxGrid(this);
        ui::DBEdit* edit = new ui::DBEdit(this);
        Query q;
    };
    for (bool aberta : {true, false}) {
        SCOPED_TRACE(aberta ? "data set open" : "data set closed");
        auto f = std::make_unique<Forma>();
        f->q.setDatabaseName(QStringLiteral("Data_Base"));
        f->q.SQL.Add(QStringLiteral("select A from T"));
        f->grade->setDataSet(&f->q);
        f->cx->setDataSet(&f->q);
        f->edit->setDataSet(&f->q);
        f->edit->setDataField(QStringLiteral("A"));
        f->q.Open();
        f->show();
        EXPECT_FALSE(f->grab().isNull());
        if (!aberta) f->q.Close();
        // A QPointer becomes null once its grid is deleted, which shows that the children went
        // with the form.
        const QPointer<ui::DBGrid> grade = f->grade;
        f.reset();
        EXPECT_TRUE(grade.isNull());
    }
}

// ---- OrdenaQueryPorColuna -------------------------------------------------------------------

TEST_F(Grade, SortingTwiceKeepsOneWrapperAndOneOrderBy)
{
    // The first sort wraps the statement; the second must reuse that wrapper and replace the ORDER
    // BY, not wrap it again.
    OrdenaQueryPorColuna(grade, grade.Columns()[1]);
    EXPECT_EQ(coluna(1), (QStringList{"Alfa", "Bravo", "Charlie"}));
    // The log is cleared between the sorts, so the single entry expected below belongs to the
    // second sort.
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

// The marker line is already in the statement, so everything after it is replaced and no SELECT *
// wrapper is added.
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
    // The table is dropped, so the reopen done by the sort fails.
    banco.exec(QStringLiteral("drop table TITULO"));
    EXPECT_THROW(OrdenaQueryPorColuna(grade, grade.Columns()[0]), EDatabaseError);
    // After the error no override cursor is left on the application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
