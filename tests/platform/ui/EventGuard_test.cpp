/*
 * Tests guard, which runs a callable, catches whatever it throws and returns true only when the
 * callable finished. An EAbort thrown by Abort() is dropped silently. Any other exception reaches
 * the installed exception handler with the sender, as a kelto::Exception of its own type or
 * carrying the std::exception message or a fixed unknown-exception text. The handler is swapped
 * through setExceptionHandler, which returns the one it replaces so each test can put it back.
 * connectGuarded wraps Qt slots in the same guard, and the default handler shows the message as an
 * Error dialog through the dialog seam.
 */
#include "platform/ui/Button.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QPushButton>
#include "tests/platform/ui/QtPrinters.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace kelto;
using namespace kelto::ui;

namespace {

// Records what reached the application's handler; restores the previous handler afterwards.
struct HandlerSpy {
    // Each message that reached the handler, in order, with its sender in senders at the same
    // index.
    QStringList messages;
    QList<QObject*> senders;
    // Set with dynamic_cast on the reference the handler got, so it shows that the derived type
    // reaches the handler intact.
    bool lastWasDatabaseError = false;
    // The handler that was installed before the spy; the destructor puts it back.
    ExceptionHandler previous;
    HandlerSpy()
    {
        previous = setExceptionHandler([this](QObject* sender, const kelto::Exception& e) {
            messages << e.Message();
            senders << sender;
            lastWasDatabaseError = dynamic_cast<const EDatabaseError*>(&e) != nullptr;
        });
    }
    ~HandlerSpy() { setExceptionHandler(std::move(previous)); }
};

}  // namespace

TEST(EventGuard, AbortIsSilentOthersReachTheHandler)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        QStringList reached;
    };
    const Case cases[] = {
        {"silent abort", [] { Abort(); }, {}},
        {"database error",
         [] { throw EDatabaseError(QStringLiteral("ORA-00942: table or view does not exist")); },
         {QStringLiteral("ORA-00942: table or view does not exist")}},
        {"standard exception", [] { throw std::runtime_error("falhou"); }, {QStringLiteral("falhou")}},
        {"anything else", [] { throw 42; }, {QStringLiteral("Exceção desconhecida")}},
        {"no exception", [] {}, {}},
    };
    QObject sender;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandlerSpy spy;
        bool after = false;
        // after is set only when the body ran to its end, so for every case guard must return
        // exactly that.
        const bool ok = guard(&sender, [&] {
            c.raise();
            after = true;
        });
        EXPECT_EQ(ok, after);
        EXPECT_EQ(spy.messages, c.reached);
        // The sender is checked only for the cases where something reached the handler.
        if (!c.reached.isEmpty()) {
            EXPECT_EQ(spy.senders.value(0), &sender);
        }
    }
}

TEST(EventGuard, HandlerGetsTheExceptionByItsType)
{
    HandlerSpy spy;
    // A null sender is allowed.
    guard(nullptr, [] { throw EDatabaseError(QStringLiteral("CTB_ONLINE x")); });
    EXPECT_TRUE(spy.lastWasDatabaseError);
}

TEST(EventGuard, AFailingHandlerDoesNotEscape)
{
    // A handler that throws in turn; guard must contain that second exception too.
    ExceptionHandler previous =
        setExceptionHandler([](QObject*, const kelto::Exception&) { throw EDatabaseError(QStringLiteral("conexão perdida")); });
    EXPECT_NO_THROW(guard(nullptr, [] { throw kelto::Exception(QStringLiteral("x")); }));
    // Restores the handler by hand, since this test uses no HandlerSpy.
    setExceptionHandler(std::move(previous));
}

TEST(EventGuard, DefaultHandlerShowsTheMessageAsAnError)
{
    // No HandlerSpy here, so the default handler is the one in use.
    ScriptedDialogs d;
    d.onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    ScopedDialogs use(d);
    // The default handler shows the exception's message as an Error with OK only, which must match
    // this entry.
    d.expectMessage(MsgKind::Error, QStringLiteral("Conta Inexistente !"));
    guard(nullptr, [] { throw kelto::Exception(QStringLiteral("Conta Inexistente !")); });
    EXPECT_EQ(d.pending(), 0);
}

TEST(EventGuard, UnexpectedDialogIsNotShownAgainAsAnError)
{
    // The script failure is reported once by ScriptedDialogs; the guard must not open an error
    // dialog for it, which would be one more unexpected dialog.
    ScriptedDialogs d;
    QStringList problems;
    d.onUnexpected = [&](const QString& why) { problems << why; };
    ScopedDialogs use(d);
    // The unscripted confirmation throws UnexpectedDialog inside the guard.
    guard(nullptr, [] { MessageDlg(QStringLiteral("?"), MsgKind::Confirmation, mbYesNo); });
    EXPECT_EQ(problems.size(), 1);
    // Only the confirmation is in the transcript: no error dialog followed it.
    EXPECT_EQ(d.transcript().size(), 1);
}

TEST(EventGuard, NothingEscapesASlot)
{
    HandlerSpy spy;
    QPushButton b;
    int calls = 0;
    // connectGuarded takes a slot without the signal's bool argument as well as one with it.
    connectGuarded(&b, &QPushButton::clicked, &b, [&] {
        ++calls;
        throw EInOutError(QStringLiteral("disco cheio"));
    });
    // Each slot gets its own guard, so the first slot's throw does not stop this one from running.
    connectGuarded(&b, &QPushButton::clicked, &b, [&](bool checked) {
        ++calls;
        EXPECT_FALSE(checked);
        Abort();
    });
    EXPECT_NO_THROW(b.click());
    EXPECT_EQ(calls, 2);
    // The Abort() of the second slot reaches the handler neither.
    EXPECT_EQ(spy.messages, QStringList{QStringLiteral("disco cheio")});
    EXPECT_EQ(spy.senders.value(0), &b);
}

TEST(EventGuard, MemberHandlersConnectWithoutTheSignalArguments)
{
    struct Target : QObject {
        int clicks = 0;
        void b_enviarClick() { ++clicks; }
    } target;
    QPushButton b;
    // A member function with fewer parameters than the signal connects to the target object.
    connectGuarded(&b, &QPushButton::clicked, &target, &Target::b_enviarClick);
    b.click();
    EXPECT_EQ(target.clicks, 1);
}
