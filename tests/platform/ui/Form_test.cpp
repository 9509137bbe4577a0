/*
 * Tests Form and the two button classes: Enter as Tab by EnterRules, key preview through
 * OnKeyPress, which may change or eat a character, Esc acting only through OnEscape, Click from
 * code against click from the user, and modal and modeless display. In the modal tests
 * StrictDialogs takes a script for the next modal form, runs it while ShowModal waits, and records
 * "modal form <object name> -> <result>". Setting a modal result closes the form only after
 * OnClose allows it; a refused close leaves the form open with no result.
 */
#include "platform/ui/Button.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include "tests/platform/ui/QtPrinters.h"
#include "tests/platform/ui/StrictDialogs.h"

#include <gtest/gtest.h>

using namespace kelto;
using namespace kelto::ui;

namespace {

// Two edits, a memo, a third edit, a grid and the two kinds of button, in that tab order.
class Sample : public Form {
public:
    // rules is captured by value in OnKeyPress, so the handler keeps its own copy after the
    // constructor returns.
    explicit Sample(const EnterRules& rules)
    {
        setObjectName(QStringLiteral("F_Sample"));
        setCaption(QStringLiteral("Amostra"));
        auto* l = new QVBoxLayout(this);
        // Assigns e1 and e2 through pointers to the members, one per pass; the children are
        // created in tab order.
        for (auto** e : {&e1, &e2}) l->addWidget(*e = new QLineEdit(this));
        l->addWidget(memo = new QPlainTextEdit(this));
        l->addWidget(e3 = new QLineEdit(this));
        grid = new QTableView(this);
        auto* model = new QStandardItemModel(2, 3, grid);
        grid->setModel(model);
        l->addWidget(grid);
        l->addWidget(B_OK = new Button(QStringLiteral("&OK"), this));
        l->addWidget(B_Sair = new SpeedButton(QStringLiteral("&Sair"), this));
        // With key preview on, OnKeyPress sees each key before the focused control does.
        setKeyPreview(true);
        OnKeyPress = [this, rules](QChar& key) { enterAsTab(key, rules); };
    }
    void showActive(QWidget* focus)
    {
        show();
        // The window is made active first, since focusWidget() reports the focus only inside the
        // active window.
        QApplication::setActiveWindow(this);
        focus->setFocus();
    }
    QLineEdit *e1 = nullptr, *e2 = nullptr, *e3 = nullptr;
    QPlainTextEdit* memo = nullptr;
    QTableView* grid = nullptr;
    Button* B_OK = nullptr;
    SpeedButton* B_Sair = nullptr;
};

}  // namespace

TEST(EnterAsTab, MovesTheFocusExceptWhereTheClassKeepsEnter)
{
    enum Start { Edit1, Memo, Edit3 };
    struct Case {
        const char* name;
        EnterRules rules;
        Start start;
        const char* focusAfter;  // object name of the focused control after Enter
        bool memoGetsNewLine;
    };
    // none(): the memo passes Enter on like an edit; memos(): the memo keeps Enter and gets a new
    // line.
    const Case cases[] = {
        {"edit to next edit", EnterRules::none(), Edit1, "e2", false},
        {"memo passes the focus on (data screen)", EnterRules::none(), Memo, "e3", false},
        {"memo keeps Enter (small dialog)", EnterRules::memos(), Memo, "memo", true},
        {"edit before the grid", EnterRules::memos(), Edit3, "grid", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sample f(c.rules);
        f.e1->setObjectName(QStringLiteral("e1"));
        f.e2->setObjectName(QStringLiteral("e2"));
        f.e3->setObjectName(QStringLiteral("e3"));
        f.memo->setObjectName(QStringLiteral("memo"));
        f.grid->setObjectName(QStringLiteral("grid"));
        // Picks the start control for the case.
        QWidget* start = c.start == Edit1  ? static_cast<QWidget*>(f.e1)
                         : c.start == Memo ? static_cast<QWidget*>(f.memo)
                                           : static_cast<QWidget*>(f.e3);
        f.showActive(start);
        ASSERT_EQ(QApplication::focusWidget(), start);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focusAfter));
        EXPECT_EQ(f.memo->toPlainText().contains(QLatin1Char('\n')), c.memoGetsNewLine);
        // Enter is never typed into an edit.
        EXPECT_TRUE(f.e1->text().isEmpty());
    }
}

