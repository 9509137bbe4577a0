#pragma once
// The cheque printing form: the clerk picks a bank account, sees its unnumbered cheques (the
// print list WORK_CHEQUE), gives them the numbers of the blank forms in the printer and prints
// them at the bank's stored positions; from here also the backs, the text copies, the receipts,
// the list of issued cheques, and the adding, changing and removing of cheques in the list.
//
// WORK_CHEQUE is a scratch table private to the connection: created when the form opens (a
// leftover of the same connection is dropped first), dropped when it closes. Two clerks never
// share it. The form commits nothing but a cheque run, which is kept once its job was handed
// to the printer.
//
// The form's statements are in U_Impressao_Cheque_Tovrena_Sql.cpp, the cheques and backs on the
// printer in U_Impressao_Cheque_Tovrena_Impressao.cpp, the copies, receipts and issued-cheque
// list in U_Impressao_Cheque_Tovrena_Documentos.cpp.
#include "platform/data/Query.h"
#include "platform/data/Table.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpinEdit.h"
#include "shared/C_Form.h"
#include "shared/U_Extenso.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QList>
#include <memory>

namespace kelto {

class TF_Impressao_Cheque_Modifica_Tovrena;

// The statements of the form, as it sends them.
namespace SqlImpressaoCheque {
QStringList DropWorkCheque();
QStringList CreateWorkCheque();
QStringList CreateIndexWorkCheque();
QStringList InsertWorkCheque();
QStringList Banco();
QStringList ContaPadrao();
QStringList Agencia();
QStringList Conta();
QStringList MaiorDocumento();
QStringList Total();
QStringList Cheque();
QStringList UpdateMovimento();
QStringList Parametros();
QStringList Cidade();
QStringList ImpressaoVerso();
QStringList Impressao();
QStringList TiraDaLista(const QList<qint64>& movimentos);
// The search statements (each with the parameter WordSearch).
QStringList PesquisaBanco();
QStringList PesquisaAgencia();
QStringList PesquisaConta();
}  // namespace SqlImpressaoCheque

// The movement keys as an SQL list: integers only, separated by ",". An empty list gives "NULL",
// so "IN (...)" never becomes the invalid "IN ()" and matches no row.
QString ListaChaves(const QList<qint64>& chaves);

class TF_Impressao_Cheque_Tovrena : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Tovrena(QWidget* parent = nullptr);
    ~TF_Impressao_Cheque_Tovrena() override;

    ui::SpinEdit* TavrikSpinEdit1;  // bank code
    QLineEdit* Edit2;               // bank name
    ui::SpeedButton* b_conta;
    QLineEdit* Edit1;  // agency code
    QLineEdit* Edit3;  // agency name
    ui::SpeedButton* SpeedButton3;
    ui::SpinEdit* TavrikSpinEdit2;  // account number
    QLineEdit* Edit4;               // account name
    ui::SpeedButton* SpeedButton4;
    ui::SpeedButton* b_executa;
    QGroupBox* GroupBox1;
    ui::SpinEdit* TavrikSpinEdit3;  // first number
    ui::SpinEdit* TavrikSpinEdit4;  // last number
    ui::SpeedButton* B_Print;
    ui::SpeedButton* b_verso;
    ui::SpeedButton* SpeedButton1;  // copies
    ui::SpeedButton* b_relacao;
    ui::SpeedButton* SpeedButton2;  // receipts
    ui::SpeedButton* B_selecionar;
    ui::SpeedButton* b_adiciona;
    ui::SpeedButton* b_modifica;
    ui::SpeedButton* b_exclui;
    ui::DBGrid* DBGrid1;
    ui::DBEdit* DBEdit1;  // total of the list

    Table TB_Work_Cheque;
    Table TB_Banco;
    Query Q_Total;
    Query Q_Cheque;
    Query Q_Update_Movimento;
    Query Q_Parametros;
    Query Q_Impressao_Verso;
    TRDprint RDprint1;
    TExtenso Extenso1;

    int seq_conta = 0;              // the chosen account's key, 0 when none
    int seq_agencia = 0;            // the agency found by Edit1Exit
    int bancoAnterior_ = 0;         // the bank the shown names and list belong to
    QString clausula_in_movimento;  // movement keys of the last print, for SQL lists
    double inicial_cheque = 0;
    double inicial_copia = 0;
    double numero_cheque = 0;

    // The keys behind clausula_in_movimento, as read from Q_Cheque.
    QList<qint64> movimentosImpressos;

    void TavrikSpinEdit1Exit();
    void Edit1Exit();
    void TavrikSpinEdit2Exit();
    void b_contaClick();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void b_executaClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void DBGrid1DblClick();
    void B_selecionarClick();
    void B_PrintClick();
    void b_versoClick();
    void SpeedButton1Click();  // copies
    void SpeedButton2Click();  // receipts
    void b_relacaoClick();     // list of issued cheques
    void Imprime_Cheque();
    // The backs of the given cheques, one place on the sheet each, in the order given (an empty
    // back for a cheque that pays no title).
    void Impressao_Verso(const QList<qint64>& movimentos);

    // A cheque of a run: its movement and amount.
    struct ChequeDaCorrida {
        qint64 movimento = 0;
        double valor = 0;
    };
    // The text copies of the given cheques (the start-number dialog first).
    void ImprimeCopias(const QList<ChequeDaCorrida>& cheques);
    // The list's cheques in the order they are printed: numbered ones by their number's value.
    QList<ChequeDaCorrida> ChequesDaLista();

    // The eight action buttons follow the filtered list; Q_Total is read again.
    void AtualizaEstadoLista();
    // The list filtered on the account and imprime = 1.
    void AbreListaDaConta();
    // The keys of the rows selected in the grid, in the order of the list.
    QList<qint64> MovimentosSelecionados() const;

    // Where the copies are written: "Cheque.txt" in the working directory.
    QString ArquivoCopias() const;

private:
    void FormCreate();
    void FormDestroy() override;
    void Numerar();
    QList<ui::SpeedButton*> botoesAcao() const;

    QList<ChequeDaCorrida> chequesDaCorrida_;  // the last run's cheques, in print order

    std::unique_ptr<TF_Impressao_Cheque_Modifica_Tovrena> modifica_;
};

extern TF_Impressao_Cheque_Tovrena* F_Impressao_Cheque_Tovrena;

// Creates the form (owned by the application object) into F_Impressao_Cheque_Tovrena.
ui::Form* CriarF_Impressao_Cheque_Tovrena();

}  // namespace kelto
