#include "platform/ui/EventGuard.h"

#include "platform/core/Traducao.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDebug>

namespace kelto::ui {

namespace {

ExceptionHandler g_handler;

void defaultHandler(QObject*, const kelto::Exception& e)
{
    if (hasDialogs())
        dialogs().message(MsgKind::Error, e.Message(), mbOKOnly);
    else
        qCritical().noquote() << "unhandled exception:" << e.Message();
}

}  // namespace

ExceptionHandler setExceptionHandler(ExceptionHandler h)
{
    ExceptionHandler previous = std::move(g_handler);
    g_handler = std::move(h);
    return previous;
}

void handleException(QObject* sender, const kelto::Exception& e) noexcept
{
    try {
        if (g_handler)
            g_handler(sender, e);
        else
            defaultHandler(sender, e);
    } catch (const std::exception& inner) {
        // The handler itself failed (the database asked for the friendly text is gone): there is
        // nobody left to tell but the log.
        qCritical().noquote() << "exception handler failed:" << QString::fromUtf8(inner.what())
                              << "while handling:" << e.Message();
    } catch (...) {
        qCritical().noquote() << "exception handler failed while handling:" << e.Message();
    }
}

bool guard(QObject* sender, const std::function<void()>& f) noexcept
{
    try {
        f();
        return true;
    } catch (const kelto::EAbort&) {
        return false;
    } catch (const UnexpectedDialog& e) {
        // A test's script went wrong; ScriptedDialogs has already reported it. Showing it as an
        // error dialog would only open another unexpected dialog.
        qCritical().noquote() << "unexpected dialog:" << QString::fromUtf8(e.what());
        return false;
    } catch (const kelto::Exception& e) {
        handleException(sender, e);
        return false;
    } catch (const std::exception& e) {
        handleException(sender, kelto::Exception(QString::fromUtf8(e.what())));
        return false;
    } catch (...) {
        handleException(sender, kelto::Exception(Traduz("Exceção desconhecida")));
        return false;
    }
}

}  // namespace kelto::ui
