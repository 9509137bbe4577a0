#include "shared/C_PesquisaGlobal5.h"

#include "frame/Aplicacao.h"
#include "platform/ui/EventGuard.h"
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

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

using namespace pesquisa;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : ui::Form(parent), frame_(*this), atalhos_(*this)
{
    setObjectName(u"F_PesquisaGlobal5"_s);
    setCaption(Traduz("Pesquisa "));
    resize(540, 438);
    Panel_ToolBar = frame_.Panel_ToolBar;
    Bevel_Panel = frame_.Bevel_Panel;
    Panel_TopToolBar = frame_.Panel_TopToolBar;
    ToolBar2 = frame_.ToolBar1;
    ToolBar2->setObjectName(u"ToolBar2"_s);
    B_OK = frame_.AddButton(u"B_OK"_s, Traduz("&OK"));
    B_Cancela = frame_.AddButton(u"B_Cancela"_s, Traduz("&Cancela"));
    frame_.AddDivider();
    B_Localiza = frame_.AddButton(u"B_Localiza"_s, Traduz("&Localizar"), Traduz("Localiza um registro"));
    B_Localiza->setEnabled(false);
    B_Tabela = frame_.AddButton(u"B_Tabela"_s, Traduz("&Tabela"));
    B_Tabela->setVisible(false);
    for (ui::SpeedButton* b : {B_OK, B_Cancela, B_Localiza, B_Tabela}) b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    Panel1 = new QFrame(frame_.Client);
    Panel1->setObjectName(u"Panel1"_s);
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(0, 0, 0, 0);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(u"ComboBox1"_s);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(u"ComboBox2"_s);
    PreencheLista(ComboBox2, OperadoresPesquisa5(), true);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(u"Word_Search"_s);
    RadioMaiuscula = new QRadioButton(Traduz("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(u"RadioMaiuscula"_s);
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(Traduz("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(u"RadioMinuscula"_s);
    RadioIdentico = new QRadioButton(Traduz("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(u"RadioIdentico"_s);
    for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
                       static_cast<QWidget*>(Word_Search), static_cast<QWidget*>(RadioMaiuscula),
                       static_cast<QWidget*>(RadioMinuscula), static_cast<QWidget*>(RadioIdentico)})
        linha->addWidget(w);
    frame_.ClientLayout->addWidget(Panel1);

    Query.setDatabaseName(u"Data_Base"_s);
    Query.AfterOpen = [this](DataSet&) { QueryAfterOpen(); };
    DBGrid1 = new ui::DBGrid(frame_.Client);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSet(&Query);
    frame_.ClientLayout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    Pesquisar1 = ItemMenu(PopupMenu1, u"Pesquisar1"_s, Traduz("&Localizar"), QKeySequence(Qt::Key_F3), this,
                          [this] { Pesquisar1Click(); });
    OK1 = ItemMenu(PopupMenu1, u"OK1"_s, Traduz("OK"), QKeySequence(Qt::Key_Return), this, [this] { OK1Click(); });
    Cancela1 = ItemMenu(PopupMenu1, u"Cancela1"_s, Traduz("Cancela"), QKeySequence(Qt::Key_Escape), this,
                        [this] { Cancela1Click(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    Localizar1 = ItemMenu(PopupMenu2, u"Localizar1"_s, Traduz("Localizar"), QKeySequence(Qt::Key_Return), this,
                          [this] { Localizar1Click(); });
    atalhos_.associa(this, PopupMenu1);
    atalhos_.associa(DBGrid1, PopupMenu1);
    atalhos_.associa(Word_Search, PopupMenu2);
    atalhos_.teclaBaixo(Word_Search, [this](QKeyEvent* e) { return Word_SearchKeyDown(e); });
    atalhos_.instala();

    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    DBGrid1->OnDblClick = [this] { DBGrid1DblClick(); };
    DBGrid1->OnTitleClick = [this](const ui::DBColumn& c) { DBGrid1TitleClick(c); };
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { ui::guard(Word_Search, [this] { Word_SearchChange(); }); });
    OnShow = [this] { FormShow(); };
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    Query.AfterOpen = nullptr;
    if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  pgStyle Style, const QString& OrderField)
{
    struct Fecha {
        kelto::Query& q;
        ~Fecha() { q.Close(); }
    } fecha{Query};
    Query.Close();
    Query.SQL = SQLEnvolvido(SQL, OrderField);
    Query.Open();
    const bool pesquisa = Style == pgWordSearch;
    B_Localiza->setVisible(pesquisa);
    Panel1->setVisible(pesquisa);
    Pesquisar1->setEnabled(pesquisa);
    if (pesquisa) {
        PreencheLista(ComboBox1, Query.GetFieldNames(), false);
        ComboBox1->setCurrentIndex(DefaultField - 1 < ComboBox1->count() ? DefaultField - 1 : -1);
        ComboBox2->setCurrentIndex(DefaultOperator - 1 < ComboBox2->count() ? DefaultOperator - 1 : -1);
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (MaiusculasAZ(ComboBox1->itemText(i)) == u"ROWID") ComboBox1->removeItem(i);
        Tag = 1;
    } else {
        Tag = 0;
    }
    if (ShowModal() != ui::mrOk) return {};
    return Query.Fields(ResultField - 1).AsVariant();
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor, QString& valorParametro) const
{
    return pesquisa::Predicado(operador, valor, valorParametro);
}

Caixa TF_PesquisaGlobal5::caixa() const
{
    if (RadioMaiuscula->isChecked()) return Caixa::Maiusculas;
    if (RadioMinuscula->isChecked()) return Caixa::Minusculas;
    return Caixa::Identico;
}

void TF_PesquisaGlobal5::FormShow()
{
    if (Tag == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    CursorEspera espera;
    ExecutaPesquisa(Query, ComboBox1->currentText(), NomeItem(ComboBox2), caixa(), Word_Search->text());
    if (Query.IsEmpty()) return;
    Query.First();
    if (Query.RecordCount() == 1) B_OK->Click();
    else Query.First();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const ui::DBColumn& column)
{
    CursorEspera espera;
    TrocaOrdenacao(Query.SQL, column.FieldName);
    Query.Open();
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    bool mudou = false;
    for (int i = 0; i < Query.FieldCount(); ++i) {
        Field& f = Query.Fields(i);
        if (MaiusculasAZ(f.FieldName()) == u"ROWID" && f.Visible()) {
            f.setVisible(false);
            mudou = true;
        }
    }
    if (mudou) DBGrid1->dataModel()->reload();  // the grid read its columns before this event
}

void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

bool TF_PesquisaGlobal5::Word_SearchKeyDown(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    B_Localiza->Click();
    return true;
}

void TF_PesquisaGlobal5::B_OKClick() { setModalResult(ui::mrOk); }
void TF_PesquisaGlobal5::B_CancelaClick() { setModalResult(ui::mrCancel); }
void TF_PesquisaGlobal5::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal5::Pesquisar1Click() { B_Localiza->Click(); }
void TF_PesquisaGlobal5::OK1Click() { B_OK->Click(); }
void TF_PesquisaGlobal5::Cancela1Click() { B_Cancela->Click(); }

void TF_PesquisaGlobal5::Localizar1Click()
{
    B_Localiza->Click();
    DBGrid1->setFocus();
}

void CriarF_PesquisaGlobal5()
{
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    frame::Aplicacao::instancia().possui(F_PesquisaGlobal5);
}

void LiberarF_PesquisaGlobal5()
{
    std::unique_ptr<TF_PesquisaGlobal5> f(F_PesquisaGlobal5);
    F_PesquisaGlobal5 = nullptr;
}

}  // namespace kelto
