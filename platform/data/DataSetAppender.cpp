// Appending many records at once, without the insert state or any per-record event.
#include "platform/data/DataSet.h"

#include "platform/core/Formatos.h"
#include "platform/data/DataSetShared.h"

#include <cmath>

namespace kelto {

using dataset::dbError;

// Checks browse mode and then modifiability before reserving anything, so a data set in an edit or
// a read-only one throws with nothing changed. The row is sized to the current field count. An
// expected count of zero or less reserves nothing.
DataSet::Appender::Appender(DataSet& d, int expected) : d_(d), row_(static_cast<int>(d.fields_.size()))
{
    d_.checkBrowseMode();
    d_.canModify();
    if (expected > 0) {
        d_.records_.reserve(d_.records_.size() + static_cast<std::size_t>(expected));
        d_.view_.reserve(d_.view_.size() + static_cast<std::size_t>(expected));
    }
}

DataSet::Appender::~Appender()
{
    // finish returns at once once it has run, so an explicit finish before destruction makes this
    // call do nothing.
    try {
        finish();
    } catch (...) {
        // an observer failing while the appender dies has nowhere to go; the records are in
    }
}

// Accepts only a field of this data set whose index lies inside the row. The Column copies that
// index, type and size, and the setters go by those copies instead of asking the field again.
DataSet::Appender::Column DataSet::Appender::column(const Field& f) const
{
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

// Reports an appender that has finished before a bad column. A Column with no field gives the
// message without a name.
void DataSet::Appender::refuse(const Column& c) const
{
    if (finished_) dbError(QStringLiteral("Records can no longer be appended"));
    dbError(c.field_ ? QStringLiteral("Field '%1' not found").arg(c.field_->FieldName()) : QStringLiteral("Field not found"));
}

// A value already in the field's stored form.
void DataSet::Appender::put(int c, const QVariant& v)
{
    // Null and invalid values become nulls. Doubles, 64-bit integers and byte arrays keep their
    // kind, and every other type goes in as its string, so an int 5 is stored as the text "5".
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

void DataSet::Appender::setDateTime(const Column& c, TDateTime v)
{
    check(c);
    // A day count, not an amount, even when it lands in a text column (as Field::setAsDateTime).
    if (c.type_ == FieldType::String || c.type_ == FieldType::Unknown) return put(c.index_, c.field_->convert(DateTimeToStr(v)));
    // Float, Integer and Blob columns take the day count through the field's own conversion.
    if (c.type_ != FieldType::Date && c.type_ != FieldType::DateTime) return put(c.index_, c.field_->convert(v));
    // A Date column drops the time of day, so 45000.75 is stored as 45000.
    row_.real(c.index_, c.type_ == FieldType::Date ? std::floor(v) : v);
}

void DataSet::Appender::setVariant(const Column& c, const QVariant& v)
{
    check(c);
    put(c.index_, c.field_->convert(v));
}

void DataSet::Appender::post()
{
    if (finished_) dbError(QStringLiteral("Records can no longer be appended"));
    d_.checkActive();
    Record r;
    r.values = row_.take();  // and the next row starts empty
    r.id = d_.nextId_++;
    // With cached updates the table is written later by ApplyUpdates. Otherwise the insert runs
    // first, and a failing insert throws before the record joins the data set. The ROWID it
    // returns is null when no ROWID column is fetched.
    if (d_.cachedUpdates_)
        r.status = UpdateStatus::Inserted;
    else
        r.setRowId(d_.writeInsert(r.values.unpack()));
    d_.appendRecord(std::move(r));
    appended_ = true;
}

void DataSet::Appender::finish()
{
    // Runs once. It moves to the last row of the view and sends a single DataChanged for the whole
    // batch. This is skipped when nothing was posted or the data set has closed since.
    if (finished_) return;
    finished_ = true;
    if (!appended_ || !d_.Active()) return;
    d_.placeAt(static_cast<int>(d_.view_.size()) - 1);
    d_.notify(DataEvent::DataChanged);
}
}  // namespace kelto
