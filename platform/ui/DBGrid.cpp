/*
 * DataSetModel keeps a snapshot of the data set's rows, each with its bookmark, values and texts,
 * read by row index. A model reset rebuilds it on open, close, a data change, new columns or a new
 * data set. Reads wanted while a record is edited wait until the set is back in browse; meanwhile
 * only the edited row is refreshed from the field buffers. DBGrid shows that model, moves its
 * current index with the data set's current record, and moves the data set to the row the user
 * picks. After a renewing read it fits the column widths from the event loop.
 */
#include "platform/ui/DBGrid.h"

#include "platform/ui/EventGuard.h"

#include <QHeaderView>
#include <algorithm>

namespace kelto::ui {

// ---- DataSetModel ---------------------------------------------------------------------------

DataSetModel::DataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

// Unsubscribes, so the data set no longer calls into this model once the model is gone.
DataSetModel::~DataSetModel() { detach(); }

void DataSetModel::detach()
{
    if (ds_ && observer_) ds_->Unsubscribe(observer_);
    ds_ = nullptr;
    observer_ = 0;
}

void DataSetModel::setDataSet(DataSet* ds)
{
    if (ds_ && observer_) ds_->Unsubscribe(observer_);
    ds_ = ds;
    observer_ = ds_ ? ds_->Subscribe([this](DataSet& d, DataEvent e) { changed(d, e); }) : 0;
    // A renewing read, so the grid fits its columns again.
    read(true);
}

void DataSetModel::setColumns(const QList<DBColumn>& columns)
{
    declared_ = columns;
    read(true);
}

Field* DataSetModel::fieldOf(int column) const
{
    if (!ds_ || !ds_->Active() || column < 0 || column >= shown_.size()) return nullptr;
    return ds_->FindField(shown_[column].FieldName);
}

Bookmark DataSetModel::bookmarkOf(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? rows_[row].bookmark : Bookmark{};
}

int DataSetModel::rowOf(const Bookmark& b) const
{
    // A linear search by bookmark id over every row read.
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rows_[i].bookmark.id == b.id) return i;
    return -1;
}

void DataSetModel::resolveColumns()
{
    shown_.clear();
    // Declared columns win even while the data set is closed; only when none are declared are the
    // set's visible fields taken, in field order, with the default title, alignment and width.
    if (!declared_.isEmpty()) {
        for (const DBColumn& c : declared_)
            if (c.Visible) shown_ << c;
    } else if (ds_ && ds_->Active()) {
        for (int i = 0; i < ds_->FieldCount(); ++i) {
            Field& f = ds_->Fields(i);
            if (!f.Visible()) continue;
            DBColumn c;
            c.FieldName = f.FieldName();
            shown_ << c;
        }
    }
}

void DataSetModel::reload() { read(false); }

void DataSetModel::read(bool renewed)
{
    // Outside browse state no reset is done, since it would drop the edit buffer shown in the
    // current row; stale_ and renewPending_ remember the read until StateChanged brings browse.
    if (ds_ && ds_->Active() && ds_->State() != DataSetState::Browse) {
        stale_ = true;  // read once the record is posted or cancelled
        renewPending_ = renewPending_ || renewed;
        refreshCurrentRow();
        return;
    }
    beginResetModel();
    rows_.clear();
    fields_.clear();
    stale_ = false;
    // A renewing read put off earlier still counts: setColumns during an edit, then a post, and
    // the read(false) that finally runs reports renewed.
    renewed_ = renewed || renewPending_;
    renewPending_ = false;
    resolveColumns();
    if (ds_ && ds_->Active()) {
        // Read by place: the cursor stays where it is and no event fires.
        for (const DBColumn& c : shown_) fields_ << ds_->FindField(c.FieldName);
        const int n = ds_->RecordCount();
        rows_.reserve(n);
        for (int i = 0; i < n; ++i) {
            Row r;
            // Each row keeps its bookmark, so a click can move the data set there and SelectedRows
            // can return it.
            r.bookmark = ds_->RowBookmark(i);
            r.values.reserve(fields_.size());
            r.texts.reserve(fields_.size());
            for (Field* f : fields_) {
                // A field the data set lacks leaves a null value and an empty text in its column.
                r.values << (f ? f->AsVariantAt(i) : QVariant());
                r.texts << (f ? f->DisplayTextAt(i) : QString());
            }
            rows_.push_back(std::move(r));
        }
    }
    endResetModel();
    // RecNo is 1-based: record 1 is row 0.
    if (ds_ && ds_->Active()) Q_EMIT currentRecordChanged(ds_->RecNo() - 1);
}

