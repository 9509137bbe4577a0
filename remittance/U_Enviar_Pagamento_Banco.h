#pragma once
// The payment list: the current company's electronic payments that are approved ("Aprovados") or
// already sent ("Enviados"), with the sending and cancelling of the current one through the
// password dialog. It is also the data source of every generator: its queries give the payment,
// the paying account's parameters, the items, the CNAB 240 batches and the next daily file number.
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/OptionGroup.h"
#include "shared/C_Form.h"

#include <QLabel>

namespace kelto {

// The query texts, as the form's resource holds them (every one tagged with its program number).
namespace SqlEnviarPagamento {
QStringList Pagamento();
QStringList Parametro();
QStringList Arquivo();
QStringList Remessa();
QStringList Lote();
QStringList Direitos();
}  // namespace SqlEnviarPagamento

class TF_Enviar_Pagamento_Banco : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Enviar_Pagamento_Banco(QWidget* parent = nullptr);
    ~TF_Enviar_Pagamento_Banco() override;

    QFrame* Panel2;
    QLabel* Label1;
    ui::DBGrid* DBGrid1;
    ui::SpeedButton* b_enviar;
    ui::SpeedButton* b_cancelar;
    Query Q_Pagamento;
    Query Q_Parametro;
    Query Q_Arquivo;
    Query Q_Remessa;
    Query Q_Lote;
    ui::OptionGroup* TavrikRadioGroup1;

    // Q_Arquivo's text as the form defines it, saved at every show; generators put it back.
    QString select_arquivo;

    void Q_PagamentoAfterOpen(DataSet& DataSet);
    void FormShow() override;
    void TavrikRadioGroup1Click();
    void b_enviarClick();
    void b_cancelarClick();
    void DBGrid1TitleClick(const ui::DBColumn& Column);
    void Ver_Direitos();

private:
    void abreSenha(const QString& status, const QString& caption);
    // Send and Cancel follow the current row: enabled only while there is one, for the right held.
    void AjustaBotoes();
    // The list read again on the payment that was current, or on the row in its place when that
    // payment left the list.
    void ReleMantendoPagamento();

    bool direitoEnvio_ = false;
    int assinatura_ = 0;
};

// The one payment list open at a time; the send and cancel paths reach it only through here.
extern TF_Enviar_Pagamento_Banco* F_Enviar_Pagamento_Banco;

// Creates the list (owned by the application object) into F_Enviar_Pagamento_Banco.
ui::Form* CriarF_Enviar_Pagamento_Banco();

}  // namespace kelto
