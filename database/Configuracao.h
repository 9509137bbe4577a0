#pragma once
// The settings this side of the system keeps: one INI file under the XDG config folder,
// overridable by environment variables. The role password is a secret: it is never logged or
// shown, and the file that holds it is readable by its owner only (mode 0600).
#include <QString>

namespace kelto::db {

// $KELTO_SETTINGS_FILE, or $XDG_CONFIG_HOME/kelto/kelto.ini.
QString ArquivoConfiguracao();

// The data folder the demo's remittance and return directories live under, with the closing
// separator: $XDG_DATA_HOME/kelto/.
QString PastaDados();

// The password of the role KELTO_USER: $KELTO_ROLE_PASSWORD, else the INI key below. When
// neither is set and gerarSeFaltar is true, a random one is generated and stored in the INI
// (created with mode 0600); otherwise the result is empty.
QString SenhaRoleKelto(bool gerarSeFaltar);

inline constexpr const char* kChaveSenhaRole = "banco/senha_role_kelto_user";
inline constexpr const char* kVariavelSenhaRole = "KELTO_ROLE_PASSWORD";

}  // namespace kelto::db
