/*
 * Lays a banded report out into pages and paints them. Prepare runs a Layout over the row source.
 * The Layout copies each row into an upper-case field map, closes group footers innermost first
 * and opens headers outermost first when a group field changes, and places each band at a running
 * height. A flowing band that does not fit starts a new page. Sums are kept as integer millionths
 * per group and in total, and a group's sum is cleared when it closes. The page list is kept until
 * Prepare runs again, and pageImage and render paint it through paintPage.
 */
#include "platform/report/Report.h"

#include "platform/core/DataHora.h"
#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/core/Traducao.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>
#include <QSet>
#include <cmath>

namespace kelto::report {

namespace {

// Texts are measured on a fixed 720 dpi surface, so the layout does not depend on the screen.
double textHeightMm(const QString& text, const QFont& font, double widthMm, bool wrap)
{
    // Built once: the 1×1 image only lends its 720 dpi to the font metrics, and nothing is drawn
    // on it.
    static QImage surface = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(int(720 / 0.0254));
        img.setDotsPerMeterY(int(720 / 0.0254));
        return img;
    }();
    const double pxPerMm = surface.logicalDpiX() / 25.4;
    const QFontMetricsF fm(font, &surface);
    const int flags = wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
    // The height of 1e7 pixels leaves the bound open for wrapping; an empty text is measured as a
    // space, so it still takes one line's height.
    const QRectF r = fm.boundingRect(QRectF(0, 0, widthMm * pxPerMm, 1e7), flags, text.isEmpty() ? QStringLiteral(" ") : text);
    // Example: at 720 dpi pxPerMm is about 28.35, so a bound 56.7 pixels tall is 2 mm.
    return r.height() / pxPerMm;
}

// Sums are kept in millionths: exact for amounts in cents, where a double sum would drift.
qint64 micro(const QVariant& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    // Example: 12.34 becomes 12340000; a value that does not convert to a number adds 0.
    return ok ? qint64(std::llround(d * 1e6)) : 0;
}

}  // namespace

QString displayText(const QVariant& v, const QString& displayFormat, const Formatter& formatter)
{
    // A formatter sees every value, nulls included; without one, a null or invalid value shows as
    // an empty text.
    if (formatter) return formatter(v);
    if (v.isNull() || !v.isValid()) return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return displayFormat.isEmpty() ? DateToStr(ToTDateTime(v.toDate()))
                                       : FormatDateTime(displayFormat, ToTDateTime(v.toDate()));
    case QMetaType::QDateTime:
        return displayFormat.isEmpty() ? DateTimeToStr(ToTDateTime(v.toDateTime()))
                                       : FormatDateTime(displayFormat, ToTDateTime(v.toDateTime()));
    case QMetaType::Double:
    case QMetaType::Float: return displayFormat.isEmpty() ? FloatToStr(v.toDouble()) : FormatFloat(displayFormat, v.toDouble());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    // Integers keep their plain digits unless a format is given, and then they go through the
    // float formatting.
    case QMetaType::ULongLong: return displayFormat.isEmpty() ? v.toString() : FormatFloat(displayFormat, v.toDouble());
    default: return v.toString();
    }
}

// --- bands -------------------------------------------------------------------------------------

namespace {
ReportItem& add(Band& b, ItemKind kind, const QString& name, const QString& text, const QRectF& mm)
{
    ReportItem i;
    i.kind = kind;
    i.name = name;
    i.text = text;
    i.rect = mm;
    b.items << i;
    // The reference points into the band's list, so the caller can chain alignRight, format and
    // the like; it stays valid only until the list changes again.
    return b.items.last();
}
}  // namespace

ReportItem& Band::addLabel(const QString& n, const QString& caption, const QRectF& mm)
{
    return add(*this, ItemKind::Label, n, caption, mm);
}
ReportItem& Band::addField(const QString& n, const QString& field, const QRectF& mm)
{
    return add(*this, ItemKind::Field, n, field, mm);
}
ReportItem& Band::addSum(const QString& n, const QString& field, const QRectF& mm)
{
    return add(*this, ItemKind::Sum, n, field, mm);
}
ReportItem& Band::addSysData(const QString& n, ItemKind kind, const QRectF& mm) { return add(*this, kind, n, {}, mm); }

ReportItem& Band::addImage(const QString& n, const QImage& image, const QRectF& mm)
{
    ReportItem& i = add(*this, ItemKind::Image, n, {}, mm);
    i.image = image;
    return i;
}

ReportItem& Band::addHLine(const QString& n, double y, double x1, double x2)
{
    // A line is a degenerate rectangle: zero height for a horizontal one, zero width for a
    // vertical one, which is what paintPage draws corner to corner.
    return add(*this, ItemKind::HLine, n, {}, QRectF(QPointF(x1, y), QPointF(x2, y)));
}

