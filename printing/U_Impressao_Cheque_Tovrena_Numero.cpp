/*
 * A one-field modal dialog for the number of the first text copy. It builds its single row of
 * label and spin box into the filter's client area. It keeps the cheque form it was given and
 * writes to it only on Cancela. On OK the caller reads TavrikSpinEdit1 itself.
 */
#include "printing/U_Impressao_Cheque_Tovrena_Numero.h"

#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "shared/U_Datamodule_Library.h"

#include <QHBoxLayout>
#include <QLabel>
#include <climits>

namespace kelto {

TF_Impressao_Cheque_Tovrena_Numero::TF_Impressao_Cheque_Tovrena_Numero(TF_Impressao_Cheque_Tovrena* cheque)
    : TFilter(cheque), cheque_(cheque)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Tovrena_Numero"));
    setCaption(Traduz("Informe o número da cópia cheque..."));
    auto* linha = new QWidget(Client());
    auto* l = new QHBoxLayout(linha);
    l->addWidget(new QLabel(Traduz("Cópia"), linha));
    TavrikSpinEdit1 = new ui::SpinEdit(linha);
    TavrikSpinEdit1->setObjectName(QStringLiteral("TavrikSpinEdit1"));
    // Zero is the lowest value, so no negative start number can be entered. Zero is also what the
    // box shows when the dialog opens.
    TavrikSpinEdit1->setRange(0, INT_MAX);
    TavrikSpinEdit1->setValue(0);
    l->addWidget(TavrikSpinEdit1);
    ClientLayout()->addWidget(linha);
}

void TF_Impressao_Cheque_Tovrena_Numero::B_OKClick() { setModalResult(ui::mrOk); }

void TF_Impressao_Cheque_Tovrena_Numero::B_CancelaClick()
{
    // The value is stored before the modal result is set. When ImprimeCopias sees mrCancel and
    // returns, inicial_copia already holds the shown number.
    cheque_->inicial_copia = TavrikSpinEdit1->Value();
    setModalResult(ui::mrCancel);
}

}  // namespace kelto
