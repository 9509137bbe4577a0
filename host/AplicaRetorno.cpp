#include "host/AplicaRetorno.h"

#include "platform/core/Excecoes.h"
#include "platform/sqlite/Connection.h"

namespace kelto::host {

namespace {

const char* const kConfirmaItem = "update /*PRG #3757*/ KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO set RETORNO = 'O'"
                                  " where SEQUENCIAL_ITEM_PAGAMENTO = :item and (RETORNO <> 'O' or RETORNO is null)";
const char* const kConfirmaTransferencia = "update /*PRG #3757*/ KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA set RETORNO = 'O'"
                                           " where ID_ITEM_PAGAMENTO_TRANSF = :item and (RETORNO <> 'O' or RETORNO is null)";
// The item's own title: not every reader puts the title's number in NUMERO_TITULO (PagFor and
// Safra give the company's reference there).
const char* const kBaixaTitulo =
    "update /*PRG #3757*/ KELTO_FIN.TITULO_PAGAR set DATA_BAIXA = :data"
    " where SEQUENCIAL_TITULO_PAGAR = (select SEQUENCIAL_TITULO_PAGAR from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
    " where SEQUENCIAL_ITEM_PAGAMENTO = :item) and DATA_BAIXA is null";
const char* const kRegistra = "insert /*PRG #3757*/ into KELTO_FIN.RETORNO_PAGAMENTO_BANCO (TIPO, ITEM, SITUACAO, DATA_PAGAMENTO,"
                              " VALOR_PAGO, OCORRENCIAS, CODIGO_BANCO, DATA_PROCESSAMENTO)"
                              " values (:tipo, :item, :situacao, :data, :valor, :ocorrencias, :banco, sysdate)";
// The same outcome of the same item, already recorded by an earlier application of this return.
// Inside the application's transaction (taken with the write lock) a second workstation waits
// for the first to commit, then finds its rows.
const char* const kJaRegistrado = "select /*PRG #3757*/ count(*) from KELTO_FIN.RETORNO_PAGAMENTO_BANCO"
                                  " where TIPO = :tipo and ITEM = :item and SITUACAO = :situacao"
                                  " and nvl(OCORRENCIAS, '-') = nvl(:ocorrencias, '-')"
                                  " and (DATA_PAGAMENTO = :data or (DATA_PAGAMENTO is null and :data is null))"
                                  " and (VALOR_PAGO = :valor or (VALOR_PAGO is null and :valor is null))"
                                  " and (CODIGO_BANCO = :banco or (CODIGO_BANCO is null and :banco is null))";

// The payment of an item, as the send recorded it ('E' once sent).
const char* const kEnvioItem =
    "select /*PRG #3757*/ p.SITUACAO from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO i, KELTO_FIN.PAGAMENTO_ELETRONICO p"
    " where i.SEQUENCIAL_ITEM_PAGAMENTO = :item and p.SEQUENCIAL_PAGAMENTO = i.SEQUENCIAL_PAGAMENTO";
const char* const kEnvioTransferencia =
    "select /*PRG #3757*/ p.SITUACAO from KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA t, KELTO_FIN.PAGAMENTO_ELETRONICO p"
    " where t.ID_ITEM_PAGAMENTO_TRANSF = :item and p.SEQUENCIAL_PAGAMENTO = t.SEQUENCIAL_PAGAMENTO";

QString digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

void liga(Query& q, const std::initializer_list<std::pair<const char*, QVariant>>& params)
{
    for (const auto& [nome, valor] : params) {
        Param& p = q.ParamByName(QString::fromLatin1(nome));
        if (valor.isNull())
            p.Clear();
        else
            p.setValue(valor);
    }
}

int executa(const char* sql, const std::initializer_list<std::pair<const char*, QVariant>>& params)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QString::fromUtf8(sql));
    liga(q, params);
    q.ExecSQL();
    return q.RowsAffected();
}

bool existe(const char* sql, const std::initializer_list<std::pair<const char*, QVariant>>& params)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QString::fromUtf8(sql));
    liga(q, params);
    q.Open();
    return q.Fields(0).AsInteger() > 0;
}

// An "OK" row is a payment when the reader said it is no scheduling (AGENDAMENTO 0). The readers
// that leave AGENDAMENTO empty (Itau, Santander, HSBC, Real) say it by the codes: "00" paid, "BD"
// scheduled; a row with both, or neither, stays open rather than settle a title not yet paid.
// The Unibanco reader says it by PROCESSAR (an "OK" row is a processed item); the PagFor reader,
// which sets no bank of the file, by Bradesco's "BW" and "HF" (paid).
bool pago(const Field& agendamento, const Field& processar, const Field& banco, const QStringList& ir)
{
    if (!agendamento.IsNull()) return agendamento.AsInteger() == 0;
    if (!processar.IsNull()) return processar.AsInteger() == 1;
    if (ir.contains(QStringLiteral("BD"))) return false;
    if (banco.IsNull() && (ir.contains(QStringLiteral("BW")) || ir.contains(QStringLiteral("HF")))) return true;
    return ir.contains(QStringLiteral("00"));
}

}  // namespace

EnviosItens::EnviosItens()
{
    for (auto [q, sql] : {std::pair{&itens_, kEnvioItem}, std::pair{&transferencias_, kEnvioTransferencia}}) {
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(QString::fromUtf8(sql));
    }
}

