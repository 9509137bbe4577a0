#pragma once
// The second search dialog: the caller passes a SELECT; the dialog wraps it between marker
// lines, and the user picks a column (only from the query's own column list), an operator and
// a case mode. The typed text always reaches the database as the bound parameter WordSearch.
#include "shared/C_PesquisaGlobal.h"

class QComboBox;

namespace kelto {

enum pgStyle { pgSingle, pgWordSearch };

namespace pesquisa {

// The wrapped statement: "SELECT * FROM (", the caller's statement, ")", the two markers and,
// when ordem is not empty, "ORDER BY" the trimmed column in double quotes.
QStringList SQLEnvolvido(const QString& sql, const QString& ordem = {});

// Fills the combo with the names, each item's data the name itself.
void PreencheLista(QComboBox* lista, const QStringList& nomes, bool traduz);
// The item's own (untranslated) name: its data.
QString NomeItem(const QComboBox* lista);

// One search on q: the condition line for column (as chosen in the dialog's list), operator and
// case mode replaces any earlier one, the text is bound to WordSearch, and q is opened. Extra
// lines (the situation filter of the multi-select dialog) go after the ORDER BY marker.
void ExecutaPesquisa(kelto::Query& q, const QString& coluna, const QString& operador, Caixa caixa,
                     const QString& texto, const QStringList& linhasExtras = {});

}  // namespace pesquisa

class TF_PesquisaGlobal2 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // ResultField, DefaultField and DefaultOperator are 1-based. Null when cancelled.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);
    QString Predicado(const QString& operador, const QString& valor, QString& valorParametro) const;

    QWidget* TableForm = nullptr;

    QFrame* Panel_ToolBar;
    QFrame* Bevel_Panel;
    QFrame* Panel_TopToolBar;
    QFrame* ToolBar1;
    QFrame* Panel1;
    ui::SpeedButton* B_Pesquisa;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QLineEdit* Word_Search;
    QRadioButton* RadioMinuscula;
    QRadioButton* RadioMaiuscula;
    QRadioButton* RadioIdentico;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;
    ui::SpeedButton* B_Tabela;
    kelto::Query Query;
    QMenu* PopupMenu1;
    QAction* Pesquisar1;
    QAction* OK1;
    QAction* Cancela1;
    QMenu* PopupMenu2;
    QAction* Localizar1;

    void FormShow();
    void B_PesquisaClick();
    void B_OKClick();
    void B_CancelaClick();
    void DBGrid1DblClick();
    bool DBGrid1KeyDown(QKeyEvent* e);
    void DBGrid1TitleClick(const ui::DBColumn& column);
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

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
void CriarF_PesquisaGlobal2();
void LiberarF_PesquisaGlobal2();

}  // namespace kelto
