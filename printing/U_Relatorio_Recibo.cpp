/*
 * Previews or prints one receipt per cheque selected in the cheque form. Both buttons route to
 * B_ImprimeClick, which reads the selected movements, builds the receipt statement, and opens it
 * with the current company and the form's current account before handing the report to preview or
 * print.
 */
#include "printing/U_Relatorio_Recibo.h"

#include "platform/ui/Dialogs.h"
#include "shared/U_Datamodule_Library.h"
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "printing/U_Recibo_Cheque.h"
#include "shared/U_RotinasSistema.h"

namespace kelto {

TF_Relatorio_Recibo::TF_Relatorio_Recibo(TF_Impressao_Cheque_Tovrena* cheque) : TF_Print_Form(cheque), cheque_(cheque)
{
    setObjectName(QStringLiteral("F_Relatorio_Recibo"));
    setCaption(Traduz("Recibo"));
}

void TF_Relatorio_Recibo::FormShow()
{
    TF_Print_Form::FormShow();
    B_Visualiza->setEnabled(true);
    B_Imprime->setEnabled(true);
}

void TF_Relatorio_Recibo::B_ImprimeClick(QObject* Sender)
{
    ui::PrintDialogOptions o;
    o.pageNumbers = true;
    if (!ui::dialogs().printerSetup(PrintDialog1(), o)) return;
    const QList<qint64> movimentos = cheque_->MovimentosSelecionados();
    // Only B_Visualiza as Sender previews; anything else prints.
    const bool visualiza = Sender == B_Visualiza;
    if (!visualiza && !ui::dialogs().printerSetup(PrintDialog1(), o)) return;
    TF_Recibo_Cheque recibo;
    if (movimentos.isEmpty()) return;
    const QVariant obrigatorio = LeConfiguracao(QStringLiteral("OBRIGATORIO_BANCO_PAGAR"));
    // A title needs a bank only when the setting exists and equals 1; a missing setting counts as
    // not required.
    recibo.Q_Recibo.SQL = SqlReciboCheque::Recibo(movimentos, obrigatorio.isValid() && obrigatorio.toInt() == 1);
    recibo.Q_Recibo.ParamByName(QStringLiteral("empresa")).setAsInteger(EmpresaAtual().toInt());
    recibo.Q_Recibo.ParamByName(QStringLiteral("sequencial_conta_corrente")).setAsInteger(cheque_->seq_conta);
    recibo.Q_Recibo.Open();
    if (visualiza)
        ui::dialogs().preview(recibo);
    else
        ui::dialogs().print(recibo, &PrintDialog1());
}

}  // namespace kelto
