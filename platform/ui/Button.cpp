/*
 * Gives the push button and the flat tool button one click path: a user's click reaches Click()
 * through the guard, and Click() hands a set modal result to the form first, then runs OnClick.
 */
#include "platform/ui/Button.h"

#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"

namespace kelto::ui {

void Clickable::Click()
{
    // With no form above the widget, the modal result is dropped and OnClick still runs.
    if (ModalResultOnClick != mrNone)
        if (Form* f = parentForm(widget())) f->setModalResult(ModalResultOnClick);
    if (OnClick) OnClick();
}

void Clickable::connectUserClicks(QAbstractButton* self)
{
    QObject::connect(self, &QAbstractButton::clicked, self, [this, self] { guard(self, [this] { Click(); }); });
}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    // Enter belongs to Enter-as-Tab and the form, not to whichever button Qt makes the default.
    setAutoDefault(false);
    connectUserClicks(this);
}

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connectUserClicks(this);
}

}  // namespace kelto::ui
