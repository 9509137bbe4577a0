/*
 * Reads a field of the current in-memory row, matching its name without regard to case. An unknown
 * name throws even past the end, where any known field gives an empty QVariant.
 */
#include "platform/report/RowSource.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Traducao.h"

namespace kelto::report {

MemoryRows::MemoryRows(QStringList fields, QList<QVariantList> rows) : fields_(std::move(fields)), rows_(std::move(rows)) {}

QVariant MemoryRows::Value(const QString& field) const
{
    qsizetype i = -1;
    for (qsizetype k = 0; k < fields_.size() && i < 0; ++k)
        if (fields_[k].compare(field, Qt::CaseInsensitive) == 0) i = k;
    if (i < 0) throw EDatabaseError(Traduz("Campo '%1' não encontrado.").arg(field));
    if (Eof()) return {};
    return rows_[at_].value(i);
}

}  // namespace kelto::report
