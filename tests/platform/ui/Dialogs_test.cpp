/*
 * Tests the scripted dialog seam and the text helpers behind the dialogs. A ScriptedDialogs holds
 * a queue of scripted answers, built by chained calls such as answer, expectMessage, typeInput,
 * chooseFile, cancelFile and confirmPrinter, and uses them in order, one per dialog shown. Every
 * dialog shown is recorded in a transcript. A dialog that does not match the head of the queue is
 * passed to onUnexpected and then thrown as UnexpectedDialog. ScopedDialogs installs a Dialogs
 * object for the free functions MessageDlg and InputBox and puts the previous one back when it
 * goes out of scope. The last tests cover the line-break, file-filter, default-extension, caption
 * and result helpers.
 */
#include "platform/ui/Dialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QPrinter>
#include "tests/platform/ui/QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelto::ui;

namespace {

// A script whose unexpected dialogs are collected instead of failing the test that provokes them.
struct Collected : ScriptedDialogs {
    // Each reason given to onUnexpected is appended here in order; the tests expect exactly one
    // per unexpected dialog.
    QStringList problems;
    Collected()
    {
        // The handler only records the reason; the UnexpectedDialog throw still follows it, as
        // UnexpectedDialogsFailLoudly checks.
        onUnexpected = [this](const QString& why) { problems << why; };
    }
    // clear() empties the queue, so the base destructor's unused-answer check has nothing to
    // report and never calls a handler whose list is already destroyed.
    ~Collected() override { clear(); }  // problems is gone before the base checks what is left
};

}  // namespace

TEST(ScriptedDialogs, TranscriptKeepsKindTextButtonsAndAnswer)
{
    ScriptedDialogs d;
    // Here any dialog off the script is a test failure.
    d.onUnexpected = [](const QString& why) { ADD_FAILURE() << why.toStdString(); };
    // Installs d for MessageDlg until the end of the test; use is destroyed before d because it is
    // declared after it.
    ScopedDialogs use(d);
    // Chained calls queue in order: answer(mrYes) is taken by the next dialog whatever its text,
    // and expectMessage then checks the kind and text of the one after it.
    d.answer(mrYes).expectMessage(MsgKind::Information, QStringLiteral("Arquivo x gerado !"));
    // The Yes/No confirmation takes the queued mrYes.
    EXPECT_EQ(MessageDlg(QStringLiteral("Deseja imprimir o(s) cheque(s) ?"), MsgKind::Confirmation, mbYesNo), mrYes);
    // With no buttons argument the Information message offers OK only, and an expectMessage
    // without an answer gives mrOk.
    EXPECT_EQ(MessageDlg(QStringLiteral("Arquivo x gerado !"), MsgKind::Information), mrOk);
    ASSERT_EQ(d.transcript().size(), 2);
    const Shown& first = d.transcript()[0];
    EXPECT_EQ(first.kind, MsgKind::Confirmation);
    EXPECT_EQ(first.buttons, mbYesNo);
    // No caption was passed, so the one recorded comes from the kind.
    EXPECT_EQ(first.caption, QStringLiteral("Confirmação"));
    // lines() renders each transcript entry as "kind [buttons] text -> answer", the buttons joined
    // with "/".
    EXPECT_EQ(d.lines(), (QStringList{QStringLiteral("confirmation [Yes/No] Deseja imprimir o(s) cheque(s) ? -> Yes"),
                                      QStringLiteral("information [OK] Arquivo x gerado ! -> OK")}));
    // pending() counts queued answers still unused; zero means the script was used exactly.
    EXPECT_EQ(d.pending(), 0);
}