void DataSetModel::refreshCurrentRow()
{
    // Insert state is left out: an inserted record shows only once posted and read.
    if (!ds_ || !ds_->Active() || ds_->State() != DataSetState::Edit) return;
    const int row = ds_->RecNo() - 1;
    if (row < 0 || row >= int(rows_.size())) return;
    Row& r = rows_[row];
    for (int c = 0; c < shown_.size() && c < r.texts.size(); ++c) {
        Field* f = ds_->FindField(shown_[c].FieldName);
        r.values[c] = f ? f->AsVariant() : QVariant();
        r.texts[c] = f ? f->DisplayText() : QString();
    }
    Q_EMIT dataChanged(index(row, 0), index(row, int(shown_.size()) - 1));
}

void DataSetModel::changed(DataSet& ds, DataEvent e)
{
    switch (e) {
    case DataEvent::Opened:
    case DataEvent::Closed: read(true); break;
    case DataEvent::DataChanged: read(false); break;
    case DataEvent::StateChanged:
        // Back in browse with a read put off: read now. Otherwise, as on entering Edit, the
        // current row is refreshed to show the buffer.
        if (ds.State() == DataSetState::Browse && stale_)
            reload();
        else
            refreshCurrentRow();
        break;
    case DataEvent::FieldChanged: refreshCurrentRow(); break;
    case DataEvent::Scrolled: Q_EMIT currentRecordChanged(ds.RecNo() - 1); break;
    // Nothing to do: the model writes no fields.
    case DataEvent::UpdateRecord: break;
    // Clears the pointer without unsubscribing, since the subscription is gone with the data set.
    case DataEvent::Destroyed: forget(); break;
    }
}

void DataSetModel::forget()
{
    // The subscription went with the data set; its fields are gone too. Its closing left no rows
    // in the normal case, so nothing is reset while a form goes away.
    ds_ = nullptr;
    observer_ = 0;
    fields_.clear();
    stale_ = false;
    renewPending_ = false;
    if (!rows_.empty()) {
        beginResetModel();
        rows_.clear();
        endResetModel();
    }
}

// True only for the data set's current record while in Edit state.
bool DataSetModel::editedRow(int row) const { return ds_ && ds_->State() == DataSetState::Edit && ds_->RecNo() - 1 == row; }

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(shown_.size()); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()) || index.column() >= shown_.size()) return {};
    const Row& r = rows_[index.row()];
    if (role == Qt::DisplayRole) {
        // Through the field as it is now: its display format may have been set after the read.
        // The row being edited shows its buffer, kept in texts; so does a read still pending.
        Field* f = fields_.value(index.column());
        // Index() >= 0 is taken as the field still belonging to the data set; the row count check
        // keeps a record deleted since the read from being asked for.
        if (ds_ && ds_->Active() && f && f->Index() >= 0 && !stale_ && !editedRow(index.row())
            && index.row() < ds_->RecordCount()) {
            try {
                return f->DisplayTextAt(index.row());
            } catch (const std::exception&) {
                // a place the data set no longer has: the text as read
            }
        }
        return r.texts.value(index.column());
    }
    if (role == Qt::EditRole) return r.values.value(index.column());
    if (role == Qt::TextAlignmentRole) {
        const QVariant& v = r.values.value(index.column());
        // Doubles and 64-bit integers align right; any other type, null included, aligns left. The
        // type is the one seen at the read.
        const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    return {};
}

QVariant DataSetModel::headerData(int section, Qt::Orientation o, int role) const
{
    // Vertical headers and sections outside shown_ get Qt's default header data.
    if (o != Qt::Horizontal || section < 0 || section >= shown_.size()) return QAbstractTableModel::headerData(section, o, role);
    const DBColumn& c = shown_[section];
    if (role == Qt::DisplayRole) {
        // The column's own title first, then the field's display label, then the bare field name
        // when the data set lacks the field.
        if (!c.Title.isEmpty()) return c.Title;
        if (Field* f = fieldOf(section)) return f->DisplayLabel();
        return c.FieldName;
    }
    if (role == Qt::TextAlignmentRole) return int(c.TitleAlignment);
    return {};
}

// ---- DBGrid ---------------------------------------------------------------------------------

DBGrid::DBGrid(QWidget* parent) : QTableView(parent), model_(new DataSetModel(this))
{
    setModel(model_);
    // The grid never edits its cells, and Tab leaves the grid instead of moving between cells.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);

    connect(model_, &DataSetModel::currentRecordChanged, this, [this](int row) {
        if (row < 0 || row >= model_->rowCount()) return;
        // followingDataSet_ tells userMovedTo that this move came from the data set, so it does
        // not call GotoBookmark back.
        followingDataSet_ = true;
        // The current column is kept within range: column 3 with only 2 columns becomes 1, and no
        // current cell (-1) becomes 0.
        const int col = std::max(0, currentIndex().column());
        // In multiple selection the marked rows are left alone; otherwise the selection is
        // replaced by the cell, or by its whole row under row select.
        selectionModel()->setCurrentIndex(model_->index(row, std::min(col, std::max(0, model_->columnCount() - 1))),
                                          multiSelect_
                                              ? QItemSelectionModel::NoUpdate
                                              : QItemSelectionModel::ClearAndSelect
                                                    | (rowSelect_ ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
        followingDataSet_ = false;
    });
    connect(model_, &QAbstractItemModel::modelReset, this, &DBGrid::rowsRead);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& cur) { guard(this, [&] { userMovedTo(cur); }); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        guard(this, [&] {
            // A copy of the shown columns; the header section is taken as an index into it.
            const QList<DBColumn> cols = model_->columns();
            if (OnTitleClick && section >= 0 && section < cols.size()) OnTitleClick(cols[section]);
        });
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        guard(this, [&] {
            if (OnDblClick) OnDblClick();
        });
    });
}

