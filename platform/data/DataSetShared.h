#pragma once
// What the data set's source files share: its error and how two stored values compare.
#include "platform/core/Excecoes.h"

#include <QString>
#include <QVariant>

namespace kelto::dataset {

[[noreturn]] inline void dbError(const QString& text) { throw EDatabaseError(text); }

inline bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::QByteArray || b.typeId() == QMetaType::QByteArray) return a.toByteArray() == b.toByteArray();
    if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) return a.toString() == b.toString();
    return a.toDouble() == b.toDouble();
}

}  // namespace kelto::dataset
