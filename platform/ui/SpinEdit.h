#pragma once
// The spin edit of the original platform: a whole number with up and down buttons, and an exit
// event when the focus leaves it for another control of the form.
#include <QSpinBox>
#include <functional>

namespace kelto::ui {

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int Value() const { return value(); }

    std::function<void()> OnChange;
    std::function<void()> OnExit;
};

}  // namespace kelto::ui
