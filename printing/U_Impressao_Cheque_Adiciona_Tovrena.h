#pragma once
// The add dialog of the cheque form: puts further cheques of the account into the print list,
// the unnumbered ones ("Não Impressos") or, to print them again, those numbered in a period
// ("Impressos"). Its B_Sair is captioned "&OK" and adds the current cheque; the dialog stays open
// for the next one and "&Cancela" closes it. Esc closes it as Cancela does: it never adds.
#include "platform/data/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/OptionGroup.h"
#include "shared/C_Form.h"

namespace kelto {

class TF_Impressao_Cheque_Tovrena;

namespace SqlAdicionaCheque {
QStringList NaoImpresso();
QStringList Impresso();
QStringList LeImprime();
QStringList Reativa();
QStringList Insere();
}  // namespace SqlAdicionaCheque

class TF_Impressao_Cheque_Adiciona_Tovrena : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Impressao_Cheque_Adiciona_Tovrena(TF_Impressao_Cheque_Tovrena* cheque);

    ui::OptionGroup* TavrikRadioGroup1;
    ui::DateEdit* TavrikDateTimeEdit1;
    ui::DateEdit* TavrikDateTimeEdit2;
    ui::SpeedButton* b_executa;
    ui::SpeedButton* b_cancela;
    ui::DBGrid* DBGrid1;
    Query Q_Nao_Impresso;
    Query Q_Impresso;

    void TavrikRadioGroup1Click();
    void b_executaClick();
    void B_SairClick() override;  // OK: adds the grid's current cheque
    void Sair1Click() override;   // Esc: closes, as Cancela
    void b_cancelaClick();
    void DBGrid1DblClick();

private:
    void FormCreate();
    void reabre();

    TF_Impressao_Cheque_Tovrena* cheque_;
};

}  // namespace kelto
