// The database routines of U_RotinasSistema. Kept apart from the pure bar-code digit so that
// km_shared_puro links neither the data layer nor the engine.
#include "shared/U_RotinasSistema.h"

#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "shared/U_Datamodule_Library.h"
#include "shared/U_RotinasTexto.h"

#include <QImage>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace kelto {
namespace {

const QString kDataBase = u"Data_Base"_s;

std::unique_ptr<Query> novaQuery(const QString& databaseName = kDataBase)
{
    auto q = std::make_unique<Query>();
    q->setDatabaseName(databaseName);
    return q;
}

}  // namespace

QVariant EmpresaAtual()
{
    auto q = novaQuery();
    q->SQL.Add(u"select KELTO.PKG_KELTO.Get_Empresa EMPRESA from dual"_s);
    q->Open();
    return QVariant(q->FieldByName(u"EMPRESA"_s).AsInteger());
}

QString BuscaNomeEmpresa(double Codigo)
{
    if (Codigo <= 0) return u"<Todas>"_s;
    auto q = novaQuery();
    q->SQL.Add(u"select RAZAO_SOCIAL NOME from KELTO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"_s);
    q->ParamByName(u"empresa"_s).setAsFloat(Codigo);
    q->Open();
    if (q->IsEmpty()) return {};
    return UpperCase(q->FieldByName(u"NOME"_s).AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    try {
        auto q = novaQuery();
        q->SQL.Add(u"SELECT LOGOTIPO FROM KELTO_FIS.EMPRESA"_s);
        q->SQL.Add(u" WHERE CODIGO_EMPRESA = KELTO.PKG_KELTO.GET_EMPRESA"_s);
        q->Open();
        if (q->IsEmpty()) return nullptr;
        const Field& logotipo = q->FieldByName(u"LOGOTIPO"_s);
        if (logotipo.IsNull()) return nullptr;
        auto imagem = std::make_unique<QImage>();
        // A stored bitmap; QImage knows the format from the bytes (BMP in the ERP).
        if (!imagem->loadFromData(logotipo.AsBytes()) || imagem->isNull()) return nullptr;
        return imagem;
    } catch (const std::exception&) {
        // The logo is decoration: a report without it is better than no report.
        return nullptr;
    }
}

QVariant LeConfiguracao(const QString& Coluna)
{
    // Callers pass a constant column name; anything else must not become SQL text.
    static const QRegularExpression identificador(u"^[A-Za-z_][A-Za-z0-9_]*$"_s);
    if (!identificador.match(Coluna).hasMatch())
        throw EDatabaseError(Traduz("Nome de coluna inválido para KELTO.CONFIG_KELTO: \"%1\"").arg(Coluna));
    auto q = novaQuery(u"data_base"_s);
    q->SQL.Add(u"SELECT "_s + Coluna + u" FROM KELTO.CONFIG_KELTO"_s);
    q->Open();
    if (q->IsEmpty()) return {};
    return q->FieldByName(Coluna).AsVariant();
}

TDateTime DataHoraServidor()
{
    auto q = novaQuery();
    q->SQL.Add(u"SELECT SYSDATE \"Data\" FROM DUAL"_s);
    q->Open();
    return q->FieldByName(u"Data"_s).AsDateTime();
}

bool TemDireito(const QString& /*Acao*/, const QString& /*NomeForm*/) { return true; }

QString LeParametrosSessao()
{
    auto q = novaQuery(u"data_base"_s);
    q->SQL.Add(u"select * from kelto.kelto_session where name like '*BDE*%' order by n_value"_s);
    q->Open();
    Strings linhas;
    for (q->First(); !q->Eof(); q->Next()) {
        QString nome = q->FieldByName(u"name"_s).AsString();
        nome.remove(u"*BDE*"_s);
        linhas.Add(nome + u"="_s + q->FieldByName(u"c_value"_s).AsString());
    }
    // Only after a select that worked: a failing select deletes nothing.
    q->SQL.Clear();
    q->SQL.Add(u"delete kelto.kelto_session where name like '*BDE*%'"_s);
    q->ExecSQL();
    return linhas.Text();
}

}  // namespace kelto
