/*
 * A date field that may be left empty: an input mask gives two digits, slash, two digits, slash,
 * four digits, with '_' as the blank, read and written as dd/MM/yyyy. Every text change, whether
 * typed or set by code, runs OnChange through the guard. Losing the focus to another control runs
 * OnExit.
 */
#include "platform/ui/DateEdit.h"

#include "platform/ui/EventGuard.h"

#include <QFocusEvent>

namespace kelto::ui {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    connectGuarded(this, &QLineEdit::textChanged, this, [this] {
        if (OnChange) OnChange();
    });
}

QDate DateEdit::Date() const
{
    // The mask keeps the slashes and blanks in the text, so an untouched edit is never an empty
    // string; isEmpty looks for any digit instead.
    if (isEmpty()) return {};
    return QDate::fromString(text(), kFormat);
}

void DateEdit::setDate(const QDate& d)
{
    if (d.isValid())
        setText(d.toString(kFormat));
    else
        clear();
}

bool DateEdit::isEmpty() const
{
    for (QChar c : text())
        if (c.isDigit()) return false;
    return true;
}

bool DateEdit::isValidDate() const { return isEmpty() || QDate::fromString(text(), kFormat).isValid(); }

void DateEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // Another window taking the focus is not leaving the control.
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason && OnExit) guard(this, OnExit);
}

}  // namespace kelto::ui
