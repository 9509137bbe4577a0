#pragma once
// The first search dialog: the caller writes the whole SELECT into Query, with the parameter
// WordSearch where the typed text is matched, and Open hands back one column of the chosen row.
// Also the pieces the other search dialogs share: the search condition (always a bound
// parameter, never the typed text pasted into the SQL), the marker lines of the wrapped
// statement, the hourglass cursor, the pop-up menus' shortcuts and the frame every search
// dialog is built on (TF_PesquisaBase).
#include "platform/data/Query.h"
#include "platform/ui/Button.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "shared/C_ToolBar_Form.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QList>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;

namespace kelto {

namespace pesquisa {

inline constexpr char kMarcaWhere[] = "/* Clausula WHERE */";
inline constexpr char kMarcaOrderBy[] = "/* Clausula ORDER BY */";
inline constexpr char kParametro[] = "WordSearch";

enum class Caixa { Maiusculas, Minusculas, Identico };

// Only the letters a to z and A to Z change case; accented letters stay as typed.
QString MaiusculasAZ(const QString& s);
QString MinusculasAZ(const QString& s);

// A column name as an SQL identifier in double quotes, an inner double quote doubled.
QString NomeEntreAspas(const QString& nome);

// The text as the case mode compares it, and the column expression it compares with.
QString ValorCaixa(const QString& texto, Caixa caixa);
QString ExpressaoColuna(const QString& coluna, Caixa caixa);

// The comparison for an operator of the operator list ("LIKE :WordSearch", "<= :WordSearch")
// and, in valorParametro, the value to bind: the trimmed value with the operator's wildcards.
// An unknown operator raises (the list is the dialog's own, so it is a programming error).
QString Predicado(const QString& operador, const QString& valor, QString& valorParametro);

// The operator lists, in the order of each dialog.
const QStringList& OperadoresPesquisa2();  // "Contendo", "Iniciado", "Finalizado", "=", ...
const QStringList& OperadoresPesquisa5();  // "Iniciado", "Finalizado", "Contendo", "=", ...

// Index of the last line containing text, -1 when none.
int UltimaLinhaCom(const Strings& sql, const QString& texto);

// Puts the condition lines under the WHERE marker: the old marker and everything down to the
// ORDER BY marker go, so any number of searches leaves one condition.
void TrocaCondicao(Strings& sql, const QStringList& condicao);
// Everything from the ORDER BY marker down is replaced by the marker and "ORDER BY" the column.
void TrocaOrdenacao(Strings& sql, const QString& campo);

// The statement OrdenaGridPorColuna makes from the joined SQL text s (each line ends with
// CR LF) for a click on column campo.
QString TextoOrdenadoPorColuna(const QString& s, const QString& campo);

// The hourglass while it lives; the default cursor comes back however the scope ends.
class CursorEspera {
public:
    CursorEspera();
    ~CursorEspera();
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

// The pop-up menus' shortcuts as the original platform runs them: a key goes first to the menu
// of the control that has it, then up its parents to the form; an enabled item with that
// shortcut is clicked and the key is spent. Only then the control's own key-down handler runs.
// (Qt's own shortcuts would see one key on two menus as ambiguous and run neither.)
class AtalhosMenus : public QObject {
public:
    explicit AtalhosMenus(ui::Form& form);
    void associa(QWidget* dono, QMenu* menu);  // also shows the menu on a right click
    void teclaBaixo(QWidget* controle, std::function<bool(QKeyEvent*)> handler);
    void instala();  // once every control is built
    // The item a key would click on control, or null.
    QAction* itemPara(QWidget* controle, const QKeySequence& tecla) const;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    ui::Form& form_;
    QHash<QWidget*, QMenu*> menus_;
    QHash<QWidget*, std::function<bool(QKeyEvent*)>> teclas_;
};

// A menu item whose click runs handler through the guard.
QAction* ItemMenu(QMenu* menu, const QString& nome, const QString& caption, const QKeySequence& atalho, QObject* contexto,
                  std::function<void()> handler);

// Closes the query however the scope ends (Open of a search dialog leaves it closed).
class FechaAoSair {
public:
    explicit FechaAoSair(kelto::Query& q) : q_(q) {}
    ~FechaAoSair() { q_.Close(); }
    FechaAoSair(const FechaAoSair&) = delete;
    FechaAoSair& operator=(const FechaAoSair&) = delete;

private:
    kelto::Query& q_;
};

// Enter (either key) clicks the button; any other key is left to the control.
bool EnterClica(QKeyEvent* e, ui::SpeedButton* botao);

// A pop-up item as a search dialog declares it: object name, caption and click.
struct ItemPesquisa {
    QString nome;
    QString caption;
    std::function<void()> click;
};

// The shared instance of a dialog: created, or freed (the pointer is cleared before the dialog
// goes). Who owns a created instance is the library frame's business.
template <class F>
void CriaInstancia(F*& instancia)
{
    instancia = new F();
}
template <class F>
void LiberaInstancia(F*& instancia)
{
    std::unique_ptr<F> f(instancia);
    instancia = nullptr;
}

}  // namespace pesquisa

// What every search dialog is built on: the strip with OK, Cancela and the hidden Tabela button,
// the query on the database Data_Base, the search panel Panel1 over the grid, the pop-up menus
// (PopupMenu1 with the search item, OK1 and Cancela1; PopupMenu2 with one search item) and the
// menus' shortcuts. The dialog builds its controls in its own order through the Monta steps.
class TF_PesquisaBase : public TF_ToolBar_Form {
    Q_OBJECT
public:
    QWidget* TableForm = nullptr;  // for the caller; the dialog does not use it

