/*
 * Out-of-line constructors and destructors for the exception kinds; each class's vtable and type
 * information get one home in the platform library.
 */
#include "platform/core/Excecoes.h"

namespace kelto {

// utf8_ is built from message_, which is declared first and so is already set, rather than from
// the moved-from parameter.
Exception::Exception(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
Exception::~Exception() = default;
EAbort::EAbort() : Exception(QStringLiteral("Operation aborted")) {}
EAbort::~EAbort() = default;
EConvertError::~EConvertError() = default;
EDatabaseError::~EDatabaseError() = default;
EDatabaseBusy::~EDatabaseBusy() = default;
EDatabaseFull::~EDatabaseFull() = default;
EDatabaseIOError::~EDatabaseIOError() = default;
EDatabaseReadOnly::~EDatabaseReadOnly() = default;
EDatabaseCannotOpen::~EDatabaseCannotOpen() = default;
EDatabaseCorrupt::~EDatabaseCorrupt() = default;
EInOutError::~EInOutError() = default;
ErroCarregandoDll::~ErroCarregandoDll() = default;

void Abort() { throw EAbort(); }

}  // namespace kelto
