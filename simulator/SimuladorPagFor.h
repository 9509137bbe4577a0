#pragma once
// The bank's side of a Bradesco PagFor remittance (500 positions), for tests and the demo only:
// the return the bank sends back in the same layout. The header says at 068 whether the file
// confirms schedulings ("1", when any item is scheduled) or payments ("2"), and holds "1" at 106
// where the remittance holds "0". Every detail record gets its occurrence codes at 279-288 (paid:
// "BW", or "HF" in a scheduling file; scheduled: "BD"; rejected: "AE") and its effective date at
// 266-273; the trailer comes back as it went.
#include "simulator/SimuladorBanco.h"

namespace kelto::simulacao {

// referencia: positions 120-135 of the detail record, trimmed ("D123", or a tracking code).
QStringList SimulaRetornoPagFor(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide);

}  // namespace kelto::simulacao
