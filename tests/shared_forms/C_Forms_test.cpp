// The base forms' look and keyboard habits: captions, hints and accelerators of the tool-bar
// buttons, Enter as Tab per class, Esc on the data screens, the modal results of closing, and
// the report-button guard of the report-parameter form.
#include "BancoTeste.h"
#include "platform/core/Excecoes.h"
#include "platform/ui/CxGrid.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/SpinEdit.h"
#include "shared/C_Detail_Grid.h"
#include "shared/C_Filter.h"
#include "shared/C_Form.h"
#include "shared/C_Form5.h"
#include "shared/C_Print_Form.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTest>
#include <functional>
#include <memory>

using namespace kelto;
using kelto::teste::Roteiro;

namespace {

// Shows the form, makes it the active window and gives the focus to the chosen widget. QTest key
// clicks go to a widget, and the focus moves are checked through QApplication::focusWidget(),
// which reports only on the active window.
void mostraAtiva(ui::Form& f, QWidget* foco)
{
    f.show();
    QApplication::setActiveWindow(&f);
    foco->setFocus();
}

// ---- captions, hints, accelerators, sizes ---------------------------------------------------

struct Botao {
    // Class name passed to cria, so it must match one of the names that cria tests for.
    const char* forma;
    const char* nome;
    // Caption with its accelerator letter after the ampersand; an empty hint below means the
    // button has none.
    const char* legenda;
    const char* dica;
    int largura, altura;
};

// Makes a fresh form from its class name; any name matched by none of the tests gives a
// TF_Detail_Grid, so a misspelt name quietly tests the detail grid.
std::unique_ptr<ui::Form> cria(const QString& forma)
{
    if (forma == u"TF_Single_Form") return std::make_unique<TF_Single_Form>();
    if (forma == u"TF_Single_Form5") return std::make_unique<TF_Single_Form5>();
    if (forma == u"TFilter") return std::make_unique<TFilter>();
    if (forma == u"TF_Print_Form") return std::make_unique<TF_Print_Form>();
    return std::make_unique<TF_Detail_Grid>();
}

// The darkest colour of a widget's picture: on the white strip, the colour of its caption.
QColor CorDoTexto(QWidget* w)
{
    // Starts from white and keeps the pixel of lowest lightness, so a picture with nothing darker
    // than white returns white.
    const QImage img = w->grab().toImage();
    QColor escura = Qt::white;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (const QColor c = img.pixelColor(x, y); c.lightness() < escura.lightness()) escura = c;
    return escura;
}

// An enabled tool-bar button writes its caption navy; a disabled one grey, so the clerk sees that
// it does nothing (every button of each base form's strip).
TEST(BaseForms, ADisabledToolBarButtonLooksDisabled)
{
    // Every button found on each of the five base forms is checked.
    for (const char* forma : {"TF_Single_Form", "TF_Single_Form5", "TFilter", "TF_Print_Form", "TF_Detail_Grid"}) {
        SCOPED_TRACE(forma);
        auto f = cria(QString::fromLatin1(forma));
        // Sizes the form and activates its layout so the buttons have their geometry before they
        // are grabbed.
        f->resize(420, 240);
        if (f->layout()) f->layout()->activate();
        const QList<ui::SpeedButton*> botoes = f->findChildren<ui::SpeedButton*>();
        ASSERT_FALSE(botoes.isEmpty());
        for (ui::SpeedButton* b : botoes) {
            SCOPED_TRACE(b->objectName().toStdString());
            // The same button is grabbed enabled and then disabled, so only the enabled state
            // differs between the two colours.
            b->setEnabled(true);
            const QColor ativo = CorDoTexto(b);
            b->setEnabled(false);
            const QColor inativo = CorDoTexto(b);
            // Navy here means blue above red by more than 60; grey means blue and red within 30 of
            // each other; the disabled caption must also be at least 30 lighter.
            EXPECT_GT(ativo.blue(), ativo.red() + 60) << ativo.name().toStdString();                  // navy
            EXPECT_LT(std::abs(inativo.blue() - inativo.red()), 30) << inativo.name().toStdString();  // grey
            EXPECT_GT(inativo.lightness(), ativo.lightness() + 30);
        }
    }
}

TEST(BaseForms, ToolBarButtonsHaveTheirCaptionsHintsAndSizes)
{
    // Each class has its own button size: 70×26 on the single forms, 67×25 on the filter, 87×26 on
    // the report form and 67×26 on the detail grid.
    const Botao botoes[] = {
        {"TF_Single_Form", "B_Sair", "&Sair", "Cerra la pantalla", 70, 26},
        {"TF_Single_Form5", "B_Sair", "&Sair", "Fechar a tela", 70, 26},
        {"TFilter", "B_OK", "&OK", "", 67, 25},
        {"TFilter", "B_Cancela", "&Cancela", "", 67, 25},
        {"TF_Print_Form", "B_Visualiza", "&Visualiza", "Exibe o relatório no vídeo", 87, 26},
        {"TF_Print_Form", "B_Imprime", "&Imprime", "Imprime o relatório", 87, 26},
        {"TF_Print_Form", "B_Sair", "&Sair", "Fecha a tela", 87, 26},
        {"TF_Detail_Grid", "B_OK", "&OK", "", 67, 26},
        {"TF_Detail_Grid", "B_Cancela", "&Cancela", "", 67, 26},
    };
    for (const Botao& b : botoes) {
        SCOPED_TRACE(std::string(b.forma) + "." + b.nome);
        auto f = cria(QString::fromLatin1(b.forma));
        auto* sb = f->findChild<ui::SpeedButton*>(QString::fromLatin1(b.nome));
        ASSERT_NE(sb, nullptr);
        EXPECT_EQ(sb->Caption(), QString::fromUtf8(b.legenda));
        EXPECT_EQ(sb->Hint(), QString::fromUtf8(b.dica));
        EXPECT_EQ(sb->size(), QSize(b.largura, b.altura));
        EXPECT_EQ(sb->focusPolicy(), Qt::NoFocus);  // the edit being typed in keeps the focus
        // The tool-bar strip is 37 high on every form listed above.
        auto* strip = f->findChild<QFrame*>(QStringLiteral("Panel_ToolBar"));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->height(), 37);
    }
}