EnvioItem EnviosItens::envio(qint64 item, bool transferencia)
{
    Query& q = transferencia ? transferencias_ : itens_;
    q.Close();
    q.ParamByName(QStringLiteral("item")).setAsFloat(static_cast<double>(item));
    q.Open();
    const EnvioItem r = q.IsEmpty()                      ? EnvioItem::Inexistente
                        : q.Fields(0).AsString() == u"E" ? EnvioItem::Enviado
                                                         : EnvioItem::NaoEnviado;
    q.Close();
    return r;
}

DesfechoLinha Desfecho(Query& Q_Retorno, EnviosItens& envios)
{
    auto f = [&Q_Retorno](const char* n) -> Field& { return Q_Retorno.FieldByName(QString::fromLatin1(n)); };
    const QString situacao = f("SITUACAO").AsString();
    QStringList ir;
    for (const char* c : {"IR1", "IR2", "IR3", "IR4", "IR5"}) ir << f(c).AsString();
    // The transfer item's number is the row's reference in every reader (PagFor and Safra put the
    // company's reference in NUMERO_TITULO). No number, or 0 (a tracked title whose modality has
    // no item awaiting confirmation), names no item.
    const QString chave = digitos(f("NUMERO_PAGAMENTO").AsString());
    if (chave.isEmpty() || chave.toLongLong() <= 0) return DesfechoLinha::NaoEncontrado;
    // TIPO "X" is a payment item when the row names its modality (a PagFor reference without
    // prefix or a tracked title); without one (a PagFor reference without prefix whose item
    // names no modality) the reader could not tell what it is, and applying it might confirm
    // another item: it stays open.
    if (f("TIPO").AsString() == u"X" && f("ID_TITULO_PAGAR_MODALIDADE").AsFloat() <= 0) return DesfechoLinha::Ignorado;
    switch (envios.envio(chave.toLongLong(), f("TIPO").AsString() == u"T")) {
    case EnvioItem::Inexistente: return DesfechoLinha::NaoEncontrado;
    case EnvioItem::NaoEnviado: return DesfechoLinha::NaoEnviado;
    case EnvioItem::Enviado: break;
    }
    // No status: the bank answered the item without an outcome yet (Safra's scheduled kind "C",
    // an Unibanco item not yet processed, a record without its date).
    if (situacao.isEmpty()) return DesfechoLinha::Agendado;
    if (situacao != u"OK") return DesfechoLinha::Rejeitado;
    return pago(f("AGENDAMENTO"), f("PROCESSAR"), f("CODIGO_BANCO"), ir) ? DesfechoLinha::Pago : DesfechoLinha::Agendado;
}

ResumoAplicacao AplicaRetorno(Database& db, Query& Q_Retorno, int bancoDoArquivo)
{
    ResumoAplicacao r;
    EnviosItens envios;
    db.StartTransaction();
    try {
        Q_Retorno.First();
        while (!Q_Retorno.Eof()) {
            auto f = [&Q_Retorno](const char* n) -> Field& { return Q_Retorno.FieldByName(QString::fromLatin1(n)); };
            const bool transferencia = f("TIPO").AsString() == u"T";
            const QString chave = digitos(f("NUMERO_PAGAMENTO").AsString());
            QStringList ir;
            for (const char* c : {"IR1", "IR2", "IR3", "IR4", "IR5"}) ir << f(c).AsString();
            const QString ocorrencias = ir.join(QString()).trimmed();
            const QVariant data = f("DATA_PAGAMENTO").IsNull() ? QVariant() : QVariant(f("DATA_PAGAMENTO").AsDateTime());
            const QVariant valor = f("VALOR_PAGAMENTO").IsNull() ? QVariant() : QVariant(f("VALOR_PAGAMENTO").AsFloat());
            const qint64 item = chave.isEmpty() ? -1 : chave.toLongLong();
            // The bank of the file where the reader names none, so that the record says whose
            // occurrence codes it keeps.
            QVariant banco = f("CODIGO_BANCO").AsVariant();
            if (banco.isNull() && bancoDoArquivo > 0) banco = bancoDoArquivo;

            QString marca;
            switch (Desfecho(Q_Retorno, envios)) {
            case DesfechoLinha::Ignorado:
            case DesfechoLinha::NaoEncontrado: ++r.ignorados; break;
            case DesfechoLinha::NaoEnviado: ++r.naoEnviados; break;
            case DesfechoLinha::Pago:
                if (executa(transferencia ? kConfirmaTransferencia : kConfirmaItem, {{"item", item}}) == 1) {
                    if (!transferencia) executa(kBaixaTitulo, {{"data", data}, {"item", item}});
                    marca = QStringLiteral("O");
                    ++r.confirmados;
                } else {
                    ++r.ignorados;  // confirmed before: never twice
                }
                break;
            case DesfechoLinha::Agendado: marca = QStringLiteral("A"); break;
            case DesfechoLinha::Rejeitado: marca = QStringLiteral("R"); break;
            }
            const QString tipo = transferencia ? QStringLiteral("T") : QStringLiteral("D");
            const std::initializer_list<std::pair<const char*, QVariant>> registro = {
                {"tipo", tipo},  {"item", item},   {"situacao", marca},
                {"data", data},  {"valor", valor}, {"ocorrencias", ocorrencias.left(14)},
                {"banco", banco}};
            if (marca == u"A" || marca == u"R") {
                if (existe(kJaRegistrado, registro)) {
                    // This scheduling or rejection was applied before: nothing new to record.
                    ++r.ignorados;
                    marca.clear();
                } else {
                    ++(marca == u"A" ? r.agendados : r.rejeitados);
                }
            }
            if (!marca.isEmpty()) executa(kRegistra, registro);
            Q_Retorno.Next();
        }
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
    Q_Retorno.First();
    return r;
}

}  // namespace kelto::host
