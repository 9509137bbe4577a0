#pragma once
// The report of the remittance log: the problems the generator's validation found, one line per
// log row with the title's number and the supplier's name, previewed before a send is refused.
#include "platform/data/Query.h"
#include "shared/U_Relatorio_Default.h"

#include <memory>

namespace kelto {

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
public:
    TF_Relatorio_Log_Remessa_Pagfor();
    ~TF_Relatorio_Log_Remessa_Pagfor() override;

    Query Q_Relatorio;
    report::ReportItem& QRLabel2();
    report::ReportItem& QRLabel3();
    report::ReportItem& QRLabel11();

private:
    std::unique_ptr<TRelatorioDataSet> linhas_;
};

extern TF_Relatorio_Log_Remessa_Pagfor* F_Relatorio_Log_Remessa_Pagfor;

}  // namespace kelto
