/*
 * Behaviour of the multi-select search dialog. Open reads parametrosPesquisa and opens the wrapped
 * statement unfiltered to learn its fields. It maps those fields onto the grid's fixed eleven
 * columns and shows the dialog. On show, FormShow runs the first search. Each later search
 * (button, Enter or a situation box) rebuilds the statement and adds the situation filter. Marks
 * are written to the SEL field through Edit and Post on the cached query; the delegate draws them
 * and turns them on a click through AlternaMarca. Open clears the parameters and closes Query on
 * every return, so the caller sets parametrosPesquisa before each call.
 */
#include "shared/C_PesquisaGlobal5Report.h"

#include "platform/core/Excecoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace kelto {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

using namespace pesquisa;

namespace {

// The last index, 10, is the flag column that CoresLinha reads to colour inactive rows.
constexpr int kColunas = 11;       // check box, nine data columns, the hidden flag
// With multiple selection, field i goes to column i, so SEL (field 0) takes the check box and
// fields 1 to 9 follow. Without it, field i goes to column i + 1, so the statement can have at
// most nine fields.
constexpr int kUltimaDeDados = 9;  // the last column a field of the statement can take
const QColor kFundoSelecionado(10, 36, 106);

// Every cell: the background first, then the text, in the dialog's colours; the check-box
// column draws the mark of SEL and turns it on a click.
class DesenhoPesquisa : public QStyledItemDelegate {
public:
    DesenhoPesquisa(TF_PesquisaGlobal5Report& f) : QStyledItemDelegate(&f), f_(f) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const auto [texto, fundo] = f_.CoresLinha(index.row(), o.state & QStyle::State_Selected);
        p->save();
        p->fillRect(o.rect, fundo);
        if (index.column() == 0) {
            QStyleOptionButton caixa;
            // The mark is ticked only when the cell's text is exactly "1"; any other value shows
            // unticked.
            caixa.state = QStyle::State_Enabled | (o.text == u"1" ? QStyle::State_On : QStyle::State_Off);
            const QSize s(14, 14);
            // A 14 by 14 box centred in the cell.
            caixa.rect = QRect(o.rect.center() - QPoint(s.width() / 2, s.height() / 2), s);
            QApplication::style()->drawControl(QStyle::CE_CheckBox, &caixa, p);
        } else {
            p->setPen(texto);
            p->drawText(o.rect.adjusted(3, 0, -3, 0), int(o.displayAlignment), o.text);
        }
        p->restore();
    }

    bool editorEvent(QEvent* e, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex& index) override
    {
        // Only a mouse release in the check-box column turns the mark and consumes the event.
        // Every other event answers false, so the view gets no editor from it.
        if (index.column() != 0 || e->type() != QEvent::MouseButtonRelease) return false;
        ui::guard(&f_, [&] { f_.AlternaMarca(index.row()); });
        return true;
    }

private:
    TF_PesquisaGlobal5Report& f_;
};

