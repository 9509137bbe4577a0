/*
 * Builds the list of issued cheques and fills it. SqlRelChequeEmitido::Relatorio writes the
 * statement for a set of bank movements. The constructor lays out the bands: a header with the
 * bank name, column titles, detail fields, one group per CODIGO_FORNECEDOR with its own sum, and a
 * grand total. Abre stores the bank name and reopens Q_Relatorio with the statement. The report
 * reads its rows through linhas_, a TRelatorioDataSet over Q_Relatorio, so Abre has to run before
 * the report prints.
 */
#include "platform/report/Report.h"
#include "printing/U_Rel_Cheque_Emitido.h"

#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace SqlRelChequeEmitido {

// Joins two branches with UNION ALL. The first gives one row per title payment of each movement,
// taking account, name and code from the customer when the title has one and from the supplier
// otherwise. The second gives one row for a movement with no payment of a title above 0, using its
// payee as the name, code 0 and the movement's own amount. The outer select lets one ORDER BY sort
// both branches.
QStringList Relatorio(const QList<qint64>& movimentos)
{
    // The same key list goes into both branches, so both read exactly the movements given.
    const QString lista = ListaChaves(movimentos);
    // LPAD pads the cheque number to 10 characters with leading spaces, so cheque "9" sorts before
    // "10" instead of after it as plain text would. Rows come ordered by date first and then by
    // code, so the code-based group sees each code's rows of one date together.
    return {
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT M.DOCUMENTO,"),
        QStringLiteral(
            "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CODIGO_CONTA_CONTABIL ELSE F.CODIGO_CONTA_CONTABIL END"
            " CODIGO_CONTA_CONTABIL,"),
        QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END"
                       " RAZAO_SOCIAL_FORNECEDOR,"),
        QStringLiteral("       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END"
                       " CODIGO_FORNECEDOR,"),
        QStringLiteral("       M.NOMINAL, P.VALOR_LIQUIDO VALOR, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO,"),
        QStringLiteral("       T.NUMERO_TITULO_BANCO, T.DATA_VENCIMENTO, M.DATA"),
        QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M"),
        QStringLiteral(
            "  JOIN KELTO_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"),
        QStringLiteral("  JOIN KELTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("  LEFT JOIN KELTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("  LEFT JOIN KELTO_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"),
        QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (") + lista + u')',
        QStringLiteral(" UNION ALL"),
        QStringLiteral("SELECT M.DOCUMENTO, '0' CODIGO_CONTA_CONTABIL, M.NOMINAL RAZAO_SOCIAL_FORNECEDOR, 0 CODIGO_FORNECEDOR,"),
        QStringLiteral("       M.NOMINAL, M.VALOR VALOR, 0 SEQUENCIAL_TITULO_PAGAR, '' NUMERO_TITULO, '' NUMERO_TITULO_BANCO,"),
        QStringLiteral("       NULL DATA_VENCIMENTO, M.DATA"),
        QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M"),
        QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (") + lista + u')',
        QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM KELTO_FIN.PAGAMENTO_TITULO X"),
        QStringLiteral("                    WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"),
        QStringLiteral("                      AND X.SEQUENCIAL_TITULO_PAGAR > 0)"),
        QStringLiteral(") R"),
        QStringLiteral("ORDER BY Data, Codigo_Fornecedor, LPAD(Documento, 10)")};
}

}  // namespace SqlRelChequeEmitido

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido()
{
    Name = QStringLiteral("F_Rel_Cheque_Emitido");
    Title = Traduz("Relação Cheques Emitidos");
    Paper = QPageSize::Letter;
    // The title label shows the translated Title set just above.
    QRLabel1().text = Title;
    Font.setPointSize(8);

    report::Band& cab = QRBand2();
    cab.height = 34;
    cab.addLabel(QStringLiteral("QRLabel2"), Traduz("Banco: "), QRectF(0, 22, 150, 4.5));
    // The label starts as "Banco: " alone and is rewritten from nomeBanco_ each time this band
    // prints, so it shows whatever bank the last Abre stored.
    cab.BeforePrint = [this](report::Band& b, const report::Row&, bool&) {
        b.item(QStringLiteral("QRLabel2"))->text = Traduz("Banco: ") + nomeBanco_;
    };
    // Each column yields a title label in the column header and a data field in the detail band at
    // the same x and width, so titles line up with values.
    struct Coluna {
        const char* nome;
        QString titulo;
        const char* campo;
        double x, w;
    };
    const Coluna colunas[] = {
        {"QRLabel3", Traduz("Cta. Contabil"), "CODIGO_CONTA_CONTABIL", 0, 24},
        {"QRLabel4", Traduz("No. Título"), "NUMERO_TITULO", 25, 24},
        {"QRLabel5", Traduz("No. Tit. Banco"), "NUMERO_TITULO_BANCO", 50, 26},
        {"QRLabel6", Traduz("Data"), "DATA", 77, 18},
        {"QRLabel7", Traduz("Cheque"), "DOCUMENTO", 96, 16},
        {"QRLabel8", Traduz("Favorecido"), "NOMINAL", 113, 58},
    };
    report::Band& titulos = band(report::BandType::ColumnHeader);
    titulos.name = QStringLiteral("QRBand3");
    titulos.height = 6;
    report::Band& detalhe = band(report::BandType::Detail);
    detalhe.name = QStringLiteral("QRBand1");
    detalhe.height = 4.5;
    for (const Coluna& c : colunas) {
        titulos.addLabel(QLatin1String(c.nome), c.titulo, QRectF(c.x, 1, c.w, 4.5));
        // Field items are named "QRDBText_" plus the column name, for example "QRDBText_DATA",
        // which is the name looked up on the next line.
        detalhe.addField(QStringLiteral("QRDBText_") + QLatin1String(c.campo), QLatin1String(c.campo), QRectF(c.x, 0, c.w, 4.5));
    }
    detalhe.item(QStringLiteral("QRDBText_DATA"))->format(QStringLiteral("dd/mm/yyyy"));
    // Valor is added apart from the table because it is right-aligned and number-formatted. Its x
    // of 172 and width of 24 match the group and summary sums, so totals sit under the values.
    titulos.addLabel(QStringLiteral("QRLabel9"), Traduz("Valor"), QRectF(172, 1, 24, 4.5)).alignRight();
    detalhe.addField(QStringLiteral("QRDBText_VALOR"), QStringLiteral("VALOR"), QRectF(172, 0, 24, 4.5))
        .format(QStringLiteral("###,###,##0.00"))
        .alignRight();

    // Breaks on CODIGO_FORNECEDOR. For a customer's title this holds the customer's code, and for
    // a cheque paying no title it holds 0. The header shows the name and the footer sums VALOR.
    report::Group g;
    g.field = QStringLiteral("CODIGO_FORNECEDOR");
    g.header.name = QStringLiteral("QRGroup1");
    g.header.height = 5.5;
    g.header.addLabel(QStringLiteral("QRLabel10"), Traduz("Fornecedor"), QRectF(0, 0.5, 22, 4.5));
    g.header.addField(QStringLiteral("QRDBText_RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"),
                      QRectF(23, 0.5, 150, 4.5));
    // The footer is built as a separate band with its type set by hand, then copied into the
    // group.
    report::Band rodape;
    rodape.type = report::BandType::GroupFooter;
    rodape.name = QStringLiteral("QRBand5");
    rodape.height = 5.5;
    rodape.addSum(QStringLiteral("QRExpr1"), QStringLiteral("VALOR"), QRectF(172, 0.5, 24, 4.5))
        .format(QStringLiteral("###,###,##0.00"))
        .alignRight();
    g.footer = rodape;
    Groups << g;

    // Sums VALOR over every row of the report.
    report::Band& resumo = band(report::BandType::Summary);
    resumo.name = QStringLiteral("QRBand6");
    resumo.height = 6;
    resumo.addSum(QStringLiteral("QRExpr2"), QStringLiteral("VALOR"), QRectF(172, 1, 24, 4.5))
        .format(QStringLiteral("###,###,##0.00"))
        .alignRight();

    Q_Relatorio.setDatabaseName(QStringLiteral("Data_Base"));
    // linhas_ owns the row source and DataSet only points at it, so it lives exactly as long as
    // the report object.
    linhas_ = std::make_unique<TRelatorioDataSet>(Q_Relatorio);
    DataSet = linhas_.get();
}

TF_Rel_Cheque_Emitido::~TF_Rel_Cheque_Emitido() = default;

report::ReportItem& TF_Rel_Cheque_Emitido::QRLabel2() { return *QRBand2().item(QStringLiteral("QRLabel2")); }

void TF_Rel_Cheque_Emitido::Abre(const QList<qint64>& movimentos, const QString& nomeBanco)
{
    // Stored before reading so the header band's BeforePrint can show this bank.
    nomeBanco_ = nomeBanco;
    QRLabel2().text = QStringLiteral("Banco: ") + nomeBanco;
    // Closing first makes the reopen run the new statement, so Abre can be called again with other
    // movements.
    Q_Relatorio.Close();
    Q_Relatorio.SQL = SqlRelChequeEmitido::Relatorio(movimentos);
    Q_Relatorio.Open();
}

}  // namespace kelto
