/*
 * Tests OptionGroup, DateEdit and the OnExit hooks of SpinEdit and DateEdit. OptionGroup places
 * its radio buttons in a grid column by column and calls OnClick only when ItemIndex changes.
 * OnClick lets exceptions through when code sets the index and guards them when the user clicks.
 * DateEdit tells an empty field from an unfinished or impossible date. OnExit runs once each time
 * the focus really leaves the control, and an aborting exit handler is contained.
 */
#include "platform/ui/DateEdit.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionGroup.h"
#include "platform/ui/SpinEdit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include "tests/platform/ui/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelto;
using namespace kelto::ui;

TEST(OptionGroup, FillsColumnByColumn)
{
    OptionGroup g;
    g.setColumns(2);
    g.setItems({QStringLiteral("Não Impressos"), QStringLiteral("Impressos"), QStringLiteral("Todos")});
    auto* grid = qobject_cast<QGridLayout*>(g.layout());
    ASSERT_NE(grid, nullptr);
    struct Cell {
        int item, row, col;
    };
    // Rows per column are 3 divided by 2 rounded up, 2; item i goes to row i % 2, column i / 2, so
    // item 2 lands at row 0, column 1.
    const Cell cells[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}};  // 3 items in 2 columns: 2 rows
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.item);
        // rs and cs receive the spans and are not checked.
        int row = -1, col = -1, rs, cs;
        grid->getItemPosition(grid->indexOf(g.button(c.item)), &row, &col, &rs, &cs);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(col, c.col);
    }
}

TEST(OptionGroup, ItemIndexRunsOnClickOnChangeOnly)
{
    OptionGroup g;
    g.setItems({QStringLiteral("Não Impressos"), QStringLiteral("Impressos")});
    // Without a choice the index is -1.
    EXPECT_EQ(g.ItemIndex(), -1);
    QList<int> seen;
    g.OnClick = [&] { seen << g.ItemIndex(); };
    g.setItemIndex(0);
    // The same index again is no change, so OnClick does not run.
    g.setItemIndex(0);
    g.button(1)->click();  // the user
    // An index out of range unchecks every button and gives -1, which runs OnClick.
    g.setItemIndex(7);     // out of range: none
    EXPECT_EQ(seen, (QList<int>{0, 1, -1}));
    EXPECT_FALSE(g.button(1)->isChecked());

    g.OnClick = [] { Abort(); };
    // Setting the index from code lets the handler's exception through.
    EXPECT_THROW(g.setItemIndex(1), EAbort);  // code setting it gets the handler's exception
    EXPECT_NO_THROW(g.button(0)->click());    // the user's pick passes the guard
}

TEST(DateEdit, EmptyInvalidAndWholeDates)
{
    DateEdit e;
    struct Case {
        const char* typed;
        bool empty;
        bool valid;
        QDate date;
    };
    const Case cases[] = {
        {"", true, true, {}},
        {"31122024", false, true, QDate(2024, 12, 31)},
        {"31022024", false, false, {}},  // no 31 February
        {"0101", false, false, {}},      // not finished
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case types from the first position of an emptied field.
        e.Clear();
        e.setCursorPosition(0);
        QTest::keyClicks(&e, QString::fromLatin1(c.typed));
        EXPECT_EQ(e.isEmpty(), c.empty);
        EXPECT_EQ(e.isValidDate(), c.valid);
        // Date() is an invalid QDate when the field is empty or its date is not whole.
        EXPECT_EQ(e.Date(), c.date);
    }
    e.setDate(QDate(2023, 2, 1));
    // A set date is shown as day/month/year with leading zeros.
    EXPECT_EQ(e.text(), QStringLiteral("01/02/2023"));
    e.setDate({});
    EXPECT_TRUE(e.isEmpty());
}

TEST(ExitEvents, FireWhenTheFocusMovesToAnotherControl)
{
    Form f;
    auto* l = new QVBoxLayout(&f);
    auto* spin = new SpinEdit(&f);
    auto* date = new DateEdit(&f);
    auto* other = new QLineEdit(&f);
    l->addWidget(spin);
    l->addWidget(date);
    l->addWidget(other);
    int spinExits = 0, dateExits = 0;
    spin->OnExit = [&] { ++spinExits; };
    date->OnExit = [&] {
        ++dateExits;
        Abort();
    };  // an aborting exit handler stays inside
    f.show();
    QApplication::setActiveWindow(&f);
    // Each setFocus moves the focus; leaving spin and then date runs each exit once.
    spin->setFocus();
    date->setFocus();
    other->setFocus();
    EXPECT_EQ(spinExits, 1);
    EXPECT_EQ(dateExits, 1);
    spin->setFocus();
    spin->setFocus();  // staying is not leaving
    EXPECT_EQ(spinExits, 1);
}
