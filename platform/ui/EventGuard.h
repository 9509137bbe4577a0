#pragma once
// The guard around every event handler. An exception escaping a Qt slot inside a modal loop
// takes the process down, so each handler Qt calls runs inside guard():
//  - the silent abort (kelto::EAbort) is swallowed: the handler stops, the form stays as it was;
//  - any other exception goes to the application's exception handler (later TF_Erro.Translate),
//    and the form stays open;
//  - nothing escapes, not even a failing handler.
// Code that calls a handler itself (Click(), an ItemIndex set by code) does not pass the guard:
// the exception reaches that code, as the code that clicks expects.
#include "platform/core/Excecoes.h"

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace kelto::ui {

// The application's exception handler: Sender is the object whose event raised, E the exception
// (an exception that is not one of ours arrives as a kelto::Exception carrying its text).
using ExceptionHandler = std::function<void(QObject* sender, const kelto::Exception& e)>;

// Installs h (an empty function restores the default, which shows E's message as an error
// dialog on the current seam) and answers the previous handler.
ExceptionHandler setExceptionHandler(ExceptionHandler h);

// Hands e to the installed handler; a handler that fails is logged, never rethrown.
void handleException(QObject* sender, const kelto::Exception& e) noexcept;

// Runs f; true when it ended normally, false when it raised (and the exception was dealt with).
bool guard(QObject* sender, const std::function<void()>& f) noexcept;

// Connects signal to handler through the guard. The handler takes the signal's arguments, or
// none (most handlers only need to know that the event happened).
template <typename Sender, typename Signal, typename Context, typename Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, Context* context, Handler handler)
{
    return QObject::connect(sender, signal, context, [sender, context, handler](auto&&... args) {
        guard(sender, [&] {
            if constexpr (std::is_member_function_pointer_v<Handler>) {
                if constexpr (std::is_invocable_v<Handler, Context*, decltype(args)...>)
                    std::invoke(handler, context, args...);
                else
                    std::invoke(handler, context);
            } else {
                static_cast<void>(context);  // only a member handler is called on it
                if constexpr (std::is_invocable_v<Handler, decltype(args)...>)
                    std::invoke(handler, args...);
                else
                    std::invoke(handler);
            }
        });
    });
}

}  // namespace kelto::ui
