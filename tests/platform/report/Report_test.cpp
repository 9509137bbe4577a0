/*
 * Builds a small cheque list report in ChequeList and checks what Report::Prepare lays out. The
 * checks cover band positions in millimetres, page breaks, group and total sums, the first-header
 * and last-footer options, empty sources, growing text, BeforePrint hooks, paper size and images.
 * It then checks the output paths: PDF writing, scripted preview, and printing through QPrinter
 * with a page range. Prepare yields Page values holding named PageItems, each with a text and a
 * rectangle in page millimetres, and textsOf collects the texts of every item of one name. The
 * clock is fixed so the printed date compares equal.
 */
#include "platform/core/Excecoes.h"
#include "tests/platform/ui/QtPrinters.h"
#include "platform/report/Report.h"
#include "platform/ui/QtDialogs.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kelto::report;

namespace {

const QString kMoney = QStringLiteral("###,###,##0.00");

// The issued-cheques list in small: header 30 mm, column titles 10, a group per supplier (7 + 7),
// details 30 mm high, summary 10, footer 10. Page 1 holds the body from 50 to 277 mm: group A
// (three rows, 57-147), its footer, group B's header and three rows (161-251); the fourth row of
// B would end at 281, so it starts page 2.
struct ChequeList {
    // Values follow the column order of the first list. The group header's field is bound as
    // razao, yet the test expects the RAZAO values from it, so column lookup ignores case.
    MemoryRows rows{
        {QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("RAZAO"), QStringLiteral("NOMINAL"), QStringLiteral("VALOR")},
        {{1, "Alfa", "Alfa Ltda", 10.0},
         {1, "Alfa", "Alfa Ltda", 20.5},
         {1, "Alfa", "Alfa Ltda", 0.1},
         {2, "Beta", "Beta SA", 1000.0},
         {2, "Beta", "Beta SA", 2000.25},
         {2, "Beta", "Beta SA", 0.01},
         {2, "Beta", "Beta SA", 5.0}}};
    Report r;
    ChequeList()
    {
        r.Title = QStringLiteral("Relação Cheques Emitidos");
        r.DataSet = &rows;
        // A fixed clock makes the DateTime item print the same text on every page.
        r.Clock = [] { return QDateTime(QDate(2024, 1, 2), QTime(13, 45, 0)); };
        Band& h = r.band(BandType::PageHeader);
        h.height = 30;
        // Rectangles are left, top, width and height in mm within the band. On the page they are
        // offset by the 10 mm margins, so this label's left edge is at 70.
        h.addLabel(QStringLiteral("QRLabel1"), QStringLiteral("Relação Cheques Emitidos"), {60, 2, 130, 6}).alignRight();
        // The arguments are the y offset in the band and the start and end x. The line test shows
        // this one as the segment from 10,29 to 200,29.
        h.addHLine(QStringLiteral("QRShape1"), 19, 0, 190);
        Band& c = r.band(BandType::ColumnHeader);
        c.height = 10;
        c.addLabel(QStringLiteral("tFavorecido"), QStringLiteral("Favorecido"), {0, 2, 80, 5});
        c.addLabel(QStringLiteral("tValor"), QStringLiteral("Valor"), {150, 2, 40, 5}).alignRight();
        Group g;
        g.field = QStringLiteral("CODIGO_FORNECEDOR");
        g.header.height = 7;
        g.header.addLabel(QStringLiteral("tFornecedor"), QStringLiteral("Fornecedor"), {0, 1, 25, 5});
        g.header.addField(QStringLiteral("RAZAO_SOCIAL_FORNECEDOR"), QStringLiteral("razao"), {25, 1, 100, 5});
        // The group footer is optional and is given here only so the per-group sum has a band.
        g.footer = Band{BandType::GroupFooter};
        g.footer->height = 7;
        // The sum restarts with each group. Group 1 gives 10 + 20.5 + 0.1 = 30.6, printed 30,60,
        // and group 2 gives 1000 + 2000.25 + 0.01 + 5 = 3005.26.
        g.footer->addSum(QStringLiteral("somaGrupo"), QStringLiteral("VALOR"), {150, 1, 40, 5}).format(kMoney).alignRight();
        r.Groups << g;
        Band& d = r.band(BandType::Detail);
        d.height = 30;
        d.addField(QStringLiteral("NOMINAL"), QStringLiteral("NOMINAL"), {0, 1, 80, 5});
        d.addField(QStringLiteral("VALOR"), QStringLiteral("VALOR"), {150, 1, 40, 5}).format(kMoney).alignRight();
        Band& s = r.band(BandType::Summary);
        s.height = 10;
        // The summary adds all seven rows: 30.6 + 3005.26 = 3035.86.
        s.addSum(QStringLiteral("somaTotal"), QStringLiteral("VALOR"), {150, 1, 40, 5}).format(kMoney).alignRight();
        Band& f = r.band(BandType::PageFooter);
        f.height = 10;
        f.addHLine(QStringLiteral("QRShape2"), 0, 0, 190);
        f.addLabel(QStringLiteral("QRLabel4"), QStringLiteral("KELTO - Sistemas Corporativos"), {0, 2, 60, 5});
        f.addLabel(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:"), {70, 2, 15, 5});
        f.addSysData(QStringLiteral("QRSysData1"), ItemKind::DateTime, {85, 2, 35, 5});
        f.addLabel(QStringLiteral("QRLabel6"), QStringLiteral("Página:"), {150, 2, 15, 5});
        // Page numbers count from 1, and each page prints its own number.
        f.addSysData(QStringLiteral("QRSysData2"), ItemKind::PageNumber, {165, 2, 25, 5}).alignRight();
    }
};

// Texts come in the order all() returns the items, which the tests compare as layout order.
QStringList textsOf(const Page& p, const QString& name)
{
    QStringList out;
    for (const PageItem* i : p.all(name)) out << i->text;
    return out;
}

}  // namespace

TEST(Report, TwoPagesWithHeaderFooterPageNumbersAndGroupSums)
{
    ChequeList c;
    // Prepare hands back the report's list of pages, and each test holds it by reference.
    const QList<Page>& pages = c.r.Prepare();
    ASSERT_EQ(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        const Page& p = pages[i];
        EXPECT_EQ(textsOf(p, QStringLiteral("QRLabel1")), QStringList{QStringLiteral("Relação Cheques Emitidos")});
        EXPECT_EQ(textsOf(p, QStringLiteral("tValor")), QStringList{QStringLiteral("Valor")});
        EXPECT_EQ(textsOf(p, QStringLiteral("QRSysData2")), QStringList{QString::number(i + 1)});
        EXPECT_EQ(textsOf(p, QStringLiteral("QRSysData1")), QStringList{QStringLiteral("02/01/2024 13:45:00")});
        // The footer sits on the bottom margin: 297 - 10 - 10 mm.
        ASSERT_NE(p.find(QStringLiteral("QRLabel4")), nullptr);
        // The footer's top is the page height less the bottom margin and the footer height, plus
        // the label's own 2 mm offset.
        EXPECT_DOUBLE_EQ(p.find(QStringLiteral("QRLabel4"))->rect.top(), 277.0 + 2.0);
        EXPECT_DOUBLE_EQ(p.find(QStringLiteral("QRLabel1"))->rect.left(), 10.0 + 60.0);
    }
    EXPECT_EQ(textsOf(pages[0], QStringLiteral("RAZAO_SOCIAL_FORNECEDOR")),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    // Page 1 carries only the first group's footer, because the second group ends on page 2.
    EXPECT_EQ(textsOf(pages[0], QStringLiteral("somaGrupo")), QStringList{QStringLiteral("30,60")});
    EXPECT_EQ(textsOf(pages[0], QStringLiteral("VALOR")),
              (QStringList{QStringLiteral("10,00"), QStringLiteral("20,50"), QStringLiteral("0,10"), QStringLiteral("1.000,00"),
                           QStringLiteral("2.000,25"), QStringLiteral("0,01")}));
    EXPECT_EQ(textsOf(pages[1], QStringLiteral("VALOR")), QStringList{QStringLiteral("5,00")});
    // The second group's sum, printed on page 2, covers its rows on both pages.
    EXPECT_EQ(textsOf(pages[1], QStringLiteral("somaGrupo")), QStringList{QStringLiteral("3.005,26")});
    EXPECT_EQ(textsOf(pages[1], QStringLiteral("somaTotal")), QStringList{QStringLiteral("3.035,86")});
    // Page 2's body starts under its header and column titles: the row at 50 mm, the sum after it.
    EXPECT_DOUBLE_EQ(pages[1].find(QStringLiteral("VALOR"))->rect.top(), 50.0 + 1.0);
    // Page 2 holds one 30 mm row from 50 to 80 mm, and the group footer follows at 80.
    EXPECT_DOUBLE_EQ(pages[1].find(QStringLiteral("somaGrupo"))->rect.top(), 80.0 + 1.0);
}

TEST(Report, FirstPageHeaderAndLastPageFooterOptions)
{
    struct Case {
        const char* name;
        bool firstHeader, lastFooter;
        QList<int> headerOn, footerOn;  // page numbers that carry them
    };
    // Each case pairs the two options with the page numbers expected to carry the header label and
    // the footer label.
    const Case cases[] = {
        {"both on", true, true, {1, 2}, {1, 2}},
        // Without its header page 1 has 30 mm more: the seventh row fits, and there is one page.
        {"no header on page 1", false, true, {}, {1}},
        {"no footer on the last page", true, false, {1, 2}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChequeList list;
        list.r.FirstPageHeader = c.firstHeader;
        list.r.LastPageFooter = c.lastFooter;
        QList<int> header, footer;
        // Each case builds a fresh ChequeList, so one case's options never reach another.
        for (const Page& p : list.r.Prepare()) {
            // QRLabel1 marks a printed page header and QRLabel4 a printed page footer.
            if (p.find(QStringLiteral("QRLabel1"))) header << p.number;
            if (p.find(QStringLiteral("QRLabel4"))) footer << p.number;
        }
        EXPECT_EQ(header, c.headerOn);
        EXPECT_EQ(footer, c.footerOn);
    }
}

TEST(Report, EmptySourcePrintsNothing)
{
    ChequeList c;
    MemoryRows none{
        {QStringLiteral("CODIGO_FORNECEDOR"), QStringLiteral("RAZAO"), QStringLiteral("NOMINAL"), QStringLiteral("VALOR")}};
    c.r.DataSet = &none;
    // With no rows and default options, pageCount is zero.
    EXPECT_EQ(c.r.pageCount(), 0);
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("vazio.pdf")));
    c.r.render(writer);  // no painter begun: no page at all
    // PrintIfEmpty gives one page with the header, and the summary sum prints as zero in the money
    // mask.
    c.r.PrintIfEmpty = true;
    const QList<Page>& pages = c.r.Prepare();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_NE(pages[0].find(QStringLiteral("QRLabel1")), nullptr);
    EXPECT_EQ(textsOf(pages[0], QStringLiteral("somaTotal")), QStringList{QStringLiteral("0,00")});
}

TEST(Report, GrowingTextPushesTheNextBandDown)
{
    MemoryRows rows{{QStringLiteral("DESCRICAO_ERRO")},
                    {{QStringLiteral("curto")},
                     {QStringLiteral("uma descrição de erro bem longa que não cabe numa linha de quarenta milímetros "
                                     "e por isso quebra em várias linhas e faz a banda crescer")},
                     {QStringLiteral("fim")}}};
    Report r;
    r.DataSet = &rows;
    Band& d = r.band(BandType::Detail);
    d.height = 6;
    // wrap lets the text break into lines and the item grow taller while its width stays 40 mm.
    d.addField(QStringLiteral("memo"), QStringLiteral("descricao_erro"), {0, 0, 40, 5}).wrap();
    const QList<Page>& pages = r.Prepare();
    ASSERT_EQ(pages.size(), 1);
    const QList<const PageItem*> memos = pages[0].all(QStringLiteral("memo"));
    ASSERT_EQ(memos.size(), 3);
    EXPECT_DOUBLE_EQ(memos[0]->rect.height(), 5.0);  // a short text keeps its size
    EXPECT_GT(memos[1]->rect.height(), 10.0);        // several lines
    // The 10 mm top margin plus the first band's 6 mm: the short text did not stretch its band.
    EXPECT_DOUBLE_EQ(memos[1]->rect.top(), 16.0);
    // The memo starts at its band's top, so the grown band ends at the memo's bottom, and the next
    // row starts exactly there.
    EXPECT_DOUBLE_EQ(memos[2]->rect.top(), memos[1]->rect.bottom());
    EXPECT_TRUE(memos[1]->wordWrap);
}

TEST(Report, BandsMaySkipThemselvesAndChangeCaptions)
{
    ChequeList c;
    // The hook receives the band, the current row and a print flag. Clearing the flag skips this
    // band for this row, which drops the 0.1 and 0.01 rows and leaves five.
    c.r.Detail->BeforePrint = [](Band& b, const Row& row, bool& print) {
        print = row.value(QStringLiteral("VALOR")).toDouble() >= 1.0;  // the cents rows are left out
        b.item(QStringLiteral("NOMINAL"))->kind = ItemKind::Field;
    };
    // Changing an item's text in the header hook changes the caption printed on the page.
    c.r.PageHeader->BeforePrint = [](Band& b, const Row&, bool&) {
        b.item(QStringLiteral("QRLabel1"))->text = QStringLiteral("Banco: 001");
    };
    const QList<Page>& pages = c.r.Prepare();
    ASSERT_EQ(pages.size(), 1);  // five rows of 30 mm and the groups fit on one page
    EXPECT_EQ(textsOf(pages[0], QStringLiteral("VALOR")).size(), 5);
    EXPECT_EQ(textsOf(pages[0], QStringLiteral("QRLabel1")), QStringList{QStringLiteral("Banco: 001")});
    // Sums count every row, printed or not.
    EXPECT_EQ(textsOf(pages[0], QStringLiteral("somaTotal")), QStringList{QStringLiteral("3.035,86")});
}

TEST(Report, LetterPaperImageAndLines)
{
    ChequeList c;
    // Letter paper is 279.4 mm tall, so the footer moves up to 279.4 - 10 - 10 + 2.
    c.r.Paper = QPageSize::Letter;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    c.r.PageHeader->addImage(QStringLiteral("QRImage1"), logo, {0, 0, 50, 18});
    const QList<Page>& pages = c.r.Prepare();
    ASSERT_FALSE(pages.isEmpty());
    const PageItem* footer = pages[0].find(QStringLiteral("QRLabel4"));
    ASSERT_NE(footer, nullptr);
    EXPECT_NEAR(footer->rect.top(), 279.4 - 10 - 10 + 2, 1e-6);
    const PageItem* img = pages[0].find(QStringLiteral("QRImage1"));
    ASSERT_NE(img, nullptr);
    // The image's rectangle is offset by the margins, and the 40 by 20 pixel picture is given 50
    // by 18 mm.
    EXPECT_EQ(img->rect, QRectF(10, 10, 50, 18));
    const PageItem* line = pages[0].find(QStringLiteral("QRShape1"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kind, PageItem::Kind::Line);
    EXPECT_EQ(line->rect, QRectF(QPointF(10, 29), QPointF(200, 29)));  // 19 mm into the header
    // The stretched logo is painted over its whole rectangle: 10 mm in, at 96 dpi about 38 px.
    const QImage sheet = c.r.pageImage(1, 96);
    // 30 by 20 mm lies inside the image's page rectangle, 10 to 60 by 10 to 28 mm, converted to
    // pixels at 96 dpi.
    EXPECT_EQ(sheet.pixelColor(qRound(30 * 96 / 25.4), qRound(20 * 96 / 25.4)), QColor(Qt::red));
    // Pixel 5,5 is about 1.3 mm from the corner, inside the margin, where nothing is painted.
    EXPECT_EQ(sheet.pixelColor(5, 5), QColor(Qt::white));
}

TEST(Report, UnknownFieldIsADatabaseError)
{
    ChequeList c;
    c.r.Detail->addField(QStringLiteral("x"), QStringLiteral("NAO_EXISTE"), {0, 0, 10, 5});
    // An unknown field name is accepted by addField and fails only when Prepare reads the rows.
    EXPECT_THROW(c.r.Prepare(), kelto::EDatabaseError);
}

TEST(Report, PdfHasEveryPageAndPreviewIsRecorded)
{
    ChequeList c;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cheques.pdf"));
    kelto::ui::writePdf(c.r, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    qsizetype pageObjects = 0;  // page objects, not the page tree ("/Pages")
    auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(QString::fromLatin1(pdf));
    while (it.hasNext()) {
        it.next();
        ++pageObjects;
    }
    // The PDF holds as many page objects as Prepare lays out, two for this list.
    EXPECT_EQ(pageObjects, 2);

    // A path into a directory that does not exist raises EInOutError instead of failing silently.
    EXPECT_THROW(kelto::ui::writePdf(c.r, dir.filePath(QStringLiteral("nao/existe/x.pdf"))), kelto::EInOutError);

    kelto::ui::ScriptedDialogs d;
    d.preview(c.r);
    // ScriptedDialogs records a line with the report title and page count instead of showing a
    // window.
    EXPECT_EQ(d.lines(), QStringList{QStringLiteral("preview Relação Cheques Emitidos (2 pages)")});

    // A picture of page 1, to look at.
    QDir().mkpath(QStringLiteral(KELTO_SNAPSHOT_DIR));
    // The picture is left in the snapshot directory for a person to look at. The test asserts only
    // that saving succeeds.
    EXPECT_TRUE(c.r.pageImage(1, 96).save(QStringLiteral(KELTO_SNAPSHOT_DIR "/report_page1.png")));
}

TEST(Report, PrintsThroughQtOnThePrinterGivenAndHonoursThePageRange)
{
    struct Case {
        const char* name;
        int from, to;
        qsizetype pages;
    };
    const Case cases[] = {
        {"all pages", 0, 0, 2},
        {"page 2 only", 2, 2, 1},
        {"range past the end", 2, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChequeList list;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("impresso.pdf"));
        // The printer writes a PDF, so the pages it received can be counted in the file.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // A from value of 0 leaves the printer without a range, so every page prints.
        if (c.from) printer.setFromTo(c.from, c.to);
        // print draws on the printer passed in and honours its range. A range past the end prints
        // only the pages that exist, here page 2.
        kelto::ui::QtDialogs().print(list.r, &printer);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString pdf = QString::fromLatin1(f.readAll());
        qsizetype n = 0;
        auto it = QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")).globalMatch(pdf);
        while (it.hasNext()) {
            it.next();
            ++n;
        }
        EXPECT_EQ(n, c.pages);
    }
}
