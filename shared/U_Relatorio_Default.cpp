/*
 * Provides three pieces for reports and grids. TRelatorioDataSet forwards each cursor and field
 * call to the data set it wraps. TF_Relatorio_Default builds its header and footer bands in the
 * constructor and hooks BeforePrint to load the company logo, with QRImage1Tag making sure the
 * load happens once. OrdenaQueryPorColuna finds the query behind a grid column and rewrites its
 * SQL text, adding one ORDER BY marker section for the chosen column.
 */
#include "shared/U_Relatorio_Default.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Query.h"
#include "platform/ui/Dialogs.h"
#include "shared/U_RotinasSistema.h"
#include "shared/U_Datamodule_Library.h"

#include <QApplication>
#include <QImage>

namespace kelto {

// ---- TRelatorioDataSet ----------------------------------------------------------------------

void TRelatorioDataSet::First() { ds_.First(); }
void TRelatorioDataSet::Next() { ds_.Next(); }
bool TRelatorioDataSet::Eof() const { return ds_.Eof(); }
QStringList TRelatorioDataSet::Fields() const { return ds_.GetFieldNames(); }
// The field is looked up by name on every call, at the row the report has moved the cursor to.
QVariant TRelatorioDataSet::Value(const QString& field) const { return const_cast<DataSet&>(ds_).FieldByName(field).AsVariant(); }

// ---- TF_Relatorio_Default -------------------------------------------------------------------

TF_Relatorio_Default::TF_Relatorio_Default()
{
    Title = Traduz("Título do Relatório");
    Paper = QPageSize::A4;
    Orientation = QPageLayout::Portrait;
    Margins = QMarginsF(10, 10, 10, 10);
    FirstPageHeader = true;
    LastPageFooter = true;
    // With PrintIfEmpty false, an empty data set prints nothing.
    PrintIfEmpty = false;

    // 190 mm between the margins of an A4 page.
    report::Band& cab = band(report::BandType::PageHeader);
    cab.name = QStringLiteral("QRBand2");
    cab.height = 22;
    // Starts with no image; CarregaLogotipo fills it before printing.
    cab.addImage(QStringLiteral("QRImage1"), QImage(), QRectF(0, 1, 40, 18));
    cab.addLabel(QStringLiteral("QRLabel1"), Traduz("Título do Relatório"), QRectF(45, 2, 145, 16)).alignRight().wrap(false);
    cab.addHLine(QStringLiteral("QRShape1"), 20.5, 0, 190);

    report::Band& rod = band(report::BandType::PageFooter);
    rod.name = QStringLiteral("QRBand4");
    rod.height = 8;
    rod.addHLine(QStringLiteral("QRShape2"), 0.5, 0, 190);
    rod.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("KELTO - Sistemas Corporativos"), QRectF(0, 2, 70, 5));
    rod.addLabel(QStringLiteral("QRLabel5"), Traduz("Emissão:"), QRectF(80, 2, 16, 5));
    rod.addSysData(QStringLiteral("QRSysData1"), report::ItemKind::DateTime, QRectF(96, 2, 40, 5));
    rod.addLabel(QStringLiteral("QRLabel6"), Traduz("Página:"), QRectF(160, 2, 15, 5));
    rod.addSysData(QStringLiteral("QRSysData2"), report::ItemKind::PageNumber, QRectF(175, 2, 15, 5)).alignRight();

    // A descendant that assigns BeforePrint replaces this hook, and the logo is then not loaded
    // unless it calls F_Relatorio_DefaultBeforePrint itself.
    BeforePrint = [this](bool& print) { F_Relatorio_DefaultBeforePrint(print); };
}

TF_Relatorio_Default::~TF_Relatorio_Default() = default;

report::Band& TF_Relatorio_Default::QRBand2() { return band(report::BandType::PageHeader); }
report::Band& TF_Relatorio_Default::QRBand4() { return band(report::BandType::PageFooter); }
// Dereferenced without a check; the items must keep the names given in the constructor.
report::ReportItem& TF_Relatorio_Default::QRImage1() { return *QRBand2().item(QStringLiteral("QRImage1")); }
report::ReportItem& TF_Relatorio_Default::QRLabel1() { return *QRBand2().item(QStringLiteral("QRLabel1")); }

void TF_Relatorio_Default::F_Relatorio_DefaultBeforePrint(bool&) { CarregaLogotipo(); }

void TF_Relatorio_Default::CarregaLogotipo()
{
    report::ReportItem& img = QRImage1();
    if (!img.enabled || QRImage1Tag != 0) return;
    // Set before the load, so a failed load is not tried again on the next print.
    QRImage1Tag = 1;
    try {
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        // A null result from LogotipoEmpresa leaves the header without an image.
        img.image = logo ? *logo : QImage();
    } catch (...) {
        img.image = QImage();  // no logo is better than no report
    }
}

void TF_Relatorio_Default::Preview() { ui::dialogs().preview(*this); }

void TF_Relatorio_Default::Print() { ui::dialogs().print(*this); }

// ---- OrdenaQueryPorColuna -------------------------------------------------------------------

void OrdenaQueryPorColuna(ui::DBGrid& Grid, const ui::DBColumn& Column)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        // Restores the cursor on every exit, including the throw below and a failing Open.
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;

    DataSet* ds = Grid.dataSet();
    Field* campo = ds ? ds->FindField(Column.FieldName) : nullptr;
    // The field's owner must itself be a Query; any other owner gives null and the error below.
    auto* q = campo ? dynamic_cast<Query*>(&campo->Owner()) : nullptr;
    if (!q) throw EDatabaseError(Traduz("Campo '%1' não encontrado.").arg(Column.FieldName));

    QString texto = q->SQL.Text();
    // Example: "select a from t" first becomes "SELECT * FROM (select a from t) X" followed by the
    // marker and its ORDER BY; a later sort cuts at the marker and keeps only the wrapped text.
    const qsizetype marca = texto.indexOf(kMarcadorOrderBy);
    if (marca >= 0)
        texto.truncate(marca);
    else
        texto = QStringLiteral("SELECT * FROM (") + texto + QStringLiteral(") X");
    QString nome = campo->FieldName();
    // Doubling each quote keeps a name that contains quotes a single quoted identifier; being
    // quoted, it must match the column name exactly as the field reports it.
    nome.replace(u'"', QStringLiteral("\"\""));
    q->SQL.setText(texto);  // closes the query
    q->SQL.Add(kMarcadorOrderBy);
    q->SQL.Add(QStringLiteral("ORDER BY \"") + nome + u'"');
    q->Open();
}

}  // namespace kelto
