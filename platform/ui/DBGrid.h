#pragma once
// The data-aware grid over a data set: one column per field (bound by name, with a title, its
// alignment and width), the data set's current record as the grid's current row, whole-row and
// multiple selection kept as bookmarks, title click and double click events, and cells shown
// through the fields' display formats.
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
    QString Title;                        // empty: the field's display label
    Qt::Alignment TitleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int Width = 0;                        // pixels; 0: as wide as the text needs
    bool Visible = true;
};

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject* parent = nullptr);
    ~DataSetModel() override;

    void setDataSet(DataSet* ds);  // the data set must outlive the model, or be set to null first
    DataSet* dataSet() const { return ds_; }
    void detach();                  // stops observing the data set, without a reset
    void setColumns(const QList<DBColumn>& columns);  // empty: every visible field
    const QList<DBColumn>& columns() const { return shown_; }
    Field* fieldOf(int column) const;                 // null when the data set lacks it
    Bookmark bookmarkOf(int row) const;
    int rowOf(const Bookmark& b) const;                // -1 when not shown

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    void reload();  // reads the rows again (browse state only; otherwise later)

Q_SIGNALS:
    void currentRecordChanged(int row);

private:
    struct Row {
        Bookmark bookmark;
        QVector<QVariant> values;
        QStringList texts;
    };
    void changed(DataSet& ds, DataEvent e);
    void resolveColumns();
    void refreshCurrentRow();

    DataSet* ds_ = nullptr;
    int observer_ = 0;
    QList<DBColumn> declared_;
    QList<DBColumn> shown_;
    std::vector<Row> rows_;
    bool stale_ = false;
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

    int SelectedIndex() const;           // the selected column, 0-based
    void setSelectedIndex(int column);
    QString cellText(int row, int column) const;

    // Events (run through the guard when the user causes them).
    std::function<void(const DBColumn& column)> OnTitleClick;
    std::function<void()> OnDblClick;

protected:
    DataSetModel* model_;

private:
    void userMovedTo(const QModelIndex& current);

    bool rowSelect_ = false;
    bool multiSelect_ = false;
    bool followingDataSet_ = false;
};

}  // namespace kelto::ui
