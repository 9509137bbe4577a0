/*
 * Shows a list of strings as exclusive radio buttons in a grid and keeps the chosen index in
 * index_. setItems and setColumns recreate every button through rebuild. User clicks come from the
 * QButtonGroup, whose button ids are item indices, and run change inside guard. setItemIndex calls
 * change directly. change updates the buttons and then fires OnClick.
 */
#include "platform/ui/OptionGroup.h"

#include "platform/ui/EventGuard.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace kelto::ui {

OptionGroup::OptionGroup(QWidget* parent) : QGroupBox(parent)
{
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    grid_ = new QGridLayout(this);
    QObject::connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        // A click on the item that is already chosen changes nothing and does not fire OnClick.
        if (id != index_) guard(this, [&] { change(id); });
    });
}

void OptionGroup::setItems(const QStringList& items)
{
    items_ = items;
    // New items clear the choice, so rebuild leaves every button unchecked.
    index_ = -1;
    rebuild();
}

void OptionGroup::setColumns(int columns)
{
    // Any count below 1 becomes 1.
    columns_ = qMax(1, columns);
    rebuild();
}

QRadioButton* OptionGroup::button(int index) const { return buttons_.value(index, nullptr); }

void OptionGroup::rebuild()
{
    qDeleteAll(buttons_);
    buttons_.clear();
    // As the original: ceil(n / columns) rows, items running down each column first.
    const int rows = (int(items_.size()) + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* b = new QRadioButton(items_[i], this);
        group_->addButton(b, i);
        grid_->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        buttons_ << b;
    }
    // Keeps the chosen button checked when only the column count changed.
    if (index_ >= 0 && index_ < buttons_.size()) buttons_[index_]->setChecked(true);
}

void OptionGroup::setItemIndex(int index)
{
    if (index < 0 || index >= items_.size()) index = -1;
    // Setting the current index again, including -1 when nothing is chosen, does not fire OnClick.
    if (index == index_) return;
    change(index);
}

void OptionGroup::change(int index)
{
    index_ = index;
    if (index < 0) {
        // An exclusive group cannot uncheck its last button by itself.
        group_->setExclusive(false);
        for (QRadioButton* b : buttons_) b->setChecked(false);
        group_->setExclusive(true);
    } else {
        buttons_[index]->setChecked(true);
    }
    // OnClick runs after index_ and the buttons already show the new choice.
    if (OnClick) OnClick();
}

}  // namespace kelto::ui
