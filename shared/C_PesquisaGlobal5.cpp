/*
 * Behaviour of the fifth search dialog, built on the shared column-search base. The constructor
 * lays out the toolbar, the search panel, the grid and the menus, and wires the Localizar button,
 * the Enter key and the text changes to the search. Open wraps the caller's statement through
 * AbreEnvolvido, keeps ROWID out of the column list when the dialog is a search, and shows the
 * dialog through Escolha. After every open of Query, QueryAfterOpen hides ROWID in the grid. A
 * search that finds exactly one row confirms the dialog at once.
 */
#include "shared/C_PesquisaGlobal5.h"

#include "platform/ui/EventGuard.h"
#include "shared/U_Datamodule_Library.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace kelto {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

using namespace pesquisa;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent) : TF_PesquisaColunas(parent, u"F_PesquisaGlobal5"_s, {540, 438})
{
    // The base's strip is reused, only renamed, so it can be found under this dialog's own name.
    ToolBar2 = ToolBar1;
    ToolBar2->setObjectName(u"ToolBar2"_s);
    B_Localiza = MontaBarra(true);
    for (ui::SpeedButton* b : {B_OK, B_Cancela, B_Localiza, B_Tabela}) b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    auto* linha = MontaPainel();
    PoePainel(linha, MontaCampos(OperadoresPesquisa5(), false));

    // This is set before the grid is built, so every open, including the first one in Open, hides
    // ROWID.
    Query.AfterOpen = [this](DataSet&) { QueryAfterOpen(); };
    DBGrid1 = MontaGrade([this] { DBGrid1DblClick(); }, [this](const ui::DBColumn& c) { DBGrid1TitleClick(c); });
    MontaMenus(Pesquisar1, {u"Pesquisar1"_s, Traduz("&Localizar"), [this] { Pesquisar1Click(); }}, Localizar1,
               {u"Localizar1"_s, Traduz("Localizar"), [this] { Localizar1Click(); }});
    atalhos_.associa(this, PopupMenu1);
    atalhos_.associa(DBGrid1, PopupMenu1);
    atalhos_.associa(Word_Search, PopupMenu2);
    atalhos_.teclaBaixo(Word_Search, [this](QKeyEvent* e) { return Word_SearchKeyDown(e); });
    atalhos_.instala();

    B_Localiza->OnClick = [this] { B_LocalizaClick(); };
    connect(Word_Search, &QLineEdit::textChanged, this, [this] { ui::guard(Word_Search, [this] { Word_SearchChange(); }); });
    OnShow = [this] { FormShow(); };
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    // Query belongs to the base, which outlives this part during destruction, so the callback into
    // this object is dropped first.
    Query.AfterOpen = nullptr;
    if (F_PesquisaGlobal5 == this) F_PesquisaGlobal5 = nullptr;
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                                  const QString& OrderField)
{
    FechaAoSair fecha(Query);
    if (AbreEnvolvido(SQL, OrderField, DefaultField, DefaultOperator, Style, B_Localiza, Pesquisar1)) {
        // The column list is filled from the query's own fields, so ROWID must be removed after
        // AbreEnvolvido and only when it filled the list.
        RemoveColuna(u"ROWID"_s);
        Tag = 1;
    } else {
        Tag = 0;
    }
    return Escolha(ResultField);
}

void TF_PesquisaGlobal5::FormShow() { FocoInicial(DBGrid1); }

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    CursorEspera espera;
    Pesquisa();
    ConfirmaSeUnica();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const ui::DBColumn& column) { OrdenaPor(column); }

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    bool mudou = false;
    for (int i = 0; i < Query.FieldCount(); ++i) {
        Field& f = Query.Fields(i);
        // Names are compared as capitals, so "rowid" and "RowId" are hidden too. The Visible check
        // sets mudou only on a real change, so the grid reloads at most once per open.
        if (MaiusculasAZ(f.FieldName()) == u"ROWID" && f.Visible()) {
            f.setVisible(false);
            mudou = true;
        }
    }
    if (mudou) DBGrid1->dataModel()->reload();  // the grid read its columns before this event
}

// With an empty text the Localizar button is disabled.
void TF_PesquisaGlobal5::Word_SearchChange() { B_Localiza->setEnabled(!Word_Search->text().isEmpty()); }
bool TF_PesquisaGlobal5::Word_SearchKeyDown(QKeyEvent* e) { return EnterClica(e, B_Localiza); }
void TF_PesquisaGlobal5::DBGrid1DblClick() { B_OK->Click(); }
void TF_PesquisaGlobal5::Pesquisar1Click() { B_Localiza->Click(); }

void TF_PesquisaGlobal5::Localizar1Click()
{
    // Unlike Pesquisar1, this one moves the focus to the grid after the search.
    B_Localiza->Click();
    DBGrid1->setFocus();
}

void CriarF_PesquisaGlobal5() { CriaInstancia(F_PesquisaGlobal5); }
void LiberarF_PesquisaGlobal5() { LiberaInstancia(F_PesquisaGlobal5); }

}  // namespace kelto
