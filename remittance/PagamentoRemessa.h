#pragma once
// The current row of Q_Pagamento: the electronic payment being sent.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace kelto {

struct PagamentoRemessa {
    qint64 SEQUENCIAL_PAGAMENTO = 0;
    QString CODIGO_BANCO;
    QString NUMERO_CONTA;
    QDateTime DATA;
    QString USUARIO;
    QDate DATA_PAGAMENTO;
    qint64 VALOR_TOTAL = 0;  // cents
    QString SITUACAO;        // "A" approved, "E" sent
    qint64 SEQUENCIAL_CONTA_CORRENTE = 0;
    QString NUMERO_PAGAMENTO;
    QString RAZAO_SOCIAL_EMPRESA;
    QString LEIAUTE_PAGFOR;
    int REMESSA_PIX = 0;
    QString DATA_PAGAMENTO_ARQUIVO;  // "YYYYMMDD"
};

}  // namespace kelto
