#pragma once
// The host's application of a return reading: the rows a reader left in Q_Retorno are applied
// to the ERP's tables in one transaction. A paid row confirms its item (RETORNO 'O') and settles
// its title with the bank's date; a scheduled row (AGENDAMENTO 1, or, where the reader leaves
// AGENDAMENTO empty, a "BD" among its codes or no "00"), a row without status (the bank answered
// without an outcome yet) and a rejected row leave the item open. Every
// applied row is recorded with its date, amount and occurrence codes in
// KELTO_FIN.RETORNO_PAGAMENTO_BANCO. An item already confirmed is never confirmed again, so
// applying the same file twice changes nothing the second time. Any failure rolls everything
// back and passes on.
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace kelto::host {

struct ResumoAplicacao {
    int confirmados = 0;
    int agendados = 0;
    int rejeitados = 0;
    int ignorados = 0;   // no item the row can name, or already confirmed
};

ResumoAplicacao AplicaRetorno(Database& db, Query& Q_Retorno);

}  // namespace kelto::host