ReportItem& Band::addVLine(const QString& n, double x, double y1, double y2)
{
    return add(*this, ItemKind::VLine, n, {}, QRectF(QPointF(x, y1), QPointF(x, y2)));
}

ReportItem* Band::item(const QString& n)
{
    for (ReportItem& i : items)
        if (i.name == n) return &i;
    return nullptr;
}

// --- layout ------------------------------------------------------------------------------------

class Report::Layout {
public:
    explicit Layout(Report& r) : r_(r) {}

    QList<Page> run()
    {
        // The report's own BeforePrint can veto the whole run; the result is then no pages, and
        // render prints nothing for that.
        if (r_.BeforePrint) {
            bool print = true;
            r_.BeforePrint(print);
            if (!print) return {};
        }
        // The emission time is fixed once, so every Date and DateTime item on every page shows the
        // same moment.
        now_ = r_.Clock ? r_.Clock() : QDateTime::currentDateTime();
        paper_ = r_.pageLayout().fullRect(QPageLayout::Millimeter).size();
        groupAcc_ = QList<QHash<QString, qint64>>(r_.Groups.size());
        collectSumFields();

        RowSource* src = r_.DataSet;
        Row row;
        if (src) {
            src->First();
            // An empty source with PrintIfEmpty off gives no pages; with it on, the page bands are
            // placed with an empty row.
            if (src->Eof() && !r_.PrintIfEmpty) return {};
            // The first row is copied before startPage, so the bands of page 1 can show its
            // fields.
            if (!src->Eof()) row = snapshot();
        }
        startPage(row);
        // walkRows returns the last row, and the summary and the last page footer print with it.
        if (src && !src->Eof()) row = walkRows(*src);
        if (r_.Summary) place(*r_.Summary, row, -1);
        finishPage(true, row);
        return pages_;
    }

private:
    Row snapshot() const
    {
        Row row;
        // Names are stored in upper case, so lookups through fieldOf ignore case.
        for (const QString& f : r_.DataSet->Fields()) row.insert(f.toUpper(), r_.DataSet->Value(f));
        return row;
    }

    static QVariant fieldOf(const Row& row, const QString& field)
    {
        const auto it = row.constFind(field.toUpper());
        if (it == row.constEnd()) throw EDatabaseError(Traduz("Campo '%1' não encontrado.").arg(field));
        return *it;
    }

    Row walkRows(RowSource& src)
    {
        const int groups = int(r_.Groups.size());
        QVariantList keys(groups);
        Row last;
        bool first = true;
        for (; !src.Eof(); src.Next()) {
            const Row row = snapshot();
            // The first group whose key differs sets from, and every group inside it breaks too.
            // Example: groups [A, B] with keys (1, X) and then (2, X): from is 0, so both footers
            // close and both headers open again.
            int from = 0;
            if (!first) {
                // from equal to groups means no break: no footer closes and no header is placed.
                from = groups;
                for (int g = 0; g < groups; ++g) {
                    if (fieldOf(row, r_.Groups[g].field) != keys[g]) {
                        from = g;
                        break;
                    }
                }
                // The footers print with the previous row, the last one of the group that is
                // closing.
                closeGroups(from, last);
            }
            // A header is placed before its first row is accumulated, so a Sum in it shows only
            // what was added before that row.
            for (int g = from; g < groups; ++g) {
                keys[g] = fieldOf(row, r_.Groups[g].field);
                place(r_.Groups[g].header, row, g);
            }
            // The row is added before the detail band is placed, so a Sum in the detail band is a
            // running total that includes the current row.
            accumulate(row);
            if (r_.Detail) place(*r_.Detail, row, -1);
            last = row;
            first = false;
        }
        closeGroups(0, last);
        return last;
    }

    // Footers of the groups from `from` inward, innermost first, with the last row of each group.
    void closeGroups(int from, const Row& last)
    {
        for (int g = int(r_.Groups.size()) - 1; g >= from; --g) {
            if (r_.Groups[g].footer) place(*r_.Groups[g].footer, last, g);
            // Cleared after its footer prints, so the next group starts from zero while the outer
            // groups keep their counts.
            groupAcc_[g].clear();
        }
    }

