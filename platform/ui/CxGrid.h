#pragma once
// The grid of the second-generation screens: a DBGrid with centred titles by default and a footer
// with a summary under a column (the count of rows, through a number mask such as "Total:,0").
// On those screens the grid keeps Enter for itself instead of moving its column.
#include "platform/ui/DBGrid.h"

#include <QMap>

class QLabel;

namespace kelto::ui {

class CxGrid : public DBGrid {
    Q_OBJECT
public:
    explicit CxGrid(QWidget* parent = nullptr);

    // The footer of column shows the number of rows through mask; an empty mask removes it.
    void setFooterCount(int column, const QString& mask);
    QString footerText(int column) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    // The table view lays out its headers through the viewport margins; the footer's room is
    // added below them, never in their place.
    void updateGeometries() override;

private:
    void updateFooter();
    int footerHeight() const;

    QMap<int, QString> footerMasks_;
    QLabel* footer_;
    bool laying_ = false;
};

}  // namespace kelto::ui
