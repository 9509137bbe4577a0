#pragma once
// Banded page reports in the manner of the original platform's: a title, page header and
// footer, column header, groups with header and footer (sums over the group), detail and summary
// bands, each holding labels, fields, system data (date and time, page number), images and lines,
// placed in millimetres. The report lays itself out into a PageModel and paints that to a
// preview, a printer or a PDF (it is a ui::Printable).
//
// What it does not do: bands never split across pages (a band taller than the free space starts
// a new page; one taller than a whole page is printed clipped), and items below a growing text
// are not moved down.
#include "platform/report/PageModel.h"
#include "platform/report/RowSource.h"
#include "platform/ui/Dialogs.h"

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <functional>
#include <optional>

namespace kelto::report {

enum class ItemKind { Label, Field, DateTime, Date, PageNumber, Image, HLine, VLine, Sum };

using Row = QHash<QString, QVariant>;  // field name in upper case -> value
using Formatter = std::function<QString(const QVariant&)>;

struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRectF rect;   // mm within the band
    QString text;  // label caption; the field of Field and Sum
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    std::optional<QFont> font;  // the report's font when unset
    bool wordWrap = false;
    bool autoStretch = false;  // a wrapped text taller than rect makes its band taller
    QString displayFormat;     // "###,###,##0.00", "dd/mm/yyyy"
    Formatter formatter;       // wins over displayFormat
    QImage image;
    double penWidth = 0.2;  // mm
    bool enabled = true;

    ReportItem& alignRight()
    {
        align = Qt::AlignRight | Qt::AlignTop;
        return *this;
    }
    ReportItem& alignCenter()
    {
        align = Qt::AlignHCenter | Qt::AlignTop;
        return *this;
    }
    ReportItem& wrap(bool stretch = true)
    {
        wordWrap = true;
        autoStretch = stretch;
        return *this;
    }
    ReportItem& format(const QString& f)
    {
        displayFormat = f;
        return *this;
    }
    ReportItem& withFont(const QFont& f)
    {
        font = f;
        return *this;
    }
};

enum class BandType { Title, PageHeader, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    BandType type = BandType::Detail;
    QString name;
    double height = 5;  // mm
    bool enabled = true;
    QList<ReportItem> items;
    // Runs before the band is placed, with the row it prints; print = false leaves it out.
    std::function<void(Band& band, const Row& row, bool& print)> BeforePrint;

    ReportItem& addLabel(const QString& name, const QString& caption, const QRectF& mm);
    ReportItem& addField(const QString& name, const QString& field, const QRectF& mm);
    ReportItem& addSum(const QString& name, const QString& field, const QRectF& mm);
    ReportItem& addSysData(const QString& name, ItemKind kind, const QRectF& mm);  // DateTime, Date, PageNumber
    ReportItem& addImage(const QString& name, const QImage& image, const QRectF& mm);
    ReportItem& addHLine(const QString& name, double y, double x1, double x2);
    ReportItem& addVLine(const QString& name, double x, double y1, double y2);
    ReportItem* item(const QString& name);
};

// A group breaks when the value of its field changes from one row to the next.
struct Group {
    QString field;
    Band header{BandType::GroupHeader};
    std::optional<Band> footer;  // its sums cover the group's rows
};

class Report : public ui::Printable {
public:
    Report();

    QString Title;
    QPageSize::PageSizeId Paper = QPageSize::A4;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QMarginsF Margins{10, 10, 10, 10};  // mm
    bool FirstPageHeader = true;        // off: the page header is left out on page 1
    bool LastPageFooter = true;         // off: the page footer is left out on the last page
    bool PrintIfEmpty = false;          // off: an empty source prints nothing at all
    QFont Font;
    RowSource* DataSet = nullptr;                  // not owned; null: one pass without rows (no detail)
    std::function<QDateTime()> Clock;              // the emission time; the workstation's clock by default
    std::function<void(bool& print)> BeforePrint;  // print = false: no pages

    std::optional<Band> TitleBand, PageHeader, ColumnHeader, Detail, Summary, PageFooter;
    QList<Group> Groups;  // outermost first

    Band& band(BandType type);  // creates the band (not groups) when missing

    // Lays the report out again from the first row.
    const QList<Page>& Prepare();
    const QList<Page>& pages();                // laid out when not done yet
    QImage pageImage(int page, int dpi = 96);  // 1-based; white sheet

    QString title() const override { return Title; }
    QPageLayout pageLayout() const override;  // whole sheet, margins kept by the layout itself
    int pageCount() override { return int(pages().size()); }
    void render(QPagedPaintDevice& device, int fromPage = 0, int toPage = 0) override;

private:
    class Layout;
    QList<Page> pages_;
    bool prepared_ = false;
};

// Text of a value as a field shows it: the formatter, else the display format, else the
// module's default conversions (dates "dd/mm/yyyy", decimal comma).
QString displayText(const QVariant& v, const QString& displayFormat, const Formatter& formatter);

}  // namespace kelto::report
