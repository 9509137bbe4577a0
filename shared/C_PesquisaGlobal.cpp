/*
 * Implements the pieces the search dialogs share and the first search dialog. The pesquisa helpers
 * turn a column, a case mode and an operator into one WHERE line, with the typed text bound to the
 * WordSearch parameter, and rewrite the statement's marker-delimited WHERE and ORDER BY sections.
 * AtalhosMenus filters key presses on the form and its children, so a pop-up item with a matching
 * shortcut fires before a control's own key handler. A dialog calls TF_PesquisaBase's Monta steps
 * (bar, panel, grid, menus), then associates menus and calls instala. TF_PesquisaGlobal reopens
 * Query each time the text is searched.
 */
#include "shared/C_PesquisaGlobal.h"

#include "platform/core/Excecoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

using namespace Qt::StringLiterals;

namespace kelto {

// The shared instance; the destructor clears it only when this very dialog goes.
TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace pesquisa {

// Shifts only ASCII a to z by 32 code units, so "açaí" gives "AçAí".
QString MaiusculasAZ(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

// Only A to Z move down by 32, so "ÉRA" becomes "Éra".
QString MinusculasAZ(const QString& s)
{
    QString r = s;
    for (QChar& c : r)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
    return r;
}

QString NomeEntreAspas(const QString& nome)
{
    QString n = nome;
    n.replace(u'"', u"\"\""_s);
    return u'"' + n + u'"';
}

// Puts the value in the same case mode that ExpressaoColuna gives the column, so both sides of the
// comparison agree.
QString ValorCaixa(const QString& texto, Caixa caixa)
{
    switch (caixa) {
    case Caixa::Maiusculas: return MaiusculasAZ(texto);
    case Caixa::Minusculas: return MinusculasAZ(texto);
    case Caixa::Identico: break;
    }
    return texto;
}

QString ExpressaoColuna(const QString& coluna, Caixa caixa)
{
    const QString nome = NomeEntreAspas(coluna);
    switch (caixa) {
    case Caixa::Maiusculas: return u"Upper("_s + nome + u')';
    case Caixa::Minusculas: return u"Lower("_s + nome + u')';
    case Caixa::Identico: break;
    }
    return nome;
}

// The value is trimmed before the wildcards go on. For example, "Contendo" with " abc " binds
// "%abc%" and returns "LIKE :WordSearch", while "<=" with "5" binds "5" and returns "<=
// :WordSearch".
QString Predicado(const QString& operador, const QString& valor, QString& valorParametro)
{
    const QString v = valor.trimmed();
    const QString parametro = u':' + QLatin1String(kParametro);
    if (operador == u"Contendo") {
        valorParametro = u'%' + v + u'%';
        return u"LIKE "_s + parametro;
    }
    if (operador == u"Iniciado") {
        valorParametro = v + u'%';
        return u"LIKE "_s + parametro;
    }
    if (operador == u"Finalizado") {
        valorParametro = u'%' + v;
        return u"LIKE "_s + parametro;
    }
    // The operator is pasted into the SQL text, so it must be one of this fixed list; any other
    // string throws.
    static const QStringList comparacoes{u"="_s, u"<"_s, u"<="_s, u">"_s, u">="_s, u"<>"_s};
    if (!comparacoes.contains(operador)) throw kelto::Exception(Traduz("Operador de pesquisa desconhecido: %1").arg(operador));
    valorParametro = v;
    return operador + u' ' + parametro;
}

const QStringList& OperadoresPesquisa2()
{
    static const QStringList l{u"Contendo"_s, u"Iniciado"_s, u"Finalizado"_s, u"="_s, u"<"_s, u"<="_s, u">"_s, u">="_s, u"<>"_s};
    return l;
}

// The same nine operators in another order; a 1-based DefaultOperator picks from the order of the
// list a dialog was filled with.
const QStringList& OperadoresPesquisa5()
{
    static const QStringList l{u"Iniciado"_s, u"Finalizado"_s, u"Contendo"_s, u"="_s, u"<"_s, u"<="_s, u">"_s, u">="_s, u"<>"_s};
    return l;
}

int UltimaLinhaCom(const Strings& sql, const QString& texto)
{
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].contains(texto)) return i;
    return -1;
}

void TrocaCondicao(Strings& sql, const QStringList& condicao)
{
    const QString marcaWhere = QLatin1String(kMarcaWhere);
    int w = UltimaLinhaCom(sql, marcaWhere);
    const int o = UltimaLinhaCom(sql, QLatin1String(kMarcaOrderBy));
    if (w < 0)
        w = o < 0 ? sql.Count() : o;  // a statement without the marker gets one
    else if (o > w)
        for (int i = o - 1; i >= w; --i) sql.Delete(i);
    else
        sql.Delete(w);  // the marker only: a condition below it would sit after ORDER BY
    // Each insert pushes the later lines down by one, so condition line i lands at w + 1 + i,
    // directly under the marker.
    sql.Insert(w, marcaWhere);
    for (int i = 0; i < condicao.size(); ++i) sql.Insert(w + 1 + i, condicao[i]);
}

// Everything from the ORDER BY marker down is dropped, including any extra lines a search appended
// after it. A click on Nome then leaves the statement ending with the marker and ORDER BY "Nome".
void TrocaOrdenacao(Strings& sql, const QString& campo)
{
    const int o = UltimaLinhaCom(sql, QLatin1String(kMarcaOrderBy));
    if (o >= 0)
        while (sql.Count() > o) sql.Delete(sql.Count() - 1);
    sql.Add(QLatin1String(kMarcaOrderBy));
    sql.Add(u"ORDER BY "_s + NomeEntreAspas(campo));
}

QString TextoOrdenadoPorColuna(const QString& s, const QString& campo)
{
    const int w = s.indexOf(u"where"_s, 0, Qt::CaseInsensitive);
    const int o = s.indexOf(u"order by"_s, 0, Qt::CaseInsensitive);
    // Each body runs to the end of the text less its final line break, or to the ordering.
    auto ate = [&](int inicio, int fim) { return s.mid(inicio, std::max(0, fim - inicio)); };
    QString cabeca = s, condicao, ordem;
    if (w >= 0 && o < 0) {
        cabeca = s.left(w);
        condicao = ate(w + 6, s.size() - 2);
    } else if (w < 0 && o >= 0) {
        cabeca = s.left(o);
        ordem = ate(o + 9, s.size() - 2);
    } else if (w >= 0 && o >= 0) {
        cabeca = s.left(w);
        condicao = ate(w + 6, o);
        ordem = ate(o + 9, s.size() - 2);
    }
    QString novo = cabeca;
    if (!condicao.isEmpty()) novo += u" where "_s + condicao.trimmed();
    const QString coluna = NomeEntreAspas(campo);
    const QString crescente = u" ASC /* ORDER ASC */"_s;
    const QString direcao = s.contains(u" order by "_s + coluna + crescente) ? u" DESC /* ORDER DESC */"_s : crescente;
    if (ordem != coluna) novo += u" order by "_s + coluna + direcao;
    return novo;
}

// Qt stacks override cursors, so nested CursorEspera objects each pop only their own.
CursorEspera::CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
CursorEspera::~CursorEspera() { QApplication::restoreOverrideCursor(); }

AtalhosMenus::AtalhosMenus(ui::Form& form) : QObject(&form), form_(form) {}

// The menu is keyed by its owner widget, and itemPara looks it up while walking from a control to
// the form. The right-click popup maps the click point to screen coordinates.
void AtalhosMenus::associa(QWidget* dono, QMenu* menu)
{
    menus_.insert(dono, menu);
    dono->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dono, &QWidget::customContextMenuRequested, menu,
            [dono, menu](const QPoint& p) { menu->popup(dono->mapToGlobal(p)); });
}

