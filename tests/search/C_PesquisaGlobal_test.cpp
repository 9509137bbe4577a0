/*
 * Tests the query-building helpers of the pesquisa namespace and the three global search dialogs
 * against the fixture's CLIENTE table. The helper tests compare exact SQL text and bound parameter
 * values. The dialog tests queue a scripted callback that drives the open form, then call Open,
 * which shows it modally and returns the chosen field or null. TF_PesquisaGlobal keeps the
 * caller's statement in Query.SQL and appends its ordering to it. TF_PesquisaGlobal2 and
 * TF_PesquisaGlobal5 wrap the statement given to Open in marked WHERE and ORDER BY sections, and
 * each search or title click replaces those sections.
 */
#include "BaseClientes.h"
#include "shared/C_PesquisaGlobal.h"
#include "shared/C_PesquisaGlobal2.h"
#include "shared/C_PesquisaGlobal5.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace kelto {
namespace {

using namespace pesquisa;

// Collects one field from every row, then goes back to the row that was current. A callback can
// therefore inspect the result without moving the row the dialog will confirm. When the bookmark
// is not valid, the cursor stays where the loop ended.
QStringList coluna(DataSet& ds, const QString& campo)
{
    QStringList l;
    const Bookmark aqui = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next()) l << ds.FieldByName(campo).AsString();
    if (aqui.IsValid()) ds.GotoBookmark(aqui);
    return l;
}

// ---- the pure pieces ----------------------------------------------------------------------

TEST(Predicado, EachOperatorBindsTheTrimmedValueWithItsWildcards)
{
    struct Caso {
        const char* operador;
        const char* valor;
        const char* comparacao;
        const char* parametro;
    };
    // The typed value is trimmed and goes only into the :WordSearch parameter, never into the SQL
    // text. Contendo wraps it in %, Iniciado appends %, Finalizado prepends %. For example, " ab "
    // gives "%ab%".
    const Caso casos[] = {
        {"Contendo", " ab ", "LIKE :WordSearch", "%ab%"},
        {"Iniciado", "ab", "LIKE :WordSearch", "ab%"},
        {"Finalizado", "ab", "LIKE :WordSearch", "%ab"},
        {"=", " 10 ", "= :WordSearch", "10"},
        {"<=", "x", "<= :WordSearch", "x"},
        {"<>", "O'Neil", "<> :WordSearch", "O'Neil"},  // a quote is only a value
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.operador);
        QString valor;
        EXPECT_EQ(Predicado(QString::fromUtf8(c.operador), QString::fromUtf8(c.valor), valor).toStdString(), c.comparacao);
        EXPECT_EQ(valor.toStdString(), c.parametro);
    }
    QString v;
    // Only the listed operator names are accepted; a bare LIKE throws.
    EXPECT_THROW(Predicado(u"LIKE"_s, u"x"_s, v), kelto::Exception);
}

TEST(Caixa, OnlyLettersAToZChangeAndTheColumnIsQuoted)
{
    // Only ASCII a to z change case: "ação b" becomes "AçãO B", leaving the accented letters as
    // they were. The column name is double-quoted, and an embedded quote is doubled: A"B becomes
    // "A""B".
    EXPECT_EQ(ValorCaixa(u"ação b"_s, Caixa::Maiusculas), u"AçãO B"_s);
    EXPECT_EQ(ValorCaixa(u"ÁgUA"_s, Caixa::Minusculas), u"Água"_s);
    EXPECT_EQ(ValorCaixa(u"aB"_s, Caixa::Identico), u"aB"_s);
    EXPECT_EQ(ExpressaoColuna(u"NOME"_s, Caixa::Maiusculas), u"Upper(\"NOME\")"_s);
    EXPECT_EQ(ExpressaoColuna(u"NOME"_s, Caixa::Minusculas), u"Lower(\"NOME\")"_s);
    EXPECT_EQ(ExpressaoColuna(u"A\"B"_s, Caixa::Identico), u"\"A\"\"B\""_s);
}

