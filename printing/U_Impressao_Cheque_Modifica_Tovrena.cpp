/*
 * Builds the edit form for the owner's current WORK_CHEQUE row: three data-bound edits on the
 * owner's TB_Work_Cheque, of which only the payee can be changed.
 */
#include "printing/U_Impressao_Cheque_Modifica_Tovrena.h"

#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "shared/U_Datamodule_Library.h"

#include <QFormLayout>
#include <QWidget>

namespace kelto {

TF_Impressao_Cheque_Modifica_Tovrena::TF_Impressao_Cheque_Modifica_Tovrena(TF_Impressao_Cheque_Tovrena* cheque)
    : TF_Detail_Grid(cheque)
{
    setObjectName(QStringLiteral("F_Impressao_Cheque_Modifica_Tovrena"));
    setCaption(Traduz("Modificar Cheque"));
    auto* campos = new QWidget(Client());
    auto* l = new QFormLayout(campos);
    // Each edit is bound to the owner's table, so what it shows follows the owner's current row.
    auto novo = [&](const char* nome, const char* campo, const char* rotulo, bool ativo) {
        auto* e = new ui::DBEdit(campos);
        e->setObjectName(QLatin1String(nome));
        e->setDataSet(&cheque->TB_Work_Cheque);
        e->setDataField(QLatin1String(campo));
        e->setEnabled(ativo);
        l->addRow(Traduz(rotulo), e);
        return e;
    };
    DBEdit1 = novo("DBEdit1", "DOCUMENTO", "Nº", false);
    DBEdit3 = novo("DBEdit3", "VALOR", "Valor", false);
    DBEdit2 = novo("DBEdit2", "NOMINAL", "Nominal", true);
    ClientLayout()->addWidget(campos);
    // Editing starts on the payee, the one enabled field.
    FirstTabField = DBEdit2;
}

}  // namespace kelto
