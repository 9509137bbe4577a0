/*
 * Adds a one-line label under the data-aware grid's viewport that shows, for each column given a
 * mask, the row count written through that mask. updateGeometries reserves the label's room as a
 * bottom viewport margin, and updateFooter fills and places the label. updateFooter runs again
 * whenever the model resets, rows come or go, a column is resized or the grid is resized.
 */
#include "platform/ui/CxGrid.h"

#include "platform/core/Formatos.h"

#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>

namespace kelto::ui {

CxGrid::CxGrid(QWidget* parent) : DBGrid(parent), footer_(new QLabel(this))
{
    footer_->setObjectName(QStringLiteral("Footer"));
    footer_->setAutoFillBackground(true);
    footer_->setContentsMargins(4, 0, 4, 0);
    footer_->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(model_, &QAbstractItemModel::modelReset, this, &CxGrid::updateFooter);
    connect(model_, &QAbstractItemModel::rowsInserted, this, &CxGrid::updateFooter);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &CxGrid::updateFooter);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &CxGrid::updateFooter);
}

void CxGrid::setFooterCount(int column, const QString& mask)
{
    // An empty mask removes the column's summary; once no masks are left the height becomes 0 and
    // the label hides.
    if (mask.isEmpty())
        footerMasks_.remove(column);
    else
        footerMasks_[column] = mask;
    updateFooter();
}

QString CxGrid::footerText(int column) const
{
    const auto it = footerMasks_.find(column);
    if (it == footerMasks_.end()) return {};
    return FormatFloat(*it, double(model_->rowCount()));
}

// Font height plus 6 pixels, the same as the grid's row height; 0 while no column has a mask,
// which frees the margin.
int CxGrid::footerHeight() const { return footerMasks_.isEmpty() ? 0 : fontMetrics().height() + 6; }

void CxGrid::updateGeometries()
{
    // laying_ stops re-entry while the base layout and the margin change run; updateFooter is
    // called only after the flag is cleared, so its call is not swallowed.
    if (laying_) return;
    laying_ = true;
    DBGrid::updateGeometries();
    const QMargins m = viewportMargins();
    if (m.bottom() != footerHeight()) setViewportMargins(m.left(), m.top(), m.right(), footerHeight());
    laying_ = false;
    updateFooter();
}

void CxGrid::updateFooter()
{
    const int h = footerHeight();
    if (viewportMargins().bottom() != h) {
        updateGeometries();  // makes the room, then comes back here
        return;
    }
    footer_->setVisible(h > 0);
    if (!h) return;
    // One line: each summary under the left edge of its column.
    QString text;
    for (auto it = footerMasks_.cbegin(); it != footerMasks_.cend(); ++it) {
        if (!text.isEmpty()) text += QStringLiteral("    ");
        text += footerText(it.key());
    }
    footer_->setText(text);
    const QRect vp = viewport()->geometry();
    // QMap keys are sorted, so the label starts at the lowest masked column; a column scrolled off
    // to the left gives a negative position, clamped to 0.
    const int x = std::max(0, columnViewportPosition(footerMasks_.firstKey()));
    footer_->setGeometry(vp.left() + x, vp.bottom() + 1, vp.width() - x, h);
}

void CxGrid::resizeEvent(QResizeEvent* e)
{
    DBGrid::resizeEvent(e);
    updateFooter();
}

}  // namespace kelto::ui
