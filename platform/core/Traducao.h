#pragma once
// Every text a clerk reads, the module's and the platform's own (dialog buttons and captions, the
// preview's tool bar, its messages), in the session's language, through one function.
#include <QString>

namespace kelto {

// Texts are written in Portuguese in the code and translated under this context (the Spanish and
// English files under frame/translations use it).
inline constexpr char kContextoTraducao[] = "kelto";
QString Traduz(const char* textoPortugues);

}  // namespace kelto
