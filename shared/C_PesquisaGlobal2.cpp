/*
 * Implements the column-search dialog. SQLEnvolvido wraps the caller's SELECT as a subquery with
 * WHERE and ORDER BY markers. TF_PesquisaColunas fills the column and operator lists, reads the
 * case mode, and rebuilds the WHERE through ExecutaPesquisa before reopening Query.
 * TF_PesquisaGlobal2 puts a Pesquisar button ahead of those fields, makes Enter search from the
 * text box and confirm from the grid, and its Open wraps, shows and closes the query around one
 * modal choice.
 */
#include "shared/C_PesquisaGlobal2.h"

#include "shared/U_Datamodule_Library.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace kelto {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace pesquisa {

// Example: sql "select a, b from t" with ordem " b " gives SELECT * FROM (, the sql line, ), the
// two markers, then ORDER BY "b". The WHERE section stays empty until TrocaCondicao fills it.
QStringList SQLEnvolvido(const QString& sql, const QString& ordem)
{
    QStringList l{u"SELECT * FROM ("_s, sql, u")"_s, QLatin1String(kMarcaWhere), QLatin1String(kMarcaOrderBy)};
    if (!ordem.isEmpty()) l << u"ORDER BY "_s + NomeEntreAspas(ordem.trimmed());
    return l;
}

void PreencheLista(QComboBox* lista, const QStringList& nomes, bool traduz)
{
    lista->clear();
    // Each item's data keeps the name as given, so NomeItem hands Predicado the listed operator
    // even when the shown text differs.
    for (const QString& n : nomes) lista->addItem(traduz ? Traduz(n.toUtf8().constData()) : n, n);
    // Every name whole: the list is as wide as its longest item, whatever the panel leaves it.
    lista->setMinimumWidth(0);
    lista->setMinimumWidth(lista->sizeHint().width());
}

// Empty when nothing is selected, which Predicado refuses as an unknown operator.
QString NomeItem(const QComboBox* lista) { return lista->currentIndex() < 0 ? QString() : lista->currentData().toString(); }

// The condition goes in first, then the extra lines are appended at the end, then the value is
// bound and the query opened. Example: column Nome, "Iniciado", Maiusculas and " ana " give WHERE
// Upper("Nome") LIKE :WordSearch with "ANA%" bound.
void ExecutaPesquisa(kelto::Query& q, const QString& coluna, const QString& operador, Caixa caixa, const QString& texto,
                     const QStringList& linhasExtras)
{
    QString valor;
    const QString comparacao = Predicado(operador, ValorCaixa(texto, caixa), valor);
    TrocaCondicao(q.SQL, {u"WHERE "_s + ExpressaoColuna(coluna, caixa) + u' ' + comparacao});
    for (const QString& l : linhasExtras) q.SQL.Add(l);
    q.ParamByName(QLatin1String(kParametro)).setAsString(valor);
    q.Open();
}

}  // namespace pesquisa

using namespace pesquisa;

QString TF_PesquisaColunas::Predicado(const QString& operador, const QString& valor, QString& valorParametro) const
{
    return pesquisa::Predicado(operador, valor, valorParametro);
}