TEST(TextoOrdenadoPorColuna, SplitsAtWhereAndOrderByAndTogglesTheDirection)
{
    struct Caso {
        const char* nome;
        QString entrada;
        QString saida;
    };
    const QString asc = u" ASC /* ORDER ASC */"_s, desc = u" DESC /* ORDER DESC */"_s;
    // The trailing comment on an existing ordering decides the next direction: ASC becomes DESC
    // and DESC becomes ASC. A bare order by "NOME" with no marker is dropped and nothing is added.
    // Text after WHERE or ORDER BY is rejoined with an extra space.
    const Caso casos[] = {
        {"neither", u"select * from T\r\n"_s, u"select * from T\r\n order by \"NOME\""_s + asc},
        {"where only: the final line break is cut", u"select * from T\r\nwhere A = 1\r\n"_s,
         u"select * from T\r\n where A = 1 order by \"NOME\""_s + asc},
        {"both", u"select * from T where A = 1 order by \"X\"\r\n"_s, u"select * from T  where A = 1 order by \"NOME\""_s + asc},
        {"second click", u"select * from T order by \"NOME\""_s + asc + u"\r\n"_s,
         u"select * from T  order by \"NOME\""_s + desc},
        {"third click", u"select * from T order by \"NOME\""_s + desc + u"\r\n"_s, u"select * from T  order by \"NOME\""_s + asc},
        {"caller's own ordering by that name", u"select * from T order by \"NOME\"\r\n"_s, u"select * from T "_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(TextoOrdenadoPorColuna(c.entrada, u"NOME"_s).toStdString(), c.saida.toStdString());
    }
}

TEST(MarcadoresSQL, AnyNumberOfSearchesLeaveOneConditionAndATitleClickKeepsIt)
{
    Strings sql;
    // Each TrocaCondicao replaces the line after the WHERE marker, and each TrocaOrdenacao
    // replaces the line after the ORDER BY marker. Three searches and two title clicks therefore
    // leave one condition and the last ordering, and a later search keeps that ordering.
    sql = pesquisa::SQLEnvolvido(u"select * from CLIENTE"_s);
    TrocaCondicao(sql, {u"WHERE \"NOME\" LIKE :WordSearch"_s});
    TrocaCondicao(sql, {u"WHERE \"CODIGO\" = :WordSearch"_s});
    TrocaOrdenacao(sql, u"NOME"_s);
    TrocaOrdenacao(sql, u"CODIGO"_s);
    TrocaCondicao(sql, {u"WHERE Upper(\"NOME\") LIKE :WordSearch"_s});
    EXPECT_EQ(sql.lines(),
              (QStringList{u"SELECT * FROM ("_s, u"select * from CLIENTE"_s, u")"_s, u"/* Clausula WHERE */"_s,
                           u"WHERE Upper(\"NOME\") LIKE :WordSearch"_s, u"/* Clausula ORDER BY */"_s, u"ORDER BY \"CODIGO\""_s}));
}

class BaseClientesPesquisa : public teste::BaseClientes {};

// Each case mode runs against the database: the column's case is changed by the statement, the
// typed text's by the dialog, so every mode finds its rows.
TEST_F(BaseClientesPesquisa, EachCaseModeFindsItsRowsInTheDatabase)
{
    struct Caso {
        Caixa caixa;
        const char* texto;
        QStringList codigos;
    };
    const Caso casos[] = {
        {Caixa::Maiusculas, "alf", {u"1"_s, u"5"_s}},
        {Caixa::Minusculas, "ALF", {u"1"_s, u"5"_s}},
        {Caixa::Identico, "alf", {u"5"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        kelto::Query q;
        q.setDatabaseName(u"Data_Base"_s);
        q.SQL = pesquisa::SQLEnvolvido(u"select CODIGO, NOME from CLIENTE"_s, u"CODIGO"_s);
        // With Iniciado and "alf", the capitals and lower-case modes both find ALFA and alfinete
        // (codes 1 and 5). The identical mode finds only alfinete.
        pesquisa::ExecutaPesquisa(q, u"NOME"_s, u"Iniciado"_s, c.caixa, QString::fromLatin1(c.texto));
        EXPECT_EQ(coluna(q, u"CODIGO"_s), c.codigos);
        // A failing query reaches the captured handler instead of throwing into the test, so
        // errors are checked here.
        EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    }
}

// ---- TF_PesquisaGlobal ----------------------------------------------------------------------

class PesquisaGlobal : public teste::BaseClientes {
protected:
    TF_PesquisaGlobal f;
    // ResultField counts from 1, so 2 returns NOME. The WordSearch flag decides whether the search
    // panel and Pesquisar1 are available.
    void prepara(bool wordSearch)
    {
        f.Query.SQL.Clear();
        f.Query.SQL.Add(u"select CODIGO, NOME from CLIENTE where Upper(NOME) like :WordSearch"_s);
        f.ResultField = 2;
        f.WordSearch = wordSearch;
    }
};

TEST_F(PesquisaGlobal, ShowsEveryRowFirstAndBindsTheTypedTextInCapitalsPerMode)
{
    // With search enabled, the parameter starts as "%%", so all five rows show first.
    prepara(true);
    dialogos.modal([&](ui::Form&) {
        EXPECT_EQ(f.Query.ParamByName(u"WordSearch"_s).AsString(), u"%%"_s);
        EXPECT_EQ(f.Query.RecordCount(), 5);
        EXPECT_TRUE(f.Pesquisar1->isEnabled());
        struct Caso {
            QRadioButton* modo;
            QString texto;
            const char* esperado;
            int linhas;
        };
        // The text is trimmed and put in capitals. RadioButton2 adds a trailing %, RadioButton3 a
        // leading %, and RadioButton1 both. For example, "te " becomes "%TE" and matches only
        // alfinete.
        const Caso casos[] = {
            {f.RadioButton2, u"al"_s, "AL%", 2},
            {f.RadioButton3, u"te "_s, "%TE", 1},
            {f.RadioButton1, u" al "_s, "%AL%", 2},
        };
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.esperado);
            c.modo->setChecked(true);
            f.Word_Search->setText(c.texto);
            QTest::keyClick(f.Word_Search, Qt::Key_Return);  // PopupMenu2's Localizar
            EXPECT_EQ(f.Query.ParamByName(u"WordSearch"_s).AsString().toStdString(), c.esperado);
            EXPECT_EQ(f.Query.RecordCount(), c.linhas);
        }
        // Return in the grid confirms the current row, which is the last one, alfinete. After Open
        // the query is closed, yet GetResults(1) still gives that row's CODIGO, 5.
        f.Query.Last();
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);  // PopupMenu1's OK
    });
    EXPECT_EQ(f.Open(), QVariant(u"alfinete"_s));
    EXPECT_EQ(f.GetResults(1).toLongLong(), 5);
    EXPECT_FALSE(f.Query.Active());
}

