/*
 * Replaces the real dialogs in tests with a queue of scripted answers and a transcript. The
 * builder calls append Steps to script_ in order. Each dialog takes the front step through take,
 * which consumes it only when its kind matches, and appends a Shown with its answer to
 * transcript_. Any mismatch, empty script or broken expectation goes to fail, which records the
 * dialog as "(unexpected)", calls onUnexpected and throws UnexpectedDialog. OK-only messages need
 * no step when answerOk_ is set, preview and print never take one, and unused steps are reported
 * when the object is destroyed.
 */
#include "platform/ui/ScriptedDialogs.h"

#include "platform/ui/Form.h"

#include <QDebug>
#include <QPrinter>

namespace kelto::ui {

namespace {

// Gives the kind names used in the failure texts.
QString whatName(Shown::What w)
{
    switch (w) {
    case Shown::What::Message: return QStringLiteral("message");
    case Shown::What::Input: return QStringLiteral("input box");
    case Shown::What::OpenFile: return QStringLiteral("open dialog");
    case Shown::What::PrinterSetup: return QStringLiteral("printer dialog");
    case Shown::What::Preview: return QStringLiteral("preview");
    case Shown::What::Print: return QStringLiteral("print");
    case Shown::What::Modal: return QStringLiteral("modal form");
    }
    return {};
}

}  // namespace

QString resultName(ModalResult r)
{
    static const char* const names[] = {"None", "OK", "Cancel", "Abort",   "Retry",   "Ignore",
                                        "Yes",  "No", "All",    "NoToAll", "YesToAll"};
    // names is indexed by the value itself, so its order must match ModalResult from mrNone at
    // index 0 up to mrYesToAll. Other values are shown as numbers.
    return (r >= mrNone && r <= mrYesToAll) ? QString::fromLatin1(names[r]) : QString::number(int(r));
}

QString Shown::toString() const
{
    switch (what) {
    // Example: a confirmation with Yes and No answered Yes prints its kind, "[buttons]", the text
    // and "-> Yes".
    case What::Message: return QStringLiteral("%1 [%2] %3 -> %4").arg(kindName(kind), buttonsText(buttons), text, answer);
    case What::Input: return QStringLiteral("input box %1: %2 -> %3").arg(caption, text, answer);
    case What::OpenFile:
        // Shows the suggested file name, or the initial folder when there is none.
        return QStringLiteral("open dialog %1 -> %2").arg(file.fileName.isEmpty() ? file.initialDir : file.fileName, answer);
    case What::PrinterSetup: return QStringLiteral("printer dialog -> %1").arg(answer);
    case What::Preview: return QStringLiteral("preview %1 (%2 pages)").arg(caption).arg(pages);
    case What::Print: return QStringLiteral("print %1 (%2 pages)").arg(caption).arg(pages);
    case What::Modal: return QStringLiteral("modal form %1 -> %2").arg(text, answer);
    }
    return {};
}

// By default unexpected dialogs are logged with qCritical; a test can replace onUnexpected to
// collect them or make them fail.
ScriptedDialogs::ScriptedDialogs() : onUnexpected([](const QString& why) { qCritical().noquote() << "ScriptedDialogs:" << why; })
{}

ScriptedDialogs::~ScriptedDialogs()
{
    // Leftover steps are only reported, never thrown, since throwing from a destructor would
    // terminate the program.
    if (!script_.empty() && onUnexpected)
        onUnexpected(QStringLiteral("%1 scripted answer(s) never used; first: %2")
                         .arg(script_.size())
                         .arg(whatName(script_.front().what)));
}

ScriptedDialogs& ScriptedDialogs::answer(ModalResult r)
{
    // A message step with no expectations: any kind and any text accept this answer.
    script_.push_back({Shown::What::Message, r});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMessage(MsgKind kind, const QString& text, ModalResult r)
{
    Step s{Shown::What::Message, r};
    s.expectKind = kind;
    s.expectText = text;
    script_.push_back(std::move(s));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::typeInput(const QString& text)
{
    Step s{Shown::What::Input, mrOk};
    // With the text set, inputQuery returns it. cancelInput leaves text empty, so inputQuery
    // returns no value.
    s.text = text;
    script_.push_back(std::move(s));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelInput()
{
    script_.push_back({Shown::What::Input, mrCancel});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::chooseFile(const QString& path)
{
    Step s{Shown::What::OpenFile, mrOk};
    // The path goes through withDefaultExt when the dialog runs, just as a real choice would.
    s.text = path;
    script_.push_back(std::move(s));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelFile()
{
    script_.push_back({Shown::What::OpenFile, mrCancel});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::confirmPrinter(bool ok, int fromPage, int toPage)
{
    Step s{Shown::What::PrinterSetup, ok ? mrOk : mrCancel};
    s.fromPage = fromPage;
    // A fromPage of 0 leaves the printer's range alone (see printerSetup).
    s.toPage = toPage;
    script_.push_back(std::move(s));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::modal(ModalResult r)
{
    script_.push_back({Shown::What::Modal, r});
    return *this;
}

ScriptedDialogs& ScriptedDialogs::modal(std::function<void(Form&)> action)
{
    Step s{Shown::What::Modal, mrNone};
    // An action step has mrNone as its result: the action itself must close the form.
    s.action = std::move(action);
    script_.push_back(std::move(s));
    return *this;
}

QStringList ScriptedDialogs::lines() const
{
    QStringList out;
    for (const Shown& s : transcript_) out << s.toString();
    return out;
}

QList<Shown> ScriptedDialogs::messages() const
{
    QList<Shown> out;
    for (const Shown& s : transcript_)
        if (s.what == Shown::What::Message) out << s;
    return out;
}

void ScriptedDialogs::clear()
{
    // Clears both lists; the queued expectations are dropped without any report.
    script_.clear();
    transcript_.clear();
}

void ScriptedDialogs::fail(const QString& why, const Shown& shown)
{
    Shown s = shown;
    s.answer = QStringLiteral("(unexpected)");
    transcript_ << s;
    const QString text = QStringLiteral("%1: %2").arg(why, s.toString());
    if (onUnexpected) onUnexpected(text);
    // fail always throws, so no caller continues past it.
    throw UnexpectedDialog(text.toStdString());
}

ScriptedDialogs::Step ScriptedDialogs::take(Shown::What what, const Shown& shown)
{
    if (script_.empty()) fail(QStringLiteral("nothing scripted for this %1").arg(whatName(what)), shown);
    // On a mismatch the front step stays in the script.
    if (script_.front().what != what)
        fail(QStringLiteral("scripted a %1, got a %2").arg(whatName(script_.front().what), whatName(what)), shown);
    Step s = std::move(script_.front());
    script_.pop_front();
    return s;
}

ModalResult ScriptedDialogs::message(MsgKind kind, const QString& text, const Buttons& buttons, const QString& caption)
{
    Shown shown;
    shown.what = Shown::What::Message;
    shown.kind = kind;
    shown.buttons = buttons;
    shown.caption = caption.isEmpty() ? captionOf(kind) : caption;
    shown.text = text;
    const bool onlyOk = buttons == mbOKOnly;
    const bool scripted = !script_.empty() && script_.front().what == Shown::What::Message;
    ModalResult r = mrOk;
    // An OK-only box is answered OK without a step only when the next step is not a message. A
    // queued message step is always used, so its expectations still apply.
    if (onlyOk && answerOk_ && !scripted) {
        r = mrOk;
    } else {
        const Step s = take(Shown::What::Message, shown);
        if (s.expectKind && *s.expectKind != kind)
            fail(QStringLiteral("expected a %1 message").arg(kindName(*s.expectKind)), shown);
        if (s.expectText && *s.expectText != text) fail(QStringLiteral("expected the text \"%1\"").arg(*s.expectText), shown);
        bool offered = false;
        // The scripted result must come from one of the offered buttons: mrYes against an OK-only
        // box fails.
        for (MsgDlgBtn b : buttons.list()) offered = offered || resultOf(b) == s.result;
        if (!offered) fail(QStringLiteral("scripted answer %1 is not among the buttons").arg(resultName(s.result)), shown);
        r = s.result;
    }
    // The transcript gets this entry only when every check passed; a failed check is recorded by
    // fail instead.
    shown.answer = resultName(r);
    transcript_ << shown;
    return r;
}

QString ScriptedDialogs::inputBox(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    return inputQuery(caption, prompt, defaultValue).value_or(defaultValue);  // cancelling gives the default
}

std::optional<QString> ScriptedDialogs::inputQuery(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    Shown shown;
    shown.what = Shown::What::Input;
    shown.caption = caption;
    shown.text = prompt;
    const Step s = take(Shown::What::Input, shown);
    // A cancel is logged together with the default value the caller gets back.
    shown.answer = s.text ? *s.text : QStringLiteral("cancel (%1)").arg(defaultValue);
    transcript_ << shown;
    return s.text;
}

std::optional<QString> ScriptedDialogs::openFile(const OpenFileOptions& options)
{
    Shown shown;
    shown.what = Shown::What::OpenFile;
    shown.caption = options.title;
    shown.file = options;
    const Step s = take(Shown::What::OpenFile, shown);
    std::optional<QString> result;
    if (s.text) result = withDefaultExt(*s.text, options.defaultExt);
    shown.answer = result ? *result : QStringLiteral("cancel");
    transcript_ << shown;
    return result;
}

bool ScriptedDialogs::printerSetup(QPrinter& printer, const PrintDialogOptions& options)
{
    Shown shown;
    shown.what = Shown::What::PrinterSetup;
    const Step s = take(Shown::What::PrinterSetup, shown);
    const bool ok = s.result == mrOk;
    // The range is set only on OK, when page numbers are enabled and the step gave a fromPage
    // above 0.
    if (ok && options.pageNumbers && s.fromPage > 0) printer.setFromTo(s.fromPage, s.toPage);
    shown.answer = ok ? QStringLiteral("OK") : QStringLiteral("cancel");
    transcript_ << shown;
    return ok;
}

void ScriptedDialogs::preview(Printable& document)
{
    Shown shown;
    shown.what = Shown::What::Preview;
    shown.caption = document.title();
    shown.pages = document.pageCount();
    transcript_ << shown;
    // No step is consumed; onPreview, when set, lets the test inspect the document.
    if (onPreview) onPreview(document);
}

// The printer argument is ignored; only the title and the page count are recorded.
void ScriptedDialogs::print(Printable& document, QPrinter*)
{
    Shown shown;
    shown.what = Shown::What::Print;
    shown.caption = document.title();
    shown.pages = document.pageCount();
    transcript_ << shown;
    if (onPrint) onPrint(document);
}

ModalResult ScriptedDialogs::showModal(Form& form)
{
    Shown shown;
    shown.what = Shown::What::Modal;
    shown.caption = form.Caption();
    // The form is named by its object name, or by its class name when it has none.
    shown.text = form.objectName().isEmpty() ? QString::fromLatin1(form.metaObject()->className()) : form.objectName();
    Step s = take(Shown::What::Modal, shown);
    // Entered in the transcript before the form runs, so its own dialogs come after it.
    const qsizetype at = transcript_.size();
    transcript_ << shown;
    form.beginModal();
    // The form is shown and in its modal state while the action runs.
    form.show();
    try {
        if (s.action)
            s.action(form);  // exceptions from the form's code reach the test
        else
            form.setModalResult(s.result);
        form.checkModalResult();
    } catch (...) {
        // The form leaves its modal state before the exception is passed on, and its entry is
        // marked "(raised)".
        form.endModal();
        transcript_[at].answer = QStringLiteral("(raised)");
        throw;
    }
    if (form.isVisible()) {
        form.endModal();
        // Still visible after the step means the script never closed it; fail appends a second
        // entry marked "(unexpected)" and throws.
        fail(QStringLiteral("the script left the modal form open"), shown);
    }
    const ModalResult r = form.endModal();
    // The result endModal returns is both recorded and answered.
    transcript_[at].answer = resultName(r);
    return r;
}

}  // namespace kelto::ui
