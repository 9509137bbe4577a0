#pragma once
// The multi-select search dialog: one or several rows of any SELECT, with the search of the
// other search dialogs, a filter on an active/inactive flag column (inactive rows in red) and,
// on request, a check-box column bound to SEL. Marks live only in the query's cache: the update
// object has no statements, so nothing is ever written to the database.
#include "platform/data/UpdateSQL.h"
#include "platform/ui/CxGrid.h"
#include "shared/C_PesquisaGlobal2.h"

#include <QColor>
#include <optional>

class QCheckBox;

namespace kelto {

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;      // with multiple selection: field number from 0 (SEL is 0)
    QVariant DefaultField = 2;     // 1-based, in the search-column list
    QVariant DefaultOperator = 3;  // 1-based ("Contendo")
    QString nomeCampoAtivo;        // 1 active, 0 inactive; empty: no situation filter
    pgStyle Style = pgWordSearch;  // not read by this dialog
    bool utilizaMultiplasSelecao = false;
    bool EscondeCheckAtivoInativo = false;
};

// One of the grid's eleven columns: the check box, nine data columns and the hidden flag.
struct ColunaPesquisa {
    QString Name;
    QString FieldName;
    QString Caption;  // empty: the field's name
    bool Visible = true;
};

class TF_PesquisaGlobal5Report : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // The chosen texts (a list owned by the caller), or nothing when cancelled or on an error
    // before any text was collected.
    std::optional<QStringList> Open();
    void MontaSQLPesquisa();
    void LimpaParametrosPesquisa();

    TParametrosPesquisa parametrosPesquisa;

    ui::SpeedButton* B_Localiza;
    QFrame* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QFrame* pnlMultiplasSelecao;
    ui::SpeedButton* b_SelecionarTodos;
    ui::SpeedButton* b_DesmarcarTodos;
    ui::SpeedButton* b_InverterSelecao;
    ui::CxGrid* cxGrid1;
    ui::CxGrid* cxGrid1DBTableView1;  // the grid's one view: the grid itself here
    // grdColunSelecionado, cxGrid1DBTableView1Column2 ... Column10, grdAtivo.
    QList<ColunaPesquisa> Colunas;
    UpdateSQL UPD_Query;
    QAction* Localizar1;
    QAction* Localizar2;

    ColunaPesquisa& grdColunSelecionado() { return Colunas[0]; }
    ColunaPesquisa& grdAtivo() { return Colunas[10]; }

    void FormShow();
    void B_LocalizaClick();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DblClick();
    void Word_SearchChange();
    bool Word_SearchKeyDown(QKeyEvent* e);
    void Localizar2Click();
    // Turns the mark of the grid's row (the check box's click).
    void AlternaMarca(int linha);

    // The colours a cell of that row is drawn with: text first, background second.
    std::pair<QColor, QColor> CoresLinha(int linha, bool selecionada) const;
    bool AjusteAoConteudo() const { return melhorAjuste_; }

private:
    enum class Marca { Todos, Nenhum, Inverte };
    void marca(Marca m);
    void aplicaColunas();
    void ligaColunas();

    bool melhorAjuste_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
void CriarF_PesquisaGlobal5Report();
// Frees the shared instance (the library frees it at unload; a change of language builds it anew).
void LiberarF_PesquisaGlobal5Report();

}  // namespace kelto
