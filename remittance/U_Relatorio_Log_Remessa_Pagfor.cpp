/*
 * Builds the remittance log report in code. A title repeats the window title, and a header band
 * holds the company, payment date and payment number labels, whose texts callers set through the
 * three accessors. A column header band lines up with a detail band bound to the fields of
 * Q_Relatorio, which joins each log row to its title and supplier. The data set wraps that query
 * and is the report's DataSet.
 */
#include "remittance/U_Relatorio_Log_Remessa_Pagfor.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

// The report currently open; the destructor clears it only when it points to that instance.
TF_Relatorio_Log_Remessa_Pagfor* F_Relatorio_Log_Remessa_Pagfor = nullptr;

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor()
{
    Name = QStringLiteral("F_Relatorio_Log_Remessa_Pagfor");
    Title = Traduz("Inconsistências Arquivo Remessa Pag-For");
    QRLabel1().text = Title;

    report::Band& cab = QRBand2();
    cab.height = 36;
    // Header labels sit at y 22 and 27, below the title, inside the band's height of 36. The
    // payment number label shares the payment date's line, at x 90.
    cab.addLabel(QStringLiteral("QRLabel2"), Traduz("Empresa: "), QRectF(0, 22, 120, 4.5));
    cab.addLabel(QStringLiteral("QRLabel3"), Traduz("Data Pagamento: "), QRectF(0, 27, 80, 4.5));
    cab.addLabel(QStringLiteral("QRLabel11"), Traduz("Número Pagamento: "), QRectF(90, 27, 80, 4.5));

    report::Band& colunas = band(report::BandType::ColumnHeader);
    colunas.name = QStringLiteral("QRBand3");
    colunas.height = 6;
    // The column captions start where the detail fields start (0, 20, 52, 124). The Fornecedor
    // caption, 52 to 122, covers both the supplier code field (52, width 14) and the name field
    // (67, width 55), which end together at 122.
    colunas.addLabel(QStringLiteral("QRLabel7"), Traduz("Chave"), QRectF(0, 1, 18, 4.5));
    colunas.addLabel(QStringLiteral("QRLabel8"), Traduz("Título"), QRectF(20, 1, 30, 4.5));
    colunas.addLabel(QStringLiteral("QRLabel9"), Traduz("Fornecedor"), QRectF(52, 1, 70, 4.5));
    colunas.addLabel(QStringLiteral("QRLabel10"), Traduz("Observação"), QRectF(124, 1, 66, 4.5));

    report::Band& detalhe = band(report::BandType::Detail);
    detalhe.name = QStringLiteral("QRBand1");
    detalhe.height = 5;
    // SEQUENCIAL_TITULO_PAGAR is printed under "Chave".
    detalhe.addField(QStringLiteral("QRDBText1"), QStringLiteral("SEQUENCIAL_TITULO_PAGAR"), QRectF(0, 0.5, 18, 4.5));
    detalhe.addField(QStringLiteral("QRDBText2"), QStringLiteral("NUMERO_TITULO"), QRectF(20, 0.5, 30, 4.5));
    detalhe.addField(QStringLiteral("QRDBText3"), QStringLiteral("CODIGO_FORNECEDOR"), QRectF(52, 0.5, 14, 4.5));
    // A long name wraps inside its column (the line grows) instead of running into the next one.
    detalhe.addField(QStringLiteral("QRDBText4"), QStringLiteral("RAZAO_SOCIAL"), QRectF(67, 0.5, 55, 4.5)).wrap();
    // The observation wraps too, so a long problem text grows its line instead of being cut at the
    // page's width.
    detalhe.addField(QStringLiteral("QRDBText5"), QStringLiteral("OBSERVACAO"), QRectF(124, 0.5, 66, 4.5)).wrap();

    Q_Relatorio.setDatabaseName(QStringLiteral("Data_Base"));
    // The LEFT JOINs keep a log row whose title or supplier is not found, with NUMERO_TITULO and
    // RAZAO_SOCIAL null. As set here, the statement has no filter and no order.
    Q_Relatorio.SQL = QStringList{
        QStringLiteral("SELECT L.*, P.NUMERO_TITULO, F.RAZAO_SOCIAL"), QStringLiteral("  FROM KELTO_FIN.LOG_REMESSA_PAGFOR L"),
        QStringLiteral("  LEFT JOIN KELTO_FIN.TITULO_PAGAR P ON P.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("  LEFT JOIN KELTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = P.CODIGO_FORNECEDOR")};
    // linhas_ owns the data set over Q_Relatorio, and DataSet only points into it, so both live
    // exactly as long as the report.
    linhas_ = std::make_unique<TRelatorioDataSet>(Q_Relatorio);
    DataSet = linhas_.get();
}

TF_Relatorio_Log_Remessa_Pagfor::~TF_Relatorio_Log_Remessa_Pagfor()
{
    // Another instance opened since then keeps the global.
    if (F_Relatorio_Log_Remessa_Pagfor == this) F_Relatorio_Log_Remessa_Pagfor = nullptr;
}

// Each call looks the label up by name in the header band and dereferences the result. The
// constructor adds all three labels, so this depends on those names staying as the constructor
// spells them.
report::ReportItem& TF_Relatorio_Log_Remessa_Pagfor::QRLabel2() { return *QRBand2().item(QStringLiteral("QRLabel2")); }
report::ReportItem& TF_Relatorio_Log_Remessa_Pagfor::QRLabel3() { return *QRBand2().item(QStringLiteral("QRLabel3")); }
report::ReportItem& TF_Relatorio_Log_Remessa_Pagfor::QRLabel11() { return *QRBand2().item(QStringLiteral("QRLabel11")); }

}  // namespace kelto
