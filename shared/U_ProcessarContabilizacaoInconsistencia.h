#pragma once
// The list of accounting-posting inconsistencies that the error dialog shows when an online
// posting failed: the rows the database recorded, a footer with their count, and the printed
// list. It reads the rows; emptying the table is the error dialog's closing block.
#include "shared/C_Form5.h"

#include <memory>

namespace kelto {

class Query;
namespace ui {
class CxGrid;
}
namespace report {
class Report;
}

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    QString sEmpresaContabil;  // the current company's name
    QString sPeriodoContabil;  // "dd/mm/yyyy a dd/mm/yyyy", the server's date twice

    ui::SpeedButton* B_Imprime;
    ui::CxGrid* cxGrid1;
    std::unique_ptr<Query> Q_Inconsistencia;  // also the report's data

    void FormShow() override;
    void B_ImprimeClick();
    // The printed list (built on first use); its labels are set before each printing.
    report::Report& Relatorio();
    void RelatorioBeforePrint();

private:
    void FormCreate();

    std::unique_ptr<report::Report> relatorio_;
};

extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;

}  // namespace kelto