void AtalhosMenus::teclaBaixo(QWidget* controle, std::function<bool(QKeyEvent*)> handler)
{
    teclas_.insert(controle, std::move(handler));
}

// Menus are not filtered, so keys typed inside an open pop-up reach it untouched.
void AtalhosMenus::instala()
{
    form_.installEventFilter(this);
    for (QWidget* w : form_.findChildren<QWidget*>())
        if (!qobject_cast<QMenu*>(w)) w->installEventFilter(this);
}

// The walk ends after the form itself, and the first enabled item with an equal shortcut wins, so
// a menu nearer the control beats one higher up. For example, F3 in a panel control finds nothing
// in PopupMenu2 and goes on up.
QAction* AtalhosMenus::itemPara(QWidget* controle, const QKeySequence& tecla) const
{
    for (QWidget* w = controle; w; w = w == &form_ ? nullptr : w->parentWidget()) {
        if (QMenu* m = menus_.value(w))
            for (QAction* a : m->actions())
                if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == tecla) return a;
    }
    return nullptr;
}

bool AtalhosMenus::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() != QEvent::KeyPress || !obj->isWidgetType()) return false;
    auto* e = static_cast<QKeyEvent*>(ev);
    // Keypad Enter is read as Return and the keypad modifier is dropped, so both Enter keys match
    // a Return shortcut; Shift with keypad Enter gives Shift+Return.
    const int tecla = e->key() == Qt::Key_Enter ? int(Qt::Key_Return) : e->key();
    const QKeySequence seq(tecla | int(e->modifiers() & ~Qt::KeypadModifier));
    auto* w = static_cast<QWidget*>(obj);
    if (QAction* a = itemPara(w, seq)) {
        a->trigger();
        return true;
    }
    const auto h = teclas_.find(w);
    if (h != teclas_.end()) {
        // The key goes on to the control unless the handler returns true.
        bool consumida = false;
        ui::guard(w, [&] { consumida = (*h)(e); });
        return consumida;
    }
    return false;
}

