#include "frame/Aplicacao.h"

#include "platform/core/Excecoes.h"
#include "shared/U_Datamodule_Library.h"

#include <QApplication>

namespace kelto::frame {

Aplicacao& Aplicacao::instancia()
{
    static Aplicacao a;
    return a;
}

Aplicacao::~Aplicacao()
{
    // After the host's QApplication is gone (process exit) widgets can no longer be deleted;
    // the process is ending anyway.
    if (QCoreApplication::instance()) liberaTudo();
}

void Aplicacao::possui(QObject* o)
{
    if (o && !possuiObjeto(o)) objetos_.append(QPointer<QObject>(o));
}

bool Aplicacao::possuiObjeto(const QObject* o) const
{
    for (const auto& p : objetos_)
        if (p.data() == o) return true;
    return false;
}

int Aplicacao::objetosVivos() const
{
    int n = 0;
    for (const auto& p : objetos_)
        if (!p.isNull()) ++n;
    return n;
}

QList<QObject*> Aplicacao::objetos() const
{
    QList<QObject*> r;
    for (const auto& p : objetos_)
        if (!p.isNull()) r << p.data();
    return r;
}

void Aplicacao::CriaHandle() const
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw kelto::Exception(Traduz("O módulo financeiro precisa da aplicação Qt do programa principal."));
}

void Aplicacao::liberaTudo()
{
    const auto objetos = objetos_;
    objetos_.clear();
    // Newest first, so a form goes before the dialogs it may use.
    for (auto it = objetos.crbegin(); it != objetos.crend(); ++it) delete it->data();
}

}  // namespace kelto::frame
