#pragma once
// The records of one query or table, read into memory when it opens, with a current record,
// states (browse, edit, insert), filters, bookmarks, events and cached updates.
//
// Without cached updates a posted or deleted record is written to its table at once (by ROWID
// when the data set knows it, else by the values as read); a write that touches no row is an
// error, never a silent success. With cached updates changes stay in memory until
// ApplyUpdates, which writes through the update object or, without one, to the table.
#include "platform/data/Field.h"
#include "platform/data/FilterExpression.h"
#include "platform/data/PackedRow.h"
#include "platform/data/Strings.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelto::sql {
class Connection;
class Statement;
}  // namespace kelto::sql

namespace kelto {

class Database;
class UpdateSQL;

enum class DataSetState { Inactive, Browse, Edit, Insert };
// UpdateRecord comes first in Post and before a pending edit is posted or cancelled on a move:
// data-aware controls write the text typed in them then, so it is part of the record.
// Destroyed is the last event: the data set and its fields are going away, so an observer drops
// every pointer to them (its subscription is gone already and needs no Unsubscribe).
enum class DataEvent { Opened, Closed, Scrolled, StateChanged, FieldChanged, DataChanged, UpdateRecord, Destroyed };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
enum LocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
using LocateOptions = int;

struct Bookmark {
    qint64 id = -1;
    bool IsValid() const { return id >= 0; }
};

// A field whose type the data set states instead of the engine (computed columns have none);
// its label and display format are given to the field at every open.
struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;
    QString displayLabel;
    QString displayFormat;
};

class DataSet {
public:
    using Event = std::function<void(DataSet&)>;
    using Observer = std::function<void(DataSet&, DataEvent)>;

    DataSet();
    virtual ~DataSet();
    DataSet(const DataSet&) = delete;
    DataSet& operator=(const DataSet&) = delete;