DBGrid::~DBGrid()
{
    // No resets while the view goes away; the data set may live on.
    model_->blockSignals(true);
    model_->detach();
}

void DBGrid::rowsRead()
{
    const QList<DBColumn> cols = model_->columns();
    // The form's own widths, but never narrower than the column's title in the form's language.
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].Width > 0) setColumnWidth(i, std::max(cols[i].Width, horizontalHeader()->sectionSizeHint(i)));
    // Later, from the event loop: the texts are final only once the open's events have run
    // (AfterOpen sets display formats), and a loop of posts fits once, not every time.
    // A change of records keeps the widths, unless the columns were fitted with no rows.
    if (fitPending_ || !(model_->columnsRenewed() || fittedEmpty_)) return;
    fitPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct fitColumns call before the queue runs clears fitPending_, so this queued
            // call then does nothing.
            if (fitPending_) fitColumns();
        },
        Qt::QueuedConnection);
}

void DBGrid::fitColumns()
{
    fitPending_ = false;
    const QList<DBColumn> cols = model_->columns();
    // Only the first FitSampleRows rows are measured; a grid with 5 rows measures 5.
    const int rows = std::min(model_->rowCount(), FitSampleRows);
    // Remembered so that the next read fits again once rows arrive.
    fittedEmpty_ = rows == 0;
    ensurePolished();
    for (int c = 0; c < cols.size(); ++c) {
        if (cols[c].Width > 0) continue;  // the form's own width
        int w = horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < rows; ++r) w = std::max(w, sizeHintForIndex(model_->index(r, c)).width());
        // One pixel more for the grid line.
        if (showGrid()) ++w;
        // Title and texts are capped together: a 500-pixel text gives a 320-pixel column.
        setColumnWidth(c, std::min(w, MaxFitWidth));
    }
}

void DBGrid::setDataSet(DataSet* ds) { model_->setDataSet(ds); }

void DBGrid::setColumns(const QList<DBColumn>& columns) { model_->setColumns(columns); }

void DBGrid::userMovedTo(const QModelIndex& cur)
{
    // Skips moves made to follow the data set and invalid indexes.
    if (followingDataSet_ || !cur.isValid()) return;
    DataSet* ds = model_->dataSet();
    // Picking the row the data set already stands on moves nothing.
    if (!ds || !ds->Active() || ds->RecNo() - 1 == cur.row()) return;
    ds->GotoBookmark(model_->bookmarkOf(cur.row()));
}

void DBGrid::setRowSelect(bool on)
{
    rowSelect_ = on;
    // Multiple selection always selects whole rows, whatever rowSelect_ says.
    setSelectionBehavior(on || multiSelect_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DBGrid::setMultiSelect(bool on)
{
    multiSelect_ = on;
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    setSelectionBehavior(on || rowSelect_ ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QList<Bookmark> DBGrid::SelectedRows() const
{
    QList<int> rows;
    // selectedRows() lists only rows whose every column is selected, in selection order; sorting
    // gives grid order.
    for (const QModelIndex& i : selectionModel()->selectedRows()) rows << i.row();
    std::sort(rows.begin(), rows.end());
    QList<Bookmark> out;
    for (int r : rows) out << model_->bookmarkOf(r);
    return out;
}

void DBGrid::selectRow(int row, bool on)
{
    if (row < 0 || row >= model_->rowCount()) return;
    // Marks the whole row without moving the current index, so the data set stays on its record.
    selectionModel()->select(model_->index(row, 0),
                             (on ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

void DBGrid::clearSelectedRows() { selectionModel()->clearSelection(); }

// With no current cell, column 0.
int DBGrid::SelectedIndex() const { return std::max(0, currentIndex().column()); }

void DBGrid::setSelectedIndex(int column)
{
    // With no current row, row 0; an empty grid or an out-of-range column changes nothing.
    const int row = std::max(0, currentIndex().row());
    if (column >= 0 && column < model_->columnCount() && row < model_->rowCount()) setCurrentIndex(model_->index(row, column));
}

// The DisplayRole text from data(), so the live display text when it can be read; a cell out of
// range gives an empty string.
QString DBGrid::cellText(int row, int column) const { return model_->index(row, column).data().toString(); }

}  // namespace kelto::ui
