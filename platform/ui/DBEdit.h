#pragma once
// The data-aware edit: shows one field of the data set's current record (through its display
// format while not being typed in) and writes the typed text back to that field when the edit
// is left or Enter is pressed, and when the data set asks before a post. The first key typed puts the data set into edit state, as the
// original did; a data set that cannot be edited refuses the key through the guard.
#include "platform/data/DataSet.h"

#include <QLineEdit>

namespace kelto::ui {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    ~DBEdit() override;

    void setDataSet(DataSet* ds);
    DataSet* dataSet() const { return ds_; }
    void setDataField(const QString& name);
    const QString& DataField() const { return fieldName_; }
    Field* field() const;

    // Writes the typed text to the field (the data set asks for it before posting); nothing
    // when untouched.
    void UpdateRecord();

protected:
    void focusOutEvent(QFocusEvent* e) override;

private:
    void mostraCampo();

    DataSet* ds_ = nullptr;
    int observer_ = 0;
    QString fieldName_;
    bool typing_ = false;
    bool writing_ = false;
};

}  // namespace kelto::ui
