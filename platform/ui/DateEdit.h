#pragma once
// A date edit that may be left empty: "dd/mm/yyyy" typed over a mask. Date() is a null QDate when
// the edit is empty or holds no valid date, so code tells "not filled" from a date.
#include <QDate>
#include <QLineEdit>
#include <functional>

namespace kelto::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    QDate Date() const;            // null when empty or invalid
    void setDate(const QDate& d);  // a null date empties the edit
    bool isEmpty() const;          // no digit typed
    bool isValidDate() const;      // empty, or a whole valid date
    void Clear() { setDate({}); }

    std::function<void()> OnChange;  // text changed (by the user or by code)
    std::function<void()> OnExit;    // the focus left the edit for another control

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace kelto::ui
