#pragma once
// Shared routines of the module: the facts asked of the database (company, configuration,
// server clock, session parameters, printing right) and the general check digit of a boleto
// bar code, which is a pure computation.
#include <QString>

namespace kelto {

// ---- Pure computations ----------------------------------------------------------------------

// The general check digit (modulo 11) of a 44-position boleto bar code, 1 to 9. The code is
// trimmed of blanks and control characters, cut to 44 positions or filled with "0" on the right;
// any character that is not a digit counts as 0, and position 5 (the digit's own place) is
// skipped. Never fails.
int DigitoCodigoBarras(const QString& Codigo);

// ---- Database routines ----------------------------------------------------------------------
// EmpresaAtual, BuscaNomeEmpresa, LogotipoEmpresa, LeConfiguracao, DataHoraServidor, TemDireito
// and LeParametrosSessao are declared here when they are built; they run on the database name
// "Data_Base" and so belong to a library that links the data layer, not to km_shared_puro.

}  // namespace kelto
