/*
 * Holds a query's records in memory and handles moving through, editing and posting them. Opening
 * fills records_ through fetch, and view_ lists the indexes of the records that are not deleted
 * and pass the filter; cur_ is a place in view_, not in records_. Edit, Insert and Append copy
 * values into buffer_, which field reads use instead of the stored record until Post writes
 * buffer_ back, either to the table at once or as a cached change. Each move first posts or
 * cancels a pending edit through checkBrowseMode. Every change reaches observers through notify
 * and then the matching After or Before handler.
 */
#include "platform/data/DataSet.h"

#include "platform/data/Database.h"
#include "platform/data/DataSetShared.h"

#include <algorithm>

namespace kelto {

using dataset::dbError;

const PackedRow& DataSet::Record::original() const
{
    static const PackedRow none;
    // A record with no Extra gets a shared static empty row, so callers always receive a
    // reference.
    return extra ? extra->original : none;
}

void DataSet::Record::setOriginal(PackedRow r)
{
    // Extra is allocated only when a record first needs an original or a ROWID.
    if (!extra) extra = std::make_unique<Extra>();
    extra->original = std::move(r);
}

void DataSet::Record::clearOriginal()
{
    if (!extra) return;
    extra->original = PackedRow();
    // Extra is freed only when no ROWID is left in it, so a record that needs neither holds no
    // allocation.
    if (extra->rowId.isNull()) extra.reset();
}

void DataSet::Record::setRowId(const QVariant& v)
{
    // A null ROWID on a record without Extra allocates nothing; on a record with Extra it
    // overwrites the stored one.
    if (v.isNull() && !extra) return;
    if (!extra) extra = std::make_unique<Extra>();
    extra->rowId = v;
}

DataSet::DataSet() = default;

DataSet::~DataSet()
{
    try {
        // Closing here fires Closed and AfterClose while the object is still whole.
        Close();
    } catch (...) {
        // an AfterClose handler failing while the object dies has nowhere to go
    }
    if (db_) db_->unregisterDataSet(this);
    // A form's members die in any order: the controls still showing this data set forget it now.
    // Each subscription is removed before its call, so an observer that unsubscribes, or
    // destroys another control, finds a consistent list.
    while (!observers_.empty()) {
        const Observer observer = std::move(observers_.front().second);
        observers_.erase(observers_.begin());
        try {
            observer(*this, DataEvent::Destroyed);
        } catch (...) {
            // nowhere to report it while the object dies
        }
    }
}

void DataSet::setDatabaseName(const QString& name)
{
    // The database name is fixed while open, because db_ and the registration are tied to the
    // database it named.
    if (Active()) dbError(QStringLiteral("Cannot perform this operation on an open dataset"));
    databaseName_ = name;
}

Database& DataSet::database()
{
    Database* db = Database::Find(databaseName_);
    // An unknown name is an error; a known database that is not connected is opened here.
    if (!db) dbError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    if (!db->Connected()) db->Open();
    return *db;
}

void DataSet::databaseGone()
{
    // This drops to inactive without Close, so no Closed event fires and records_ stays as it is,
    // but Active() is now false and reads are refused.
    state_ = DataSetState::Inactive;
    db_ = nullptr;
}

void DataSet::checkActive() const
{
    if (!Active()) dbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// ---- open, close --------------------------------------------------------------------------
void DataSet::Open()
{
    if (Active()) return;
    Database& db = database();
    // db_ is set for the fetch and cleared if the fetch throws, so a failed open leaves the data
    // set inactive and unregistered.
    db_ = &db;
    try {
        fetch(false);
    } catch (...) {
        db_ = nullptr;
        throw;
    }
    db.registerDataSet(this);
    // The state must be Browse before setFilter runs, because setFilter returns early while
    // inactive.
    state_ = DataSetState::Browse;
    modified_ = false;
    if (filtered_ && !filterText_.isEmpty()) {
        try {
            setFilter(filterText_);
        } catch (...) {
            // A filter text that fails to parse closes the data set again before rethrowing.
            Close();
            throw;
        }
    }
    // This covers the case with no filter; setFilter has already rebuilt the view otherwise.
    rebuildView();
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    notify(DataEvent::Opened);
    if (AfterOpen) AfterOpen(*this);
    // AfterScroll fires only when there is a record to stand on.
    if (!view_.empty() && AfterScroll) AfterScroll(*this);
}
void DataSet::Close()
{
    if (!Active()) return;
    // The state is set to Inactive before the Closed event, so observers already see a closed data
    // set.
    state_ = DataSetState::Inactive;
    records_.clear();
    view_.clear();
    buffer_ = {};
    cur_ = -1;
    bof_ = eof_ = true;
    modified_ = false;
    if (db_) db_->unregisterDataSet(this);
    db_ = nullptr;
    notify(DataEvent::Closed);
    if (AfterClose) AfterClose(*this);
}

// ---- fields ---------------------------------------------------------------------------------

Field& DataSet::Fields(int index)
{
    // The error on a bad index also covers a closed data set, whose field list may be empty.
    if (index < 0 || index >= FieldCount()) dbError(QStringLiteral("Field index out of range"));
    return *fields_[index];
}

Field* DataSet::FindField(const QString& name)
{
    for (auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& DataSet::FieldByName(const QString& name)
{
    if (Field* f = FindField(name)) return *f;
    dbError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList DataSet::GetFieldNames() const
{
    QStringList r;
    for (const auto& f : fields_) r.append(f->FieldName());
    return r;
}

FieldDef& DataSet::DeclareField(const QString& name, FieldType type, int size)
{
    // Redeclaring a name in any case changes only its type and size; the label and format set
    // earlier are kept. The returned reference lasts only until the next new declaration, because
    // defs_ is a vector.
    for (FieldDef& d : defs_)
        if (d.name.compare(name, Qt::CaseInsensitive) == 0) {
            d.type = type;
            d.size = size;
            return d;
        }
    defs_.push_back(FieldDef{name, type, size, {}, {}});
    return defs_.back();
}

// A field's read refused: the data set is closed, or the field is not one of its fields.
void DataSet::refuseRead(const Field& f) const
{
    // On a closed data set checkActive raises its own error first; otherwise the field has no
    // index in this data set.
    checkActive();
    dbError(QStringLiteral("Field '%1' not found").arg(f.FieldName()));
}

QVariant DataSet::fieldValue(const Field& f) const
{
    // During Edit or Insert, reads come from buffer_ by the field's index, so they see values not
    // yet posted.
    if (readsBuffer(f)) return buffer_[f.Index()];
    const Record* r = current();
    return r ? r->values.value(f.Index()) : QVariant();
}

bool DataSet::fieldIsNull(const Field& f) const
{
    if (readsBuffer(f)) return buffer_[f.Index()].isNull();
    const Record* r = current();
    // This answers from the stored kind without decoding the value; having no current record
    // counts as null.
    return !r || r->values.kind(f.Index()) == PackedRow::Kind::Null;
}

bool DataSet::fieldNullOrLatin1(const Field& f, QByteArrayView& text) const
{
    text = {};
    // False during editing means the caller must use fieldValue.
    if (readsBuffer(f)) return false;
    const Record* r = current();
    if (!r) return true;
    const PackedRow::Kind k = r->values.latin1Text(f.Index(), text);
    // An empty Latin1 text returns false, so the caller takes the decoded path for it.
    return k == PackedRow::Kind::Null || (k == PackedRow::Kind::Latin1 && !text.isEmpty());
}

bool DataSet::fieldNumber(const Field& f, PackedRow::Kind& kind, double& real, qint64& integer) const
{
    if (readsBuffer(f)) return false;
    const Record* r = current();
    // With no current record the kind is Null, but the result is still true.
    kind = r ? r->values.number(f.Index(), real, integer) : PackedRow::Kind::Null;
    return true;
}

void DataSet::setFieldValue(const Field& f, QVariant v)
{
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        dbError(QStringLiteral("Dataset not in edit or insert mode"));
    if (f.Index() < 0) dbError(QStringLiteral("Field '%1' not found").arg(f.FieldName()));
    // Only buffer_ changes; the stored record stays untouched until Post.
    buffer_[f.Index()] = std::move(v);
    modified_ = true;
    notify(DataEvent::FieldChanged);
}

// ---- navigation -----------------------------------------------------------------------------

int DataSet::RecordCount() const
{
    checkActive();
    return static_cast<int>(view_.size());
}

// For example, cur_ 0 gives RecNo 1; a closed or empty data set gives 0.
int DataSet::RecNo() const { return Active() && cur_ >= 0 ? cur_ + 1 : 0; }

void DataSet::scrolled()
{
    notify(DataEvent::Scrolled);
    if (AfterScroll) AfterScroll(*this);
}

void DataSet::checkBrowseMode()
{
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        // A control that writes its text sets modified_ through setFieldValue, which decides below
        // between Post and Cancel.
        notify(DataEvent::UpdateRecord);  // typed text makes the record modified
        if (modified_)
            Post();
        else
            Cancel();
    }
}

void DataSet::First()
{
    checkBrowseMode();
    // First fires the scroll event even on an empty view, with cur_ at -1.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    scrolled();
}

void DataSet::Last()
{
    checkBrowseMode();
    // On an empty view this gives cur_ -1 with both bof_ and eof_ true.
    cur_ = static_cast<int>(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    scrolled();
}

void DataSet::Next()
{
    checkBrowseMode();
    // At the last record Next only sets eof_; cur_ stays put and no event fires.
    if (cur_ + 1 < static_cast<int>(view_.size())) {
        ++cur_;
        bof_ = false;
        eof_ = false;
        scrolled();
    } else {
        eof_ = true;
    }
}

void DataSet::Prior()
{
    checkBrowseMode();
    // At the first record Prior only sets bof_, with no event.
    if (cur_ > 0) {
        --cur_;
        eof_ = false;
        bof_ = false;
        scrolled();
    } else {
        bof_ = true;
    }
}

bool DataSet::visible(const Record& r) const
{
    // Cached deletes stay in records_ but are hidden here; the filter reads values by column from
    // the packed row.
    return r.status != UpdateStatus::Deleted
           && (!filter_ || filter_->matches([&r](int column) { return r.values.value(column); }));
}

void DataSet::rebuildView()
{
    view_.clear();
    view_.reserve(records_.size());
    for (int i = 0; i < static_cast<int>(records_.size()); ++i)
        if (visible(records_[i])) view_.push_back(i);
}

void DataSet::placeAt(int pos)
{
    // For example, with 3 visible records, pos 3 after deleting the last one clamps to 2; bof_
    // holds at place 0 and also on empty.
    cur_ = view_.empty() ? -1 : std::clamp(pos, 0, static_cast<int>(view_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
}

void DataSet::positionOn(qint64 id, int fallback)
{
    cur_ = -1;
    for (int i = 0; i < static_cast<int>(view_.size()); ++i)
        if (records_[view_[i]].id == id) {
            cur_ = i;
            break;
        }
    // If the record is not found, for example because the filter hides it, the fallback place is
    // used, clamped to the view.
    if (cur_ < 0 && !view_.empty()) cur_ = std::clamp(fallback, 0, static_cast<int>(view_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
}
// After the last visible record, as Append places it.
void DataSet::appendRecord(Record&& r)
{
    const int count = static_cast<int>(records_.size());
    // at is the slot in records_ just after the last visible record. With records 0..4 and view
    // [0,2], at is 3; inserting there shifts records 3 and 4 up, so the view is rebuilt.
    const int at = view_.empty() ? count : view_.back() + 1;
    if (at == count) {
        records_.push_back(std::move(r));
        if (visible(records_.back())) view_.push_back(count);
    } else {
        records_.insert(records_.begin() + at, std::move(r));
        rebuildView();
    }
}

// ---- editing --------------------------------------------------------------------------------

void DataSet::setState(DataSetState s)
{
    state_ = s;
    // Every state change is announced, including the return to Browse after Post or Cancel.
    notify(DataEvent::StateChanged);
}

void DataSet::canModify() const
{
    // With cached updates any data set can be changed in memory; without them it needs a table to
    // write to.
    if (!cachedUpdates_ && updateTableName().isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::Edit()
{
    checkActive();
    // Calling Edit during an edit keeps the current buffer_ and its changes.
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    if (view_.empty()) {
        Insert();
        return;
    }
    canModify();
    // buffer_ starts as an unpacked copy of the current record, so unchanged fields post their
    // read values.
    buffer_ = current()->values.unpack();
    modified_ = false;
    setState(DataSetState::Edit);
}

void DataSet::Insert()
{
    checkBrowseMode();
    canModify();
    buffer_ = QVector<QVariant>(FieldCount());
    // Post puts the new record before the one at this place; an empty view gives place 0.
    insertAt_ = cur_ < 0 ? 0 : cur_;
    modified_ = false;
    setState(DataSetState::Insert);
    // The handler runs in Insert state, so it can set default values through the fields.
    if (AfterInsert) AfterInsert(*this);
}

void DataSet::Append()
{
    checkBrowseMode();
    canModify();
    buffer_ = QVector<QVariant>(FieldCount());
    // A place past the view's end makes Post add the record after the last visible one.
    insertAt_ = static_cast<int>(view_.size());
    modified_ = false;
    setState(DataSetState::Insert);
    if (AfterInsert) AfterInsert(*this);
}

void DataSet::UpdateRecord()
{
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        dbError(QStringLiteral("Dataset not in edit or insert mode"));
    notify(DataEvent::UpdateRecord);
}

void DataSet::Post()
{
    // This raises an error outside Edit or Insert, which makes Post in browse state an error.
    UpdateRecord();
    if (BeforePost) BeforePost(*this);
    // Only the posted record changes, so the view is mended in place rather than built again:
    // a loop of appends stays linear in the number of records.
    if (state_ == DataSetState::Edit) {
        Record& r = records_[view_[cur_]];
        if (modified_) {
            if (cachedUpdates_) {
                // The first cached change keeps the values as read; an Inserted or already
                // Modified record keeps its status and its original.
                if (r.status == UpdateStatus::Unmodified) {
                    r.setOriginal(r.values);
                    r.status = UpdateStatus::Modified;
                }
            } else {
                writeUpdate(r, r.values.unpack(), buffer_);  // throws: the record stays in edit state
            }
            // An edit that changed nothing leaves the stored values as they are.
            r.values = PackedRow(buffer_);
        }
        // The record keeps its place unless the change takes it out of the filter; then the
        // next one takes its place.
        if (!visible(r)) view_.erase(view_.begin() + cur_);
        // After an erase, cur_ now points at the next record, or is clamped to the last one.
        placeAt(cur_);
    } else {
        Record r;
        r.values = PackedRow(buffer_);
        // Ids are unique within the data set and never reused; bookmarks and positionOn find
        // records by them.
        const qint64 id = r.id = nextId_++;
        if (cachedUpdates_)
            r.status = UpdateStatus::Inserted;
        else
            r.setRowId(writeInsert(buffer_));
        const int count = static_cast<int>(records_.size());
        int at;
        // With view [0,2,5] and insertAt_ 1, at is 2: the new record goes before record 2, and the
        // records from 2 on move up.
        if (insertAt_ < static_cast<int>(view_.size()))
            at = view_[insertAt_];
        else
            at = view_.empty() ? count : view_.back() + 1;
        if (at == count) {
            records_.push_back(std::move(r));
            if (visible(records_.back())) view_.push_back(count);
            // The new record becomes current; if the filter hides it, the last visible record
            // does.
            placeAt(static_cast<int>(view_.size()) - 1);
        } else {
            // Records after it move up one place; the view holds their old places.
            records_.insert(records_.begin() + at, std::move(r));
            rebuildView();
            // If the filter hides the new record, the place it was inserted at is used instead.
            positionOn(id, insertAt_);
        }
    }
    buffer_ = {};  // clear() would allocate again while the record shares the data
    modified_ = false;
    setState(DataSetState::Browse);
    // DataChanged comes after the return to Browse, so observers see the posted state.
    notify(DataEvent::DataChanged);
    if (AfterPost) AfterPost(*this);
}

void DataSet::Cancel()
{
    // Outside Edit or Insert there is nothing to drop.
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    buffer_ = {};
    modified_ = false;
    setState(DataSetState::Browse);
}

void DataSet::Delete()
{
    checkActive();
    if (state_ == DataSetState::Insert) {
        // Deleting during Insert discards the unposted record and touches no stored data.
        Cancel();
        return;
    }
    // Any edit in progress is dropped, so the delete acts on the stored record.
    Cancel();
    if (view_.empty()) dbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    canModify();
    const int at = view_[cur_];
    Record& r = records_[at];
    bool erased = true;
    if (cachedUpdates_) {
        // A cached insert never reached the table, so it is removed outright; other records stay
        // as Deleted with their originals, and visible hides them.
        if (r.status == UpdateStatus::Inserted) {
            records_.erase(records_.begin() + at);
        } else {
            if (r.status == UpdateStatus::Unmodified) r.setOriginal(r.values);
            r.status = UpdateStatus::Deleted;
            erased = false;
        }
    } else {
        // If the write throws, nothing has been removed from memory yet.
        writeDelete(r, r.values.unpack());
        records_.erase(records_.begin() + at);
    }
    view_.erase(view_.begin() + cur_);
    // Records after the erased one move down one place. With view [1,3,4], erasing record 3 leaves
    // [1,4], which becomes [1,3].
    if (erased)
        for (int& i : view_)
            if (i > at) --i;
    placeAt(cur_);
    notify(DataEvent::DataChanged);
    if (AfterDelete) AfterDelete(*this);
}

void DataSet::Refresh()
{
    checkBrowseMode();
    // With cached updates the records in memory are the truth; reading again would lose them.
    if (!cachedUpdates_) fetch(true);
    notify(DataEvent::DataChanged);
}
// ---- locate, filter, bookmarks, observers ---------------------------------------------------

bool DataSet::Locate(const QString& fieldNames, const QVariant& values, LocateOptions options)
{
    checkBrowseMode();
    // Empty parts are skipped, so "Name;;City" names two fields. One name takes values as it is;
    // several need a list of the same length.
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    QVariantList wanted;
    if (names.size() > 1)
        wanted = values.toList();
    else
        wanted.append(values);
    if (wanted.size() != names.size())
        dbError(QStringLiteral("Locate: %1 fields, %2 values").arg(names.size()).arg(wanted.size()));
    std::vector<const Field*> fs;
    QVector<QVariant> keys;
    for (int i = 0; i < names.size(); ++i) {
        const Field& f = FieldByName(names[i].trimmed());
        fs.push_back(&f);
        // Each key is converted to its field's type, so it compares against values as they are
        // stored.
        keys.append(f.convert(wanted[i]));
    }
    const Qt::CaseSensitivity cs = options & loCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // The search always starts from the first visible record, not from the current one.
    for (int pos = 0; pos < static_cast<int>(view_.size()); ++pos) {
        const Record& r = records_[view_[pos]];
        bool all = true;
        for (size_t k = 0; k < fs.size() && all; ++k) {
            const QVariant v = r.values.value(fs[k]->Index());
            const QVariant& key = keys[static_cast<int>(k)];
            if (v.isNull() || key.isNull())
                all = v.isNull() && key.isNull();
            else if (fs[k]->DataType() == FieldType::Blob) {
                all = v.toByteArray() == key.toByteArray();
            } else if (fs[k]->DataType() == FieldType::String) {
                const QString a = v.toString(), b = key.toString();
                all = options & loPartialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            } else {
                // All other types compare as doubles, so 3 and 3.0 match.
                all = v.toDouble() == key.toDouble();
            }
        }
        if (all) {
            cur_ = pos;
            bof_ = eof_ = false;
            scrolled();
            return true;
        }
    }
    // When nothing matches, the cursor stays where it was and no event fires.
    return false;
}

void DataSet::setFilter(const QString& text)
{
    // The text is kept even while closed, so Open can apply it.
    filterText_ = text;
    if (!Active()) return;
    checkBrowseMode();
    if (filtered_ && !text.trimmed().isEmpty()) {
        // The parser resolves each name to a field index and type through this callback; an
        // unknown name gives -1.
        filter_.emplace(text, [this](const QString& name, FieldType& type) {
            Field* f = FindField(name);
            if (!f) return -1;
            type = f->DataType();
            return f->Index();
        });
    } else {
        // Text that is only whitespace, or filtering switched off, shows every record that is not
        // deleted.
        filter_.reset();
    }
    rebuildView();
    // Changing the filter always moves to the first visible record.
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    notify(DataEvent::DataChanged);
}

void DataSet::setFiltered(bool on)
{
    filtered_ = on;
    // Switching filtering on or off applies the stored text again.
    if (Active()) setFilter(filterText_);
}

const DataSet::Record& DataSet::row(int row) const
{
    checkActive();
    // row counts places in view_, so hidden or deleted records cannot be reached.
    if (row < 0 || row >= static_cast<int>(view_.size())) dbError(QStringLiteral("Record %1 out of range").arg(row));
    return records_[view_[row]];
}

QVariant DataSet::RowValue(int r, const Field& f) const
{
    // The field must belong to this data set and have an index in it.
    if (&f.Owner() != this || f.Index() < 0) dbError(QStringLiteral("Field '%1' not found").arg(f.FieldName()));
    return row(r).values.value(f.Index());
}

Bookmark DataSet::RowBookmark(int r) const { return Bookmark{row(r).id}; }

Bookmark DataSet::GetBookmark() const
{
    const Record* r = current();
    return r ? Bookmark{r->id} : Bookmark{};
}

bool DataSet::BookmarkValid(const Bookmark& b) const
{
    // A bookmark counts as valid only while its record is visible; a record that is filtered out
    // or deleted gives false.
    if (!b.IsValid()) return false;
    for (int i : view_)
        if (records_[i].id == b.id) return true;
    return false;
}

void DataSet::GotoBookmark(const Bookmark& b)
{
    // Unlike BookmarkValid, this posts or cancels a pending edit first and raises an error when
    // the record is not visible.
    checkBrowseMode();
    for (int pos = 0; pos < static_cast<int>(view_.size()); ++pos)
        if (records_[view_[pos]].id == b.id) {
            cur_ = pos;
            bof_ = eof_ = false;
            scrolled();
            return;
        }
    dbError(QStringLiteral("Record not found"));
}

int DataSet::Subscribe(Observer observer)
{
    observers_.emplace_back(nextObserver_, std::move(observer));
    // Ids start at 1 and grow, so an id that has been unsubscribed is never matched again.
    return nextObserver_++;
}

void DataSet::Unsubscribe(int id)
{
    // This removes every entry with the id; an unknown id leaves the list unchanged.
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                     observers_.end());
}

void DataSet::notify(DataEvent e)
{
    if (observers_.empty()) return;
    // By id: an observer may unsubscribe itself or another one while the event goes round.
    std::vector<int> ids;
    ids.reserve(observers_.size());
    // Only the ids present now are called, so an observer subscribed during delivery first hears
    // the next event.
    for (const auto& o : observers_) ids.push_back(o.first);
    for (int id : ids) {
        const auto it = std::find_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; });
        if (it == observers_.end()) continue;
        const Observer observer = it->second;  // the call may remove it from the list
        observer(*this, e);
    }
}
}  // namespace kelto
