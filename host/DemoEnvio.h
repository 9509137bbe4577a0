#pragma once
// For the headless demo: sends every approved payment through the entry point
// ex_enviar_pagamento_banco with a scripted seam that types the demo password, answers every
// message with OK, reads the module's error dialog, cancels a file dialog, and tells for each
// payment the file written or the messages shown. It uses only the platform and the widgets' object names, so the host program
// can drive the module it loaded with dlopen.
#include <QString>
#include <QStringList>
#include <functional>

namespace kelto {

using TEntradaFormulario = void (*)(void* Ignorado, bool Modal);

// Returns one line per payment and per dialog; `imprime` gets each line as it happens. With a
// bank code, only that bank's approved payments are sent.
QStringList EnviaPagamentosDemo(TEntradaFormulario ex_enviar_pagamento_banco, const QString& senha,
                                const std::function<void(const QString&)>& imprime = {}, int banco = 0);

}  // namespace kelto
