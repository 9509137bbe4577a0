#pragma once
// The modal editor of the current record of a caller's data set, in three modes: 'N' new records
// (OK posts and opens the next one; the form stays), 'A' change the current record (OK posts and
// closes), 'C' view it (every control disabled; OK closes). Cancela, or closing the window before
// OK, discards the pending record. The data set is the caller's and is never owned.
//
// A post that fails leaves the form open with the record still in edit or insert state; OK was
// already counted as pressed, so closing the window afterwards does not cancel that record.
#include "shared/C_ToolBar_Form.h"

#include <QColor>

namespace kelto {

class DataSet;

class TF_Detail_Grid : public TF_ToolBar_Form {
    Q_OBJECT
public:
    explicit TF_Detail_Grid(QWidget* parent = nullptr);

    ui::SpeedButton* B_OK;
    ui::SpeedButton* B_Cancela;

    QChar operation;                   // 'N', 'A' or 'C'
    QWidget* FirstTabField = nullptr;  // focused when a record is opened for input

    // Set the mode and the data set, show the form modally; return when it closes.
    ui::ModalResult NovoRegistro(DataSet& CurrentTable);
    ui::ModalResult AlteraRegistro(DataSet& CurrentTable);
    ui::ModalResult ConsultaRegistro(DataSet& CurrentTable);

    virtual void FormActivate();
    virtual void B_OKClick();
    virtual void B_CancelaClick();
    virtual void FormClose(ui::CloseAction& action);
    virtual void FormKeyPress(QChar& key);

    static const QColor kAzulClaro;  // the strip of this form (colour value 16752029)

private:
    ui::ModalResult mostra(QChar op, DataSet& table);
    void focaPrimeiro();

    DataSet* MainTable = nullptr;
    bool press_ok = false;
};

}  // namespace kelto