    void collectSumFields()
    {
        // Disabled items and bands are scanned as well, and every row must then hold each summed
        // field, because fieldOf throws for a missing one.
        auto scan = [this](const Band& b) {
            for (const ReportItem& i : b.items)
                if (i.kind == ItemKind::Sum) sumFields_.insert(i.text.toUpper());
        };
        for (const auto* b : {&r_.TitleBand, &r_.PageHeader, &r_.ColumnHeader, &r_.Detail, &r_.Summary, &r_.PageFooter})
            if (*b) scan(**b);
        for (const Group& g : r_.Groups) {
            scan(g.header);
            if (g.footer) scan(*g.footer);
        }
    }

    void accumulate(const Row& row)
    {
        for (const QString& f : sumFields_) {
            const qint64 v = micro(fieldOf(row, f));
            totalAcc_[f] += v;
            // Each row adds to the total and to every group's accumulator at once; closing a group
            // clears only its own.
            for (auto& acc : groupAcc_) acc[f] += v;
        }
    }

    double bodyBottom() const
    {
        // A missing or disabled page footer reserves no space at the foot of the page.
        const double footer = (r_.PageFooter && r_.PageFooter->enabled) ? r_.PageFooter->height : 0;
        return paper_.height() - r_.Margins.bottom() - footer;
    }

    void startPage(const Row& row)
    {
        Page p;
        p.number = int(pages_.size()) + 1;
        pages_ << p;
        y_ = r_.Margins.top();
        // The page header goes on page 1 only when FirstPageHeader is set, the title only on page
        // 1 below it, and the column header on every page. All three are Fixed, so they never
        // start a page themselves.
        if (r_.PageHeader && (p.number > 1 || r_.FirstPageHeader)) place(*r_.PageHeader, row, -1, Fixed);
        if (p.number == 1 && r_.TitleBand) place(*r_.TitleBand, row, -1, Fixed);
        if (r_.ColumnHeader) place(*r_.ColumnHeader, row, -1, Fixed);
        // bodyTop_ marks where flowing bands begin, so place can tell an empty page body from a
        // used one.
        bodyTop_ = y_;
    }

    void finishPage(bool last, const Row& row)
    {
        if (!r_.PageFooter || (last && !r_.LastPageFooter)) return;
        // The footer sits at the foot of the body, however far the body reached.
        y_ = bodyBottom();
        place(*r_.PageFooter, row, -1, Fixed);
    }

    enum Mode { Flow, Fixed };

    // Lays the band out at the current height; a band that does not fit starts a new page.
    void place(Band& band, const Row& row, int scope, Mode mode = Flow)
    {
        // A disabled band, or one its BeforePrint refuses, adds nothing and does not move y_.
        if (!band.enabled) return;
        bool print = true;
        if (band.BeforePrint) band.BeforePrint(band, row, print);
        if (!print) return;
        QList<PageItem> out;
        QList<ItemKind> kinds;
        double height = band.height;
        for (const ReportItem& it : band.items) {
            if (!it.enabled) continue;
            PageItem p;
            p.name = it.name;
            p.rect = it.rect;
            p.align = it.align;
            p.font = it.font.value_or(r_.Font);
            p.wordWrap = it.wordWrap;
            p.penWidth = it.penWidth;
            switch (it.kind) {
            case ItemKind::Label: p.text = it.text; break;
            case ItemKind::Field: p.text = displayText(fieldOf(row, it.text), it.displayFormat, it.formatter); break;
            case ItemKind::DateTime: p.text = DateTimeToStr(ToTDateTime(now_)); break;
            case ItemKind::Date: p.text = DateToStr(ToTDateTime(now_.date())); break;
            // The page count at this point is the page being filled; it is rewritten below if the
            // band moves to a new page.
            case ItemKind::PageNumber: p.text = QString::number(pages_.size()); break;
            case ItemKind::Sum: {
                // A scope of 0 or more picks that group's accumulator (its header or footer); -1
                // picks the grand totals.
                const auto& acc = scope >= 0 ? groupAcc_[scope] : totalAcc_;
                // Converted back from millionths: 12340000 gives 12.34, shown as a double.
                p.text = displayText(double(acc.value(it.text.toUpper())) / 1e6, it.displayFormat, it.formatter);
                break;
            }
            case ItemKind::Image:
                p.kind = PageItem::Kind::Image;
                p.image = it.image;
                break;
            case ItemKind::HLine:
            case ItemKind::VLine: p.kind = PageItem::Kind::Line; break;
            }
            if (p.kind == PageItem::Kind::Text && it.autoStretch) {
                const double h = textHeightMm(p.text, p.font, it.rect.width(), it.wordWrap);
                // Stretching only grows. Example: band height 5, a text at top 2 measuring 6 mm
                // makes the band 8 mm tall; a text that fits keeps its rectangle.
                if (h > p.rect.height()) {
                    p.rect.setHeight(h);
                    height = qMax(height, it.rect.top() + h);
                }
            }
            out << p;
            kinds << it.kind;
        }
        // A band starts a new page only when the page body already holds something, so a band
        // taller than a whole page is placed anyway and new pages are not opened without end. The
        // 1e-9 absorbs floating-point error.
        if (mode == Flow && y_ + height > bodyBottom() + 1e-9 && y_ > bodyTop_ + 1e-9) {
            // The footer of the page being left and the headers of the new page print with this
            // band's row.
            finishPage(false, row);
            startPage(row);
            for (int i = 0; i < out.size(); ++i)  // the page number of the page the band lands on
                if (kinds[i] == ItemKind::PageNumber) out[i].text = QString::number(pages_.size());
        }
        for (PageItem& p : out) {
            // Items are relative to their band; here they move by the left margin and the current
            // height.
            p.rect.translate(r_.Margins.left(), y_);
            pages_.last().items << p;
        }
        y_ += height;
    }

