#pragma once
// What the return readers use of the host's return-processing form, and nothing more. The host
// program implements it on its own form (host/TF_Processar_Retorno_Host.h), the tests on a
// fixture. The form, its other members and the application of the rows stay the host's.
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"

#include <QString>
#include <QStringList>

namespace kelto {

class TF_Processar_Retorno {
public:
    virtual ~TF_Processar_Retorno() = default;

    // Edit2: the full path of the return file, read once when the reading starts.
    virtual QString Edit2Text() const = 0;

    // The result data set: a one-row select from DUAL (tag "/*PRG# 3756*/") on "Data_Base" with
    // cached updates and an update object without statements, so rows never reach a table.
    // Columns and text widths as ConfiguraQ_Retorno below sets them.
    virtual Query& Q_Retorno() = 0;

    // Look-up by payable-title modality (parameter id_titulo_pagar_modalidade); the PagFor reader's.
    virtual Query& Q_LocalizaPagamento() = 0;

    // Label8: the kind of return file ("Confirmação de Pagamentos", ...).
    virtual void setLabel8Caption(const QString& caption) = 0;

    // b_processa ("&Processa Retorno"): enabled or disabled at the end of a reading.
    virtual void setB_processaEnabled(bool enabled) = 0;

    // Repaint of the form once the lines have been counted.
    virtual void Refresh() = 0;

    // 1 = scheduling confirmation (HSBC: consistency file); 0 or another digit = payment confirmation.
    int tipo_retorno = 0;
};

// The SQL of Q_Retorno as the host gives it. The blank literals fix the text widths: 26, CAMPO_TOTAL
// 51, TIPO 1.
inline const QStringList& Q_RetornoSQL()
{
    static const QStringList sql = {
        QStringLiteral("select /*PRG# 3756*/ 0 ID,"),
        QStringLiteral("  '                          ' SITUACAO, '                          ' CGC,"),
        QStringLiteral("  '                          ' FORNECEDOR, 0 BANCO, '                          ' AGENCIA,"),
        QStringLiteral("  '                          ' DIGITO_AGENCIA, 0 CONTA_CORRENTE,"),
        QStringLiteral("  '                          ' DIGITO_CONTA_CORRENTE,"),
        QStringLiteral("  '                                                   ' CAMPO_TOTAL,"),
        QStringLiteral("  '                          ' NUMERO_PAGAMENTO, 0 VALOR_DOCUMENTO, 0 VALOR_PAGAMENTO,"),
        QStringLiteral("  0 TIPO_DOCUMENTO, 0 FORMA_PAGAMENTO, sysdate DATA_VENCIMENTO, sysdate DATA_PAGAMENTO,"),
        QStringLiteral("  '                          ' IR1, '                          ' IR2, '                          ' IR3,"),
        QStringLiteral("  '                          ' IR4, '                          ' IR5,"),
        QStringLiteral("  '                          ' NUMERO_TITULO, ' ' TIPO, 0 CODIGO_BANCO,"),
        QStringLiteral("  0 ID_TITULO_PAGAR_MODALIDADE, 0 PROCESSAR, 0 AGENDAMENTO"),
        QStringLiteral("  from dual"),
    };
    return sql;
}

// Q_Retorno as the host form holds it: the SQL above on "Data_Base", the two dates typed as dates,
// cached updates through `upd`, which has no statements (the readers' rows stay in memory). Both
// the host form and the test fixture set it up through this one routine.
inline void ConfiguraQ_Retorno(Query& q, UpdateSQL& upd)
{
    q.Close();
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Assign(Q_RetornoSQL());
    q.DeclareField(QStringLiteral("DATA_VENCIMENTO"), FieldType::Date);
    q.DeclareField(QStringLiteral("DATA_PAGAMENTO"), FieldType::Date);
    q.setCachedUpdates(true);
    q.setUpdateObject(&upd);
}

}  // namespace kelto
