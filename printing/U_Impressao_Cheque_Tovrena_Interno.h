#pragma once
// What the cheque form's files share among themselves.
#include "platform/data/Query.h"

#include <QStringList>
#include <memory>

namespace kelto::formulario_cheque {

// A query on "Data_Base" with the given statement.
std::unique_ptr<Query> NovaQuery(const QStringList& sql);

}  // namespace kelto::formulario_cheque
