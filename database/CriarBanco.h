#pragma once
// Creating a database file: the schema, the role KELTO_USER, and optionally the demo data with
// its two users. An existing file is never overwritten or migrated.
#include <QString>
#include <QStringList>

namespace kelto::sql {
class Connection;
}

namespace kelto::db {

// Bank 237 has one generator at a time; the demo can be created with any of the three.
enum class VarianteBradesco { PagFor, PagForV2, Cnab240 };

struct OpcoesCriacao {
    bool comDemo = true;
    QString senhaDemo;  // password of the demo users; required with the demo, never stored in the clear
    VarianteBradesco bradesco = VarianteBradesco::PagFor;
    QString pastaDados;  // where the remittance and return directories go; empty: PastaDados()
    QString senhaRole;   // KELTO_USER's password; empty: SenhaRoleKelto(true)
};

// The demo users: FINANCEIRO holds the sending right, CONSULTA does not.
QStringList UsuariosDemo();

// Creates the file at caminho (mode 0600), written whole and checked before it takes its name.
// Raises kelto::EInOutError, without touching anything, when the file exists; kelto::Exception
// when the demo has no password; kelto::EInOutError in words when the engine fails (a full disk,
// a file that did not come out whole). Nothing is left behind on a failure.
void CriarBanco(const QString& caminho, bool comDemo, const QString& senhaDemo);
void CriarBanco(const QString& caminho, const OpcoesCriacao& opcoes);

// The steps, on an open connection (tests use an in-memory one).
void AplicarEsquema(sql::Connection& conexao);
void CarregarDemo(sql::Connection& conexao, const OpcoesCriacao& opcoes);
void EscolherVarianteBradesco(sql::Connection& conexao, VarianteBradesco variante);

}  // namespace kelto::db
