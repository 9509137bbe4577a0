#pragma once
// The dialog seam for tests: every dialog is answered from a queue the test fills beforehand and
// written to a transcript (what was shown, its kind, text, buttons and the answer given).
// A dialog for which nothing is scripted, or whose scripted answer is of another sort, fails
// loudly: onUnexpected is called (tests point it at ADD_FAILURE) and UnexpectedDialog is thrown.
// Previews and prints ask nothing; they are only recorded.
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>

namespace kelto::ui {

class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct Shown {
    enum class What { Message, Input, OpenFile, PrinterSetup, Preview, Print, Modal };
    What what = What::Message;
    MsgKind kind = MsgKind::Information;  // messages only
    Buttons buttons = mbOKOnly;           // messages only
    QString caption;                      // message or input caption, preview title, form caption
    QString text;                         // message text, input prompt, form object name
    QString answer;                       // "Yes", the typed text, the chosen path, "OK", "cancel"...
    OpenFileOptions file;                 // open dialog only
    int pages = 0;                        // preview and print only
    // One line for failure output: "confirmation [Yes/No] Deseja imprimir? -> Yes".
    QString toString() const;
};

QString resultName(ModalResult r);  // "OK", "Cancel", "Yes"...

class ScriptedDialogs : public Dialogs {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;  // answers left unused are reported through onUnexpected

    // --- the script, consumed in order ---
    // The next message answers r; with expectedText (and kind) the message must match exactly.
    ScriptedDialogs& answer(ModalResult r);
    ScriptedDialogs& expectMessage(MsgKind kind, const QString& text, ModalResult r = mrOk);
    ScriptedDialogs& typeInput(const QString& text);
    ScriptedDialogs& cancelInput();
    ScriptedDialogs& chooseFile(const QString& path);
    ScriptedDialogs& cancelFile();
    ScriptedDialogs& confirmPrinter(bool ok, int fromPage = 0, int toPage = 0);
    // A modal form: shown, then given the result r (as if the user closed it that way)...
    ScriptedDialogs& modal(ModalResult r);
    // ...or shown and handed to action, which drives it (clicks its buttons); the answer is the
    // form's modal result afterwards. A form the action leaves open is unexpected.
    ScriptedDialogs& modal(std::function<void(Form&)> action);

    // A message whose only button is OK is answered OK without a script entry (off by default).
    void setAnswerOkMessages(bool on) { answerOk_ = on; }

    std::function<void(const QString&)> onUnexpected;  // default: log to stderr
    std::function<void(Printable&)> onPreview;         // lets a test look at what was previewed
    std::function<void(Printable&)> onPrint;

    const QList<Shown>& transcript() const { return transcript_; }
    QStringList lines() const;      // transcript as toString() lines
    QList<Shown> messages() const;  // the message dialogs only
    int pending() const { return int(script_.size()); }
    void clear();

    ModalResult message(MsgKind kind, const QString& text, const Buttons& buttons, const QString& caption) override;
    QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) override;
    std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& defaultValue) override;
    std::optional<QString> openFile(const OpenFileOptions& options) override;
    bool printerSetup(QPrinter& printer, const PrintDialogOptions& options) override;
    void preview(Printable& document) override;
    void print(Printable& document, QPrinter* printer) override;
    ModalResult showModal(Form& form) override;

private:
    struct Step {
        Shown::What what;
        ModalResult result = mrNone;
        std::optional<QString> text;  // typed input or chosen path; none = cancel
        std::optional<MsgKind> expectKind;
        std::optional<QString> expectText;
        int fromPage = 0, toPage = 0;
        std::function<void(Form&)> action;
    };
    Step take(Shown::What what, const Shown& shown);
    [[noreturn]] void fail(const QString& why, const Shown& shown);

    std::deque<Step> script_;
    QList<Shown> transcript_;
    bool answerOk_ = false;
};

}  // namespace kelto::ui
