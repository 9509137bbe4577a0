#pragma once
// The host's boleto screens: the data set of titles that the boleto printers receive (open
// titles of one bank, not yet sent, in key order, with the first bank number the clerk chose),
// and which bank each printer's layout serves.
#include "platform/data/Query.h"

#include <QList>
#include <QString>

namespace kelto::host {

struct LeiauteBoletoHost {
    const char* entrada;  // the module's entry point
    int banco;            // the bank whose titles it prints
    QString nome;         // as the menu shows it
};
const QList<LeiauteBoletoHost>& LeiautesBoletoHost();
const LeiauteBoletoHost* LeiauteBoletoPorEntrada(const QString& entrada);

// Gives q (on "Data_Base") its statement for the bank's titles; q is left closed.
void ConfiguraTitulosBoleto(Query& q, int banco, qint64 primeiroNumero);

// The number the next boleto of the bank would take: one after the highest given so far.
qint64 ProximoNumeroBoleto(int banco);

}  // namespace kelto::host
