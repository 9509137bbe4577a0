#include "platform/ui/SpinEdit.h"

#include "platform/ui/EventGuard.h"

#include <QApplication>

namespace kelto::ui {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 2147483647);
    connectGuarded(this, &QSpinBox::valueChanged, this, [this] {
        if (OnChange) OnChange();
    });
    // The inner line edit holds the focus, so watch the application's focus moves: leaving this
    // spin edit (or its parts) for another control is an exit; losing it to another window is not.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!old || !now || !OnExit) return;
        const bool wasHere = old == this || isAncestorOf(old);
        const bool isHere = now == this || isAncestorOf(now);
        if (wasHere && !isHere) guard(this, OnExit);
    });
}

}  // namespace kelto::ui