TEST_F(PesquisaGlobal, CancelReturnsNullAndKeepsTheLastConfirmedRow)
{
    // Without search, the panel is hidden and the caller's own parameter B% is kept, so only BETA
    // is listed.
    prepara(false);
    f.Query.ParamByName(u"WordSearch"_s).setAsString(u"B%"_s);
    dialogos.modal([&](ui::Form&) {
        EXPECT_TRUE(f.Panel1->isHidden());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        EXPECT_EQ(coluna(f.Query, u"NOME"_s), QStringList{u"BETA"_s});  // the caller's value stays
        f.DBGrid1->OnDblClick();
    });
    EXPECT_EQ(f.Open(), QVariant(u"BETA"_s));
    // Escape cancels: Open returns null, while GetResults still holds BETA, the last confirmed
    // row.
    dialogos.modal([&](ui::Form&) { QTest::keyClick(f.DBGrid1, Qt::Key_Escape); });
    EXPECT_TRUE(f.Open().isNull());
    EXPECT_EQ(f.GetResults(2), QVariant(u"BETA"_s));
}

TEST_F(PesquisaGlobal, TitleClicksSortAscendingDescendingAscendingAndKeepTheParameter)
{
    prepara(true);
    dialogos.modal([&](ui::Form&) {
        const ui::DBColumn nome{u"NOME"_s};
        // Ascending puts alfinete last, consistent with SQLite's default binary collation ordering
        // capitals before lower case. Clicks on the same title go ascending, descending,
        // ascending.
        const QStringList asc{u"ALFA"_s, u"BETA"_s, u"D'AVILA"_s, u"GAMA"_s, u"alfinete"_s};
        QStringList desc = asc;
        std::reverse(desc.begin(), desc.end());
        for (const QStringList& esperado : {asc, desc, asc}) {
            f.DBGrid1->OnTitleClick(nome);
            EXPECT_EQ(coluna(f.Query, u"NOME"_s), esperado);
        }
        // The ordering is appended to the single statement line after its condition, and the bound
        // parameter survives each reopen.
        EXPECT_EQ(f.Query.SQL.Count(), 1);
        EXPECT_EQ(f.Query.ParamByName(u"WordSearch"_s).AsString(), u"%%"_s);
        EXPECT_TRUE(f.Query.SQL.Text().contains(u" where Upper(NOME) like :WordSearch order by"_s));
        f.B_Cancela->Click();
    });
    f.Open();
}