TEST(EnterAsTab, GridMovesItsColumnAndWrapsToTheFirst)
{
    Sample f(EnterRules::none());
    f.showActive(f.grid);
    // Starts at row 1, column 1 of a 2 by 3 grid.
    f.grid->setCurrentIndex(f.grid->model()->index(1, 1));
    QTest::keyClick(f.grid, Qt::Key_Return);
    // Enter moves to column 2, the last, then wraps to column 0 of the same row; the focus stays
    // in the grid.
    EXPECT_EQ(f.grid->currentIndex().column(), 2);
    QTest::keyClick(f.grid, Qt::Key_Return);
    EXPECT_EQ(f.grid->currentIndex().column(), 0);
    EXPECT_EQ(f.grid->currentIndex().row(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.grid);
}

TEST(KeyPreview, FormSeesKeysFirstAndMayChangeOrEatThem)
{
    Sample f(EnterRules::none());
    // 'x' is eaten by setting a null QChar, lower case is raised: "axb" becomes "AB".
    f.OnKeyPress = [](QChar& key) {
        if (key == u'x')
            key = QChar();
        else if (key.isLower())
            key = key.toUpper();
    };
    f.showActive(f.e1);
    QTest::keyClicks(f.e1, QStringLiteral("axb"));
    EXPECT_EQ(f.e1->text(), QStringLiteral("AB"));
    f.setKeyPreview(false);
    // With preview off the 'x' reaches the edit unchanged.
    QTest::keyClicks(f.e1, QStringLiteral("x"));
    EXPECT_EQ(f.e1->text(), QStringLiteral("ABx"));
}

TEST(KeyPreview, AFailingKeyHandlerEatsTheKeyAndTheFormStays)
{
    // A handler that does nothing, so the guarded key handler shows no dialog.
    ExceptionHandler previous = setExceptionHandler([](QObject*, const kelto::Exception&) {});
    Sample f(EnterRules::none());
    f.OnKeyPress = [](QChar& key) {
        // Aborting drops only the 'q': "pqr" leaves "pr".
        if (key == u'q') Abort();
    };
    f.showActive(f.e1);
    QTest::keyClicks(f.e1, QStringLiteral("pqr"));
    EXPECT_EQ(f.e1->text(), QStringLiteral("pr"));
    EXPECT_TRUE(f.isVisible());
    setExceptionHandler(std::move(previous));
}

TEST(Escape, DoesNothingUnlessTheFormHooksIt)
{
    Sample f(EnterRules::none());
    // No key handler at all, so Esc reaches neither Enter rules nor OnKeyPress.
    f.OnKeyPress = nullptr;
    f.showActive(f.e1);
    QTest::keyClick(f.e1, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    int sair = 0;
    // Sair's handler closes the form, and OnEscape presses Sair.
    f.B_Sair->OnClick = [&] {
        ++sair;
        f.Close();
    };
    f.OnEscape = [&] { f.B_Sair->Click(); };  // Esc closes through the same handler as Sair
    QTest::keyClick(f.e1, Qt::Key_Escape);
    EXPECT_EQ(sair, 1);
    EXPECT_FALSE(f.isVisible());
}

TEST(Click, CodeRunsTheHandlerEvenWhenDisabledAndGetsItsExceptions)
{
    Sample f(EnterRules::none());
    int runs = 0;
    f.B_OK->OnClick = [&] { ++runs; };
    f.B_OK->setEnabled(false);
    // click() ignores a disabled button.
    f.B_OK->click();  // a user cannot click it
    EXPECT_EQ(runs, 0);
    // Click() from code runs the handler even while disabled.
    f.B_OK->Click();  // code can
    EXPECT_EQ(runs, 1);

    f.B_OK->setEnabled(true);
    // Click() lets the handler's exception through, where click() goes through the guard.
    f.B_OK->OnClick = [] { Abort(); };
    EXPECT_THROW(f.B_OK->Click(), EAbort);
    EXPECT_NO_THROW(f.B_OK->click());  // the user's click passes the guard
}

TEST(Click, SpeedButtonsLeaveTheFocusWhereItWas)
{
    Sample f(EnterRules::none());
    f.showActive(f.e2);
    int runs = 0;
    f.B_Sair->OnClick = [&] { ++runs; };
    // A mouse click on a SpeedButton runs OnClick and leaves the focus on e2.
    QTest::mouseClick(f.B_Sair, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.e2);
    // The hint is empty until set, and setHint also sets the Qt tooltip.
    EXPECT_EQ(f.B_Sair->Hint(), QString());
    f.B_Sair->setHint(QStringLiteral("Fechar a tela"));
    EXPECT_EQ(f.B_Sair->toolTip(), QStringLiteral("Fechar a tela"));
}

TEST(ModalForm, ResultComesFromTheButtonOrCancelWhenClosed)
{
    struct Case {
        const char* name;
        std::function<void(Sample&)> user;
        ModalResult expected;
    };
    // The OK button gives its ModalResultOnClick, Close gives mrCancel, and setModalResult gives
    // what it was set to.
    const Case cases[] = {
        {"OK button", [](Sample& f) { f.B_OK->click(); }, mrOk},
        {"closed", [](Sample& f) { f.Close(); }, mrCancel},
        {"result set by code", [](Sample& f) { f.setModalResult(mrYes); }, mrYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StrictDialogs d;
        Sample f(EnterRules::none());
        // A click on B_OK now sets mrOk as the form's modal result.
        f.B_OK->ModalResultOnClick = mrOk;
        int shows = 0, closes = 0;
        f.OnShow = [&] { ++shows; };
        f.OnClose = [&](CloseAction&) { ++closes; };
        // This runs while ShowModal waits, and ShowModal returns once the form has closed.
        d.modal([&](Form&) { c.user(f); });
        EXPECT_EQ(f.ShowModal(), c.expected);
        EXPECT_FALSE(f.isVisible());
        // OnShow and OnClose each run once, however the form was closed.
        EXPECT_EQ(shows, 1);
        EXPECT_EQ(closes, 1);
        // resultName gives the name used in the recorded line.
        EXPECT_EQ(d.lines(), QStringList{QStringLiteral("modal form F_Sample -> %1").arg(resultName(c.expected))});
    }
}

TEST(ModalForm, HandlerFinishesOnAVisibleFormAndOnCloseMayRefuse)
{
    StrictDialogs d;
    Sample f(EnterRules::none());
    bool visibleAfterSetting = false;
    bool allow = false;
    int closes = 0;
    // Setting the result does not hide the form at once: the handler ends on a visible form.
    f.B_OK->OnClick = [&] {
        f.setModalResult(mrOk);
        visibleAfterSetting = f.isVisible();
    };
    f.OnClose = [&](CloseAction& a) {
        ++closes;
        // caNone refuses the close.
        if (!allow) a = caNone;
    };
    d.modal([&](Form& form) {
        f.B_OK->click();
        form.checkModalResult();  // what the modal loop does next
        EXPECT_TRUE(form.isVisible());
        // The refused close leaves the form visible and resets its result to mrNone.
        EXPECT_EQ(form.modalResult(), mrNone);
        allow = true;
        f.B_OK->click();
    });
    EXPECT_EQ(f.ShowModal(), mrOk);
    EXPECT_TRUE(visibleAfterSetting);
    // Two closes: the refused one and the allowed one.
    EXPECT_EQ(closes, 2);
}

TEST(ModalForm, ErrorsInsideStayInsideAndTheFormStaysOpen)
{
    StrictDialogs d;
    QStringList handled;
    // The handler records messages, so the thrown error is checked without a dialog.
    ExceptionHandler previous = setExceptionHandler([&](QObject*, const kelto::Exception& e) { handled << e.Message(); });
    Sample f(EnterRules::none());
    // The user's click goes through the guard: the error reaches the handler and the modal form
    // stays open until Sair closes it with mrCancel.
    f.B_OK->OnClick = [] { throw EDatabaseError(QStringLiteral("ORA-01400")); };
    f.B_Sair->OnClick = [&] { f.Close(); };
    d.modal([&](Form& form) {
        f.B_OK->click();
        EXPECT_TRUE(form.isVisible());
        f.B_Sair->click();
    });
    EXPECT_EQ(f.ShowModal(), mrCancel);
    EXPECT_EQ(handled, QStringList{QStringLiteral("ORA-01400")});
    setExceptionHandler(std::move(previous));
}

TEST(ModelessForm, StaysAliveAfterClosing)
{
    Sample f(EnterRules::none());
    // Show is modeless: no modal loop runs.
    f.Show();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.modalRunning());
    // Close only hides the form; it keeps mrNone and can be shown again.
    f.Close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.modalResult(), mrNone);
    f.Show();
    EXPECT_TRUE(f.isVisible());
}
