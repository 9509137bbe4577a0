#pragma once
// For the headless demo: one boleto run per printer (each bank's open titles, numbered from the
// next free number) and both duplicata layouts, through the module's entry points with the
// host's titles, RDprint and invoice form. Every printed job goes into a file of its own in the
// given folder, and each file's path is told.
#include <QString>
#include <QTextStream>

namespace kelto::ui {
class ScriptedDialogs;
}

namespace kelto::host {

class ModuloFinanceiro;

// Counts in `falhas` a run that printed nothing, a title left without its number or mark, or an
// error.
void ImprimeBoletosEDuplicatasDemo(ModuloFinanceiro& modulo, ui::ScriptedDialogs& dialogos, const QString& pasta,
                                   QTextStream& out, int& falhas);

}  // namespace kelto::host