    Report& r_;
    QList<Page> pages_;
    QSizeF paper_;
    QDateTime now_;
    double y_ = 0, bodyTop_ = 0;
    QSet<QString> sumFields_;
    QList<QHash<QString, qint64>> groupAcc_;
    QHash<QString, qint64> totalAcc_;
};

// --- report ------------------------------------------------------------------------------------

Report::Report() : Font(QStringLiteral("Arial"), 8) {}

Band& Report::band(BandType type)
{
    std::optional<Band>* slot = nullptr;
    switch (type) {
    case BandType::Title: slot = &TitleBand; break;
    case BandType::PageHeader: slot = &PageHeader; break;
    case BandType::ColumnHeader: slot = &ColumnHeader; break;
    case BandType::Detail: slot = &Detail; break;
    case BandType::Summary: slot = &Summary; break;
    case BandType::PageFooter: slot = &PageFooter; break;
    case BandType::GroupHeader:
    // Group bands belong to a Group, so asking for one here throws std::logic_error.
    case BandType::GroupFooter: throw std::logic_error("group bands belong to a Group");
    }
    // Created on first request with its type set; later calls return the same band.
    if (!*slot) {
        Band b;
        b.type = type;
        *slot = b;
    }
    return **slot;
}

const QList<Page>& Report::Prepare()
{
    // prepared_ stays false if run throws, so the next pages() call lays the report out again.
    prepared_ = false;
    // The layout calls First on the data set, so the source's position moves to its end.
    pages_ = Layout(*this).run();
    prepared_ = true;
    return pages_;
}

const QList<Page>& Report::pages()
{
    // Laid out once; later changes to bands or rows are seen only after Prepare.
    if (!prepared_) Prepare();
    return pages_;
}

QPageLayout Report::pageLayout() const
{
    // Zero margins: the layout adds Margins to every item itself.
    return QPageLayout(QPageSize(Paper), Orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QImage Report::pageImage(int page, int dpi)
{
    const QSizeF mm = pageLayout().fullRect(QPageLayout::Millimeter).size();
    // Example: A4 at 96 dpi is 210 × 297 mm, giving 794 × 1123 pixels.
    QImage img(qRound(mm.width() * dpi / 25.4), qRound(mm.height() * dpi / 25.4), QImage::Format_RGB32);
    // The density is set so that paintPage, which scales by the device's logical dpi, meets the
    // requested dpi.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    // A page number out of range gives a plain white sheet.
    if (page >= 1 && page <= pages().size()) {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        paintPage(pages()[page - 1], p);
    }
    return img;
}

void Report::render(QPagedPaintDevice& device, int fromPage, int toPage)
{
    const QList<Page>& all = pages();
    if (all.isEmpty()) return;  // nothing printed: no job, no blank sheet
    // 0 or less means the first or the last page, and the range is clamped. Example: 3 to 99 on a
    // 5-page report prints pages 3 to 5, and a range with first after last prints nothing.
    const int first = fromPage > 0 ? qMax(1, fromPage) : 1;
    const int last = toPage > 0 ? qMin(int(all.size()), toPage) : int(all.size());
    if (first > last) return;
    // Our coordinates start at the sheet's corner; the printer must not shift them by its margins.
    if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->setFullPage(true);
    device.setPageLayout(pageLayout());
    QPainter painter;
    if (!painter.begin(&device)) throw EInOutError(Traduz("Não foi possível iniciar a impressão de %1.").arg(Title));
    for (int i = first; i <= last; ++i) {
        // A new page goes only between pages, so no blank sheet trails the job.
        if (i > first) device.newPage();
        paintPage(all[i - 1], painter);
    }
    painter.end();
}

}  // namespace kelto::report
