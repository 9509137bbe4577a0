#pragma once
// The library's life cycle: LibInit (at load), DBSync (taking over the host's connection, its
// parameters and language), LibShowForm (the two entry points that open a form) and LibExit.

#include "platform/core/DataHora.h"
#include "platform/ui/EventGuard.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace kelto::ui {
class Form;
}

namespace kelto::frame {

// pastaExecutavel: the folder of the host's executable ("traducaodevexpress.ini"); empty takes
// the running application's. Runs once; a second call does nothing while the library is loaded.
void LibInit(const QString& pastaExecutavel = {});
bool LibIniciada();

// Takes over the host's connection (a kelto::sql::Connection*): attaches Database1 to it, reads
// and deletes the hand-over rows, replaces Database1's parameters by them, attaches again and
// sets the language from "LANGUAGE". Any failure reaches the host; steps done stay done.
void DBSync(void* Handle);

// Modeless: shows the form and returns; it stays, owned by the application object, a dialog-type
// window transient for the host's window it was called from (kept above it). Modal: shows
// it unless the server's clock is more than 3 hours away from the workstation's (exactly 3
// hours still shows it), then frees it either way. Both clocks are read first.
void LibShowForm(ui::Form* Form, bool Modal);

void LibExit();

// The library's finalization, as it is unloaded or the process ends with it loaded: what LibExit
// would free is freed, so a host that quits without LibExit (after a failure) keeps no handler of
// the module's in the platform, which outlives the module's code.
void LibDescarrega();

// The clocks LibShowForm compares; tests replace them.
struct Relogios {
    std::function<TDateTime()> servidor;  // DataHoraServidor
    std::function<TDateTime()> local;     // the workstation's Now
};
Relogios& relogios();

[[noreturn]] void RecursoNaoDisponivel(const char* entrada);
// The feature entry points whose routine is not linked into this build.
QStringList entradasNaoDisponiveis();

}  // namespace kelto::frame