// The action belongs to menu, and its connection lives as long as contexto. The handler is copied
// into the slot, so the caller's copy may go.
QAction* ItemMenu(QMenu* menu, const QString& nome, const QString& caption, const QKeySequence& atalho, QObject* contexto,
                  std::function<void()> handler)
{
    auto* a = new QAction(caption, menu);
    a->setObjectName(nome);
    a->setShortcut(atalho);
    a->setShortcutContext(Qt::WidgetShortcut);  // run by AtalhosMenus, not by Qt's shortcut map
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, contexto, [a, handler] { ui::guard(a, handler); });
    return a;
}

bool EnterClica(QKeyEvent* e, ui::SpeedButton* botao)
{
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    botao->Click();
    return true;
}

}  // namespace pesquisa

using namespace pesquisa;

// Builds no controls. atalhos_ is bound to this form but filters nothing until the dialog calls
// instala.
TF_PesquisaBase::TF_PesquisaBase(QWidget* parent, const QString& nome, QSize tamanho) : TF_ToolBar_Form(parent), atalhos_(*this)
{
    setObjectName(nome);
    setCaption(Traduz("Pesquisa "));
    resize(tamanho);
    Query.setDatabaseName(u"Data_Base"_s);
    // Esc cancels wherever the focus is, not only in the grid whose menu holds the item.
    OnEscape = [this] { Cancela1Click(); };
}

// Buttons go on the strip in the order added. The Localizar button gets no click handler here, so
// the caller wires it.
ui::SpeedButton* TF_PesquisaBase::MontaBarra(bool localiza)
{
    B_OK = toolBar().AddButton(u"B_OK"_s, Traduz("&OK"));
    B_Cancela = toolBar().AddButton(u"B_Cancela"_s, Traduz("&Cancela"));
    ui::SpeedButton* b = nullptr;
    if (localiza) {
        toolBar().AddDivider();
        b = toolBar().AddButton(u"B_Localiza"_s, Traduz("&Localizar"), Traduz("Localiza um registro"));
        b->setEnabled(false);
    }
    B_Tabela = toolBar().AddButton(u"B_Tabela"_s, Traduz("&Tabela"));
    B_Tabela->setVisible(false);
    B_OK->OnClick = [this] { B_OKClick(); };
    B_Cancela->OnClick = [this] { B_CancelaClick(); };
    return b;
}

QHBoxLayout* TF_PesquisaBase::MontaPainel()
{
    Panel1 = new QFrame(Client());
    Panel1->setObjectName(u"Panel1"_s);
    auto* linha = new QHBoxLayout(Panel1);
    linha->setContentsMargins(0, 0, 0, 0);
    return linha;
}

void TF_PesquisaBase::PoePainel(QHBoxLayout* linha, const QList<QWidget*>& controles)
{
    for (QWidget* w : controles) {
        // The search box takes the room the other controls leave, and never less than a word's.
        auto* caixa = qobject_cast<QLineEdit*>(w);
        // The box is at least 16 digit widths plus 12 pixels; with a 7-pixel '0' that is 124.
        // Stretch 1 gives it the spare room, and the other controls get 0.
        if (caixa) caixa->setMinimumWidth(caixa->fontMetrics().horizontalAdvance(u'0') * 16 + 12);
        linha->addWidget(w, caixa ? 1 : 0);
    }
    ClientLayout()->addWidget(Panel1);
}