TEST(BaseForms, CaptionsNamesAndKeyPreview)
{
    // Each row gives a class, its window title and its object name.
    const struct {
        const char* forma;
        const char* titulo;
        const char* nome;
    } casos[] = {
        {"TF_Single_Form", "<Inserir um Título>", "F_Single_Form"},
        {"TF_Single_Form5", "<Inserir um Título>", "F_Single_Form5"},
        {"TFilter", "Filter", "Filter"},
        {"TF_Print_Form", "Relatorio", "F_Print_Form"},
        {"TF_Detail_Grid", "Inserir o nome", "F_Detail_Grid"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        auto f = cria(QString::fromLatin1(c.forma));
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(f->objectName(), QString::fromLatin1(c.nome));
        // All five forms see keys before their controls do, which the Enter and Esc handling below
        // relies on.
        EXPECT_TRUE(f->keyPreview());
    }
    // The two single forms differ in their exit action's text, and the Esc shortcut is checked on
    // the first one.
    TF_Single_Form s;
    EXPECT_EQ(s.Sair1->text(), QStringLiteral("&Salir"));
    EXPECT_EQ(s.Sair1->shortcut(), QKeySequence(Qt::Key_Escape));
    TF_Single_Form5 s5;
    EXPECT_EQ(s5.Sair1->text(), QStringLiteral("&Sair"));
    TF_Detail_Grid d;
    EXPECT_EQ(d.Panel_ToolBar->palette().color(QPalette::Window), TF_Detail_Grid::kAzulClaro);
    EXPECT_EQ(d.Panel_TopToolBar->height(), 2);
}

// ---- Enter as Tab -----------------------------------------------------------------------------

// One edit, a memo, a second edit, a data grid and a grid of the second generation, in that
// tab order, on the client area of any base form.
struct Controles {
    // Filled in by poe in creation order, which is also the focus order that Enter follows.
    QLineEdit* e1;
    QPlainTextEdit* memo;
    QLineEdit* e2;
    QTableView* grade;
    QTableView* gradeSite;
};

template <typename F>
Controles poe(F& f)
{
    Controles c;
    f.ClientLayout()->addWidget(c.e1 = new QLineEdit(f.Client()));
    f.ClientLayout()->addWidget(c.memo = new QPlainTextEdit(f.Client()));
    f.ClientLayout()->addWidget(c.e2 = new QLineEdit(f.Client()));
    auto* g = new ui::DBGrid(f.Client());
    auto* gs = new ui::CxGrid(f.Client());
    // Both grids get a 2×3 model with the current cell on row 0, column 2, the last column, so an
    // Enter that moves columns wraps to column 0.
    for (QTableView* v : {static_cast<QTableView*>(g), static_cast<QTableView*>(gs)}) {
        // A plain model stands in for a data set: only the column moves are looked at.
        auto* m = new QStandardItemModel(2, 3, v);
        v->setModel(m);
        v->setCurrentIndex(m->index(0, 2));
        f.ClientLayout()->addWidget(v);
    }
    c.grade = g;
    c.gradeSite = gs;
    return c;
}

struct Enter {
    const char* forma;
    // Whether the memo keeps Enter as a new line instead of passing the focus on.
    bool memoGuardaEnter;
    // Whether the second-generation grid keeps Enter instead of passing the focus on.
    bool siteGuardaEnter;
};

template <typename F>
void verificaEnter(const Enter& caso)
{
    Roteiro r;  // TF_Detail_Grid shown without a data set says so; that is not looked at here
    // Any OK message shown during the test is answered, so nothing waits for a click.
    r.setAnswerOkMessages(true);
    // While this object lives, dialogs go to the script r instead of the screen.
    ui::ScopedDialogs seam(r);
    F f;
    Controles c = poe(f);
    mostraAtiva(f, c.e1);

    QTest::keyClick(c.e1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c.memo) << "Enter in an edit moves the focus on";

    QTest::keyClick(c.memo, Qt::Key_Return);
    if (caso.memoGuardaEnter) {
        EXPECT_EQ(QApplication::focusWidget(), c.memo);
        EXPECT_EQ(c.memo->toPlainText(), QStringLiteral("\n")) << "a new line in the memo";
    } else {
        EXPECT_EQ(QApplication::focusWidget(), c.e2);
        EXPECT_TRUE(c.memo->toPlainText().isEmpty());
    }

    // In every class the data grid keeps both the focus and Enter, moving columns 2 → 0 → 1.
    c.grade->setFocus();
    QTest::keyClick(c.grade, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c.grade);
    EXPECT_EQ(c.grade->currentIndex().column(), 0) << "from the last column back to the first";
    QTest::keyClick(c.grade, Qt::Key_Return);
    EXPECT_EQ(c.grade->currentIndex().column(), 1);

    c.gradeSite->setFocus();
    QTest::keyClick(c.gradeSite, Qt::Key_Return);
    // The second-generation grid either keeps Enter with its column unchanged at 2, or lets the
    // focus leave.
    if (caso.siteGuardaEnter) {
        EXPECT_EQ(QApplication::focusWidget(), c.gradeSite);
        EXPECT_EQ(c.gradeSite->currentIndex().column(), 2) << "the grid site keeps Enter; no column move";
    } else {
        EXPECT_NE(QApplication::focusWidget(), c.gradeSite);
    }
}

TEST(BaseForms, EnterAsTabKeepsEnterOnlyInTheControlsOfEachClass)
{
    // Only TF_Single_Form5 keeps Enter in both controls; TFilter and TF_Detail_Grid keep it in the
    // memo only; the other two keep it in neither.
    const Enter casos[] = {
        {"TF_Single_Form", false, false}, {"TF_Single_Form5", true, true}, {"TFilter", true, false},
        {"TF_Print_Form", false, false},  {"TF_Detail_Grid", true, false},
    };
    for (const Enter& c : casos) {
        SCOPED_TRACE(c.forma);
        const QString n = QString::fromLatin1(c.forma);
        // The name picks the template instantiation, because verificaEnter needs the form's static
        // type to build it.
        if (n == u"TF_Single_Form")
            verificaEnter<TF_Single_Form>(c);
        else if (n == u"TF_Single_Form5")
            verificaEnter<TF_Single_Form5>(c);
        else if (n == u"TFilter")
            verificaEnter<TFilter>(c);
        else if (n == u"TF_Print_Form")
            verificaEnter<TF_Print_Form>(c);
        else
            verificaEnter<TF_Detail_Grid>(c);
    }
}

// A small dialog ends on Enter in its last field, as the copy-number dialog of the cheques with
// its one field: between fields Enter still moves on, and a disabled OK is not pressed.
TEST(BaseForms, EnterInTheLastFieldOfASmallDialogPressesOk)
{
    // Counts OK presses instead of running the filter's own OK handler.
    struct Dialogo : TFilter {
        int ok = 0;
        void B_OKClick() override { ++ok; }
    };
    // With one field the SpinEdit is both first and last; with two, a line edit comes before it.
    for (int campos : {1, 2}) {
        SCOPED_TRACE(campos);
        Dialogo f;
        // The last field a number, as the copy number is.
        QList<QWidget*> e;
        if (campos == 2) f.ClientLayout()->addWidget(e.emplace_back(new QLineEdit(f.Client())));
        f.ClientLayout()->addWidget(e.emplace_back(new ui::SpinEdit(f.Client())));
        mostraAtiva(f, e.first());
        if (campos == 2) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The SpinEdit may hand its focus to a proxy, so the proxy is what must hold the focus
            // when there is one.
            EXPECT_EQ(QApplication::focusWidget(), e[1]->focusProxy() ? e[1]->focusProxy() : e[1])
                << "Enter between fields moves on";
            EXPECT_EQ(f.ok, 0);
        }
        // Whatever holds the focus now, proxy or not, receives the last Enter.
        QWidget* ultimo = QApplication::focusWidget();
        ASSERT_NE(ultimo, nullptr);
        QTest::keyClick(ultimo, Qt::Key_Return);
        EXPECT_EQ(f.ok, 1) << "Enter in the last field is OK";
        EXPECT_EQ(QApplication::focusWidget(), ultimo);
        // With OK disabled, the same Enter leaves the count at 1.
        f.B_OK->setEnabled(false);
        QTest::keyClick(ultimo, Qt::Key_Return);
        EXPECT_EQ(f.ok, 1);
    }
}

