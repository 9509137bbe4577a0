#pragma once
// The fifth search dialog: the second one with a first ordering column, the row identifier
// ROWID kept out of the grid and the column list, a Localizar button enabled only with a typed
// text, and a search that confirms by itself when it finds exactly one row.
#include "shared/C_PesquisaGlobal2.h"

namespace kelto {

class TF_PesquisaGlobal5 : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // ResultField, DefaultField and DefaultOperator are 1-based; OrderField may be empty.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    QFrame* ToolBar2;  // the strip's ToolBar1 under this dialog's name
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_Localiza;
    QAction* Pesquisar1;
    QAction* Localizar1;

    void FormShow();
    void B_LocalizaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(const ui::DBColumn& column);
    void QueryAfterOpen();
    void Word_SearchChange();
    bool Word_SearchKeyDown(QKeyEvent* e);
    void Pesquisar1Click();
    void Localizar1Click();
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
void CriarF_PesquisaGlobal5();
void LiberarF_PesquisaGlobal5();

}  // namespace kelto