    const QString& DatabaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);

    void Open();  // nothing happens when already open
    void Close();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void setActive(bool active) { active ? Open() : Close(); }
    DataSetState State() const { return state_; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return !Active() || eof_; }
    bool Bof() const { return !Active() || bof_; }
    bool IsEmpty() const { return !Active() || view_.empty(); }
    int RecordCount() const;
    int RecNo() const;  // 1-based; 0 when empty

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    Field& Fields(int index);
    Field& FieldByName(const QString& name);  // EDatabaseError when there is none
    Field* FindField(const QString& name);
    QStringList GetFieldNames() const;
    FieldDef& DeclareField(const QString& name, FieldType type, int size = 0);

    void Edit();    // on an empty data set, inserts
    void Insert();  // before the current record
    void Append();  // after the last record
    void Post();    // an error in browse state
    void Cancel();
    void Delete();
    void Refresh();
    bool Modified() const { return modified_; }
    // Asks the data-aware controls to write what was typed in them (an error outside edit or
    // insert state). Post and the moves that post call it themselves.
    void UpdateRecord();

    bool CachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSQL* UpdateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSQL* u) { updateObject_ = u; }
    void ApplyUpdates();
    void CommitUpdates();
    void CancelUpdates();
    bool UpdatesPending() const;
    UpdateStatus RecordUpdateStatus() const;

    // Field names separated by ';'; several values as a QVariantList.
    bool Locate(const QString& fieldNames, const QVariant& values, LocateOptions options = 0);

    const QString& Filter() const { return filterText_; }
    void setFilter(const QString& text);
    bool Filtered() const { return filtered_; }
    void setFiltered(bool on);

    // The visible records by their place (0-based, in the order First..Last) without moving
    // the cursor or firing any event; the stored values, not an edit in progress. A place out
    // of range raises EDatabaseError. Field has the converting forms (AsStringAt and so on).
    QVariant RowValue(int row, const Field& f) const;
    Bookmark RowBookmark(int row) const;

    Bookmark GetBookmark() const;
    void GotoBookmark(const Bookmark& b);  // EDatabaseError when the record is gone
    bool BookmarkValid(const Bookmark& b) const;

    Event AfterOpen, AfterClose, AfterScroll, AfterInsert, BeforePost, AfterPost, AfterDelete;
    // An observer removed while an event is being delivered (a control destroyed by another
    // observer, say) is not called again; Unsubscribe of an unknown id does nothing.
    int Subscribe(Observer observer);
    void Unsubscribe(int id);

    // Appends records after the last visible one with the values that Append, the field setters
    // and Post would store, without the insert state or any per-record event: for a reader that
    // adds many records at once. With cached updates each is an inserted record; without, each is
    // written to its table as Post writes it. Observers hear one DataChanged when the appender
    // finishes (explicitly or when it goes away), and the last record appended is then current.
    // A pending edit is posted or cancelled first, as Append does.
    class Appender {
    public:
        explicit Appender(DataSet& d, int expected = 0);  // room made for `expected` records
        ~Appender();
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        // A field of the data set, checked once, with the type and width its values are stored
        // by: for a reader that sets the same columns on every record. Only this appender takes it.
        class Column {
        public:
            Column() = default;  // refused by every setter
        private:
            friend class Appender;
            const Appender* owner_ = nullptr;
            const Field* field_ = nullptr;
            int index_ = -1;
            FieldType type_ = FieldType::Unknown;
            int size_ = 0;
        };
        Column column(const Field& f) const;  // EDatabaseError for a field of another data set

        // As the field's setAsString, setAsFloat, setAsInteger, setAsDateTime and setAsVariant.
        void setText(const Field& f, QStringView v) { setText(column(f), v); }
        void setFloat(const Field& f, double v) { setFloat(column(f), v); }
        void setInteger(const Field& f, qint64 v) { setInteger(column(f), v); }
        void setDateTime(const Field& f, TDateTime v) { setDateTime(column(f), v); }
        void setVariant(const Field& f, const QVariant& v) { setVariant(column(f), v); }
        // The same through a column; a text or a number into a column of its own type is stored
        // here, inline, the rest converted as the field converts it.
        [[gnu::always_inline]] void setText(const Column& c, QStringView v)
        {
            check(c);
            if (c.type_ != FieldType::String && c.type_ != FieldType::Unknown) return convertText(c, v);
            if (v.isEmpty()) return row_.null(c.index_);  // an empty text is NULL
            row_.text(c.index_, c.size_ > 0 && v.size() > c.size_ ? v.first(c.size_) : v);
        }
        void setFloat(const Column& c, double v)
        {
            check(c);
            if (c.type_ != FieldType::Float) return convertFloat(c, v);
            row_.real(c.index_, v);
        }
        void setInteger(const Column& c, qint64 v)
        {
            check(c);
            // A float column keeps a whole number a double holds exactly as a double (Field::convert).
            if (c.type_ != FieldType::Float || v > kInteiroExato || v < -kInteiroExato) return convertInteger(c, v);
            row_.real(c.index_, static_cast<double>(v));
        }
        void setDateTime(const Column& c, TDateTime v);
        void setVariant(const Column& c, const QVariant& v);
        void post();    // the record as set (fields not set are null); the next one starts empty
        void finish();  // the one DataChanged; nothing more can be appended
    private:
        void check(const Column& c) const
        {
            if (finished_ || c.owner_ != this) refuse(c);
        }
        [[noreturn]] void refuse(const Column& c) const;
        void convertText(const Column& c, QStringView v);
        void convertFloat(const Column& c, double v);
        void convertInteger(const Column& c, qint64 v);
        void put(int column, const QVariant& stored);
        DataSet& d_;
        PackedRow::Staging row_;  // the record being set
        bool appended_ = false, finished_ = false;
    };

    // For Field.
    QVariant fieldValue(const Field& f) const;
    bool fieldIsNull(const Field& f) const;  // as fieldValue(f).isNull(), without decoding the value
    // The current record's value, not decoded: true when it is null (`text` null) or a text kept
    // one byte a character (in `text`); false for any other value or while a record is edited.
    bool fieldNullOrLatin1(const Field& f, QByteArrayView& text) const;
    // The current record's values as stored, for a reader of many rows (PackedRow::Valores);
    // null while a record is edited, or when there is none.
    const PackedRow* currentValues() const
    {
        if (state_ != DataSetState::Browse) return nullptr;
        const Record* r = current();
        return r ? &r->values : nullptr;
    }
    // The current record's value's kind, not decoded, a number in `real` or `integer` (as
    // PackedRow::number); false while a record is edited.
    bool fieldNumber(const Field& f, PackedRow::Kind& kind, double& real, qint64& integer) const;
    void setFieldValue(const Field& f, QVariant v);
    // For Database, when it goes away.
    void databaseGone();

