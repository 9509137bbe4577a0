#include "platform/data/DataSet.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"
#include "platform/data/Database.h"
#include "platform/data/Param.h"
#include "platform/data/StatementLog.h"
#include "platform/data/UpdateSQL.h"
#include "platform/sqlite/Connection.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace kelto {

namespace {

[[noreturn]] void dbError(const QString& text) { throw EDatabaseError(text); }

// The field type a declared column type stands for. Oracle numbers are floats, as the old
// driver gave them (integers disabled); DATE keeps the time of day.
FieldType typeOfDeclared(const QString& declared, int& size) {
    size = 0;
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty()) return FieldType::Unknown;
    static const QRegularExpression width(QStringLiteral("\\(\\s*(\\d+)"));
    if (d == u"BLOB" || d.startsWith(u"RAW") || d.startsWith(u"LONG RAW")) return FieldType::Blob;
    if (d.startsWith(u"VARCHAR") || d.startsWith(u"CHAR") || d.startsWith(u"NVARCHAR") || d.startsWith(u"NCHAR") ||
        d.startsWith(u"TEXT") || d.startsWith(u"CLOB") || d.startsWith(u"LONG")) {
        const auto m = width.match(d);
        if (m.hasMatch()) size = m.captured(1).toInt();
        return FieldType::String;
    }
    if (d == u"DATE" || d.startsWith(u"TIMESTAMP") || d == u"DATETIME") return FieldType::DateTime;
    if (d.startsWith(u"INT") || d == u"SMALLINT" || d == u"BIGINT") return FieldType::Integer;
    if (d.startsWith(u"NUMBER") || d.startsWith(u"NUMERIC") || d.startsWith(u"DECIMAL") || d.startsWith(u"FLOAT") ||
        d.startsWith(u"REAL") || d.startsWith(u"DOUBLE"))
        return FieldType::Float;
    return FieldType::Unknown;
}

// The same few declared types come back at every open of every query.
FieldType typeFromDeclared(const QString& declared, int& size) {
    thread_local QHash<QString, std::pair<FieldType, int>> known;
    if (auto it = known.constFind(declared); it != known.constEnd()) {
        size = it->second;
        return it->first;
    }
    const FieldType t = typeOfDeclared(declared, size);
    if (known.size() < 1000) known.insert(declared, {t, size});
    return t;
}

bool sameValue(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

// One field of a fetch: a computed column (no declared type) takes its type from its first value
// and, as a text, the width of its longest.
struct ColunaFetch {
    Field* f;
    int coluna;
    bool pendente;   // its type still waits for its first value
    bool calculada;  // computed: a text's width comes from the values
    int maior = 0;
    bool corrigir = false;  // holds a value that is not a text, kept until the width is known
};

// A value of the engine's row into the record as the field stores it (Field::convert). Most values
// are in their stored form already and go in without a QVariant; the others are taken from the
// statement as one.
void storeFetched(PackedRow::Builder& b, ColunaFetch& k, const sql::Statement& st) {
    using K = sql::Statement::Raw::Kind;
    const sql::Statement::Raw v = st.rawColumn(k.coluna);
    if (v.kind == K::Null) return b.null();
    Field& f = *k.f;
    if (k.pendente) {
        const FieldType t = v.kind == K::Integer || v.kind == K::Real ? FieldType::Float
                            : v.kind == K::Blob                       ? FieldType::Blob
                                                                      : FieldType::String;
        f.define(f.Index(), t, 0);
        k.pendente = false;
    }
    switch (f.DataType()) {
    case FieldType::String:
    case FieldType::Unknown:
        if (v.kind == K::Text) {
            const bool ascii = isAscii(v.bytes);
            const QString decodificado = ascii ? QString() : QString::fromUtf8(v.bytes);
            const qsizetype n = ascii ? v.bytes.size() : decodificado.size();
            if (k.calculada) k.maior = std::max(k.maior, static_cast<int>(n));
            if (n > 0 && (f.Size() <= 0 || n <= f.Size())) return ascii ? b.latin1(v.bytes) : b.text(decodificado);
            break;
        }
        if (k.calculada) {
            const QVariant x = st.column(k.coluna);
            k.maior = std::max(k.maior, static_cast<int>(x.toString().size()));
            k.corrigir = true;
            return b.variant(x);
        }
        break;
    case FieldType::Float:
        if (v.kind == K::Real) return b.real(v.real);
        if (v.kind == K::Integer && v.integer <= kInteiroExato && v.integer >= -kInteiroExato)
            return b.real(static_cast<double>(v.integer));
        break;
    case FieldType::DateTime:
        if (v.kind == K::Real) return b.real(v.real);
        break;
    case FieldType::Integer:
        if (v.kind == K::Integer) return b.integer(v.integer);
        break;
    case FieldType::Blob:
        if (v.kind == K::Blob) return b.bytes(v.bytes);
        break;
    case FieldType::Date: break;
    }
    b.variant(f.convert(st.column(k.coluna)));
}

bool isIdentifier(const QString& s) {
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return re.match(s).hasMatch();
}

}  // namespace