// Accepts a letter or underscore followed by letters, digits, _, $ or #. "FL_ATIVO" passes;
// "T.ATIVO" and "ATIVO = 1" fail.
bool identificadorSimples(const QString& nome)
{
    static const QRegularExpression re(u"^[A-Za-z_][A-Za-z0-9_$#]*$"_s);
    return re.match(nome).hasMatch();
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : TF_PesquisaColunas(parent, u"F_PesquisaGlobal5Report"_s, {640, 460})
{
    B_Localiza = MontaBarra(true);

    auto* linha = MontaPainel();
    const QList<QWidget*> campos = MontaCampos(OperadoresPesquisa5(), false);

    pnlAtivo = new QFrame(Panel1);
    pnlAtivo->setObjectName(u"pnlAtivo"_s);
    auto* situacao = new QHBoxLayout(pnlAtivo);
    situacao->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(Traduz("Ativos"), pnlAtivo);
    chkAtivos->setObjectName(u"chkAtivos"_s);
    // Ativos starts checked, so the first filter shows active rows only.
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(Traduz("Inativos"), pnlAtivo);
    chkInativos->setObjectName(u"chkInativos"_s);
    situacao->addWidget(chkAtivos);
    situacao->addWidget(chkInativos);

    pnlMultiplasSelecao = new QFrame(Panel1);
    pnlMultiplasSelecao->setObjectName(u"pnlMultiplasSelecao"_s);
    auto* marcas = new QHBoxLayout(pnlMultiplasSelecao);
    marcas->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const QString& nome, const QString& caption, const QString& hint) {
        auto* b = new ui::SpeedButton(caption, pnlMultiplasSelecao);
        b->setObjectName(nome);
        b->setHint(hint);
        // Glyphs without a mnemonic: Tab reaches them (and Space clicks), a mouse click leaves the
        // focus where it is.
        b->setFocusPolicy(Qt::TabFocus);
        marcas->addWidget(b);
        return b;
    };
    b_SelecionarTodos = botao(u"b_SelecionarTodos"_s, u"[+]"_s, Traduz("Selecionar Todos"));
    b_DesmarcarTodos = botao(u"b_DesmarcarTodos"_s, u"[-]"_s, Traduz("Desmarcar Todos"));
    b_InverterSelecao = botao(u"b_InverterSelecao"_s, u"[~]"_s, Traduz("Inverter Seleção"));

    PoePainel(linha, campos + QList<QWidget*>{pnlAtivo, pnlMultiplasSelecao});

    // Edit and Post on SEL stay in the query's cache through UPD_Query.
    Query.setCachedUpdates(true);
    Query.setUpdateObject(&UPD_Query);
    cxGrid1 = new ui::CxGrid(Client());
    cxGrid1->setObjectName(u"cxGrid1"_s);
    cxGrid1DBTableView1 = cxGrid1;
    cxGrid1->setRowSelect(true);
    cxGrid1->setItemDelegate(new DesenhoPesquisa(*this));
    // Colunas is built in grid order: index 0 is the check box, Column2 to Column10 are indexes 1
    // to 9, and the hidden flag is index 10.
    Colunas << ColunaPesquisa{u"grdColunSelecionado"_s};
    for (int i = 2; i <= 10; ++i) Colunas << ColunaPesquisa{u"cxGrid1DBTableView1Column%1"_s.arg(i)};
    Colunas << ColunaPesquisa{u"grdAtivo"_s, {}, {}, false};
    cxGrid1->setDataSet(&Query);
    // A reset of the rows shows every column again; the dialog's choice is put back each time.
    connect(cxGrid1->model(), &QAbstractItemModel::modelReset, this, [this] { aplicaColunas(); });
    ClientLayout()->addWidget(cxGrid1, 1);

    MontaMenus(Localizar1, {u"Localizar1"_s, Traduz("&Localizar"), [this] { B_Localiza->Click(); }}, Localizar2,
               {u"Localizar2"_s, Traduz("Localizar"), [this] { Localizar2Click(); }});
    atalhos_.associa(this, PopupMenu1);
    atalhos_.associa(Word_Search, PopupMenu2);
    atalhos_.teclaBaixo(Word_Search, [this](QKeyEvent* e) { return Word_SearchKeyDown(e); });
    atalhos_.instala();

    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    b_SelecionarTodos->OnClick = [this] { b_SelecionarTodosClick(); };
    b_DesmarcarTodos->OnClick = [this] { b_DesmarcarTodosClick(); };
    b_InverterSelecao->OnClick = [this] { b_InverterSelecaoClick(); };
    cxGrid1->OnDblClick = [this] { cxGrid1DblClick(); };
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { ui::guard(Word_Search, [this] { Word_SearchChange(); }); });
    for (QCheckBox* c : {chkAtivos, chkInativos})
        connect(c, &QCheckBox::toggled, this, [this, c] { ui::guard(c, [this] { B_LocalizaClick(); }); });
    OnShow = [this] { FormShow(); };

    // Starts from the default parameters, as Open leaves them after each call.
    LimpaParametrosPesquisa();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    if (F_PesquisaGlobal5Report == this) F_PesquisaGlobal5Report = nullptr;
}

// Defaults: ResultField 1, DefaultField 2, DefaultOperator 3, no situation flag, single selection.
void TF_PesquisaGlobal5Report::LimpaParametrosPesquisa() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::MontaSQLPesquisa()
{
    Query.Close();
    // The caller's statement becomes derived table T, followed by the two marker lines where
    // Pesquisa puts its condition and order. Opened as it is, it shows every row.
    Query.SQL = QStringList{u"SELECT T.*  FROM ("_s, parametrosPesquisa.Sql, u") T "_s, QLatin1String(kMarcaWhere),
                            QLatin1String(kMarcaOrderBy)};
    Query.Open();
}

