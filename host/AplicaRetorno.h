#pragma once
// The host's application of a return reading: the rows a reader left in Q_Retorno are applied
// to the ERP's tables in one transaction. A paid row confirms its item (RETORNO 'O') and settles
// its title with the bank's date; a scheduled row (AGENDAMENTO 1, or, where the reader leaves
// AGENDAMENTO empty, a "BD" among its codes or no "00"), a row without status (the bank answered
// without an outcome yet) and a rejected row leave the item open. Every
// applied row is recorded with its date, amount and occurrence codes in
// KELTO_FIN.RETORNO_PAGAMENTO_BANCO. An item already confirmed is never confirmed again, and a
// scheduled or rejected row already recorded with the same date, amount, codes and bank is not
// recorded again, so applying the same file a second time, in this process or another, changes
// nothing. Any failure rolls everything back and passes on.
#include "platform/data/Database.h"
#include "platform/data/Query.h"

namespace kelto::host {

struct ResumoAplicacao {
    int confirmados = 0;
    int agendados = 0;
    int rejeitados = 0;
    int ignorados = 0;   // no item the row can name, already confirmed, or already recorded
};

ResumoAplicacao AplicaRetorno(Database& db, Query& Q_Retorno);

// What applying would make of Q_Retorno's current row: a payment to confirm (unless confirmed
// before), a scheduling (a row without status too) or a rejection to record, or nothing (no item,
// or a row the reader could not tell a payment item from a transfer).
enum class DesfechoLinha { Pago, Agendado, Rejeitado, Ignorado };
DesfechoLinha Desfecho(Query& Q_Retorno);

}  // namespace kelto::host
