#pragma once
// A list of text lines in the shape the module's code fills them: a query's SQL added line by
// line, a database's parameter list of NAME=value lines. The owner hears of every change (a
// query closes itself and parses its parameters again).
#include <QString>
#include <QStringList>
#include <functional>

namespace kelto {

class Strings {
public:
    Strings() = default;
    Strings(const Strings& other) : lines_(other.lines_) {}  // the owner's callback is not copied
    Strings& operator=(const Strings& other);
    Strings& operator=(const QStringList& lines);

    void Add(const QString& line);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    void Assign(const QStringList& lines) { *this = lines; }

    int Count() const { return static_cast<int>(lines_.size()); }
    const QString& operator[](int index) const { return lines_.at(index); }
    const QStringList& lines() const { return lines_; }

    // Every line followed by CR LF, as the old platform joined them.
    QString Text() const;
    // Splits at CR LF, LF or CR; a final line break adds no empty line.
    void setText(const QString& text);

    // NAME=value lines; the name is compared without regard to case. Values(name) is empty
    // when the name is missing; setValue adds the line or replaces its value.
    QString Values(const QString& name) const;
    void setValue(const QString& name, const QString& value);
    int IndexOfName(const QString& name) const;

    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void changed()
    {
        if (onChange_) onChange_();
    }
    QStringList lines_;
    std::function<void()> onChange_;
};

}  // namespace kelto
