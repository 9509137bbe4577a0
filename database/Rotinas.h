#pragma once
// The ERP's database-side routines the module calls, written in C++ for the embedded engine:
// KELTO.SET_NLS_PARAMETERS, KELTO.PKG_KELTO.SET_EMPRESA / GET_EMPRESA, KELTO.PKG_ERRO.MENSAGEM_ERRO,
// KELTO.SO_NUMERO, KELTO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA / ZERA_INCONSISTENCIA
// and KELTO_FIN.F_TITULOS_PAGOS_CHEQUE.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace kelto::sql {
class Connection;
}

namespace kelto::db {

// Registers the routines on every connection opened from now on (the password check's second
// connection included). Idempotent.
void InstalarRotinas();

// Registers them on one connection only.
void RegistrarRotinas(sql::Connection& conexao);

// The session key under which SET_EMPRESA keeps the current company.
inline constexpr const char* kChaveEmpresa = "KELTO.PKG_KELTO.EMPRESA";

// The friendly Portuguese text for a raw engine message (MENSAGEM_ERRO); the raw text itself
// when it is none of the messages the module can meet.
QString MensagemErro(const QString& mensagemTecnica);

// The digits of a UTF-8 text, in order, appended to `digitos` (SO_NUMERO); none when it has
// none. A digit is one byte there, and no other character's bytes are digits.
void SoNumero(QByteArrayView texto, QByteArray& digitos);

}  // namespace kelto::db