const PackedRow& DataSet::Record::original() const {
    static const PackedRow none;
    return extra ? extra->original : none;
}

void DataSet::Record::setOriginal(PackedRow r) {
    if (!extra) extra = std::make_unique<Extra>();
    extra->original = std::move(r);
}

void DataSet::Record::clearOriginal() {
    if (!extra) return;
    extra->original = PackedRow();
    if (extra->rowId.isNull()) extra.reset();
}

void DataSet::Record::setRowId(const QVariant& v) {
    if (v.isNull() && !extra) return;
    if (!extra) extra = std::make_unique<Extra>();
    extra->rowId = v;
}

DataSet::DataSet() = default;

DataSet::~DataSet() {
    try {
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

void DataSet::setDatabaseName(const QString& name) {
    if (Active()) dbError(QStringLiteral("Cannot perform this operation on an open dataset"));
    databaseName_ = name;
}

Database& DataSet::database() {
    Database* db = Database::Find(databaseName_);
    if (!db) dbError(QStringLiteral("Database '%1' not found").arg(databaseName_));
    if (!db->Connected()) db->Open();
    return *db;
}

void DataSet::databaseGone() {
    state_ = DataSetState::Inactive;
    db_ = nullptr;
}

void DataSet::checkActive() const {
    if (!Active()) dbError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// ---- open, close, fetch ---------------------------------------------------------------------

int DataSet::rowIdColumn(const sql::Statement& s) const {
    for (int i = 0; i < s.columnCount(); ++i)
        if (s.columnName(i).compare(QLatin1String("ROWID"), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void DataSet::Open() {
    if (Active()) return;
    Database& db = database();
    db_ = &db;
    try {
        fetch(false);
    } catch (...) {
        db_ = nullptr;
        throw;
    }
    db.registerDataSet(this);
    state_ = DataSetState::Browse;
    modified_ = false;
    if (filtered_ && !filterText_.isEmpty()) {
        try {
            setFilter(filterText_);
        } catch (...) {
            Close();
            throw;
        }
    }
    rebuildView();
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    notify(DataEvent::Opened);
    if (AfterOpen) AfterOpen(*this);
    if (!view_.empty() && AfterScroll) AfterScroll(*this);
}

void DataSet::fetch(bool keepPosition) {
    const QVariant keepRowId = keepPosition && current() ? current()->rowId() : QVariant();
    const int keepPos = cur_;

    auto stmt = openCursor(db_->connection());
    const int rowIdCol = rowIdColumn(*stmt);
    // The fields as they are: a fetch that fails leaves them so, with the records they describe.
    struct Antes {
        Field* f;
        int index;
        FieldType type;
        int size;
    };
    std::vector<Antes> antes;
    for (const auto& f : fields_) antes.push_back({f.get(), f->Index(), f->DataType(), f->Size()});
    const std::vector<int> colunasAntes = columnOf_;
    const std::size_t retiradosAntes = retired_.size();
    defineFields(*stmt, rowIdCol);

    std::vector<Record> records;
    try {
        std::vector<ColunaFetch> colunas;
        for (const auto& f : fields_) {
            const bool calculada = f->DataType() == FieldType::Unknown;
            colunas.push_back({f.get(), columnOf_[f->Index()], calculada, calculada});
        }
        // Each row packed once, in its fields' stored forms, as the engine gives it; kept as what
        // differs from a row before it (a payment's items share their company, often their
        // supplier and most constants). A new base is taken when rows stop resembling the last.
        PackedRow::Builder b;
        PackedRow::Base base;
        int semGanho = 0;
        while (stmt->step()) {
            Record rec;
            if (rowIdCol >= 0) rec.setRowId(stmt->column(rowIdCol));
            for (ColunaFetch& k : colunas) storeFetched(b, k, *stmt);
            bool pequena = false;
            if (base.isEmpty() && !records.empty()) base = PackedRow::Base(records.front().values);  // not for one row
            if (base.isEmpty()) {
                rec.values = b.take();
            } else {
                rec.values = b.take(base, pequena);
                if (!pequena && ++semGanho >= 16) {
                    base = PackedRow::Base(rec.values);
                    semGanho = 0;
                }
            }
            rec.id = nextId_++;
            records.push_back(std::move(rec));
        }
        // A computed column of no value is a text; a computed text is as wide as its longest
        // value, so a select of blank literals defines the widths of its columns.
        for (ColunaFetch& k : colunas) {
            if (k.pendente) k.f->define(k.f->Index(), FieldType::String, 0);
            else if (k.calculada && k.f->DataType() == FieldType::String) k.f->define(k.f->Index(), FieldType::String, k.maior);
            if (!k.corrigir) continue;
            // Its values that are not texts become texts of that width now.
            const int i = k.f->Index();
            for (Record& r : records) {
                const PackedRow::Kind kind = r.values.kind(i);
                if (kind == PackedRow::Kind::Null || kind == PackedRow::Kind::Latin1 || kind == PackedRow::Kind::Utf16) continue;
                for (int c = 0; c < r.values.size(); ++c) {
                    if (c == i) b.variant(k.f->convert(r.values.value(c)));
                    else b.copy(r.values, c);
                }
                r.values = b.take();
            }
        }
    } catch (...) {
        std::vector<std::unique_ptr<Field>> todos;
        for (auto& f : fields_) todos.push_back(std::move(f));
        for (std::size_t i = retiradosAntes; i < retired_.size(); ++i) todos.push_back(std::move(retired_[i]));
        retired_.resize(retiradosAntes);
        fields_.clear();
        for (const Antes& a : antes)
            for (auto& f : todos)
                if (f.get() == a.f) {
                    f->define(a.index, a.type, a.size);
                    fields_.push_back(std::move(f));
                    break;
                }
        columnOf_ = colunasAntes;
        throw;
    }
    records_ = std::move(records);
    rowIdCol_ = rowIdCol;
    if (keepPosition) {
        // The same record by its ROWID when known, else the same place.
        qint64 id = -1;
        if (!keepRowId.isNull())
            for (const Record& r : records_)
                if (sameValue(r.rowId(), keepRowId)) { id = r.id; break; }
        rebuildView();
        positionOn(id, keepPos);
    }
}

// The fields of the statement's columns, by their declared types (or the declared fields); a
// computed column stays Unknown until the rows give it a type and a width.
void DataSet::defineFields(const sql::Statement& s, int rowIdCol) {
    std::vector<std::unique_ptr<Field>> next;
    columnOf_.clear();
    const int columns = s.columnCount();
    for (int c = 0; c < columns; ++c) {
        if (c == rowIdCol && !showsRowId()) continue;
        const QString name = s.columnName(c);
        std::unique_ptr<Field> f;
        for (auto& old : fields_)
            if (old && old->FieldName().compare(name, Qt::CaseInsensitive) == 0) { f = std::move(old); break; }
        if (!f) f = std::make_unique<Field>(*this, name);

        int size = 0;
        FieldType type = typeFromDeclared(s.declaredType(c), size);
        const FieldDef* def = nullptr;
        for (const FieldDef& d : defs_)
            if (d.name.compare(name, Qt::CaseInsensitive) == 0) def = &d;
        if (def) {
            type = def->type;
            size = def->size;
            if (!def->displayLabel.isEmpty()) f->setDisplayLabel(def->displayLabel);
            if (!def->displayFormat.isEmpty()) f->setDisplayFormat(def->displayFormat);
        }
        if (type == FieldType::Unknown) size = 0;
        f->define(static_cast<int>(next.size()), type, size);
        columnOf_.push_back(c);
        next.push_back(std::move(f));
    }
    for (auto& old : fields_)
        if (old) {
            old->define(-1, old->DataType(), old->Size());
            retired_.push_back(std::move(old));
        }
    fields_ = std::move(next);
}

void DataSet::Close() {
    if (!Active()) return;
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

Field& DataSet::Fields(int index) {
    if (index < 0 || index >= FieldCount()) dbError(QStringLiteral("Field index out of range"));
    return *fields_[index];
}

Field* DataSet::FindField(const QString& name) {
    for (auto& f : fields_)
        if (f->FieldName().compare(name, Qt::CaseInsensitive) == 0) return f.get();
    return nullptr;
}

Field& DataSet::FieldByName(const QString& name) {
    if (Field* f = FindField(name)) return *f;
    dbError(QStringLiteral("Field '%1' not found").arg(name));
}

QStringList DataSet::GetFieldNames() const {
    QStringList r;
    for (const auto& f : fields_) r.append(f->FieldName());
    return r;
}

FieldDef& DataSet::DeclareField(const QString& name, FieldType type, int size) {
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
void DataSet::refuseRead(const Field& f) const {
    checkActive();
    dbError(QStringLiteral("Field '%1' not found").arg(f.FieldName()));
}

QVariant DataSet::fieldValue(const Field& f) const {
    if (readsBuffer(f)) return buffer_[f.Index()];
    const Record* r = current();
    return r ? r->values.value(f.Index()) : QVariant();
}

bool DataSet::fieldIsNull(const Field& f) const {
    if (readsBuffer(f)) return buffer_[f.Index()].isNull();
    const Record* r = current();
    return !r || r->values.kind(f.Index()) == PackedRow::Kind::Null;
}

bool DataSet::fieldNullOrLatin1(const Field& f, QByteArrayView& text) const {
    text = {};
    if (readsBuffer(f)) return false;
    const Record* r = current();
    if (!r) return true;
    const PackedRow::Kind k = r->values.latin1Text(f.Index(), text);
    return k == PackedRow::Kind::Null || (k == PackedRow::Kind::Latin1 && !text.isEmpty());
}

bool DataSet::fieldNumber(const Field& f, PackedRow::Kind& kind, double& real, qint64& integer) const {
    if (readsBuffer(f)) return false;
    const Record* r = current();
    kind = r ? r->values.number(f.Index(), real, integer) : PackedRow::Kind::Null;
    return true;
}

void DataSet::setFieldValue(const Field& f, QVariant v) {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        dbError(QStringLiteral("Dataset not in edit or insert mode"));
    if (f.Index() < 0) dbError(QStringLiteral("Field '%1' not found").arg(f.FieldName()));
    buffer_[f.Index()] = std::move(v);
    modified_ = true;
    notify(DataEvent::FieldChanged);
}

// ---- navigation -----------------------------------------------------------------------------

int DataSet::RecordCount() const {
    checkActive();
    return static_cast<int>(view_.size());
}

int DataSet::RecNo() const { return Active() && cur_ >= 0 ? cur_ + 1 : 0; }

void DataSet::scrolled() {
    notify(DataEvent::Scrolled);
    if (AfterScroll) AfterScroll(*this);
}

void DataSet::checkBrowseMode() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) {
        notify(DataEvent::UpdateRecord);  // typed text makes the record modified
        if (modified_) Post();
        else Cancel();
    }
}

void DataSet::First() {
    checkBrowseMode();
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    scrolled();
}

void DataSet::Last() {
    checkBrowseMode();
    cur_ = static_cast<int>(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    scrolled();
}

void DataSet::Next() {
    checkBrowseMode();
    if (cur_ + 1 < static_cast<int>(view_.size())) {
        ++cur_;
        bof_ = false;
        eof_ = false;
        scrolled();
    } else {
        eof_ = true;
    }
}

void DataSet::Prior() {
    checkBrowseMode();
    if (cur_ > 0) {
        --cur_;
        eof_ = false;
        bof_ = false;
        scrolled();
    } else {
        bof_ = true;
    }
}

bool DataSet::visible(const Record& r) const {
    return r.status != UpdateStatus::Deleted
           && (!filter_ || filter_->matches([&r](int column) { return r.values.value(column); }));
}

void DataSet::rebuildView() {
    view_.clear();
    view_.reserve(records_.size());
    for (int i = 0; i < static_cast<int>(records_.size()); ++i)
        if (visible(records_[i])) view_.push_back(i);
}

void DataSet::placeAt(int pos) {
    cur_ = view_.empty() ? -1 : std::clamp(pos, 0, static_cast<int>(view_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
}

void DataSet::positionOn(qint64 id, int fallback) {
    cur_ = -1;
    for (int i = 0; i < static_cast<int>(view_.size()); ++i)
        if (records_[view_[i]].id == id) { cur_ = i; break; }
    if (cur_ < 0 && !view_.empty()) cur_ = std::clamp(fallback, 0, static_cast<int>(view_.size()) - 1);
    bof_ = cur_ <= 0;
    eof_ = view_.empty();
}

// ---- editing --------------------------------------------------------------------------------

void DataSet::setState(DataSetState s) {
    state_ = s;
    notify(DataEvent::StateChanged);
}

void DataSet::canModify() const {
    if (!cachedUpdates_ && updateTableName().isEmpty())
        dbError(QStringLiteral("Cannot modify a read-only dataset"));
}

void DataSet::Edit() {
    checkActive();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
    if (view_.empty()) { Insert(); return; }
    canModify();
    buffer_ = current()->values.unpack();
    modified_ = false;
    setState(DataSetState::Edit);
}

void DataSet::Insert() {
    checkBrowseMode();
    canModify();
    buffer_ = QVector<QVariant>(FieldCount());
    insertAt_ = cur_ < 0 ? 0 : cur_;
    modified_ = false;
    setState(DataSetState::Insert);
    if (AfterInsert) AfterInsert(*this);
}

void DataSet::Append() {
    checkBrowseMode();
    canModify();
    buffer_ = QVector<QVariant>(FieldCount());
    insertAt_ = static_cast<int>(view_.size());
    modified_ = false;
    setState(DataSetState::Insert);
    if (AfterInsert) AfterInsert(*this);
}

void DataSet::UpdateRecord() {
    checkActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        dbError(QStringLiteral("Dataset not in edit or insert mode"));
    notify(DataEvent::UpdateRecord);
}

void DataSet::Post() {
    UpdateRecord();
    if (BeforePost) BeforePost(*this);
    // Only the posted record changes, so the view is mended in place rather than built again:
    // a loop of appends stays linear in the number of records.
    if (state_ == DataSetState::Edit) {
        Record& r = records_[view_[cur_]];
        if (modified_) {
            if (cachedUpdates_) {
                if (r.status == UpdateStatus::Unmodified) {
                    r.setOriginal(r.values);
                    r.status = UpdateStatus::Modified;
                }
            } else {
                writeUpdate(r, r.values.unpack(), buffer_);  // throws: the record stays in edit state
            }
            r.values = PackedRow(buffer_);
        }
        // The record keeps its place unless the change takes it out of the filter; then the
        // next one takes its place.
        if (!visible(r)) view_.erase(view_.begin() + cur_);
        placeAt(cur_);
    } else {
        Record r;
        r.values = PackedRow(buffer_);
        const qint64 id = r.id = nextId_++;
        if (cachedUpdates_) r.status = UpdateStatus::Inserted;
        else r.setRowId(writeInsert(buffer_));
        const int count = static_cast<int>(records_.size());
        int at;
        if (insertAt_ < static_cast<int>(view_.size())) at = view_[insertAt_];
        else at = view_.empty() ? count : view_.back() + 1;
        if (at == count) {
            records_.push_back(std::move(r));
            if (visible(records_.back())) view_.push_back(count);
            placeAt(static_cast<int>(view_.size()) - 1);
        } else {
            // Records after it move up one place; the view holds their old places.
            records_.insert(records_.begin() + at, std::move(r));
            rebuildView();
            positionOn(id, insertAt_);
        }
    }
    buffer_ = {};  // clear() would allocate again while the record shares the data
    modified_ = false;
    setState(DataSetState::Browse);
    notify(DataEvent::DataChanged);
    if (AfterPost) AfterPost(*this);
}

void DataSet::Cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
    buffer_ = {};
    modified_ = false;
    setState(DataSetState::Browse);
}

void DataSet::Delete() {
    checkActive();
    if (state_ == DataSetState::Insert) { Cancel(); return; }
    Cancel();
    if (view_.empty()) dbError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    canModify();
    const int at = view_[cur_];
    Record& r = records_[at];
    bool erased = true;
    if (cachedUpdates_) {
        if (r.status == UpdateStatus::Inserted) {
            records_.erase(records_.begin() + at);
        } else {
            if (r.status == UpdateStatus::Unmodified) r.setOriginal(r.values);
            r.status = UpdateStatus::Deleted;
            erased = false;
        }
    } else {
        writeDelete(r, r.values.unpack());
        records_.erase(records_.begin() + at);
    }
    view_.erase(view_.begin() + cur_);
    if (erased)
        for (int& i : view_)
            if (i > at) --i;
    placeAt(cur_);
    notify(DataEvent::DataChanged);
    if (AfterDelete) AfterDelete(*this);
}

void DataSet::Refresh() {
    checkBrowseMode();
    // With cached updates the records in memory are the truth; reading again would lose them.
    if (!cachedUpdates_) fetch(true);
    notify(DataEvent::DataChanged);
}

// ---- cached updates -------------------------------------------------------------------------

void DataSet::setCachedUpdates(bool on) {
    if (on == cachedUpdates_) return;
    if (!on && UpdatesPending())
        dbError(QStringLiteral("Cached updates are pending; apply or cancel them first"));
    cachedUpdates_ = on;
}

bool DataSet::UpdatesPending() const {
    return std::any_of(records_.begin(), records_.end(),
                       [](const Record& r) { return r.status != UpdateStatus::Unmodified; });
}

UpdateStatus DataSet::RecordUpdateStatus() const {
    const Record* r = current();
    return r ? r->status : UpdateStatus::Unmodified;
}

void DataSet::applyWith(const Strings& statements, const Record& r) {
    if (statements.Count() == 0) return;
    const ParsedSql parsed = ParseSqlParams(statements.Text());
    QVector<QPair<QString, QVariant>> values;
    for (const QString& name : parsed.names) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const QString fieldName = old ? name.mid(4) : name;
        const Field* f = nullptr;
        for (const auto& x : fields_)
            if (x->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0) f = x.get();
        if (!f) dbError(QStringLiteral("Field '%1' not found").arg(fieldName));
        const PackedRow& src = old && !r.original().isEmpty() ? r.original() : r.values;
        values.append({name, src.value(f->Index())});
    }
    execNamed(statements.Text(), values);
}

void DataSet::ApplyUpdates() {
    checkBrowseMode();
    for (const Record& r : records_) {
        if (r.status == UpdateStatus::Unmodified) continue;
        if (updateObject_) {
            const Strings& s = r.status == UpdateStatus::Modified   ? updateObject_->ModifySQL
                               : r.status == UpdateStatus::Inserted ? updateObject_->InsertSQL
                                                                    : updateObject_->DeleteSQL;
            applyWith(s, r);
        } else if (r.status == UpdateStatus::Modified) {
            writeUpdate(r, r.original().unpack(), r.values.unpack());
        } else if (r.status == UpdateStatus::Inserted) {
            writeInsert(r.values.unpack());
        } else {
            writeDelete(r, r.original().unpack());
        }
    }
    CommitUpdates();
}

void DataSet::CommitUpdates() {
    const qint64 id = current() ? current()->id : -1;
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const Record& r) { return r.status == UpdateStatus::Deleted; }),
                   records_.end());
    for (Record& r : records_) {
        r.status = UpdateStatus::Unmodified;
        r.clearOriginal();
    }
    const int pos = cur_;
    rebuildView();
    positionOn(id, pos);
    notify(DataEvent::DataChanged);
}

void DataSet::CancelUpdates() {
    checkActive();
    Cancel();
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const Record& r) { return r.status == UpdateStatus::Inserted; }),
                   records_.end());
    for (Record& r : records_) {
        if (r.status != UpdateStatus::Unmodified) r.values = r.original();
        r.status = UpdateStatus::Unmodified;
        r.clearOriginal();
    }
    rebuildView();
    positionOn(-1, 0);
    notify(DataEvent::DataChanged);
}

// ---- writes to the table --------------------------------------------------------------------

bool DataSet::writable(const Field& f) const {
    return isIdentifier(f.FieldName()) && f.FieldName().compare(QLatin1String("ROWID"), Qt::CaseInsensitive) != 0;
}

int DataSet::execNamed(const QString& text, const QVector<QPair<QString, QVariant>>& values) {
    Database& db = db_ ? *db_ : database();
    const ParsedSql parsed = ParseSqlParams(text);
    StatementLog::Record(text);
    auto stmt = db.connection().prepare(parsed.engineText);
    for (int i = 0; i < parsed.names.size(); ++i) {
        const QVariant* v = nullptr;
        for (const auto& p : values)
            if (p.first.compare(parsed.names[i], Qt::CaseInsensitive) == 0) { v = &p.second; break; }
        if (!v) dbError(QStringLiteral("No value for parameter '%1'").arg(parsed.names[i]));
        stmt->bind(i + 1, *v);
    }
    stmt->step();
    return stmt->changes();
}

void DataSet::whereClause(const Record& r, const QVector<QVariant>& oldValues, QString& sql,
                          QVector<QPair<QString, QVariant>>& values) {
    if (const QVariant rowId = r.rowId(); !rowId.isNull()) {
        sql += QStringLiteral(" WHERE ROWID = :OLD_ROWID");
        values.append({QStringLiteral("OLD_ROWID"), rowId});
        return;
    }
    // No ROWID: the record is the one whose columns all still hold the values as read.
    QStringList terms;
    for (const auto& f : fields_) {
        if (!writable(*f)) continue;
        const QVariant& v = oldValues[f->Index()];
        if (v.isNull()) {
            terms.append(f->FieldName() + QStringLiteral(" IS NULL"));
        } else {
            terms.append(QStringLiteral("%1 = :OLD_%1").arg(f->FieldName()));
            values.append({QStringLiteral("OLD_") + f->FieldName(), v});
        }
    }
    if (terms.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
}

QVariant DataSet::writeInsert(const QVector<QVariant>& values) {
    const QString table = updateTableName();
    if (table.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    QStringList cols, marks;
    QVector<QPair<QString, QVariant>> binds;
    for (const auto& f : fields_) {
        if (!writable(*f) || values[f->Index()].isNull()) continue;
        cols.append(f->FieldName());
        marks.append(u':' + f->FieldName());
        binds.append({f->FieldName(), values[f->Index()]});
    }
    if (cols.isEmpty()) dbError(QStringLiteral("Cannot insert an empty record"));
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(u", "), marks.join(u", "));
    if (rowIdCol_ < 0) {
        execNamed(sql, binds);
        return {};
    }
    // The new record's ROWID, so that it can be edited or deleted afterwards.
    Database& db = *db_;
    const ParsedSql parsed = ParseSqlParams(sql + QStringLiteral(" RETURNING ROWID"));
    StatementLog::Record(sql);
    auto stmt = db.connection().prepare(parsed.engineText);
    for (int i = 0; i < binds.size(); ++i) stmt->bind(i + 1, binds[i].second);
    QVariant rowId;
    if (stmt->step()) rowId = stmt->column(0);
    while (stmt->step()) {}
    return rowId;
}

void DataSet::writeUpdate(const Record& r, const QVector<QVariant>& oldValues, const QVector<QVariant>& newValues) {
    const QString table = updateTableName();
    if (table.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    QStringList sets;
    QVector<QPair<QString, QVariant>> binds;
    for (const auto& f : fields_) {
        if (!writable(*f) || sameValue(oldValues[f->Index()], newValues[f->Index()])) continue;
        sets.append(QStringLiteral("%1 = :%1").arg(f->FieldName()));
        binds.append({f->FieldName(), newValues[f->Index()]});
    }
    if (sets.isEmpty()) return;
    QString sql = QStringLiteral("UPDATE %1 SET %2").arg(table, sets.join(u", "));
    whereClause(r, oldValues, sql, binds);
    if (execNamed(sql, binds) == 0)
        dbError(QStringLiteral("Couldn't perform the edit because another user changed the record."));
}

void DataSet::writeDelete(const Record& r, const QVector<QVariant>& oldValues) {
    const QString table = updateTableName();
    if (table.isEmpty()) dbError(QStringLiteral("Cannot modify a read-only dataset"));
    QString sql = QStringLiteral("DELETE FROM %1").arg(table);
    QVector<QPair<QString, QVariant>> binds;
    whereClause(r, oldValues, sql, binds);
    if (execNamed(sql, binds) == 0)
        dbError(QStringLiteral("Couldn't perform the edit because another user changed the record."));
}

// ---- locate, filter, bookmarks, observers ---------------------------------------------------

bool DataSet::Locate(const QString& fieldNames, const QVariant& values, LocateOptions options) {
    checkBrowseMode();
    const QStringList names = fieldNames.split(u';', Qt::SkipEmptyParts);
    QVariantList wanted;
    if (names.size() > 1) wanted = values.toList();
    else wanted.append(values);
    if (wanted.size() != names.size()) dbError(QStringLiteral("Locate: %1 fields, %2 values").arg(names.size()).arg(wanted.size()));
    std::vector<const Field*> fs;
    QVector<QVariant> keys;
    for (int i = 0; i < names.size(); ++i) {
        const Field& f = FieldByName(names[i].trimmed());
        fs.push_back(&f);
        keys.append(f.convert(wanted[i]));
    }
    const Qt::CaseSensitivity cs = options & loCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int pos = 0; pos < static_cast<int>(view_.size()); ++pos) {
        const Record& r = records_[view_[pos]];
        bool all = true;
        for (size_t k = 0; k < fs.size() && all; ++k) {
            const QVariant v = r.values.value(fs[k]->Index());
            const QVariant& key = keys[static_cast<int>(k)];
            if (v.isNull() || key.isNull()) all = v.isNull() && key.isNull();
            else if (fs[k]->DataType() == FieldType::Blob) {
                all = v.toByteArray() == key.toByteArray();
            } else if (fs[k]->DataType() == FieldType::String) {
                const QString a = v.toString(), b = key.toString();
                all = options & loPartialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
            } else {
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
    return false;
}

void DataSet::setFilter(const QString& text) {
    filterText_ = text;
    if (!Active()) return;
    checkBrowseMode();
    if (filtered_ && !text.trimmed().isEmpty()) {
        filter_.emplace(text, [this](const QString& name, FieldType& type) {
            Field* f = FindField(name);
            if (!f) return -1;
            type = f->DataType();
            return f->Index();
        });
    } else {
        filter_.reset();
    }
    rebuildView();
    cur_ = view_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = view_.empty();
    notify(DataEvent::DataChanged);
}

void DataSet::setFiltered(bool on) {
    filtered_ = on;
    if (Active()) setFilter(filterText_);
}

const DataSet::Record& DataSet::row(int row) const {
    checkActive();
    if (row < 0 || row >= static_cast<int>(view_.size()))
        dbError(QStringLiteral("Record %1 out of range").arg(row));
    return records_[view_[row]];
}

QVariant DataSet::RowValue(int r, const Field& f) const {
    if (&f.Owner() != this || f.Index() < 0) dbError(QStringLiteral("Field '%1' not found").arg(f.FieldName()));
    return row(r).values.value(f.Index());
}

Bookmark DataSet::RowBookmark(int r) const { return Bookmark{row(r).id}; }

Bookmark DataSet::GetBookmark() const {
    const Record* r = current();
    return r ? Bookmark{r->id} : Bookmark{};
}

bool DataSet::BookmarkValid(const Bookmark& b) const {
    if (!b.IsValid()) return false;
    for (int i : view_)
        if (records_[i].id == b.id) return true;
    return false;
}

void DataSet::GotoBookmark(const Bookmark& b) {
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

int DataSet::Subscribe(Observer observer) {
    observers_.emplace_back(nextObserver_, std::move(observer));
    return nextObserver_++;
}

void DataSet::Unsubscribe(int id) {
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; }),
                     observers_.end());
}

void DataSet::notify(DataEvent e) {
    if (observers_.empty()) return;
    // By id: an observer may unsubscribe itself or another one while the event goes round.
    std::vector<int> ids;
    ids.reserve(observers_.size());
    for (const auto& o : observers_) ids.push_back(o.first);
    for (int id : ids) {
        const auto it = std::find_if(observers_.begin(), observers_.end(), [id](const auto& o) { return o.first == id; });
        if (it == observers_.end()) continue;
        const Observer observer = it->second;  // the call may remove it from the list
        observer(*this, e);
    }
}

// ---- appending many records -----------------------------------------------------------------

DataSet::Appender::Appender(DataSet& d, int expected) : d_(d), row_(static_cast<int>(d.fields_.size())) {
    d_.checkBrowseMode();
    d_.canModify();
    if (expected > 0) {
        d_.records_.reserve(d_.records_.size() + static_cast<std::size_t>(expected));
        d_.view_.reserve(d_.view_.size() + static_cast<std::size_t>(expected));
    }
}

DataSet::Appender::~Appender() {
    try {
        finish();
    } catch (...) {
        // an observer failing while the appender dies has nowhere to go; the records are in
    }
}

DataSet::Appender::Column DataSet::Appender::column(const Field& f) const {
    if (finished_) dbError(QStringLiteral("Records can no longer be appended"));
    if (&f.Owner() != &d_ || f.Index() < 0 || f.Index() >= row_.count())
        dbError(QStringLiteral("Field '%1' not found").arg(f.FieldName()));
    Column c;
    c.owner_ = this;
    c.field_ = &f;
    c.index_ = f.Index();
    c.type_ = f.DataType();
    c.size_ = f.Size();
    return c;
}

void DataSet::Appender::refuse(const Column& c) const {
    if (finished_) dbError(QStringLiteral("Records can no longer be appended"));
    dbError(c.field_ ? QStringLiteral("Field '%1' not found").arg(c.field_->FieldName())
                     : QStringLiteral("Field not found"));
}

// A value already in the field's stored form.
void DataSet::Appender::put(int c, const QVariant& v) {
    if (v.isNull() || !v.isValid()) return row_.null(c);
    switch (v.typeId()) {
    case QMetaType::Double: return row_.real(c, v.toDouble());
    case QMetaType::LongLong: return row_.integer(c, v.toLongLong());
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        return row_.bytes(c, b);
    }
    default: {
        const QString t = v.toString();
        return row_.text(c, t);
    }
    }
}

void DataSet::Appender::convertText(const Column& c, QStringView v) { put(c.index_, c.field_->convert(v.toString())); }
void DataSet::Appender::convertFloat(const Column& c, double v) { put(c.index_, c.field_->convert(v)); }
void DataSet::Appender::convertInteger(const Column& c, qint64 v) { put(c.index_, c.field_->convert(v)); }

void DataSet::Appender::setDateTime(const Column& c, TDateTime v) {
    check(c);
    // A day count, not an amount, even when it lands in a text column (as Field::setAsDateTime).
    if (c.type_ == FieldType::String || c.type_ == FieldType::Unknown) return put(c.index_, c.field_->convert(DateTimeToStr(v)));
    if (c.type_ != FieldType::Date && c.type_ != FieldType::DateTime) return put(c.index_, c.field_->convert(v));
    row_.real(c.index_, c.type_ == FieldType::Date ? std::floor(v) : v);
}

void DataSet::Appender::setVariant(const Column& c, const QVariant& v) {
    check(c);
    put(c.index_, c.field_->convert(v));
}

void DataSet::Appender::post() {
    if (finished_) dbError(QStringLiteral("Records can no longer be appended"));
    d_.checkActive();
    Record r;
    r.values = row_.take();  // and the next row starts empty
    r.id = d_.nextId_++;
    if (d_.cachedUpdates_) r.status = UpdateStatus::Inserted;
    else r.setRowId(d_.writeInsert(r.values.unpack()));
    d_.appendRecord(std::move(r));
    appended_ = true;
}

void DataSet::Appender::finish() {
    if (finished_) return;
    finished_ = true;
    if (!appended_ || !d_.Active()) return;
    d_.placeAt(static_cast<int>(d_.view_.size()) - 1);
    d_.notify(DataEvent::DataChanged);
}

// After the last visible record, as Append places it.
void DataSet::appendRecord(Record&& r) {
    const int count = static_cast<int>(records_.size());
    const int at = view_.empty() ? count : view_.back() + 1;
    if (at == count) {
        records_.push_back(std::move(r));
        if (visible(records_.back())) view_.push_back(count);
    } else {
        records_.insert(records_.begin() + at, std::move(r));
        rebuildView();
    }
}

}  // namespace kelto
