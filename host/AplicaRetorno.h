#pragma once
// The host's application of a return reading: the rows a reader left in Q_Retorno are applied
// to the ERP's tables in one transaction. Only items of payments recorded as sent (SITUACAO 'E')
// are applied: a row of a payment still pending or approved is set aside, since settling its
// bills would leave a payment that can never be sent; a row that names no existing item (a
// tracked title whose item was confirmed before reads as item "0") is not found and is never
// recorded. A paid row confirms its item (RETORNO 'O') and settles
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
    int ignorados = 0;    // no item found, of unknown kind, already confirmed, or already recorded
    int naoEnviados = 0;  // items of payments not recorded as sent: set aside
};

// `banco`: the bank the file was read for, recorded for the rows whose reader names none (PagFor,
// Safra); 0: none.
ResumoAplicacao AplicaRetorno(Database& db, Query& Q_Retorno, int banco = 0);

// Whether the item (or transfer item) of a row exists, and whether its payment was recorded as
// sent. Its statements are prepared once for all the rows of a reading.
enum class EnvioItem { Inexistente, NaoEnviado, Enviado };
class EnviosItens {
public:
    EnviosItens();
    EnvioItem envio(qint64 item, bool transferencia);

private:
    Query itens_, transferencias_;
};

// What applying would make of Q_Retorno's current row: a payment to confirm (unless confirmed
// before), a scheduling (a row without status too) or a rejection to record, or nothing: no
// item found, an item of a payment not sent, or a row the reader could not tell a payment item
// from a transfer.
enum class DesfechoLinha { Pago, Agendado, Rejeitado, Ignorado, NaoEncontrado, NaoEnviado };
DesfechoLinha Desfecho(Query& Q_Retorno, EnviosItens& envios);

}  // namespace kelto::host
