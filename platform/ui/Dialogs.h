#pragma once
// The one seam for everything that blocks: message dialogs, input boxes, the file-open and printer
// dialogs, print previews and the modal showing of a form. The module never calls QMessageBox or
// QDialog::exec itself; it asks the current Dialogs, which the host sets to QtDialogs and tests to
// ScriptedDialogs. Nothing installed is a programming error (a modal loop offscreen would hang a
// test), so dialogs() throws instead of falling back to Qt.
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>
#include <stdexcept>

class QPagedPaintDevice;
class QPageLayout;
class QPrinter;

namespace kelto::ui {

class Form;

// The modal results of the original platform, with its values, so code may keep mrOk, mrYes...
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

enum class MsgKind { Information, Warning, Error, Confirmation, Custom };

enum MsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };

// The buttons of a message dialog, in the order they are shown.
class Buttons {
public:
    Buttons(std::initializer_list<MsgDlgBtn> b) : list_(b) {}
    const QList<MsgDlgBtn>& list() const { return list_; }
    bool has(MsgDlgBtn b) const { return list_.contains(b); }
    bool operator==(const Buttons&) const = default;

private:
    QList<MsgDlgBtn> list_;
};
inline const Buttons mbOKOnly{mbOK};
inline const Buttons mbOKCancel{mbOK, mbCancel};
inline const Buttons mbYesNo{mbYes, mbNo};
inline const Buttons mbYesNoCancel{mbYes, mbNo, mbCancel};

ModalResult resultOf(MsgDlgBtn b);      // mbYes -> mrYes, mbHelp -> mrNone
QString captionOf(MsgDlgBtn b);         // "&Sim", "&Não", "OK", "Cancelar"...
QString captionOf(MsgKind k);           // "Informação", "Aviso", "Erro", "Confirmação"
QString kindName(MsgKind k);            // "information", "warning"... (transcripts)
QString buttonsText(const Buttons& b);  // "Yes/No"

// A CR inside a message is a line break (the module writes texts with #13); CR LF counts once.
QString withLineBreaks(const QString& text);

// Something that can be previewed, printed or saved as PDF (a page report, a text-printer job).
class Printable {
public:
    virtual ~Printable() = default;
    virtual QString title() const = 0;           // preview caption and print-job name
    virtual QPageLayout pageLayout() const = 0;  // paper, orientation and margins
    virtual int pageCount() = 0;                 // lays the pages out when not done yet
    // Paints pages fromPage..toPage (1-based; 0, 0 = all) on the device, one device page each.
    virtual void render(QPagedPaintDevice& device, int fromPage = 0, int toPage = 0) = 0;
};

struct OpenFileOptions {
    QString title;
    QString initialDir;
    QString fileName;        // preset name or full path
    QString filter;          // the original platform's syntax: "ret|*.ret|txt|*.txt"
    QString defaultExt;      // "REM": added to a chosen name that has no extension
    bool mustExist = false;  // off, as the original: the dialog also names a file to be created
};

// Writes every page of the document to a PDF file; EInOutError when the file cannot be written.
void writePdf(Printable& document, const QString& path);

// "ret|*.ret|txt|*.txt" -> "ret (*.ret);;txt (*.txt)"; an odd trailing description is kept alone.
QString qtFilter(const QString& vclFilter);
// The name with "." + ext added when its file part has no extension (ext empty: unchanged).
QString withDefaultExt(const QString& path, const QString& ext);

struct PrintDialogOptions {
    bool pageNumbers = false;  // let the user pick a page range
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message dialog; answers the modal result of the button pressed (closing it: mrCancel,
    // or mrOk when OK is its only button).
    virtual ModalResult message(MsgKind kind, const QString& text, const Buttons& buttons = mbOKOnly,
                                const QString& caption = {}) = 0;
    // The input box: the typed text, or defaultValue when the user cancels.
    virtual QString inputBox(const QString& caption, const QString& prompt, const QString& defaultValue) = 0;
    // The same box, telling a cancel (nothing) from an answer. A seam that cannot tell them
    // apart answers its inputBox.
    virtual std::optional<QString> inputQuery(const QString& caption, const QString& prompt, const QString& defaultValue)
    {
        return inputBox(caption, prompt, defaultValue);
    }
    // The chosen file's path; nothing when cancelled.
    virtual std::optional<QString> openFile(const OpenFileOptions& options) = 0;
    // The printer dialog on the given printer; true when the user confirms.
    virtual bool printerSetup(QPrinter& printer, const PrintDialogOptions& options = {}) = 0;
    // Modal preview, maximized and zoomed to fit, from which the user may print or save a PDF.
    virtual void preview(Printable& document) = 0;
    // Prints on the printer (the default one when null) without asking.
    virtual void print(Printable& document, QPrinter* printer = nullptr) = 0;
    // Shows the form modally and answers its modal result.
    virtual ModalResult showModal(Form& form) = 0;
};

// Thrown by dialogs() when no seam is installed.
class NoDialogs : public std::logic_error {
public:
    NoDialogs() : std::logic_error("no dialog seam installed (setDialogs)") {}
};

Dialogs& dialogs();               // the process-wide current seam
Dialogs* setDialogs(Dialogs* d);  // installs d (not owned), answers the previous one
bool hasDialogs();

// Installs a seam for a scope and puts the previous one back.
class ScopedDialogs {
public:
    explicit ScopedDialogs(Dialogs& d) : previous_(setDialogs(&d)) {}
    ~ScopedDialogs() { setDialogs(previous_); }
    ScopedDialogs(const ScopedDialogs&) = delete;
    ScopedDialogs& operator=(const ScopedDialogs&) = delete;

private:
    Dialogs* previous_;
};

// The calls of the original platform, on the current seam.
ModalResult MessageDlg(const QString& text, MsgKind kind, const Buttons& buttons = mbOKOnly);
void ShowMessage(const QString& text);  // information kind without the icon's caption; OK only
QString InputBox(const QString& caption, const QString& prompt, const QString& defaultValue);
// The input box that tells a cancel (nothing) from an answer.
std::optional<QString> InputQuery(const QString& caption, const QString& prompt, const QString& defaultValue);

}  // namespace kelto::ui
