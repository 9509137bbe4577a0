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
void ExecutaPesquisa(kelto::Query& q, const QString& coluna, const QString& operador, Caixa caixa, const QString& texto,
                     const QStringList& linhasExtras = {});

}  // namespace pesquisa

// The search dialogs with a column list: ComboBox1 (the query's columns), ComboBox2 (the
// operators), the text Word_Search and the case mode; the shared steps of their Open and search.
class TF_PesquisaColunas : public TF_PesquisaBase {
    Q_OBJECT
public:
    QString Predicado(const QString& operador, const QString& valor, QString& valorParametro) const;

    int Tag = 0;  // 1: the current Open shows the search panel

    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;

protected:
    using TF_PesquisaBase::TF_PesquisaBase;

    // The lists, the text and the case radios (Maiúsculas checked) in Panel1, created in this
    // order: ComboBox1, ComboBox2 with operadores, Word_Search, then Minúsculas before Maiúsculas
    // when minusculaPrimeiro, else Maiúsculas before Minúsculas, then Idêntico. Answers them in
    // that order, for the panel's row.
    QList<QWidget*> MontaCampos(const QStringList& operadores, bool minusculaPrimeiro);

    // Opens the wrapped statement and, for pgWordSearch, fills the column list and puts both
    // lists on the 1-based defaults; botao, Panel1 and item show only for a search. Answers
    // whether it is a search.
    bool AbreEnvolvido(const QString& SQL, const QString& ordem, int DefaultField, int DefaultOperator, pgStyle Style,
                       QWidget* botao, QAction* item);
    // The lists on the 1-based positions; a position past the end selects nothing.
    void PosicionaListas(int campo, int operador);
    // Removes every column-list item whose name is nome (letters a to z compared as capitals).
    void RemoveColuna(const QString& nome);
    // Shows the dialog: the value of column ResultField (1-based) of the chosen row, Null if cancelled.
    QVariant Escolha(int ResultField);

    pesquisa::Caixa caixa() const;
    // One search with the dialog's column, operator, case mode and text.
    void Pesquisa(const QStringList& linhasExtras = {});
    // After a search: a single row confirms the dialog at once; otherwise the first row is current.
    void ConfirmaSeUnica();
    // Re-sorts by the clicked column (the ORDER BY marker's line).
    void OrdenaPor(const ui::DBColumn& column);
    // Focus on the text for a search (all of it selected), else on the grid.
    void FocoInicial(QWidget* grade);
};

class TF_PesquisaGlobal2 : public TF_PesquisaColunas {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // ResultField, DefaultField and DefaultOperator are 1-based. Null when cancelled.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style);

    ui::SpeedButton* B_Pesquisa;
    ui::DBGrid* DBGrid1;
    QAction* Pesquisar1;
    QAction* Localizar1;

    void FormShow();
    void B_PesquisaClick();
    void DBGrid1DblClick();
    bool DBGrid1KeyDown(QKeyEvent* e);
    void DBGrid1TitleClick(const ui::DBColumn& column);
    bool Word_SearchKeyDown(QKeyEvent* e);
    void Pesquisar1Click();
    void Localizar1Click();
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
void CriarF_PesquisaGlobal2();
void LiberarF_PesquisaGlobal2();

}  // namespace kelto
