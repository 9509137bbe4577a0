#pragma once
// The fifth search dialog: the second one with a first ordering column, the row identifier
// ROWID kept out of the grid and the column list, a Localizar button enabled only with a typed
// text, and a search that confirms by itself when it finds exactly one row.
#include "shared/C_PesquisaGlobal2.h"

namespace kelto {

class TF_PesquisaGlobal5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // ResultField, DefaultField and DefaultOperator are 1-based; OrderField may be empty.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);
    QString Predicado(const QString& operador, const QString& valor, QString& valorParametro) const;

    QWidget* TableForm = nullptr;
    int Tag = 0;  // 1: the current Open shows the search panel

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar2;
    QFrame* Panel1;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioIdentico;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Localiza;
    ui::SpeedButton* B_Tabela;
    kelto::Query Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    void FormShow();
    void B_LocalizaClick();
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(const ui::DBColumn& column);
    void QueryAfterOpen();
    void Word_SearchChange();
    bool Word_SearchKeyDown(QKeyEvent* e);
    void Pesquisar1Click();
    void Localizar1Click();
    void OK1Click();
    void Cancela1Click();

private:
    pesquisa::Caixa caixa() const;

    TToolBarFrame frame_;
    pesquisa::AtalhosMenus atalhos_;
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
void CriarF_PesquisaGlobal5();
void LiberarF_PesquisaGlobal5();

}  // namespace kelto
