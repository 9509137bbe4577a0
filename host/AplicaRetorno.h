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

// What applying would make of a row of Q_Retorno: a payment to confirm, a scheduling (a row
// without status too) or a rejection to record; one of these applied before (the item confirmed,
// the same scheduling or rejection recorded); or nothing: no item found, an item of a payment not
// sent, or a row the reader could not tell a payment item from a transfer.
enum class DesfechoLinha { Pago, Agendado, Rejeitado, JaAplicado, Ignorado, NaoEncontrado, NaoEnviado };

// One row as applying records it, its key taken once.
struct LinhaRetorno {
    DesfechoLinha desfecho = DesfechoLinha::NaoEncontrado;
    bool transferencia = false;
    qint64 item = -1;  // -1: the row names none
    QString ocorrencias;
    QVariant data, valor, banco;
    QString marca() const;  // what the record says: "O", "A", "R", or empty (nothing recorded)
};

// The rows of one reading, judged against the database: whether the item (or transfer item)
// exists, whether its payment was recorded as sent, whether the row was applied before. Its
// statements are prepared once for all the rows. `banco`: as AplicaRetorno's.
class LinhasRetorno {
public:
    explicit LinhasRetorno(int banco = 0);
    LinhaRetorno linha(Query& Q_Retorno);  // the current row
    void registra(const LinhaRetorno& l);  // records its outcome

private:
    int banco_;
    Query itens_, transferencias_, registrado_, registra_;
};

}  // namespace kelto::host
