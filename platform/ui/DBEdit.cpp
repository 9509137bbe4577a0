/*
 * Binds a line edit to one field of a data set. A key typed while the set browses puts it into
 * edit state and sets typing_. UpdateRecord writes the text back on Enter, on leaving the edit,
 * and when the set raises UpdateRecord before a post. The observer re-shows the field on other
 * events unless the user is typing. writing_ silences the observer while the edit's own Edit()
 * call or field write is under way.
 */
#include "platform/ui/DBEdit.h"

#include "platform/ui/EventGuard.h"

namespace kelto::ui {

DBEdit::DBEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textEdited, this, [this] {
        guard(this, [this] {
            if (!ds_ || !ds_->Active()) return;
            if (ds_->State() == DataSetState::Browse) {
                // Entering edit state shows the field again, which would drop the key just typed.
                writing_ = true;
                // The destructor clears writing_ even when Edit() throws out of the lambda.
                struct Fim {
                    bool& b;
                    ~Fim() { b = false; }
                } fim{writing_};
                ds_->Edit();
            }
            typing_ = true;
        });
    });
    connect(this, &QLineEdit::returnPressed, this, [this] { guard(this, [this] { UpdateRecord(); }); });
}

DBEdit::~DBEdit()
{
    if (ds_ && observer_) ds_->Unsubscribe(observer_);
}

void DBEdit::setDataSet(DataSet* ds)
{
    if (ds_ && observer_) ds_->Unsubscribe(observer_);
    ds_ = ds;
    observer_ = ds_ ? ds_->Subscribe([this](DataSet&, DataEvent e) {
        if (e == DataEvent::Destroyed) {
            // The subscription went with the data set; so does what was typed for it.
            ds_ = nullptr;
            observer_ = 0;
            typing_ = false;
            return;
        }
        if (writing_) return;
        if (e == DataEvent::UpdateRecord) {
            UpdateRecord();  // a failing conversion stops the post
            return;
        }
        // A field change keeps what is being typed; any other event (scroll, state, data) drops it
        // and shows the stored value again.
        if (e != DataEvent::FieldChanged) typing_ = false;
        if (!typing_) mostraCampo();
    })
                    : 0;
    mostraCampo();
}

void DBEdit::setDataField(const QString& name)
{
    fieldName_ = name;
    mostraCampo();
}

Field* DBEdit::field() const { return ds_ && ds_->Active() && !fieldName_.isEmpty() ? ds_->FindField(fieldName_) : nullptr; }

void DBEdit::mostraCampo()
{
    Field* f = field();
    const bool editing = ds_ && (ds_->State() == DataSetState::Edit || ds_->State() == DataSetState::Insert);
    // In edit or insert state the raw value is shown for typing; otherwise the formatted display
    // text is shown. A missing field clears the edit.
    setText(f ? (editing ? f->AsString() : f->DisplayText()) : QString());
    if (f && f->Size() > 0) setMaxLength(f->Size());
}

void DBEdit::UpdateRecord()
{
    if (!typing_) return;
    Field* f = field();
    if (!f) return;
    writing_ = true;
    // Clears writing_ even when setAsString throws, so typing_ then stays set and the text is kept
    // for another try.
    struct Fim {
        bool& b;
        ~Fim() { b = false; }
    } fim{writing_};
    f->setAsString(text());
    typing_ = false;
}

void DBEdit::focusOutEvent(QFocusEvent* e)
{
    guard(this, [this] { UpdateRecord(); });
    QLineEdit::focusOutEvent(e);
}

}  // namespace kelto::ui