// Maiúsculas starts checked. minusculaPrimeiro puts Minúsculas before it both when the radios are
// created and in the returned row order.
QList<QWidget*> TF_PesquisaColunas::MontaCampos(const QStringList& operadores, bool minusculaPrimeiro)
{
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    for (QComboBox* c : {ComboBox1, ComboBox2}) c->setSizeAdjustPolicy(QComboBox::AdjustToContents);  // whole names
    PreencheLista(ComboBox2, operadores, true);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(u"Word_Search"_s);
    auto minuscula = [&] {
        RadioMinuscula = new QRadioButton(Traduz("Mi&núsculas"), Panel1);
        RadioMinuscula->setObjectName(u"RadioMinuscula"_s);
    };
    if (minusculaPrimeiro) minuscula();
    RadioMaiuscula = new QRadioButton(Traduz("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(u"RadioMaiuscula"_s);
    RadioMaiuscula->setChecked(true);
    if (!minusculaPrimeiro) minuscula();
    RadioIdentico = new QRadioButton(Traduz("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(u"RadioIdentico"_s);
    QList<QWidget*> l{ComboBox1, ComboBox2, Word_Search};
    if (minusculaPrimeiro)
        l << RadioMinuscula << RadioMaiuscula;
    else
        l << RadioMaiuscula << RadioMinuscula;
    return l << RadioIdentico;
}

// Opens the wrapped statement before filling the column list, so the field names exist. Any Style
// but pgWordSearch hides the button and panel, disables the item, and leaves the lists as they
// were.
bool TF_PesquisaColunas::AbreEnvolvido(const QString& SQL, const QString& ordem, int DefaultField, int DefaultOperator,
                                       pgStyle Style, QWidget* botao, QAction* item)
{
    Query.Close();
    Query.SQL = SQLEnvolvido(SQL, ordem);
    Query.Open();
    const bool pesquisa = Style == pgWordSearch;
    botao->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    item->setEnabled(pesquisa);
    if (pesquisa) {
        PreencheLista(ComboBox1, Query.GetFieldNames(), false);
        PosicionaListas(DefaultField, DefaultOperator);
    }
    return pesquisa;
}

// 1-based defaults: campo 2 selects item 1, while 0 or a value past the end clears the selection.
void TF_PesquisaColunas::PosicionaListas(int campo, int operador)
{
    ComboBox1->setCurrentIndex(campo - 1 < ComboBox1->count() ? campo - 1 : -1);
    ComboBox2->setCurrentIndex(operador - 1 < ComboBox2->count() ? operador - 1 : -1);
}

// The shown name is uppercased A to Z before the comparison, so nome must already be upper case.
// Walking down keeps the unvisited indices valid as items go.
void TF_PesquisaColunas::RemoveColuna(const QString& nome)
{
    for (int i = ComboBox1->count() - 1; i >= 0; --i)
        if (MaiusculasAZ(ComboBox1->itemText(i)) == nome) ComboBox1->removeItem(i);
}

// Reads the current row while Query is still open; Null on cancel.
QVariant TF_PesquisaColunas::Escolha(int ResultField)
{
    if (ShowModal() != ui::mrOk) return {};
    return Query.Fields(ResultField - 1).AsVariant();
}

// Identico is the fall-through, so it is also the answer when no radio is checked.
Caixa TF_PesquisaColunas::caixa() const
{
    if (RadioMaiuscula->isChecked()) return Caixa::Maiusculas;
    if (RadioMinuscula->isChecked()) return Caixa::Minusculas;
    return Caixa::Identico;
}

void TF_PesquisaColunas::Pesquisa(const QStringList& linhasExtras)
{
    ExecutaPesquisa(Query, ComboBox1->currentText(), NomeItem(ComboBox2), caixa(), Word_Search->text(), linhasExtras);
}

// A single record clicks OK at once and confirms without the user; otherwise the cursor is left on
// the first row.
void TF_PesquisaColunas::ConfirmaSeUnica()
{
    if (Query.IsEmpty()) return;
    Query.First();
    if (Query.RecordCount() == 1)
        B_OK->Click();
    else
        Query.First();
}

// The new ORDER BY replaces everything from the marker down, which also drops extra lines a search
// appended.
void TF_PesquisaColunas::OrdenaPor(const ui::DBColumn& column)
{
    CursorEspera espera;
    TrocaOrdenacao(Query.SQL, column.FieldName);
    Query.Open();
}

// With Tag 1 the box gets focus with its text selected, so typing replaces the last search; any
// other Tag focuses the grid.
void TF_PesquisaColunas::FocoInicial(QWidget* grade)
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        grade->setFocus();
    }
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : TF_PesquisaColunas(parent, u"F_PesquisaGlobal2"_s, {705, 440})
{
    setKeyPreview(true);
    MontaBarra(false);
    auto* linha = MontaPainel();
    B_Pesquisa = new ui::SpeedButton(Traduz("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(u"B_Pesquisa"_s);
    PoePainel(linha, QList<QWidget*>{B_Pesquisa} + MontaCampos(OperadoresPesquisa2(), true));

    DBGrid1 = MontaGrade([this] { DBGrid1DblClick(); }, [this](const ui::DBColumn& c) { DBGrid1TitleClick(c); });
    MontaMenus(Pesquisar1, {u"Pesquisar1"_s, Traduz("&Pesquisar"), [this] { Pesquisar1Click(); }}, Localizar1,
               {u"Localizar1"_s, Traduz("&Localizar"), [this] { Localizar1Click(); }});
    // The form itself carries PopupMenu1, so F3 from the text box finds nothing in PopupMenu2,
    // goes on up to the form and runs Pesquisar1.
    atalhos_.associa(this, PopupMenu1);
    atalhos_.associa(DBGrid1, PopupMenu1);
    atalhos_.associa(Panel1, PopupMenu2);
    // These run only for keys no menu item took; Enter in the box reaches Localizar1 on Panel1's
    // menu first.
    atalhos_.teclaBaixo(Word_Search, [this](QKeyEvent* e) { return Word_SearchKeyDown(e); });
    atalhos_.teclaBaixo(DBGrid1, [this](QKeyEvent* e) { return DBGrid1KeyDown(e); });
    atalhos_.instala();

    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    OnShow = [this] { FormShow(); };
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2()
{
    if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
}

// No ordering is passed, so the wrapped statement has none until a title click. FechaAoSair closes
// the query after the result is read.
QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style)
{
    FechaAoSair fecha(Query);
    AbreEnvolvido(SQL, {}, DefaultField, DefaultOperator, Style, B_Pesquisa, Pesquisar1);
    return Escolha(ResultField);
}

void TF_PesquisaGlobal2::FormShow()
{
    // Focuses the box only when it is shown and enabled; when Style hid Panel1, focus stays where
    // it was.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    CursorEspera espera;
    Pesquisa();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const ui::DBColumn& column) { OrdenaPor(column); }
bool TF_PesquisaGlobal2::Word_SearchKeyDown(QKeyEvent* e) { return EnterClica(e, B_Pesquisa); }
bool TF_PesquisaGlobal2::DBGrid1KeyDown(QKeyEvent* e) { return EnterClica(e, B_OK); }
void TF_PesquisaGlobal2::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal2::Pesquisar1Click() { B_Pesquisa->Click(); }

void TF_PesquisaGlobal2::Localizar1Click()
{
    // Searches first, then moves focus to the grid, where Enter confirms through OK1.
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void CriarF_PesquisaGlobal2() { CriaInstancia(F_PesquisaGlobal2); }
void LiberarF_PesquisaGlobal2() { LiberaInstancia(F_PesquisaGlobal2); }

}  // namespace kelto
