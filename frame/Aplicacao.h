#pragma once
// The application object of the module: the owner of the shared dialogs, the data module and
// the forms left open by a modeless entry point. Qt widgets take only widgets as parents, so
// ownership is a list of guarded pointers: an object freed elsewhere simply leaves the list, and
// what is still alive when the library is unloaded is freed then.
#include <QList>
#include <QObject>
#include <QPointer>

namespace kelto::frame {

class Aplicacao {
public:
    static Aplicacao& instancia();
    ~Aplicacao();

    // o is freed with the application object unless it is freed before.
    void possui(QObject* o);
    bool possuiObjeto(const QObject* o) const;
    int objetosVivos() const;
    // The objects still owned, in the order they were handed over.
    QList<QObject*> objetos() const;

    // What the original platform called creating the application's window handle: the module's
    // forms need the host's Qt application with a user interface (offscreen will do).
    void CriaHandle() const;

    // Frees every object still owned (at unload; tests call it to start clean).
    void liberaTudo();

private:
    Aplicacao() = default;
    QList<QPointer<QObject>> objetos_;
};

}  // namespace kelto::frame
