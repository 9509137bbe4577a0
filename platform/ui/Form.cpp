#include "platform/ui/Form.h"

#include "platform/ui/EventGuard.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>

namespace kelto::ui {

namespace {

bool g_sendingChangedKey = false;

// The form whose key preview a key typed in w belongs to: the nearest form up to w's own window.
// A message box, a file dialog or a pop-up shown over a form is a window of its own: its keys
// answer it alone and never reach the form's handler.
Form* formOfWindow(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* f = qobject_cast<Form*>(w)) return f;
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

// Key preview for every form: one application-wide filter, so controls created after the form
// (or inside composite widgets) are covered without filters of their own.
class KeyPreviewFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress || g_sendingChangedKey || !obj->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obj);
        // Only the first receiver: a key a control ignores is offered to its parents again.
        QWidget* focus = QApplication::focusWidget();
        if (focus ? w != focus : !qobject_cast<Form*>(w)) return false;
        Form* f = formOfWindow(w);
        if (!f || !f->keyPreview()) return false;
        return f->previewKey(w, static_cast<QKeyEvent*>(ev));
    }
};

void ensureKeyPreviewFilter()
{
    static QPointer<QObject> filter;
    if (!filter && QCoreApplication::instance()) {
        filter = new KeyPreviewFilter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}

// The character the original platform's key-press event would carry; null when it has none.
QChar keyChar(const QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return (e->modifiers() & Qt::ControlModifier) ? QChar(u'\n') : QChar(u'\r');
    case Qt::Key_Escape: return QChar(0x1b);
    case Qt::Key_Backspace: return QChar(0x08);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return {};
    default: break;
    }
    const QString t = e->text();
    return t.size() == 1 ? t.at(0) : QChar();
}

int keyCodeOf(QChar c)
{
    if (c == u'\r') return Qt::Key_Return;
    if (c.unicode() == 0x1b) return Qt::Key_Escape;
    if (c.unicode() == 0x08) return Qt::Key_Backspace;
    const QChar u = c.toUpper();
    return (u.unicode() >= 0x20 && u.unicode() < 0x7f) ? int(u.unicode()) : 0;
}

void moveColumn(QAbstractItemView* view)
{
    QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model) return;
    const QModelIndex cur = view->currentIndex();
    const int cols = model->columnCount(cur.parent());
    if (cols <= 0) return;
    auto* table = qobject_cast<QTableView*>(view);
    int col = cur.isValid() ? cur.column() : -1;
    for (int i = 0; i < cols; ++i) {
        col = (col + 1) % cols;
        if (!table || !table->isColumnHidden(col)) break;
    }
    view->setCurrentIndex(model->index(cur.isValid() ? cur.row() : 0, col, cur.parent()));
}

}  // namespace

EnterRules EnterRules::none() { return {{}, {&QAbstractItemView::staticMetaObject}}; }

EnterRules EnterRules::memos()
{
    return {{&QPlainTextEdit::staticMetaObject, &QTextEdit::staticMetaObject}, {&QAbstractItemView::staticMetaObject}};
}

Form* parentForm(QWidget* w)
{
    for (; w; w = w->parentWidget())
        if (auto* f = qobject_cast<Form*>(w)) return f;
    return nullptr;
}

int titleWidth(const QString& title)
{
    QFont f = QApplication::font();
    f.setBold(true);
    constexpr int kFrame = 100;  // the window's icon and its minimize, maximize and close buttons
    return QFontMetrics(f).horizontalAdvance(title) + kFrame;
}

Form::Form(QWidget* parent) : QDialog(parent) { ensureKeyPreviewFilter(); }

void Form::fitTitle()
{
    if (!isWindow() || windowTitle().isEmpty()) return;
    const int w = std::min(titleWidth(windowTitle()), maximumWidth());
    if (width() < w) resize(w, height());
}

Form::~Form()
{
    if (OnDestroy) guard(this, OnDestroy);
}

void Form::Show() { show(); }

ModalResult Form::ShowModal() { return dialogs().showModal(*this); }

void Form::Close() { close(); }

void Form::setModalResult(ModalResult r)
{
    modalResult_ = r;
    if (modalRunning_ && r != mrNone) QMetaObject::invokeMethod(this, &Form::checkModalResult, Qt::QueuedConnection);
}

