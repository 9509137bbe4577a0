/*
 * Holds one query parameter's value and type, keeps the parameter list of a query, and turns SQL
 * with named parameters into engine text with numbered placeholders. ParseSqlParams yields the
 * distinct names in order of first occurrence, and Params::rebuild lays the list out in exactly
 * that order, so the i-th Param binds to ?i+1. Every setter marks the parameter bound, including
 * the ones that store a null. Only a name that was never set stays unbound.
 */
#include "platform/data/Param.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Formatos.h"

#include <cmath>

namespace kelto {

void Param::setAsString(const QString& v)
{
    type_ = FieldType::String;
    value_ = v;
    bound_ = true;
}
void Param::setAsFloat(double v)
{
    type_ = FieldType::Float;
    value_ = v;
    bound_ = true;
}
void Param::setAsInteger(qint64 v)
{
    type_ = FieldType::Integer;
    value_ = v;
    bound_ = true;
}
void Param::setAsDate(TDateTime v)
{
    type_ = FieldType::Date;
    // The fraction is dropped with floor, so 45000.75 is stored as 45000.
    value_ = std::floor(v);
    bound_ = true;
}
void Param::setAsDate(const QDate& v)
{
    // An invalid date is not converted: it still binds, as a null of type Date.
    if (!v.isValid()) {
        type_ = FieldType::Date;
        value_ = QVariant();
        bound_ = true;
        return;
    }
    setAsDate(ToTDateTime(v));
}
void Param::setAsDateTime(TDateTime v)
{
    type_ = FieldType::DateTime;
    value_ = v;
    bound_ = true;
}
void Param::setAsDateTime(const QDateTime& v)
{
    if (!v.isValid()) {
        type_ = FieldType::DateTime;
        value_ = QVariant();
        bound_ = true;
        return;
    }
    setAsDateTime(ToTDateTime(v));
}
void Param::Clear()
{
    // type_ is left as it was; only the value becomes null.
    value_ = QVariant();
    bound_ = true;
}

void Param::setValue(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::UnknownType: Clear(); break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    // Bool goes in as an integer, with true as 1 and false as 0.
    case QMetaType::Bool: setAsInteger(v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: setAsFloat(v.toDouble()); break;
    case QMetaType::QDate: setAsDate(v.toDate()); break;
    case QMetaType::QDateTime: setAsDateTime(v.toDateTime()); break;
    default:
        // Any other type, QString among them, is taken as text. A null one, such as a null
        // QString, clears instead and keeps the earlier type.
        if (v.isNull())
            Clear();
        else
            setAsString(v.toString());
    }
}

QString Param::AsString() const
{
    // A null value reads as an empty text whatever the type. Dates are kept as doubles and are
    // formatted by type.
    if (value_.isNull()) return {};
    switch (type_) {
    case FieldType::Float: return FloatToStr(value_.toDouble());
    case FieldType::Date: return DateToStr(value_.toDouble());
    case FieldType::DateTime: return DateTimeToStr(value_.toDouble());
    default: return value_.toString();
    }
}

double Param::AsFloat() const
{
    if (value_.isNull()) return 0;
    // Only a text value needs parsing; every other kind is already numeric in value_.
    if (type_ == FieldType::String) return StrToFloat(value_.toString());
    return value_.toDouble();
}

Param* Params::FindParam(const QString& name)
{
    // The first name that matches without regard to case wins. The pointer points into items_, so
    // a rebuild invalidates it.
    for (Param& p : items_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) return &p;
    return nullptr;
}

Param& Params::ParamByName(const QString& name)
{
    if (Param* p = FindParam(name)) return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

void Params::rebuild(const QStringList& names)
{
    // The new list is built beside the old one, so FindParam still searches the old values. A
    // surviving name keeps its value and bound state, a new name starts unbound, and dropped names
    // are discarded.
    std::vector<Param> next;
    next.reserve(names.size());
    for (const QString& n : names) {
        if (Param* old = FindParam(n)) {
            next.push_back(*old);
        } else {
            next.emplace_back(n);
        }
    }
    items_ = std::move(next);
}

namespace {
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'#'; }
}  // namespace

ParsedSql ParseSqlParams(const QString& sql)
{
    ParsedSql r;
    const qsizetype n = sql.size();
    r.engineText.reserve(n + 8);
    qsizetype copied = 0;  // sql[copied, i) is still to be copied
    // An unclosed quote or comment runs to the end of the text, so nothing after it is scanned for
    // parameters.
    auto skipTo = [&](qsizetype from, QStringView end) {
        const qsizetype at = sql.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'') {
            i = skipTo(i + 1, u"'");
            continue;
        }
        if (c == u'"') {
            i = skipTo(i + 1, u"\"");
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            i = skipTo(i + 2, u"\n");
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            i = skipTo(i + 2, u"*/");
            continue;
        }
        // A colon followed by a name character starts a parameter, unless another colon comes just
        // before it, so a '::' cast is left alone.
        if (c == u':' && i + 1 < n && isNameChar(sql[i + 1]) && (i == 0 || sql[i - 1] != u':')) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql[end])) ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            int number = -1;
            // The same name in any case reuses its number: ':Emp ... :emp ... :x' becomes '?1 ...
            // ?1 ... ?2', with names Emp and x.
            for (int k = 0; k < r.names.size(); ++k)
                if (r.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    number = k + 1;
                    break;
                }
            if (number < 0) {
                r.names.append(name);
                number = static_cast<int>(r.names.size());
            }
            // Text since the last placeholder is copied in one piece, and then copied moves past
            // the name.
            r.engineText += QStringView(sql).mid(copied, i - copied);
            r.engineText += u'?';
            r.engineText += QString::number(number);
            copied = i = end;
            continue;
        }
        ++i;
    }
    r.engineText += QStringView(sql).mid(copied);
    return r;
}

}  // namespace kelto
