#pragma once
// The bank's side of a Safra remittance (400 positions), for tests and the demo only: the return
// the bank sends back. The header's "1" at 002 becomes "2". Every detail record keeps positions
// 001-107 (the reference at 038-062, the CPF or CNPJ, the title number) and is written anew from
// 108 on: a scheduled item as kind "C" (bank, agency, account and amount, no effective date); a
// paid or rejected one as kind "L" for account credits and cheques ("CC", "DOC", "TED", "CHQ" at
// 140-142) or "K" for boletos, with its effective date; the occurrence code at 109-110 ("00";
// rejected: "13", or the decision's own code). A transfer's number goes to 121-135. The name,
// due date and amounts are taken from the remittance; the trailer comes back as it went.
#include "simulator/SimuladorBanco.h"

namespace kelto::simulacao {

// referencia: positions 038-062 of the detail record, trimmed ("D000...0123").
QStringList SimulaRetornoSafra(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide);

}  // namespace kelto::simulacao
