#pragma once
// The A4 report page every page report of the module starts from (the company's logo, the
// title, emission date and page number), the adapter that lets a report walk a data set, and
// the grid re-sorting routine.
#include "platform/report/Report.h"
#include "platform/ui/DBGrid.h"

namespace kelto {

class DataSet;

// A report's rows read from a data set through its cursor (the report moves it).
class TRelatorioDataSet : public report::RowSource {
public:
    explicit TRelatorioDataSet(DataSet& ds) : ds_(ds) {}
    void First() override;
    void Next() override;
    bool Eof() const override;
    QStringList Fields() const override;
    QVariant Value(const QString& field) const override;

private:
    DataSet& ds_;
};

// Descendants set the title (QRLabel1) and add their own bands and data set. Before each print
// or preview the company's logo is fetched, at most once per report: a disabled QRImage1 prints
// no logo, a company without one prints the header without an image, and a failure on the way
// is not reported.
class TF_Relatorio_Default : public report::Report {
public:
    TF_Relatorio_Default();
    ~TF_Relatorio_Default() override;

    QString Name = QStringLiteral("F_Relatorio_Default");

    report::Band& QRBand2();  // page header
    report::Band& QRBand4();  // page footer
    report::ReportItem& QRImage1();
    report::ReportItem& QRLabel1();
    int QRImage1Tag = 0;  // 1 once the logo was loaded

    void F_Relatorio_DefaultBeforePrint(bool& PrintReport);
    void CarregaLogotipo();

    void Preview();  // through the dialog seam (maximized, zoomed to fit, may save a PDF)
    void Print();
};

inline const QString kMarcadorOrderBy = QStringLiteral("/* Clausula ORDER BY */");

// Re-sorts the query behind a grid by a column: the first sort wraps the statement once as a
// subquery, every later sort cuts the text at the ORDER BY marker, so the statement never holds
// more than one wrapper and one ORDER BY. Parameters keep their values. The query is the data
// set that owns the column's field (reached through the grid's data set; a grid over anything but
// a query raises EDatabaseError). A failed open reaches the caller; the cursor is put back in
// every case.
void OrdenaQueryPorColuna(ui::DBGrid& Grid, const ui::DBColumn& Column);

}  // namespace kelto
