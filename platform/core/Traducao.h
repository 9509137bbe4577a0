#pragma once
// The platform's own texts a clerk reads (dialog buttons and captions, the preview's tool bar,
// its messages) in the module's language: translated under the module's context "kelto", so the
// module's translation files carry them beside its own texts.
#include <QString>

namespace kelto {

QString traduz(const char* textoPortugues);

}  // namespace kelto
