/*
 * Looks up the translation of a Portuguese text under the module's shared context.
 */
#include "platform/core/Traducao.h"

#include <QCoreApplication>

namespace kelto {

QString Traduz(const char* textoPortugues) { return QCoreApplication::translate(kContextoTraducao, textoPortugues); }

}  // namespace kelto
