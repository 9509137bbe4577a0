#pragma once
// One line of the remittance log that a generator's own checks found: the row's
// SEQUENCIAL_TITULO_PAGAR and CODIGO_FORNECEDOR and the message. Every bank's checks return
// these; the shared procedure writes them to the log.
#include <QString>
#include <QtGlobal>

namespace kelto {

struct ProblemaRemessa {
    qint64 Sequencial = 0;
    qint64 Codigo = 0;
    QString Mensagem;
};

}  // namespace kelto