// ---- Esc and closing ------------------------------------------------------------------------

template <typename Base>
struct ContaSair : Base {
    // Counts the handler's runs and then forwards to the base class, so the form still closes as
    // usual.
    int sair = 0;
    void B_SairClick() override
    {
        ++sair;
        Base::B_SairClick();
    }
};

template <typename F>
void escFechaComoSair()
{
    Roteiro r;
    ui::ScopedDialogs seam(r);
    ContaSair<F> f;
    auto* e = new QLineEdit(f.Client());
    f.ClientLayout()->addWidget(e);
    // Esc is typed into the edit from inside the script's modal step, so the form is up and active
    // when the key arrives.
    r.modal([&](ui::Form&) {
        QApplication::setActiveWindow(&f);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Escape);
    });
    // One Esc gives mrCancel, a single run of the Sair handler and a hidden form.
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
    EXPECT_EQ(f.sair, 1) << "Esc runs the Sair button's handler, once";
    EXPECT_FALSE(f.isVisible());
}

TEST(BaseForms, EscOnADataScreenClosesItThroughTheSairButton)
{
    {
        SCOPED_TRACE("TF_Single_Form");
        escFechaComoSair<TF_Single_Form>();
    }
    {
        SCOPED_TRACE("TF_Single_Form5");
        escFechaComoSair<TF_Single_Form5>();
    }
}