TEST(ScriptedDialogs, UnexpectedDialogsFailLoudly)
{
    // One mismatch each: the shown dialog must throw UnexpectedDialog, report once and still be
    // recorded.
    struct Case {
        const char* name;
        std::function<void(ScriptedDialogs&)> script;
        std::function<void()> show;
    };
    // "answer not offered" queues mrYes for a Warning that only offers OK; "other sort scripted"
    // queues an input answer before a message.
    const Case cases[] = {
        {"nothing scripted", [](ScriptedDialogs&) {}, [] { MessageDlg(QStringLiteral("x"), MsgKind::Warning); }},
        {"other sort scripted", [](ScriptedDialogs& d) { d.typeInput(QStringLiteral("1")); },
         [] { MessageDlg(QStringLiteral("x"), MsgKind::Warning); }},
        {"wrong kind", [](ScriptedDialogs& d) { d.expectMessage(MsgKind::Error, QStringLiteral("x")); },
         [] { MessageDlg(QStringLiteral("x"), MsgKind::Warning); }},
        {"wrong text", [](ScriptedDialogs& d) { d.expectMessage(MsgKind::Warning, QStringLiteral("y")); },
         [] { MessageDlg(QStringLiteral("x"), MsgKind::Warning); }},
        {"answer not offered", [](ScriptedDialogs& d) { d.answer(mrYes); },
         [] { MessageDlg(QStringLiteral("x"), MsgKind::Warning); }},
        {"input box not scripted", [](ScriptedDialogs&) {},
         [] { InputBox(QStringLiteral("c"), QString(), QStringLiteral("d")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh Collected per case, so neither the problems nor the queue carry over to the next
        // case.
        Collected d;
        ScopedDialogs use(d);
        c.script(d);
        EXPECT_THROW(c.show(), UnexpectedDialog);
        // Exactly one report even where a scripted entry stayed unused, because Collected's
        // destructor clears the queue before the base can report it.
        EXPECT_EQ(d.problems.size(), 1);
        ASSERT_FALSE(d.transcript().isEmpty());
        // The unexpected dialog stays in the transcript with the answer "(unexpected)", so a
        // failure can be read from lines().
        EXPECT_EQ(d.transcript().last().answer, QStringLiteral("(unexpected)"));
    }
}

TEST(ScriptedDialogs, UnusedAnswersAreReportedWhenTheScriptEnds)
{
    // Declared outside the inner block so it outlives d: the report is made while d is destroyed.
    QStringList problems;
    {
        ScriptedDialogs d;
        d.onUnexpected = [&](const QString& why) { problems << why; };
        // Two answers are queued and no dialog is shown, so both stay unused.
        d.answer(mrOk).cancelFile();
    }
    // All unused answers come in one report that starts with their count.
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("2 scripted answer(s) never used")));
}

TEST(ScriptedDialogs, OkOnlyMessagesMayBeAnsweredWithoutScript)
{
    // The dialog is called directly through its member message(), so no ScopedDialogs is
    // installed.
    Collected d;
    // With this on, a message whose only button is OK is answered mrOk without a scripted entry; a
    // message with other buttons still needs one.
    d.setAnswerOkMessages(true);
    EXPECT_EQ(d.message(MsgKind::Information, QStringLiteral("Operação de envio cancelada !"), mbOKOnly, {}), mrOk);
    // A question still needs its answer.
    EXPECT_THROW(d.message(MsgKind::Confirmation, QStringLiteral("?"), mbYesNo, {}), UnexpectedDialog);
}

TEST(ScriptedDialogs, InputBoxCancelGivesTheDefault)
{
    ScriptedDialogs d;
    ScopedDialogs use(d);
    // The first InputBox is cancelled and the second gets "2,00%".
    d.cancelInput().typeInput(QStringLiteral("2,00%"));
    // A cancelled input box returns its default argument, here "5,00%".
    EXPECT_EQ(InputBox(QStringLiteral("Condições Especiais"), QString(), QStringLiteral("5,00%")), QStringLiteral("5,00%"));
    EXPECT_EQ(InputBox(QStringLiteral("Condições Especiais"), QString(), QStringLiteral("5,00%")), QStringLiteral("2,00%"));
    // The transcript records a cancel with the default it gave back in parentheses.
    EXPECT_EQ(d.transcript()[0].answer, QStringLiteral("cancel (5,00%)"));
    // The caption recorded is InputBox's first argument.
    EXPECT_EQ(d.transcript()[1].caption, QStringLiteral("Condições Especiais"));
}

TEST(ScriptedDialogs, OpenFileRecordsItsPresetsAndAddsTheDefaultExtension)
{
    ScriptedDialogs d;
    // Three answers for three open-file dialogs: a name without extension, a name with one, and a
    // cancel.
    d.chooseFile(QStringLiteral("/rem/PG010102")).chooseFile(QStringLiteral("/rem/PG010103.TXT")).cancelFile();
    OpenFileOptions o;
    o.fileName = QStringLiteral("/rem/PG010101.REM");
    o.filter = QStringLiteral("ret|*.ret|txt|*.txt");
    o.defaultExt = QStringLiteral("REM");
    // "/rem/PG010102" has no extension, so the options' defaultExt "REM" is appended with a dot.
    EXPECT_EQ(d.openFile(o), std::optional<QString>(QStringLiteral("/rem/PG010102.REM")));
    // ".TXT" is already there, so no extension is added even though it differs from "REM".
    EXPECT_EQ(d.openFile(o), std::optional<QString>(QStringLiteral("/rem/PG010103.TXT")));
    // cancelFile makes openFile return no value rather than an empty name.
    EXPECT_EQ(d.openFile(o), std::nullopt);
    // The transcript keeps the options the dialog was opened with, not the name that was chosen.
    EXPECT_EQ(d.transcript()[0].file.fileName, QStringLiteral("/rem/PG010101.REM"));
    EXPECT_EQ(d.transcript()[0].file.defaultExt, QStringLiteral("REM"));
    EXPECT_EQ(d.transcript()[2].answer, QStringLiteral("cancel"));
}

TEST(ScriptedDialogs, PrinterDialogAnswersAndSetsTheRange)
{
    ScriptedDialogs d;
    // The first answer accepts and sets the page range 2 to 3; the second cancels.
    d.confirmPrinter(true, 2, 3).confirmPrinter(false);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    // An accepted printer dialog returns true and writes the scripted range into the QPrinter.
    EXPECT_TRUE(d.printerSetup(printer, PrintDialogOptions{true}));
    EXPECT_EQ(printer.fromPage(), 2);
    EXPECT_EQ(printer.toPage(), 3);
    // A cancelled printer dialog returns false.
    EXPECT_FALSE(d.printerSetup(printer, {}));
    EXPECT_EQ(d.lines(), (QStringList{QStringLiteral("printer dialog -> OK"), QStringLiteral("printer dialog -> cancel")}));
}

TEST(DialogSeam, NothingInstalledIsAnErrorAndScopesRestore)
{
    // Relies on every earlier test having removed its dialogs by destroying its ScopedDialogs.
    ASSERT_FALSE(hasDialogs());
    // Without an installed Dialogs, dialogs() throws NoDialogs instead of returning null.
    EXPECT_THROW(dialogs(), NoDialogs);
    ScriptedDialogs outer, inner;
    {
        ScopedDialogs a(outer);
        {
            ScopedDialogs b(inner);
            // The innermost scope wins while it lives.
            EXPECT_EQ(&dialogs(), &inner);
        }
        // Destroying b puts back outer, the one installed before it, and destroying a then leaves
        // nothing installed.
        EXPECT_EQ(&dialogs(), &outer);
    }
    EXPECT_FALSE(hasDialogs());
}

TEST(DialogText, CarriageReturnIsALineBreak)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // A lone CR becomes LF, CR LF becomes one LF, two CRs become two LFs, an LF is kept and the
    // empty string stays empty.
    const Case cases[] = {
        {"a\rb", "a\nb"},     {"a\r\nb", "a\nb"},  // CR LF is one break, not two
        {"a\r\rb", "a\n\nb"}, {"a\nb", "a\nb"},   {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(withLineBreaks(QString::fromLatin1(c.in)), QString::fromLatin1(c.out));
    }
}

TEST(DialogText, FilterAndDefaultExtension)
{
    // Pipe-separated name and pattern pairs become Qt's "name (pattern)" entries joined by ";;".
    EXPECT_EQ(qtFilter(QStringLiteral("ret|*.ret|txt|*.txt|dat|*.dat")), QStringLiteral("ret (*.ret);;txt (*.txt);;dat (*.dat)"));
    // Semicolons between patterns of one entry become spaces.
    EXPECT_EQ(qtFilter(QStringLiteral("Textos|*.txt;*.rem")), QStringLiteral("Textos (*.txt *.rem)"));
    // An empty filter gives an empty Qt filter.
    EXPECT_EQ(qtFilter(QString()), QString());
    struct Case {
        const char* path;
        const char* ext;
        const char* out;
    };
    // The extension is added only when the last path segment has no dot and a default is given.
    const Case cases[] = {
        {"/a/PG0101", "REM", "/a/PG0101.REM"},
        {"/a/PG0101.TXT", "REM", "/a/PG0101.TXT"},
        {"/a.b/PG0101", "REM", "/a.b/PG0101.REM"},  // a dot in the folder is not an extension
        {"/a/PG0101", "", "/a/PG0101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(withDefaultExt(QString::fromLatin1(c.path), QString::fromLatin1(c.ext)), QString::fromLatin1(c.out));
    }
}

TEST(DialogText, ButtonCaptionsAndResults)
{
    // Button captions carry the "&" mnemonic; captionOf on a kind gives the dialog caption.
    EXPECT_EQ(captionOf(mbYes), QStringLiteral("&Sim"));
    EXPECT_EQ(captionOf(mbNo), QStringLiteral("&Não"));
    EXPECT_EQ(captionOf(MsgKind::Warning), QStringLiteral("Aviso"));
    // resultOf maps a button to the modal result a click on it returns.
    EXPECT_EQ(resultOf(mbNo), mrNo);
    EXPECT_EQ(resultOf(mbCancel), mrCancel);
}
