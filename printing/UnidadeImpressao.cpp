#include "printing/UnidadeImpressao.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/sqlite/Connection.h"

namespace kelto {

namespace {

sql::Connection& Conexao()
{
    Database* banco = Database::Find(QStringLiteral("Data_Base"));
    if (!banco) throw EDatabaseError(QStringLiteral("Database 'Data_Base' not found"));
    return banco->connection();
}

}  // namespace

UnidadeImpressao::UnidadeImpressao() : c_(Conexao()), propria_(!c_.inTransaction())
{
    if (propria_) c_.startTransaction();
    else c_.execScript(QStringLiteral("SAVEPOINT kelto_impressao"));
}

UnidadeImpressao::~UnidadeImpressao()
{
    if (feita_) return;
    try {
        if (propria_) c_.rollback();
        else c_.execScript(QStringLiteral("ROLLBACK TO kelto_impressao; RELEASE kelto_impressao"));
    } catch (...) {
        // the connection is gone: nothing of the unit was kept
    }
}

void UnidadeImpressao::Confirma()
{
    if (propria_) c_.commit();
    else c_.execScript(QStringLiteral("RELEASE kelto_impressao"));
    feita_ = true;
}

}  // namespace kelto