TEST_F(PesquisaGlobal, AFailedReopenShowsTheMessageAndPutsTheStatementBack)
{
    // The split takes the first "order by" even inside a literal: the new statement is broken.
    f.Query.SQL.Add(u"select CODIGO, NOME from CLIENTE where NOME <> 'order by x'"_s);
    dialogos.modal([&](ui::Form&) {
        const QString antes = f.Query.SQL.Text();
        // The error message is queued before the call that raises it.
        dialogos.expectMessage(ui::MsgKind::Error, u"Erro no filtro!"_s);
        // After the failed reopen, the statement text, the five rows and the cursor are all
        // restored before EAbort leaves.
        EXPECT_THROW(OrdenaGridPorColuna(f.DBGrid1, ui::DBColumn{u"NOME"_s}), EAbort);
        EXPECT_EQ(f.Query.SQL.Text(), antes);
        EXPECT_EQ(f.Query.RecordCount(), 5);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        f.B_Cancela->Click();
    });
    f.Open();
}

// ---- TF_PesquisaGlobal2 and TF_PesquisaGlobal5 ----------------------------------------------

class PesquisaGlobal2 : public teste::BaseClientes {
protected:
    TF_PesquisaGlobal2 f;
};

TEST_F(PesquisaGlobal2, WrapsTheStatementAndMatchesAQuoteLiterally)
{
    dialogos.modal([&](ui::Form&) {
        // Open's third and fourth arguments, both 2 here, preselect NOME and Iniciado.
        EXPECT_EQ(f.ComboBox1->currentText(), u"NOME"_s);
        EXPECT_EQ(f.ComboBox2->currentText(), u"Iniciado"_s);
        f.Word_Search->setText(u"d'a"_s);
        f.Pesquisar1->trigger();  // F3
        EXPECT_EQ(coluna(f.Query, u"NOME"_s), QStringList{u"D'AVILA"_s});
        EXPECT_FALSE(f.Query.SQL.Text().contains(u"d'a"_s, Qt::CaseInsensitive));
        EXPECT_EQ(f.Query.SQL[4], u"WHERE Upper(\"NOME\") LIKE :WordSearch"_s);
        // A title click replaces only the ORDER BY section, so the condition and its single row
        // remain.
        f.DBGrid1->OnTitleClick(ui::DBColumn{u"CODIGO"_s});
        EXPECT_EQ(f.Query.SQL.lines().mid(3), (QStringList{u"/* Clausula WHERE */"_s, u"WHERE Upper(\"NOME\") LIKE :WordSearch"_s,
                                                           u"/* Clausula ORDER BY */"_s, u"ORDER BY \"CODIGO\""_s}));
        EXPECT_EQ(f.Query.RecordCount(), 1);
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    });
    // Result field 1 gives CODIGO, so confirming D'AVILA returns 4.
    EXPECT_EQ(f.Open(u"select CODIGO, NOME from CLIENTE"_s, 1, 2, 2, pgWordSearch).toLongLong(), 4);
    EXPECT_EQ(f.ComboBox2->itemText(0), u"Contendo"_s);
}

