#pragma once
// Shared routines of the module: the facts asked of the database (company, configuration,
// server clock, session parameters, printing right) and the general check digit of a boleto
// bar code, which is a pure computation.
#include "platform/core/DataHora.h"

#include <QString>
#include <QVariant>
#include <memory>

class QImage;

namespace kelto {

// ---- Pure computations ----------------------------------------------------------------------

// The general check digit (modulo 11) of a 44-position boleto bar code, 1 to 9. The code is
// trimmed of blanks and control characters, cut to 44 positions or filled with "0" on the right;
// any character that is not a digit counts as 0, and position 5 (the digit's own place) is
// skipped. Never fails.
int DigitoCodigoBarras(const QString& Codigo);

// ---- Database routines ----------------------------------------------------------------------
// Built in km_shared_db (U_RotinasSistemaDb.cpp), which links the data layer. Each routine
// creates its own query on the database name "Data_Base", runs it and frees it; none keeps state.

// The current company code of the connection (an int), from KELTO.PKG_KELTO.Get_Empresa.
QVariant EmpresaAtual();

// The company's name in upper case (letters a to z only); "<Todas>" for a code <= 0, without
// touching the database; empty when the company has no row.
QString BuscaNomeEmpresa(double Codigo);

// The current company's logo, owned by the caller; nullptr when there is none. Never fails.
std::unique_ptr<QImage> LogotipoEmpresa();

// One column of the single-row configuration table KELTO.CONFIG_KELTO, its database type kept;
// Null (an invalid QVariant) when the table has no row. Coluna is a constant of the calling
// code: a name that is not a plain identifier is refused, it never reaches the SQL.
QVariant LeConfiguracao(const QString& Coluna);

// The database server's current date and time.
TDateTime DataHoraServidor();

// The printing right: granted for every action and form; consults nothing.
bool TemDireito(const QString& Acao, const QString& NomeForm);

// The host's connection parameters left in kelto.kelto_session: one "NAME=value" line per row
// whose name begins with "*BDE*" (every "*BDE*" removed from the name), in n_value order, each
// followed by a line break; those rows are then deleted (no commit of ours).
QString LeParametrosSessao();

}  // namespace kelto