void Form::accept() { setModalResult(mrOk); }

void Form::reject() { setModalResult(mrCancel); }

ModalResult Form::execModal()
{
    beginModal();
    QPointer<Form> self(this);
    QDialog::exec();
    return self ? endModal() : mrCancel;
}

void Form::beginModal()
{
    modalResult_ = mrNone;
    modalRunning_ = true;
}

void Form::checkModalResult()
{
    if (!modalRunning_ || modalResult_ == mrNone || !isVisible()) return;
    CloseAction action = caHide;
    if (OnClose && !guard(this, [&] { OnClose(action); })) action = caNone;
    if (action == caNone) {
        modalResult_ = mrNone;  // the handler kept the form open
        return;
    }
    QDialog::done(int(modalResult_));
    if (action == caFree) deleteLater();
}

ModalResult Form::endModal()
{
    modalRunning_ = false;
    if (isVisible()) hide();
    return modalResult_;
}

void Form::enterAsTab(QChar& key, const EnterRules& rules)
{
    if (key != QChar(u'\r')) return;
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget()) {
        for (const QMetaObject* m : rules.gridsMoveColumn) {
            if (m->cast(w)) {
                moveColumn(qobject_cast<QAbstractItemView*>(w));
                return;  // the grid gets Enter as well
            }
        }
        for (const QMetaObject* m : rules.keepEnter)
            if (m->cast(w)) return;
    }
    key = QChar();
    if (enterAccepts_ && enterAccepts_->isEnabled() && enterAccepts_->isVisibleTo(this) && focusInLastField()) {
        enterAccepts_->click();
        return;
    }
    focusNextChild();
}

bool Form::focusInLastField() const
{
    QWidget* atual = focusWidget();
    if (!atual) return false;
    // The focus chain of a window runs through the window itself: reaching it is the end.
    for (QWidget* w = atual->nextInFocusChain(); w && w != atual && w != this; w = w->nextInFocusChain()) {
        if (w->window() != this || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
        if (w->focusProxy() || qobject_cast<QAbstractButton*>(w)) continue;
        return false;
    }
    return true;
}

bool Form::previewKey(QObject* receiver, QKeyEvent* event)
{
    if (!OnKeyPress) return false;
    QChar key = keyChar(event);
    if (key.isNull()) return false;
    const QChar original = key;
    if (!guard(this, [&] { OnKeyPress(key); })) return true;  // a failing handler eats the key
    if (key.isNull()) return true;
    if (key == original) return false;
    // The handler changed the key: the control receives the new one instead.
    QKeyEvent changed(QEvent::KeyPress, keyCodeOf(key), event->modifiers(), QString(key));
    g_sendingChangedKey = true;
    QCoreApplication::sendEvent(receiver, &changed);
    g_sendingChangedKey = false;
    return true;
}

void Form::showEvent(QShowEvent* e)
{
    fitTitle();
    QDialog::showEvent(e);
    if (e->spontaneous()) return;
    if (OnShow) guard(this, OnShow);
    if (!active_) fireActivate();
}

void Form::hideEvent(QHideEvent* e)
{
    QDialog::hideEvent(e);
    if (!e->spontaneous()) active_ = false;
}

void Form::fireActivate()
{
    active_ = true;
    if (OnActivate) guard(this, OnActivate);
}

bool Form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !active_ && isVisible())
        fireActivate();
    else if (e->type() == QEvent::WindowDeactivate)
        active_ = false;
    else if (e->type() == QEvent::WindowTitleChange && isVisible())
        fitTitle();
    return QDialog::event(e);
}

void Form::closeEvent(QCloseEvent* e)
{
    CloseAction action = caHide;
    if (OnClose && !guard(this, [&] { OnClose(action); })) action = caNone;
    if (action == caNone) {
        e->ignore();
        return;
    }
    if (action == caMinimize) {
        e->ignore();
        showMinimized();
        return;
    }
    if (modalRunning_) modalResult_ = mrCancel;
    e->accept();
    if (action == caFree) deleteLater();
}

void Form::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Not QDialog's reject(): a form of the original platform does not close on Esc by itself.
        if (OnEscape) guard(this, OnEscape);
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace kelto::ui
