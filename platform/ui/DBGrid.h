#pragma once
// The data-aware grid over a data set: one column per field (bound by name, with a title, its
// alignment and width), the data set's current record as the grid's current row, whole-row and
// multiple selection kept as bookmarks, title click and double click events, and cells shown
// through the fields' display formats.
//
// A cell's text is the field's display text when the cell is drawn, so a display format set
// after the grid read the rows (in AfterOpen, say) still shows. Columns without a width of their
// own are sized to their title and the first rows' texts, up to a limit, once the rows are read.
//
// The grid keeps the rows it shows: it reads them by place, without moving the data set's
// cursor or firing its events, whenever the data set opens or its records change, in browse
// state only (an insert shows once posted). While a record is being edited
// the grid shows the edit buffer in the current row; an inserted record appears once posted.
// The grid never edits cells itself.
#include "platform/data/DataSet.h"

#include <QAbstractTableModel>
#include <QList>
#include <QTableView>
#include <functional>
#include <vector>

namespace kelto::ui {

struct DBColumn {
    QString FieldName;
    QString Title;  // empty: the field's display label
    Qt::Alignment TitleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int Width = 0;  // pixels; 0: as wide as the title and texts need
    bool Visible = true;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    void setDataSet(DataSet* ds);  // a data set destroyed first is let go of: the model then shows none
    DataSet* dataSet() const { return ds_; }
    void detach();                                    // stops observing the data set, without a reset
    void setColumns(const QList<DBColumn>& columns);  // empty: every visible field
    const QList<DBColumn>& columns() const { return shown_; }
    Field* fieldOf(int column) const;  // null when the data set lacks it
    Bookmark bookmarkOf(int row) const;
    int rowOf(const Bookmark& b) const;  // -1 when not shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void reload();  // reads the rows again (browse state only; otherwise later)
    // Whether the last read followed a new data set, new columns or an open (not a change of
    // records).
    bool columnsRenewed() const { return renewed_; }

Q_SIGNALS:
    void currentRecordChanged(int row);

private:
    struct Row {
        Bookmark bookmark;
        QVector<QVariant> values;
        QStringList texts;
    };
    void changed(DataSet& ds, DataEvent e);
    void forget();  // the data set is being destroyed
    void read(bool renewed);
    void resolveColumns();
    bool editedRow(int row) const;
    void refreshCurrentRow();

    DataSet* ds_ = nullptr;
    int observer_ = 0;
    QList<DBColumn> declared_;
    QList<DBColumn> shown_;
    QList<Field*> fields_;  // of shown_, as of the last read
    std::vector<Row> rows_;
    bool stale_ = false;
    bool renewed_ = false;
    bool renewPending_ = false;  // a renewing read was put off
};

class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);
    ~DBGrid() override;

    void setDataSet(DataSet* ds);
    DataSet* dataSet() const { return model_->dataSet(); }
    void setColumns(const QList<DBColumn>& columns);
    QList<DBColumn> Columns() const { return model_->columns(); }
    DataSetModel* dataModel() const { return model_; }

    // Options of the original grid: dgRowSelect and dgMultiSelect.
    void setRowSelect(bool on);
    bool RowSelect() const { return rowSelect_; }
    void setMultiSelect(bool on);
    bool MultiSelect() const { return multiSelect_; }
    // The rows marked in multiple selection, as bookmarks of the data set, in grid order.
    QList<Bookmark> SelectedRows() const;
    void selectRow(int row, bool on = true);
    void clearSelectedRows();

    int SelectedIndex() const;  // the selected column, 0-based
    void setSelectedIndex(int column);
    QString cellText(int row, int column) const;

    // Sizes the columns without a width of their own to their title and the texts of the first
    // FitSampleRows rows, at most MaxFitWidth pixels. Runs by itself (from the event loop) after
    // the rows are read for new columns or a new open, and after a read that found the first rows.
    void fitColumns();
    static constexpr int FitSampleRows = 100;
    static constexpr int MaxFitWidth = 320;

    // Events (run through the guard when the user causes them).
    std::function<void(const DBColumn& column)> OnTitleClick;
    std::function<void()> OnDblClick;

protected:
    DataSetModel* model_;

private:
    void userMovedTo(const QModelIndex& current);
    void rowsRead();

    bool rowSelect_ = false;
    bool multiSelect_ = false;
    bool followingDataSet_ = false;
    bool fitPending_ = false;
    bool fittedEmpty_ = true;  // the last fit saw no rows
};

}  // namespace kelto::ui
