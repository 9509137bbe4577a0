#pragma once
// "kelto demo": the host's whole sequence without a display, on a fresh demo database, through
// the scripted dialog seam; one line per step on out. It logs in, hands the connection over,
// sends every approved payment through the payment list (typing the demo password), answers
// each CNAB 240 file sent with a return made by the bank simulator, reads that return through
// the host's return form and the bank's reader entry point, applies it, prints one account's
// cheques with their backs, copies, list and receipts into files, and ends the module.
#include <QString>
#include <QTextStream>

namespace kelto::host {

// pasta: where the database, the bank files and the settings go; it must not hold a database
// yet. Empty: a temporary folder, removed at the end. Everything the demo writes (XDG folders
// included) stays inside it. Answers 0 when every step went as expected; a payment whose bank
// generator is not in this version is expected, any other failure is not.
int executaDemo(QTextStream& out, const QString& pasta = {});

}  // namespace kelto::host
