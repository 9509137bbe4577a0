#pragma once
// The form of the original platform over QDialog: modal and modeless showing, the modal result,
// key preview (the form sees keys before the focused control), Enter as Tab, Esc hooks and the
// events the module's handlers are bound to. Events raised by Qt run through the guard; setting
// the modal result, Close() and Click() are code and let exceptions reach the code.
#include "platform/ui/Dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>

class QKeyEvent;

namespace kelto::ui {

enum CloseAction { caNone, caHide, caFree, caMinimize };

// What Enter does on a form whose key handler applies Enter as Tab.
struct EnterRules {
    QList<const QMetaObject*> keepEnter;        // these controls receive Enter themselves
    QList<const QMetaObject*> gridsMoveColumn;  // grids whose selected column moves right on Enter
    static EnterRules none();                   // every control but a grid passes the focus on
    static EnterRules memos();                  // multi-line edits keep Enter
};

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& c) { setWindowTitle(c); }

    void Show();              // modeless: shown without waiting; stays alive after closing
    ModalResult ShowModal();  // modal, through the current dialog seam
    void Close();             // OnClose, then hidden; a modal form answers mrCancel

    ModalResult modalResult() const { return modalResult_; }
    // On a modal form a result other than mrNone closes it once the running handler is done
    // (so the handler's remaining lines still run on a visible form, as the module expects).
    void setModalResult(ModalResult r);
    bool modalRunning() const { return modalRunning_; }

    void setKeyPreview(bool on) { keyPreview_ = on; }
    bool keyPreview() const { return keyPreview_; }

    // Enter as Tab: call from OnKeyPress. For Enter ('\r') in a grid of rules.gridsMoveColumn:
    // moves its column (wrapping to the first) and leaves the key to the grid; in a control of
    // rules.keepEnter: nothing; elsewhere consumes the key and focuses the next control.
    void enterAsTab(QChar& key, const EnterRules& rules);
    // A dialog's accepting button: Enter as Tab in its last field (no field after it, buttons
    // aside) presses it, as Enter ends a dialog; between fields Enter still moves on. Null: none.
    void setEnterAccepts(QAbstractButton* button) { enterAccepts_ = button; }

    // The events. Each gets the form as sender where the original passed one.
    std::function<void(QChar& key)> OnKeyPress;  // with key preview; set key to QChar() to consume it
    std::function<void()> OnShow;
    std::function<void()> OnActivate;  // on showing and whenever the form is reactivated
    std::function<void(CloseAction& action)> OnClose;
    std::function<void()> OnDestroy;
    std::function<void()> OnEscape;  // Esc that no control took; unset: Esc does nothing

    // For Dialogs implementations: the modal life of the form.
    ModalResult execModal();  // QDialog's loop
    void beginModal();        // modal state without a loop (scripted showing)
    void checkModalResult();  // closes a modal form whose result was set
    ModalResult endModal();

    bool previewKey(QObject* receiver, QKeyEvent* event);  // called by the key-preview filter

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

public Q_SLOTS:
    void accept() override;  // mrOk
    void reject() override;  // mrCancel (QDialog's own Esc and close paths never reach it here)

private:
    void fireActivate();
    void fitTitle();
    bool focusInLastField() const;

    ModalResult modalResult_ = mrNone;
    bool modalRunning_ = false;
    bool keyPreview_ = false;
    bool active_ = false;
    QPointer<QAbstractButton> enterAccepts_;
};

// The form a widget sits on, or null.
Form* parentForm(QWidget* w);

// The width a window needs for its whole title in the title bar: the text in the bar's bold font
// and the frame's icon and buttons around it. A form opens and stays at least this wide (unless
// its size is fixed).
int titleWidth(const QString& title);

}  // namespace kelto::ui
