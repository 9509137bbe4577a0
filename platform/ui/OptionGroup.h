#pragma once
// The radio group of the original platform: a captioned box of exclusive items laid out in
// columns, filled column by column, and the chosen item's index (-1: none). OnClick runs when the
// index changes, whether the user picked an item (through the guard) or code set ItemIndex
// (directly, so its exceptions reach that code).
#include <QGroupBox>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace kelto::ui {

class OptionGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit OptionGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList Items() const { return items_; }
    void setColumns(int columns);
    int Columns() const { return columns_; }
    int ItemIndex() const { return index_; }
    void setItemIndex(int index);  // out of range: -1
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
    QRadioButton* button(int index) const;

    std::function<void()> OnClick;

private:
    void rebuild();
    void change(int index);

    QStringList items_;
    int columns_ = 1;
    int index_ = -1;
    QButtonGroup* group_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QList<QRadioButton*> buttons_;
};

}  // namespace kelto::ui