// The grid reads Query directly, so each reopen refreshes it. Stretch 1 gives it the height the
// panel leaves.
ui::DBGrid* TF_PesquisaBase::MontaGrade(std::function<void()> dblClick, std::function<void(const ui::DBColumn&)> titleClick)
{
    auto* grade = new ui::DBGrid(Client());
    grade->setObjectName(u"DBGrid1"_s);
    grade->setRowSelect(true);
    grade->setDataSet(&Query);
    ClientLayout()->addWidget(grade, 1);
    grade->OnDblClick = std::move(dblClick);
    grade->OnTitleClick = std::move(titleClick);
    return grade;
}

// Return sits in both menus, as OK1 in PopupMenu1 and as localizar in PopupMenu2. Which one fires
// depends on whether the focused control's parent chain meets the grid or Panel1 first.
void TF_PesquisaBase::MontaMenus(QAction*& itemPesquisar, const ItemPesquisa& pesquisar, QAction*& itemLocalizar,
                                 const ItemPesquisa& localizar)
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(u"PopupMenu1"_s);
    itemPesquisar = ItemMenu(PopupMenu1, pesquisar.nome, pesquisar.caption, QKeySequence(Qt::Key_F3), this, pesquisar.click);
    OK1 = ItemMenu(PopupMenu1, u"OK1"_s, Traduz("OK"), QKeySequence(Qt::Key_Return), this, [this] { OK1Click(); });
    Cancela1 =
        ItemMenu(PopupMenu1, u"Cancela1"_s, Traduz("Cancela"), QKeySequence(Qt::Key_Escape), this, [this] { Cancela1Click(); });
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(u"PopupMenu2"_s);
    itemLocalizar = ItemMenu(PopupMenu2, localizar.nome, localizar.caption, QKeySequence(Qt::Key_Return), this, localizar.click);
}

