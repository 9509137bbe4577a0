#pragma once
// The bank's side of a Unibanco remittance (320 positions), for tests and the demo only: the
// return in the bank's own layout of 500 positions, which is not the remittance's. A record of
// type 1 (tracked boleto) comes back as type 1; a record of type 2 as type 2 of modality "6"
// (taxes: "14" and "1" or "2" at 235-237, DARF or GPS), "9" (bar code: no payee agency at
// 037-040) or "0" (payments to an account). The item status is "17" (type 1) or "52" (type 2)
// for a paid item, "50" for a scheduled or rejected one; a rejected type 2 carries its occurrence
// code ("AE", or the decision's own). The effective date is ddmmyy (yymmdd for taxes).
#include "simulator/SimuladorBanco.h"

namespace kelto::simulacao {

// referencia: the item number of the record as the remittance writes it, trimmed.
QStringList SimulaRetornoUnibanco(const QStringList& remessa, const QDate& dataEfetiva, const DecisaoBanco& decide);

}  // namespace kelto::simulacao
