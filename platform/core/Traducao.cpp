#include "platform/core/Traducao.h"

#include <QCoreApplication>

namespace kelto {

QString traduz(const char* textoPortugues) { return QCoreApplication::translate("kelto", textoPortugues); }

}  // namespace kelto