TEST_F(PesquisaGlobal2, SingleStyleHidesThePanelAndAPreselectionOutOfRangeSelectsNothing)
{
    dialogos.modal([&](ui::Form&) {
        EXPECT_TRUE(f.Panel1->isHidden());
        EXPECT_FALSE(f.Pesquisar1->isEnabled());
        f.B_Cancela->Click();
    });
    EXPECT_TRUE(f.Open(u"select CODIGO from CLIENTE"_s, 1, 1, 1, pgSingle).isNull());
    dialogos.modal([&](ui::Form&) {
        EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(f.ComboBox2->currentIndex(), -1);
        f.B_Cancela->Click();
    });
    // Preselections of 7 and 12 are beyond both lists and leave each combo with no selection.
    f.Open(u"select CODIGO from CLIENTE"_s, 1, 7, 12, pgWordSearch);
}

class PesquisaGlobal5 : public teste::BaseClientes {
protected:
    TF_PesquisaGlobal5 f;
    // The ROWID column is neither offered in ComboBox1 nor shown in the grid, leaving two entries
    // and two columns.
    const QString sql = u"select ROWID as ROWID, CODIGO, NOME from CLIENTE"_s;
};

TEST_F(PesquisaGlobal5, ExactlyOneMatchConfirmsByItselfTwoMatchesWaitOnTheFirst)
{
    dialogos.modal([&](ui::Form&) {
        EXPECT_EQ(f.ComboBox1->count(), 2);  // ROWID is not offered
        EXPECT_EQ(f.DBGrid1->dataModel()->columnCount(), 2);
        EXPECT_EQ(f.DBGrid1->cellText(0, 1), u"ALFA"_s);  // ordered by OrderField
        EXPECT_FALSE(f.B_Localiza->isEnabled());
        f.Word_Search->setText(u"al"_s);
        EXPECT_TRUE(f.B_Localiza->isEnabled());
        // Two matches leave the dialog open on the first row. The single match for "gam" then
        // confirms by itself, and Open returns NOME (field 3), GAMA.
        QTest::keyClick(f.Word_Search, Qt::Key_Return);
        EXPECT_EQ(f.Query.RecordCount(), 2);
        EXPECT_EQ(f.Query.RecNo(), 1);
        EXPECT_TRUE(f.isVisible());
        f.Word_Search->setText(u"gam"_s);
        f.Pesquisar1->trigger();
    });
    EXPECT_EQ(f.Open(sql, 3, 3, 1, pgWordSearch, u"CODIGO "_s), QVariant(u"GAMA"_s));
    EXPECT_EQ(f.Tag, 1);
}

TEST_F(PesquisaGlobal5, AnInvalidConditionReachesTheHandlerWithTheDialogOpen)
{
    dialogos.modal([&](ui::Form&) {
        // Dropping the table makes the next search fail. The failure reaches the handler exactly
        // once while the dialog stays up, and the wait cursor is cleared.
        exec(u"drop table CLIENTE"_s);
        f.Word_Search->setText(u"x"_s);
        f.Pesquisar1->trigger();
        EXPECT_EQ(erros.size(), 1);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        f.B_Cancela->Click();
    });
    EXPECT_TRUE(f.Open(sql, 2, 2, 1, pgWordSearch, {}).isNull());
}

}  // namespace
}  // namespace kelto
