#pragma once
// The demo's electronic payments and its logo. The static rows (company, banks, accounts,
// suppliers, cheques, receivable titles) are in demo.sql; the payments are built here because
// their bar codes, typeable lines and PIX payloads carry check digits that depend on the day the
// database is created.
#include "platform/core/DataHora.h"

#include <QByteArray>
#include <QString>

namespace kelto::db {

// SQLite script inserting the payable titles, their modalities and the payments with their
// items and transfers. Dates are relative to hoje (a day count at midnight).
QString ScriptPagamentosDemo(TDateTime hoje);

// A small 24-bit BMP: the company's logo ("a stored bitmap").
QByteArray LogotipoDemoBmp();

// Check digits the demo data is built with (public rules of FEBRABAN boletos and bills).
int DigitoGeralBoleto(const QString& codigo44);  // modulo 11 of position 5; 0, 1, 10 give 1
int DigitoModulo10(const QString& digitos);      // weights 2, 1 from the right
QString FatorVencimento(TDateTime vencimento);   // 4 digits; restarts at 1000 after 9999

}  // namespace kelto::db