void TF_PesquisaGlobal5Report::aplicaColunas()
{
    // Each column whose Visible is false is hidden. melhorAjuste_ chooses between fitting to
    // contents and stretching to the grid's width.
    for (int i = 0; i < Colunas.size(); ++i) cxGrid1->setColumnHidden(i, !Colunas[i].Visible);
    cxGrid1->horizontalHeader()->setSectionResizeMode(melhorAjuste_ ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
}

void TF_PesquisaGlobal5Report::ligaColunas()
{
    QList<ui::DBColumn> cols;
    for (const ColunaPesquisa& c : Colunas) cols << ui::DBColumn{c.FieldName, c.Caption};
    cxGrid1->setColumns(cols);  // reads the rows again; the reset puts the hidden columns back
    aplicaColunas();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    std::optional<QStringList> resultado;
    TParametrosPesquisa& p = parametrosPesquisa;
    try {
        const bool multipla = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->setVisible(multipla);
        grdColunSelecionado().Visible = multipla;

        // With no flag name given, any occurrence of ATIVO in the statement's text (compared as
        // capitals) turns the filter on under that name.
        if (p.nomeCampoAtivo.isEmpty() && MaiusculasAZ(p.Sql).contains(u"ATIVO"_s)) p.nomeCampoAtivo = u"ATIVO"_s;
        const bool situacao = !p.nomeCampoAtivo.isEmpty();
        // The flag's name is written into the statement, so it must be a plain column name.
        if (situacao && !identificadorSimples(p.nomeCampoAtivo))
            throw kelto::Exception(Traduz("Nome de coluna de situação inválido: %1").arg(p.nomeCampoAtivo));
        pnlAtivo->setVisible(situacao);
        // Binding the flag to column 10 gives CoresLinha its value for every row.
        grdAtivo().FieldName = situacao ? p.nomeCampoAtivo : QString();
        chkAtivos->setVisible(situacao && !p.EscondeCheckAtivoInativo);
        chkInativos->setVisible(situacao && !p.EscondeCheckAtivoInativo);

        // Opened once unfiltered, only to learn the field names for the lists and the columns.
        MontaSQLPesquisa();
        B_Localiza->setVisible(true);
        Panel1->setVisible(true);
        Localizar1->setEnabled(true);

        const QStringList nomes = Query.GetFieldNames();
        PreencheLista(ComboBox1, nomes, false);
        // Every data column is cleared first, so fields from an earlier call don't linger.
        for (int c = 0; c <= kUltimaDeDados; ++c) Colunas[c].FieldName.clear();
        int posAtivo = -1;
        for (int i = 0; i < nomes.size(); ++i) {
            if (situacao && nomes[i].compare(p.nomeCampoAtivo, Qt::CaseInsensitive) == 0) posAtivo = i;
            const int coluna = multipla ? i : i + 1;
            // Ten fields without multiple selection put the tenth at column 10 and throw. The
            // catch below then returns nothing.
            if (coluna > kUltimaDeDados) throw kelto::Exception(Traduz("A pesquisa tem colunas demais para a grade."));
            Colunas[coluna].FieldName = nomes[i];
        }
        // ComboBox1 holds the names in nomes' order, so posAtivo is the flag's item.
        if (posAtivo >= 0) ComboBox1->removeItem(posAtivo);
        const int n = ComboBox1->count() + (multipla ? 0 : 1);
        // Example with multiple selection and fields SEL, ID, NOME, ATIVO: 4 items, ATIVO removed
        // leaves 3, n = 3, so columns 1 (ID) and 2 (NOME) show and 3 (ATIVO) hides. SEL is still
        // counted here because it is removed only below.
        for (int c = 1; c <= kUltimaDeDados; ++c) Colunas[c].Visible = c < n;
        if (multipla)
            if (Field* sel = Query.FindField(u"SEL"_s)) sel->setDisplayLabel({});
        // More than three searchable columns fit to contents; fewer stretch.
        melhorAjuste_ = ComboBox1->count() > 3;
        RemoveColuna(u"SEL"_s);
        PosicionaListas(p.DefaultField.toInt(), p.DefaultOperator.toInt());
        Tag = 1;
        ligaColunas();

        if (ShowModal() == ui::mrOk) {
            resultado = QStringList();
            // A single row returns every field of it, SEL included when present. With multiple
            // selection, the value of field ResultField (0-based) of each row whose SEL is 1 is
            // returned, in the query's order. None marked gives an empty list, which is still a
            // result.
            if (Query.RecordCount() == 1) {
                for (int i = 0; i < Query.FieldCount(); ++i) resultado->append(Query.Fields(i).AsString());
            } else if (multipla) {
                const int campoResultado = p.ResultField.toInt();
                Field& sel = Query.FieldByName(u"SEL"_s);
                for (Query.First(); !Query.Eof(); Query.Next())
                    if (sel.AsInteger() == 1) resultado->append(Query.Fields(campoResultado).AsString());
            } else {
                for (int i = 0; i < Query.FieldCount(); ++i) resultado->append(Query.Fields(i).AsString());
            }
        }
    } catch (const std::exception&) {
        // Not shown: the caller gets what was collected, the next run starts clean.
    }
    // This runs after an error as well. A failure to close is ignored, so the collected result
    // still returns.
    LimpaParametrosPesquisa();
    try {
        Query.Close();
    } catch (const std::exception&) {}
    return resultado;
}

void TF_PesquisaGlobal5Report::FormShow()
{
    FocoInicial(cxGrid1);
    // Both boxes are set before the one search: run box by box, a dialog whose boxes were left
    // as "Inativos" only would stop at the situation message before showing anything.
    {
        const QSignalBlocker a(chkAtivos), i(chkInativos);
        chkInativos->setChecked(false);
        chkAtivos->setChecked(true);
    }
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    // isHidden reads the panel's own flag set by Open, which holds even before the dialog is
    // visible.
    const bool situacao = !pnlAtivo->isHidden();
    if (situacao && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        ui::MessageDlg(Traduz("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), ui::MsgKind::Information, ui::mbOKOnly);
        return;
    }
    // Rebuilding drops the extra lines of the previous search, which would otherwise pile up after
    // the ORDER BY marker.
    MontaSQLPesquisa();
    CursorEspera espera;
    QStringList extras;
    if (situacao) {
        const QString& campo = parametrosPesquisa.nomeCampoAtivo;
        // With flag ATIVO and only Ativos checked, the line is " AND ATIVO = 1 ". With both boxes
        // checked, an empty line adds no filter.
        if (chkAtivos->isChecked() && !chkInativos->isChecked())
            extras << u" AND "_s + campo + u" = 1 "_s;
        else if (chkInativos->isChecked() && !chkAtivos->isChecked())
            extras << u" AND "_s + campo + u" = 0 "_s;
        else
            extras << QString();
    }
    Pesquisa(extras);
    ConfirmaSeUnica();
}

void TF_PesquisaGlobal5Report::marca(Marca m)
{
    if (!Query.Active()) Query.Open();
    if (Query.IsEmpty()) return;
    // The bookmark brings the cursor back to the user's row after walking every row.
    const Bookmark aqui = Query.GetBookmark();
    Field& sel = Query.FieldByName(u"SEL"_s);
    for (Query.First(); !Query.Eof(); Query.Next()) {
        Query.Edit();
        switch (m) {
        case Marca::Todos: sel.setAsInteger(1); break;
        case Marca::Nenhum: sel.setAsInteger(0); break;
        // "0" becomes 1; any other text becomes 0.
        case Marca::Inverte: sel.setAsInteger(sel.AsString() == u"0" ? 1 : 0); break;
        }
        Query.Post();
    }
    Query.GotoBookmark(aqui);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick() { marca(Marca::Todos); }
void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick() { marca(Marca::Nenhum); }
void TF_PesquisaGlobal5Report::b_InverterSelecaoClick() { marca(Marca::Inverte); }

void TF_PesquisaGlobal5Report::AlternaMarca(int linha)
{
    // isVisibleTo follows the panel's setting inside the dialog, so a single-selection dialog
    // never marks.
    if (Query.IsEmpty() || !pnlMultiplasSelecao->isVisibleTo(this)) return;
    // The grid's row is mapped to its record by bookmark; a row without one changes nothing.
    const Bookmark b = cxGrid1->dataModel()->bookmarkOf(linha);
    if (!b.IsValid()) return;
    Query.GotoBookmark(b);
    Field& sel = Query.FieldByName(u"SEL"_s);
    Query.Edit();
    // "1" becomes 0; anything else becomes 1.
    sel.setAsInteger(sel.AsString() == u"1" ? 0 : 1);
    Query.Post();
}

void TF_PesquisaGlobal5Report::cxGrid1DblClick()
{
    // With multiple selection, the double-clicked row is marked before confirming, so it is among
    // the results even if it was not ticked.
    if (!Query.IsEmpty() && parametrosPesquisa.utilizaMultiplasSelecao) {
        Query.Edit();
        Query.FieldByName(u"SEL"_s).setAsInteger(1);
        Query.Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }

bool TF_PesquisaGlobal5Report::Word_SearchKeyDown(QKeyEvent* e) { return EnterClica(e, B_Localiza); }

void TF_PesquisaGlobal5Report::Localizar2Click()
{
    // Searches, then moves the focus to the grid.
    B_Localiza->Click();
    cxGrid1->setFocus();
}

std::pair<QColor, QColor> TF_PesquisaGlobal5Report::CoresLinha(int linha, bool selecionada) const
{
    // Selected rows are white on dark blue. When the situation filter is shown, rows whose flag
    // cell is not "1" are red on white.
    if (selecionada) return {Qt::white, kFundoSelecionado};
    if (!pnlAtivo->isHidden() && cxGrid1->cellText(linha, kColunas - 1) != u"1") return {Qt::red, Qt::white};
    return {Qt::black, Qt::white};
}

void CriarF_PesquisaGlobal5Report() { CriaInstancia(F_PesquisaGlobal5Report); }
void LiberarF_PesquisaGlobal5Report() { LiberaInstancia(F_PesquisaGlobal5Report); }

}  // namespace kelto