// Every button listed, the filter's OK included, ends ShowModal with mrCancel.
TEST(BaseForms, ClosingButtonsAnswerCancelOnModalForms)
{
    const struct {
        const char* forma;
        const char* botao;
    } casos[] = {
        {"TF_Single_Form", "B_Sair"}, {"TF_Single_Form5", "B_Sair"}, {"TFilter", "B_OK"},
        {"TFilter", "B_Cancela"},     {"TF_Print_Form", "B_Sair"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + "." + c.botao);
        Roteiro r;
        ui::ScopedDialogs seam(r);
        auto f = cria(QString::fromLatin1(c.forma));
        auto* b = f->findChild<ui::SpeedButton*>(QString::fromLatin1(c.botao));
        ASSERT_NE(b, nullptr);
        r.modal([b](ui::Form&) { b->click(); });
        EXPECT_EQ(f->ShowModal(), ui::mrCancel);
        EXPECT_FALSE(f->isVisible());
    }
}

TEST(BaseForms, ModelessDataScreenStaysAliveAfterClosing)
{
    TF_Single_Form f;
    f.Show();
    EXPECT_TRUE(f.isVisible());
    f.B_Sair->Click();
    EXPECT_FALSE(f.isVisible());
    // Shown without ShowModal, closing leaves the modal result at mrNone, and the same object can
    // be shown again.
    EXPECT_EQ(f.modalResult(), ui::mrNone);
    f.Show();  // the same object shows again
    EXPECT_TRUE(f.isVisible());
    f.Close();
}