    QFrame* Panel1 = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    ui::SpeedButton* B_Tabela = nullptr;
    kelto::Query Query;
    QMenu* PopupMenu1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();

protected:
    TF_PesquisaBase(QWidget* parent, const QString& nome, QSize tamanho);

    // OK, Cancela, with localiza a divider and the Localizar button (disabled until a text is
    // typed), then Tabela, hidden. Answers the Localizar button, null without it.
    ui::SpeedButton* MontaBarra(bool localiza);
    // Panel1 in the client area, empty; its row is filled by PoePainel.
    QHBoxLayout* MontaPainel();
    void PoePainel(QHBoxLayout* linha, const QList<QWidget*>& controles);
    // DBGrid1 under the panel: whole rows, on Query, with the dialog's double-click and
    // title-click handlers.
    ui::DBGrid* MontaGrade(std::function<void()> dblClick, std::function<void(const ui::DBColumn&)> titleClick);
    // The two pop-up menus; pesquisar goes before OK1 and Cancela1 (F3), localizar alone in
    // PopupMenu2 (Enter).
    void MontaMenus(QAction*& itemPesquisar, const pesquisa::ItemPesquisa& pesquisar, QAction*& itemLocalizar,
                    const pesquisa::ItemPesquisa& localizar);

    pesquisa::AtalhosMenus atalhos_;
};

class TF_PesquisaGlobal : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // Shows the dialog modally: on OK the value of column ResultField (1-based) of the current
    // row, with every column of it kept for GetResults; Null otherwise. Query is closed after.
    QVariant Open();
    // Column index (1-based) of the row chosen by the last confirmed Open.
    QVariant GetResults(int index) const;

    int ResultField = 1;
    bool WordSearch = false;

    ui::SpeedButton* B_Pesquisa;
    QLabel* Label1;
    QLineEdit* Word_Search;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    ui::DBGrid* DBGrid1;
    QAction* Pesquisar1;
    QAction* Pesquisar2;

    void FormShow();
    void B_PesquisaClick();
    void DBGrid1DblClick();
    void DBGrid1TitleClick(const ui::DBColumn& column);
    void Pesquisar1Click();
    void Pesquisar2Click();

private:
    void LigaTextoPesquisa();

    QVariantList Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
void CriarF_PesquisaGlobal();
void LiberarF_PesquisaGlobal();

// Re-sorts the query behind the grid by the clicked column: ascending, then descending on a
// second click of the same column. A statement the database refuses is put back as it was,
// after the message "Erro no filtro!", and the silent abort follows.
void OrdenaGridPorColuna(ui::DBGrid*& grid, const ui::DBColumn& column);

}  // namespace kelto
