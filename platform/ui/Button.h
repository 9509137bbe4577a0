#pragma once
// Buttons with the original platform's click: OnClick is the handler, Click() runs it from code
// (also on a disabled button, and without the guard, so its exceptions reach the caller); a
// user's click runs it through the guard. A button with a modal result hands it to its form.
// Captions take accelerators ("&OK"); the hint is the tool tip.
#include "platform/ui/Dialogs.h"

#include <QPushButton>
#include <QToolButton>
#include <functional>

namespace kelto::ui {

class Clickable {
public:
    virtual ~Clickable() = default;
    std::function<void()> OnClick;
    ModalResult ModalResultOnClick = mrNone;  // the original's ModalResult of a button

    // As the original: the form's modal result first (the form closes after the handler), then OnClick.
    void Click();

protected:
    virtual QWidget* widget() = 0;
    void connectUserClicks(QAbstractButton* self);
};

class Button : public QPushButton, public Clickable {
    Q_OBJECT
public:
    explicit Button(const QString& caption = {}, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QString Hint() const { return toolTip(); }
    void setHint(const QString& h) { setToolTip(h); }

protected:
    QWidget* widget() override { return this; }
};

// The flat tool-bar button that never takes the focus, so the edit being typed in keeps it.
class SpeedButton : public QToolButton, public Clickable {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption = {}, QWidget* parent = nullptr);
    // A button among a form's fields (a search's "...", a form's own action) is reached with Tab
    // and Enter-as-Tab like the fields, and Space presses it.
    void setTakesFocus(bool on) { setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus); }
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    QString Hint() const { return toolTip(); }
    void setHint(const QString& h) { setToolTip(h); }

protected:
    QWidget* widget() override { return this; }
};

}  // namespace kelto::ui
