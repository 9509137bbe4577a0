/*
 * Opens a print's unit of work on the connection of the database registered as "Data_Base". It
 * fails with EDatabaseError when no such database is registered.
 */
#include "printing/UnidadeImpressao.h"

#include "platform/core/Excecoes.h"
#include "platform/core/Traducao.h"
#include "platform/data/Database.h"

namespace kelto {

namespace {

sql::Connection& Conexao()
{
    Database* banco = Database::Find(QStringLiteral("Data_Base"));
    if (!banco) throw EDatabaseError(Traduz("Banco de dados \"Data_Base\" não encontrado."));
    return banco->connection();
}

}  // namespace

UnidadeImpressao::UnidadeImpressao() : unidade_(Conexao(), QStringLiteral("kelto_impressao")) {}

}  // namespace kelto
