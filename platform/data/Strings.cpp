/*
 * Keeps the lines and calls the owner's change callback after each edit, so every method that
 * changes the lines ends in changed().
 */
#include "platform/data/Strings.h"

namespace kelto {

Strings& Strings::operator=(const Strings& other)
{
    // Only the lines are copied, through the list assignment, so this object's own callback stays
    // and fires.
    if (this != &other) *this = other.lines_;
    return *this;
}

Strings& Strings::operator=(const QStringList& lines)
{
    lines_ = lines;
    changed();
    return *this;
}

void Strings::Add(const QString& line)
{
    lines_.append(line);
    changed();
}

void Strings::Insert(int index, const QString& line)
{
    lines_.insert(index, line);
    changed();
}

void Strings::Delete(int index)
{
    lines_.removeAt(index);
    changed();
}

void Strings::Clear()
{
    // Clearing an empty list reports no change.
    if (lines_.isEmpty()) return;
    lines_.clear();
    changed();
}

QString Strings::Text() const
{
    qsizetype size = 0;
    // Each line gets CR LF, so ["a","bc"] gives a text of seven characters, and reserve sizes it
    // exactly.
    for (const QString& l : lines_) size += l.size() + 2;
    QString r;
    r.reserve(size);
    for (const QString& l : lines_) {
        r += l;
        r += QLatin1String("\r\n");
    }
    return r;
}

void Strings::setText(const QString& text)
{
    QStringList lines;
    QString current;
    bool pending = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break, and 'a LF LF b' gives a, an empty line, then b.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            lines.append(current);
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    // An empty text still assigns an empty list and reports a change.
    if (pending) lines.append(current);
    *this = lines;
}

int Strings::IndexOfName(const QString& name) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& l = lines_[i];
        // Only the first '=' separates name from value, so 'Host=x=y' has the value 'x=y'. Lines
        // without '=' never match.
        const int eq = l.indexOf(u'=');
        if (eq >= 0 && QStringView(l).left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString Strings::Values(const QString& name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : lines_[i].mid(lines_[i].indexOf(u'=') + 1);
}

void Strings::setValue(const QString& name, const QString& value)
{
    const int i = IndexOfName(name);
    if (i < 0)
        lines_.append(name + u'=' + value);
    else
        lines_[i] = name + u'=' + value;
    changed();
}

}  // namespace kelto