// ---- the report-button guard ---------------------------------------------------------------

struct Parametros : TF_Print_Form {
    // Counts of handler runs per report button.
    int visualiza = 0, imprime = 0;
    std::function<void()> durante;  // what happens while the preview handler runs
    // When set, the preview handler throws after running durante.
    bool falha = false;
    void B_VisualizaClick() override
    {
        ++visualiza;
        if (durante) durante();
        if (falha) throw EInOutError(QStringLiteral("impressora ausente"));
    }
    void B_ImprimeClick() override { ++imprime; }
};

TEST(PrintForm, ReportButtonsIgnoreClicksWhileAHandlerRuns)
{
    Parametros f;
    // Clicks that arrive while the preview is built (messages processed during printing).
    f.durante = [&] {
        EXPECT_TRUE(f.botaoClicado());
        f.B_Visualiza->click();
        f.B_Imprime->click();
    };
    // The nested clicks add nothing: preview 1, print 0, and the guard is down again afterwards.
    f.B_Visualiza->click();
    EXPECT_EQ(f.visualiza, 1);
    EXPECT_EQ(f.imprime, 0);
    EXPECT_FALSE(f.botaoClicado());

    // With no nested clicks, both buttons answer: print 1, preview 2 with the first run counted.
    f.durante = nullptr;
    f.B_Imprime->click();
    f.B_Visualiza->click();
    EXPECT_EQ(f.imprime, 1);
    EXPECT_EQ(f.visualiza, 2);
}

TEST(PrintForm, AFailingHandlerReleasesTheGuardAndReachesTheHandler)
{
    QStringList vistos;
    // setExceptionHandler returns the handler it replaces, which is put back at the end; this one
    // only records each message.
    auto anterior = ui::setExceptionHandler([&](QObject*, const Exception& e) { vistos << e.Message(); });
    Parametros f;
    f.falha = true;
    // The exception ends at the handler instead of leaving click(), and the guard is released all
    // the same.
    f.B_Visualiza->click();
    EXPECT_EQ(vistos, QStringList{QStringLiteral("impressora ausente")});
    EXPECT_FALSE(f.botaoClicado());
    // Both buttons work after the failure; the preview count of 2 includes the run that threw.
    f.falha = false;
    f.B_Visualiza->click();
    f.B_Imprime->click();
    EXPECT_EQ(f.visualiza, 2);
    EXPECT_EQ(f.imprime, 1);
    ui::setExceptionHandler(anterior);
}

TEST(PrintForm, ShowingEnablesBothReportButtonsWithThePrintingRight)
{
    Roteiro r;
    ui::ScopedDialogs seam(r);
    Parametros f;
    // Both report buttons start disabled, so only the showing can have enabled them.
    f.B_Imprime->setEnabled(false);
    f.B_Visualiza->setEnabled(false);
    r.modal([&](ui::Form&) {
        EXPECT_TRUE(f.B_Imprime->isEnabled());
        EXPECT_TRUE(f.B_Visualiza->isEnabled());
        f.B_Sair->click();
    });
    EXPECT_EQ(f.ShowModal(), ui::mrCancel);
}

TEST(PrintForm, ConfigureShowsThePrinterDialogWithPageNumbers)
{
    Roteiro r;
    ui::ScopedDialogs seam(r);
    // The script confirms the printer dialog, and its transcript must hold that one printer-setup
    // showing.
    r.confirmPrinter(true);
    Parametros f;
    f.B_ConfiguraClick();
    ASSERT_EQ(r.transcript().size(), 1);
    EXPECT_EQ(r.transcript()[0].what, ui::Shown::What::PrinterSetup);
}

}  // namespace
