#include "shared/C_PesquisaGlobal2.h"

#include "frame/Aplicacao.h"
#include "shared/U_Datamodule_Library.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelto {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

namespace pesquisa {

QStringList SQLEnvolvido(const QString& sql, const QString& ordem)
{
    QStringList l{u"SELECT * FROM ("_s, sql, u")"_s, QLatin1String(kMarcaWhere), QLatin1String(kMarcaOrderBy)};
    if (!ordem.isEmpty()) l << u"ORDER BY "_s + NomeEntreAspas(ordem.trimmed());
    return l;
}

void PreencheLista(QComboBox* lista, const QStringList& nomes, bool traduz)
{
    lista->clear();
    for (const QString& n : nomes) lista->addItem(traduz ? Traduz(n.toUtf8().constData()) : n, n);
}

QString NomeItem(const QComboBox* lista)
{
    return lista->currentIndex() < 0 ? QString() : lista->currentData().toString();
}

void ExecutaPesquisa(kelto::Query& q, const QString& coluna, const QString& operador, Caixa caixa,
                     const QString& texto, const QStringList& linhasExtras)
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

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent) : ui::Form(parent), frame_(*this), atalhos_(*this)
{
    setObjectName(u"F_PesquisaGlobal2"_s);
    setCaption(Traduz("Pesquisa "));
    resize(705, 440);
    setKeyPreview(true);
    Panel_ToolBar = frame_.Panel_ToolBar;
    Bevel_Panel = frame_.Bevel_Panel;
    Panel_TopToolBar = frame_.Panel_TopToolBar;
    ToolBar1 = frame_.ToolBar1;
    B_OK = frame_.AddButton(u"B_OK"_s, Traduz("&OK"));
    B_Cancela = frame_.AddButton(u"B_Cancela"_s, Traduz("&Cancela"));
    B_Tabela = frame_.AddButton(u"B_Tabela"_s, Traduz("&Tabela"));
    B_Tabela->setVisible(false);

    Panel1 = new QFrame(frame_.Client);
    Panel1->setObjectName(u"Panel1"_s);
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(0, 0, 0, 0);
    B_Pesquisa = new ui::SpeedButton(Traduz("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(u"B_Pesquisa"_s);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    PreencheLista(ComboBox2, OperadoresPesquisa2(), true);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(u"Word_Search"_s);
    RadioMinuscula = new QRadioButton(Traduz("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(u"RadioMinuscula"_s);
    RadioMaiuscula = new QRadioButton(Traduz("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(u"RadioMaiuscula"_s);
    RadioMaiuscula->setChecked(true);
    RadioIdentico = new QRadioButton(Traduz("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(u"RadioIdentico"_s);
    for (QWidget* w : {static_cast<QWidget*>(B_Pesquisa), static_cast<QWidget*>(ComboBox1),
                       static_cast<QWidget*>(ComboBox2), static_cast<QWidget*>(Word_Search),
                       static_cast<QWidget*>(RadioMinuscula), static_cast<QWidget*>(RadioMaiuscula),
                       static_cast<QWidget*>(RadioIdentico)})
        linha->addWidget(w);
    frame_.ClientLayout->addWidget(Panel1);

    Query.setDatabaseName(u"Data_Base"_s);
    DBGrid1 = new ui::DBGrid(frame_.Client);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSet(&Query);
    frame_.ClientLayout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    Pesquisar1 = ItemMenu(PopupMenu1, u"Pesquisar1"_s, Traduz("&Pesquisar"), QKeySequence(Qt::Key_F3), this,
                          [this] { Pesquisar1Click(); });
    OK1 = ItemMenu(PopupMenu1, u"OK1"_s, Traduz("OK"), QKeySequence(Qt::Key_Return), this, [this] { OK1Click(); });
    Cancela1 = ItemMenu(PopupMenu1, u"Cancela1"_s, Traduz("Cancela"), QKeySequence(Qt::Key_Escape), this,
                        [this] { Cancela1Click(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    Localizar1 = ItemMenu(PopupMenu2, u"Localizar1"_s, Traduz("&Localizar"), QKeySequence(Qt::Key_Return), this,
                          [this] { Localizar1Click(); });
    atalhos_.associa(this, PopupMenu1);
    atalhos_.associa(DBGrid1, PopupMenu1);
    atalhos_.associa(Panel1, PopupMenu2);
    atalhos_.teclaBaixo(Word_Search, [this](QKeyEvent* e) { return Word_SearchKeyDown(e); });
    atalhos_.teclaBaixo(DBGrid1, [this](QKeyEvent* e) { return DBGrid1KeyDown(e); });
    atalhos_.instala();

    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    DBGrid1->OnTitleClick = [this](const ui::DBColumn& c) { DBGrid1TitleClick(c); };
    OnShow = [this] { FormShow(); };
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2()
{
    if (F_PesquisaGlobal2 == this) F_PesquisaGlobal2 = nullptr;
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style)
{
    struct Fecha {
        kelto::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Query};
    Query.Close();
    Query.SQL = SQLEnvolvido(SQL);
    Query.Open();
    const bool pesquisa = Style == pgWordSearch;
    B_Pesquisa->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
    if (pesquisa) {
        PreencheLista(ComboBox1, Query.GetFieldNames(), false);
        ComboBox1->setCurrentIndex(DefaultField - 1 < ComboBox1->count() ? DefaultField - 1 : -1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1 < ComboBox2->count() ? DefaultOperator - 1 : -1);
    }
    if (ShowModal() != ui::mrOk) return {};
    return Query.Fields(ResultField - 1).AsVariant();
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor, QString& valorParametro) const
{
    return pesquisa::Predicado(operador, valor, valorParametro);
}

Caixa TF_PesquisaGlobal2::caixa() const
{
    if (RadioMaiuscula->isChecked()) return Caixa::Maiusculas;
    if (RadioMinuscula->isChecked()) return Caixa::Minusculas;
    return Caixa::Identico;
}

void TF_PesquisaGlobal2::FormShow()
{
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    CursorEspera espera;
    ExecutaPesquisa(Query, ComboBox1->currentText(), NomeItem(ComboBox2), caixa(), Word_Search->text());
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const ui::DBColumn& column)
{
    CursorEspera espera;
    TrocaOrdenacao(Query.SQL, column.FieldName);
    Query.Open();
}

bool TF_PesquisaGlobal2::Word_SearchKeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    B_Pesquisa->Click();
    return true;
}

bool TF_PesquisaGlobal2::DBGrid1KeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    B_OK->Click();
    return true;
}

void TF_PesquisaGlobal2::B_OKClick() { setModalResult(ui::mrOk); }
void TF_PesquisaGlobal2::B_CancelaClick() { setModalResult(ui::mrCancel); }
void TF_PesquisaGlobal2::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal2::Pesquisar1Click() { B_Pesquisa->Click(); }
void TF_PesquisaGlobal2::OK1Click() { B_OK->Click(); }
void TF_PesquisaGlobal2::Cancela1Click() { B_Cancela->Click(); }

void TF_PesquisaGlobal2::Localizar1Click()
{
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void CriarF_PesquisaGlobal2()
{
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2();
    frame::Aplicacao::instancia().possui(F_PesquisaGlobal2);
}

void LiberarF_PesquisaGlobal2()
{
    std::unique_ptr<TF_PesquisaGlobal2> f(F_PesquisaGlobal2);
    F_PesquisaGlobal2 = nullptr;
}

}  // namespace kelto