void TF_PesquisaBase::B_OKClick() { setModalResult(ui::mrOk); }
// OK1 and Cancela1 click the buttons, so both paths reach the same OnClick; setting the modal
// result ends ShowModal.
void TF_PesquisaBase::B_CancelaClick() { setModalResult(ui::mrCancel); }
void TF_PesquisaBase::OK1Click() { B_OK->Click(); }
void TF_PesquisaBase::Cancela1Click() { B_Cancela->Click(); }

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : TF_PesquisaBase(parent, u"F_PesquisaGlobal"_s, {426, 336})
{
    MontaBarra(false);
    auto* linha = MontaPainel();
    B_Pesquisa = new ui::SpeedButton(Traduz("&Pesquisar"), Panel1);
    B_Pesquisa->setObjectName(u"B_Pesquisa"_s);
    Word_Search = new QLineEdit(u"%"_s, Panel1);
    Word_Search->setObjectName(u"Word_Search"_s);
    Label1 = new QLabel(Traduz("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(u"Label1"_s);
    RadioButton1 = new QRadioButton(Traduz("Conteúdo"), Panel1);
    RadioButton1->setObjectName(u"RadioButton1"_s);
    RadioButton1->setToolTip(Traduz("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(Traduz("Iniciado por"), Panel1);
    RadioButton2->setObjectName(u"RadioButton2"_s);
    RadioButton2->setToolTip(Traduz("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = new QRadioButton(Traduz("Finalizado por"), Panel1);
    RadioButton3->setObjectName(u"RadioButton3"_s);
    RadioButton3->setToolTip(Traduz("Considera o final do campo para executar a pesquisa"));
    PoePainel(linha, {B_Pesquisa, Word_Search, Label1, RadioButton1, RadioButton2, RadioButton3});

    DBGrid1 = MontaGrade([this] { DBGrid1DblClick(); }, [this](const ui::DBColumn& c) { DBGrid1TitleClick(c); });
    MontaMenus(Pesquisar1, {u"Pesquisar1"_s, Traduz("&Pesquisar"), [this] { Pesquisar1Click(); }}, Pesquisar2,
               {u"Pesquisar2"_s, Traduz("&Localizar"), [this] { Pesquisar2Click(); }});
    // Keys in the grid use PopupMenu1 (F3 searches, Enter confirms, Esc cancels). Keys in the
    // panel's controls use PopupMenu2, where Enter searches and then focuses the grid.
    atalhos_.associa(DBGrid1, PopupMenu1);
    atalhos_.associa(Panel1, PopupMenu2);
    // Comes last because instala filters only the children that exist at that moment.
    atalhos_.instala();

    B_Pesquisa->OnClick = [this] { B_PesquisaClick(); };
    OnShow = [this] { FormShow(); };
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    if (F_PesquisaGlobal == this) F_PesquisaGlobal = nullptr;
}

// On OK the row is read before FechaAoSair closes the query. For example, ResultField 2 returns
// field index 1, and Results keeps every field of that row for GetResults. On cancel, Results
// keeps the last confirmed row.
QVariant TF_PesquisaGlobal::Open()
{
    FechaAoSair fecha(Query);
    if (ShowModal() != ui::mrOk) return {};
    const QVariant valor = Query.Fields(ResultField - 1).AsVariant();
    QVariantList linha;
    for (int i = 0; i < Query.FieldCount(); ++i) linha << Query.Fields(i).AsVariant();
    Results = linha;
    return valor;
}

// 1-based: with three fields, index 3 reads Results[2], while 0 or 4 throws. Any index throws
// before a confirmed Open.
QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    if (index < 1 || index > Results.size())
        throw kelto::Exception(Traduz("Coluna %1 fora do resultado da pesquisa.").arg(index));
    return Results.at(index - 1);
}

// Uppercases A to Z only and trims, then adds wildcards by mode. "abc" gives "%ABC%", "ABC%" or
// "%ABC"; an empty box under Conteúdo gives "%%", which LIKE matches for any non-null value.
void TF_PesquisaGlobal::LigaTextoPesquisa()
{
    const QString texto = MaiusculasAZ(Word_Search->text()).trimmed();
    QString valor;
    if (RadioButton1->isChecked())
        valor = u'%' + texto + u'%';
    else if (RadioButton2->isChecked())
        valor = texto + u'%';
    else
        valor = u'%' + texto;
    Query.ParamByName(QLatin1String(kParametro)).setAsString(valor);
}

// Runs on every show. Clearing the box means the initial "%" never reaches a search. Without
// WordSearch no parameter is bound, and the query is reopened as the caller wrote it.
void TF_PesquisaGlobal::FormShow()
{
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    if (WordSearch) {
        Panel1->setVisible(true);
        Word_Search->setFocus();
        LigaTextoPesquisa();
    } else {
        Panel1->setVisible(false);
    }
    Query.Close();
    Query.Open();
}

// Close before Open, so the new parameter value is used even when the query is already open.
void TF_PesquisaGlobal::B_PesquisaClick()
{
    LigaTextoPesquisa();
    Query.Close();
    Query.Open();
}

void TF_PesquisaGlobal::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal::DBGrid1TitleClick(const ui::DBColumn& column) { OrdenaGridPorColuna(DBGrid1, column); }
void TF_PesquisaGlobal::Pesquisar1Click() { B_Pesquisa->Click(); }

void TF_PesquisaGlobal::Pesquisar2Click()
{
    B_Pesquisa->Click();
    DBGrid1->setFocus();
}

void CriarF_PesquisaGlobal() { CriaInstancia(F_PesquisaGlobal); }
void LiberarF_PesquisaGlobal() { LiberaInstancia(F_PesquisaGlobal); }

// Only grids on a kelto::Query are sorted; others return at once. The SQL is joined to one text
// and replaced by a single rewritten line. Bound parameter values are saved by name and set again
// after each SQL change, so the reopened statement still carries, say, WordSearch = "%ABC%".
void OrdenaGridPorColuna(ui::DBGrid*& grid, const ui::DBColumn& column)
{
    CursorEspera espera;
    auto* q = grid ? dynamic_cast<kelto::Query*>(grid->dataSet()) : nullptr;
    if (!q) return;
    const Strings anterior = q->SQL;
    const QString s = anterior.Text();
    struct Valor {
        QString nome;
        QVariant valor;
    };
    QList<Valor> guardados;
    Params& ps = q->GetParams();
    for (int i = 0; i < ps.Count(); ++i)
        if (ps[i].Bound()) guardados << Valor{ps[i].Name(), ps[i].Value()};
    auto devolve = [&] {
        for (const Valor& v : guardados)
            if (Param* p = q->GetParams().FindParam(v.nome)) p->setValue(v.valor);
    };

    q->SQL.Clear();
    q->SQL.Add(TextoOrdenadoPorColuna(s, column.FieldName));
    devolve();
    try {
        q->Close();
        q->Open();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg(Traduz("Erro no filtro!"), ui::MsgKind::Error, ui::mbOKOnly);
        q->SQL = anterior;
        devolve();
        q->Close();
        q->Open();
        Abort();
    }
}

}  // namespace kelto
