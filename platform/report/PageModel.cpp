/*
 * Looks up a laid-out page's items by name or kind and paints the page, turning each item's
 * millimetre rectangle into device pixels with one factor taken from the painter's logical
 * horizontal dpi. Text gets its font, a black pen, its alignment and either word wrap or a single
 * line. A line runs from one corner of its rectangle to the other with a pen scaled from
 * millimetres. An image is stretched over its rectangle, and a null image is skipped.
 */
#include "platform/report/PageModel.h"

#include <QPaintDevice>
#include <QPainter>

namespace kelto::report {

QStringList Page::texts() const
{
    QStringList out;
    for (const PageItem& i : items)
        if (i.kind == PageItem::Kind::Text) out << i.text;
    return out;
}

const PageItem* Page::find(const QString& name) const
{
    for (const PageItem& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

QList<const PageItem*> Page::all(const QString& name) const
{
    QList<const PageItem*> out;
    for (const PageItem& i : items)
        if (i.name == name) out << &i;
    return out;
}

void paintPage(const Page& page, QPainter& painter)
{
    // Example: at 96 logical dpi, k is about 3.78, so a 10 mm rectangle becomes about 37.8 pixels;
    // the vertical axis uses the same factor.
    const double k = painter.device()->logicalDpiX() / 25.4;  // device pixels per millimetre
    auto px = [k](const QRectF& r) { return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k); };
    for (const PageItem& i : page.items) {
        switch (i.kind) {
        case PageItem::Kind::Text: {
            painter.setFont(i.font);
            painter.setPen(Qt::black);
            const int flags = int(i.align) | (i.wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
            painter.drawText(px(i.rect), flags, i.text);
            break;
        }
        case PageItem::Kind::Line: {
            QPen pen(Qt::black);
            pen.setWidthF(i.penWidth * k);
            painter.setPen(pen);
            const QRectF r = px(i.rect);
            // A horizontal line is stored with zero height, so its top-left to bottom-right is the
            // line itself.
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PageItem::Kind::Image:
            if (!i.image.isNull()) painter.drawImage(px(i.rect), i.image);
            break;
        }
    }
}

}  // namespace kelto::report
