/*
 * Builds a receipt for cheque payments: one detail band per bank movement, fed by Q_Recibo.
 * SqlReciboCheque::Recibo produces the statement. Movements tied to paid titles get their payments
 * summed with the supplier's data, and the other movements show only their own value and nominal
 * payee. The constructor lays out the band and hooks two callbacks. The report's BeforePrint
 * reopens Q_Recibo, so the query must already hold its statement and its :empresa and
 * :sequencial_conta_corrente parameters. The band's BeforePrint fills the company line, the amount
 * in words and the place and date for each row.
 */
#include "printing/U_Recibo_Cheque.h"

#include "platform/core/DataHora.h"
#include "printing/TextoCheque.h"
#include "printing/U_Impressao_Cheque_Tovrena.h"
#include "shared/U_Datamodule_Library.h"

namespace kelto {

namespace SqlReciboCheque {

QStringList Recibo(const QList<qint64>& movimentos, bool bancoObrigatorio)
{
    // The same key list is pasted literally into the IN clause of both branches of the union.
    const QString lista = ListaChaves(movimentos);
    // Rows are grouped per movement. The descriptions use MAX and the payment amounts are summed.
    // LIQUIDO is the movement's own value, while VALOR_LIQUIDO is the sum of its payments.
    QStringList s{
        QStringLiteral("SELECT * FROM ("),
        QStringLiteral("SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,"),
        QStringLiteral("       MAX(A1.DESCRICAO) DESCRICAO_ACRESCIMO1, MAX(A2.DESCRICAO) DESCRICAO_ACRESCIMO2,"),
        QStringLiteral("       MAX(D1.DESCRICAO) DESCRICAO_DESCONTO1, MAX(D2.DESCRICAO) DESCRICAO_DESCONTO2,"),
        QStringLiteral("       SUM(P.VALOR_BRUTO) VALOR_BRUTO, SUM(P.ACRESCIMO1) ACRESCIMO1, SUM(P.ACRESCIMO2) ACRESCIMO2,"),
        QStringLiteral("       SUM(P.DESCONTO1) DESCONTO1, SUM(P.DESCONTO2) DESCONTO2, SUM(P.VALOR_LIQUIDO) VALOR_LIQUIDO,"),
        QStringLiteral("       M.VALOR LIQUIDO, MAX(D.DESCRICAO) RAZAO_SOCIAL,"),
        QStringLiteral("       MAX(F.ENDERECO || ' ' || F.NUMERO) ENDERECO, MAX(F.UF) UF, MAX(F.CIDADE) CIDADE, MAX(F.CGC) CGC,"),
        QStringLiteral("       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,"),
        QStringLiteral("       KELTO_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,"),
        QStringLiteral("       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO"),
        QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M"),
        QStringLiteral(
            "  JOIN KELTO_FIN.PAGAMENTO_TITULO P ON P.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO"),
        QStringLiteral("  JOIN KELTO_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("  JOIN KELTO_FIN.DESCRICAO_TITULO D ON D.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"),
        QStringLiteral("  LEFT JOIN KELTO_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"),
        QStringLiteral("  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :empresa"),
        QStringLiteral("  JOIN KELTO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE"),
        QStringLiteral("  JOIN KELTO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"),
        QStringLiteral("  JOIN KELTO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO"),
        QStringLiteral("  LEFT JOIN KELTO_FIN.CONTA_CONTABIL A1 ON A1.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO1"),
        QStringLiteral("  LEFT JOIN KELTO_FIN.CONTA_CONTABIL A2 ON A2.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO2"),
        QStringLiteral("  LEFT JOIN KELTO_FIN.CONTA_CONTABIL D1 ON D1.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO1"),
        QStringLiteral("  LEFT JOIN KELTO_FIN.CONTA_CONTABIL D2 ON D2.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO2"),
        QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (") + lista + u')',
        QStringLiteral("   AND ((T.CODIGO_ESPECIE <> 'REC' AND NVL(T.ORIGEM, ' ') <> 'F') OR T.ORIGEM = 'F')"),
        QStringLiteral("   AND T.CODIGO_EMPRESA = :empresa"),
        QStringLiteral("   AND M.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente")};
    // This filter applies only to the first branch. Movements without payments are never
    // restricted by bank.
    if (bancoObrigatorio) s << QStringLiteral("   AND T.CODIGO_BANCO IS NOT NULL");
    // UNION ALL matches columns by position. The second branch therefore lists values in exactly
    // the first branch's order: M.VALOR fills VALOR_BRUTO, VALOR_LIQUIDO and LIQUIDO, and
    // M.NOMINAL fills RAZAO_SOCIAL.
    s << QStringLiteral(" GROUP BY M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA, M.VALOR,")
      << QStringLiteral("          E.RAZAO_SOCIAL, E.CIDADE, B.CODIGO_BANCO, B.NOME") << QStringLiteral(" UNION ALL")
      << QStringLiteral("SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,")
      << QStringLiteral("       NULL, NULL, NULL, NULL, M.VALOR, 0, 0, 0, 0, M.VALOR, M.VALOR, M.NOMINAL, '', '', '', '',")
      << QStringLiteral("       E.RAZAO_SOCIAL, E.CIDADE,")
      << QStringLiteral("       KELTO_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO),")
      << QStringLiteral("       B.CODIGO_BANCO || ' - ' || B.NOME") << QStringLiteral("  FROM KELTO_FIN.MOVIMENTO_BANCARIO M")
      << QStringLiteral("  JOIN KELTO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :empresa")
      << QStringLiteral("  JOIN KELTO_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE")
      << QStringLiteral("  JOIN KELTO_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA")
      << QStringLiteral("  JOIN KELTO_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO")
      << QStringLiteral(" WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (") + lista + u')'
      << QStringLiteral("   AND M.SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente")
      << QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM KELTO_FIN.PAGAMENTO_TITULO X")
      << QStringLiteral("                    WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO")
      << QStringLiteral("                      AND X.SEQUENCIAL_TITULO_PAGAR > 0)") << QStringLiteral(") R")
      << QStringLiteral("ORDER BY DOCUMENTO, DATA");
    return s;
}

}  // namespace SqlReciboCheque

// The date is formatted as dd/MM/yyyy and sliced by position. The day is characters 0–1, the month
// 3–4 (converted to an int for Nome_Mes_Recibo), and the year 6–9. An invalid date formats as
// empty text, so month 0 is passed.
QString LocalDataRecibo(const QString& cidade, const QDate& data)
{
    const QString d = data.toString(QStringLiteral("dd/MM/yyyy"));
    return cheque::MaiusculasAZ(cidade) + QStringLiteral(", ") + d.mid(0, 2) + QStringLiteral(" de ")
           + cheque::Nome_Mes_Recibo(d.mid(3, 2).toInt()) + QStringLiteral(" de ") + d.mid(6, 4);
}

TF_Recibo_Cheque::TF_Recibo_Cheque()
{
    // The receipt itself is the payee's document, in Portuguese with its amount in words; its
    // preview's title is the clerk's.
    Title = Traduz("Recibo");
    Margins = QMarginsF(15, 10, 15, 10);
    // Everything is on one detail band, which prints once per row of Q_Recibo.
    report::Band& d = band(report::BandType::Detail);
    d.name = QStringLiteral("QRBand1");
    d.height = 130;
    auto rotulo = [&](const char* nome, const char* texto, QRectF r) -> report::ReportItem& {
        return d.addLabel(QLatin1String(nome), QString::fromUtf8(texto), r);
    };
    auto campo = [&](const char* nome, const char* f, QRectF r) -> report::ReportItem& {
        return d.addField(QLatin1String(nome), QLatin1String(f), r);
    };
    rotulo("QRLabel2", "R E C I B O", QRectF(70, 2, 40, 7)).alignCenter();
    // This label is left empty here. QRBand1BeforePrint fills it for each row, and the same is
    // true of QRRichText1 and QRLabel4.
    rotulo("QRLabel1", "", QRectF(0, 14, 180, 5));
    campo("QRDBText_RAZAO_SOCIAL", "RAZAO_SOCIAL", QRectF(0, 20, 120, 5));
    rotulo("QRLabel3", "CNPJ/CPF", QRectF(122, 20, 18, 5));
    campo("QRDBText_CGC", "CGC", QRectF(140, 20, 40, 5));
    campo("QRDBText_ENDERECO", "ENDERECO", QRectF(0, 26, 110, 5));
    campo("QRDBText_CIDADE", "CIDADE", QRectF(112, 26, 55, 5));
    campo("QRDBText_UF", "UF", QRectF(170, 26, 10, 5));
    rotulo("QRLabel5", "A Importância de :", QRectF(0, 34, 35, 5));
    rotulo("QRRichText1", "", QRectF(36, 34, 144, 10)).wrap();
    rotulo("QRLabel6", "Referente a:", QRectF(0, 46, 35, 5));
    campo("QRDBText_RELACAO_TITULOS", "RELACAO_TITULOS", QRectF(36, 46, 144, 10)).wrap();
    struct Valor {
        const char* rotulo;
        const char* texto;
        const char* campo;
        double y;
    };
    // There are six amount lines, six units apart from y 60. Each has a label at x 0 and a field
    // at x 52 named "QRDBText_" plus its column, grouped with two decimals and right-aligned.
    static const Valor valores[] = {
        {"QRLabel7", "VALOR............... R$", "VALOR_BRUTO", 60}, {"QRLabel8", "ACRÉSCIMOS.......... R$", "ACRESCIMO1", 66},
        {"QRLabel9", ".....................R$", "ACRESCIMO2", 72},  {"QRLabel10", "DESCONTOS........... R$", "DESCONTO1", 78},
        {"QRLabel11", ".....................R$", "DESCONTO2", 84},  {"QRLabel12", "LÍQUIDO............. R$", "VALOR_LIQUIDO", 90},
    };
    for (const Valor& v : valores) {
        rotulo(v.rotulo, v.texto, QRectF(0, v.y, 50, 5));
        campo((QByteArray("QRDBText_") + v.campo).constData(), v.campo, QRectF(52, v.y, 35, 5))
            .format(QStringLiteral("###,###,##0.00"))
            .alignRight();
    }
    rotulo("QRLabel13", "NUMERO DO CHEQUE:", QRectF(95, 60, 40, 5));
    campo("QRDBText_DOCUMENTO", "DOCUMENTO", QRectF(136, 60, 30, 5));
    rotulo("QRLabel14", "Banco: ", QRectF(95, 66, 14, 5));
    // A bank's full name ("BANCO DO ESTADO DO RIO GRANDE DO SUL SA") takes two lines.
    campo("QRDBText_NOME_BANCO", "NOME_BANCO", QRectF(110, 66, 70, 11)).wrap();
    rotulo("QRLabel4", "", QRectF(60, 104, 120, 5)).alignRight();
    d.addHLine(QStringLiteral("QRShape1"), 120, 80, 180);
    // The band callback passes the current row on to QRBand1BeforePrint and ignores the flag.
    d.BeforePrint = [this](report::Band& b, const report::Row& row, bool&) { QRBand1BeforePrint(b, row); };
    BeforePrint = [this](bool& p) { F_Recibo_ChequeBeforePrint(p); };

    Q_Recibo.setDatabaseName(QStringLiteral("Data_Base"));
    // The dataset adapter reads rows from Q_Recibo. It is owned by linhas_, and DataSet is only a
    // non-owning pointer to it that is valid for the report's lifetime.
    linhas_ = std::make_unique<TRelatorioDataSet>(Q_Recibo);
    DataSet = linhas_.get();
}

TF_Recibo_Cheque::~TF_Recibo_Cheque() = default;

void TF_Recibo_Cheque::F_Recibo_ChequeBeforePrint(bool&)
{
    // Closing and reopening reruns the statement, so each print uses the current parameters.
    Q_Recibo.Close();
    Q_Recibo.Open();
}

void TF_Recibo_Cheque::QRBand1BeforePrint(report::Band& b, const report::Row& row)
{
    b.item(QStringLiteral("QRLabel1"))->text =
        QStringLiteral("Recebemos de ") + cheque::MaiusculasAZ(row.value(QStringLiteral("RAZAO_SOCIAL_EMPRESA")).toString());
    // The amount in words comes from LIQUIDO, the movement's value. In the first branch of the
    // union this can differ from the summed VALOR_LIQUIDO printed above it.
    Extenso1.SetValue(row.value(QStringLiteral("LIQUIDO")).toDouble());
    b.item(QStringLiteral("QRRichText1"))->text = cheque::MaiusculasAZ(Extenso1.Text());
    const QVariant data = row.value(QStringLiteral("DATA"));
    // DATA may arrive as a QDate, as a QDateTime, or as a numeric TDateTime value. Each form is
    // reduced to a QDate.
    const QDate dia = data.typeId() == QMetaType::QDate       ? data.toDate()
                      : data.typeId() == QMetaType::QDateTime ? data.toDateTime().date()
                                                              : FromTDateTime(data.toDouble()).date();
    b.item(QStringLiteral("QRLabel4"))->text = LocalDataRecibo(row.value(QStringLiteral("CIDADE_EMPRESA")).toString(), dia);
}

}  // namespace kelto
