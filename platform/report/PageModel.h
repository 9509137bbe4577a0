#pragma once
// The laid-out pages of a report: every text, line and image with its place on the paper in
// millimetres from the top-left corner. The painter draws exactly this, and tests compare it.
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

namespace kelto::report {

struct PageItem {
    enum class Kind { Text, Line, Image };
    Kind kind = Kind::Text;
    QString name;  // the report item it came from
    QRectF rect;   // mm on the paper; a line runs from its top-left to its bottom-right
    QString text;
    QFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    QImage image;           // drawn stretched over rect
    double penWidth = 0.2;  // mm, lines
};

struct Page {
    int number = 0;
    QList<PageItem> items;
    QStringList texts() const;                        // every text, in the order laid out
    const PageItem* find(const QString& name) const;  // first item of that name
    QList<const PageItem*> all(const QString& name) const;
};

// Paints one page; the painter's device is the whole sheet (no margins of its own).
void paintPage(const Page& page, QPainter& painter);

}  // namespace kelto::report
