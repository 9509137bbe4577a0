// Built only into libkelto_financeiro.so: the library's start-up block runs when the host loads
// it. Linked last, so every other unit of the library is initialized before it.
#include "frame/U_Library.h"

#include <QApplication>
#include <cstdio>
#include <exception>

namespace {

struct CargaModulo {
    CargaModulo()
    {
        // Forms need the host's Qt application; a host that loads the library before creating
        // it gets the start-up at its first DBSync instead.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
        try {
            kelto::frame::LibInit();
        } catch (const std::exception& e) {
            // Nothing may escape a library's load; DBSync tries again and reports the failure.
            std::fprintf(stderr, "kelto_financeiro: start-up failed: %s\n", e.what());
        }
    }
    // Runs as the library is unloaded, LibExit called or not.
    ~CargaModulo() { kelto::frame::LibDescarrega(); }
};

const CargaModulo carga;

}  // namespace