protected:
    // A prepared statement, parameters bound, not yet stepped.
    virtual std::unique_ptr<sql::Statement> openCursor(sql::Connection& c) = 0;
    // The column holding the ROWID (-1 when none) and whether it is shown as a field.
    virtual int rowIdColumn(const sql::Statement& s) const;
    virtual bool showsRowId() const { return true; }
    // The table that live edits go to; empty: the data set is read-only.
    virtual QString updateTableName() const = 0;

    Database& database();
    void checkActive() const;
    // Runs a statement with named parameters (recorded in the statement log); returns the
    // number of rows it changed. Used for the writes the data layer itself makes.
    int execNamed(const QString& text, const QVector<QPair<QString, QVariant>>& values);

private:
    // Checks a field's read; true while a record is edited. Inline: a loop over many rows reads
    // every field of each.
    bool readsBuffer(const Field& f) const
    {
        if (state_ == DataSetState::Inactive || f.Index() < 0) refuseRead(f);
        return state_ == DataSetState::Edit || state_ == DataSetState::Insert;
    }
    [[noreturn]] void refuseRead(const Field& f) const;
    struct Record {
        PackedRow values;
        qint64 id = 0;
        UpdateStatus status = UpdateStatus::Unmodified;
        // Rare in a large result, so kept apart: the values as read, once a cached change
        // touches the record, and the ROWID when the data set knows it.
        struct Extra {
            PackedRow original;
            QVariant rowId;
        };
        std::unique_ptr<Extra> extra;

        const PackedRow& original() const;  // empty when none is kept
        void setOriginal(PackedRow r);
        void clearOriginal();
        QVariant rowId() const { return extra ? extra->rowId : QVariant(); }
        void setRowId(const QVariant& v);
    };
    void fetch(bool keepPosition);
    void defineFields(const sql::Statement& s, int rowIdCol);
    void appendRecord(Record&& r);
    void rebuildView();
    bool visible(const Record& r) const;
    const Record& row(int row) const;
    void positionOn(qint64 id, int fallback);
    void placeAt(int pos);  // the record at pos, or the nearest one
    void checkBrowseMode();
    void canModify() const;
    void scrolled();
    void notify(DataEvent e);
    void setState(DataSetState s);
    const Record* current() const
    {
        if (cur_ < 0 || cur_ >= static_cast<int>(view_.size())) return nullptr;
        return &records_[view_[cur_]];
    }
    bool writable(const Field& f) const;
    QVariant writeInsert(const QVector<QVariant>& values);
    void writeUpdate(const Record& r, const QVector<QVariant>& oldValues, const QVector<QVariant>& newValues);
    void writeDelete(const Record& r, const QVector<QVariant>& oldValues);
    void whereClause(const Record& r, const QVector<QVariant>& oldValues, QString& sql,
                     QVector<QPair<QString, QVariant>>& values);
    void applyWith(const Strings& statements, const Record& r);

    QString databaseName_;
    Database* db_ = nullptr;  // set while open
    DataSetState state_ = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> fields_;
    std::vector<std::unique_ptr<Field>> retired_;  // fields of earlier opens stay valid objects
    std::vector<FieldDef> defs_;
    std::vector<int> columnOf_;  // statement column of each field
    std::vector<Record> records_;
    std::vector<int> view_;  // indexes into records_ of the visible records, in order
    int cur_ = -1;           // index into view_
    bool bof_ = true, eof_ = true;
    QVector<QVariant> buffer_;
    int insertAt_ = 0;
    bool modified_ = false;
    qint64 nextId_ = 1;
    int rowIdCol_ = -1;
    bool cachedUpdates_ = false;
    UpdateSQL* updateObject_ = nullptr;
    QString filterText_;
    bool filtered_ = false;
    std::optional<FilterExpression> filter_;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
};

}  // namespace kelto
