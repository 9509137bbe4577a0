#pragma once
// Filter expressions of data sets, as the forms write them:
//   (imprime = 1) and (sequencial_conta_corrente = 12)
// Comparisons (=, <>, <, >, <=, >=) between field names, numbers, 'texts' and NULL, joined by
// and, or, not and parentheses; "field is [not] null". A text literal ending in '*' compared with
// = matches by prefix. A comparison involving NULL is false. Keywords and field names ignore case.
// Evaluated over the records in memory; never sent to the database.
#include "platform/data/Field.h"

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

namespace kelto {

class FilterExpression {
public:
    struct Node;
    // Resolves a field name to its column and type; returns a negative column when there is none.
    using Resolver = std::function<int(const QString& name, FieldType& type)>;

    // Raises EDatabaseError for a malformed expression or an unknown field.
    FilterExpression(const QString& text, const Resolver& resolve);
    ~FilterExpression();
    FilterExpression(FilterExpression&&) noexcept;
    FilterExpression& operator=(FilterExpression&&) noexcept;

    bool matches(const QVector<QVariant>& record) const;
    // The same over a record read column by column.
    bool matches(const std::function<QVariant(int column)>& value) const;

private:
    std::unique_ptr<Node> root_;
};

}  // namespace kelto
