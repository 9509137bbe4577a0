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

// The payment of an item, as the send recorded it ('E' once sent), and whether a return confirmed
// the item ('O').
const char* const kEnvioItem =
    "select /*PRG #3757*/ p.SITUACAO, i.RETORNO from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO i, KELTO_FIN.PAGAMENTO_ELETRONICO p"
    " where i.SEQUENCIAL_ITEM_PAGAMENTO = :item and p.SEQUENCIAL_PAGAMENTO = i.SEQUENCIAL_PAGAMENTO";
const char* const kEnvioTransferencia =
    "select /*PRG #3757*/ p.SITUACAO, t.RETORNO from KELTO_FIN.ITEM_PAGAMENTO_TRANSFERENCIA t, KELTO_FIN.PAGAMENTO_ELETRONICO p"
    " where t.ID_ITEM_PAGAMENTO_TRANSF = :item and p.SEQUENCIAL_PAGAMENTO = t.SEQUENCIAL_PAGAMENTO";

QString digitos(const QString& s)
{
    QString r;
    for (QChar c : s)
        if (c >= u'0' && c <= u'9') r += c;
    return r;
}

using Parametros = std::initializer_list<std::pair<const char*, QVariant>>;

void liga(Query& q, const Parametros& params)
{
    for (const auto& [nome, valor] : params) {
        Param& p = q.ParamByName(QString::fromLatin1(nome));
        if (valor.isNull())
            p.Clear();
        else
            p.setValue(valor);
    }
}

int executa(const char* sql, const Parametros& params)
{
    Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    q.SQL.Add(QString::fromUtf8(sql));
    liga(q, params);
    q.ExecSQL();
    return q.RowsAffected();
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

// The record of a row: what kJaRegistrado looks for and kRegistra writes.
void ligaRegistro(Query& q, const LinhaRetorno& l)
{
    liga(q, {{"tipo", l.transferencia ? QStringLiteral("T") : QStringLiteral("D")},
             {"item", l.item},
             {"situacao", l.marca()},
             {"data", l.data},
             {"valor", l.valor},
             {"ocorrencias", l.ocorrencias},
             {"banco", l.banco}});
}

}  // namespace

QString LinhaRetorno::marca() const
{
    switch (desfecho) {
    case DesfechoLinha::Pago: return QStringLiteral("O");
    case DesfechoLinha::Agendado: return QStringLiteral("A");
    case DesfechoLinha::Rejeitado: return QStringLiteral("R");
    default: return {};
    }
}

LinhasRetorno::LinhasRetorno(int banco) : banco_(banco)
{
    for (auto [q, sql] : {std::pair{&itens_, kEnvioItem}, std::pair{&transferencias_, kEnvioTransferencia},
                          std::pair{&registrado_, kJaRegistrado}, std::pair{&registra_, kRegistra}}) {
        q->setDatabaseName(QStringLiteral("Data_Base"));
        q->SQL.Add(QString::fromUtf8(sql));
    }
}

LinhaRetorno LinhasRetorno::linha(Query& Q_Retorno)
{
    auto f = [&Q_Retorno](const char* n) -> Field& { return Q_Retorno.FieldByName(QString::fromLatin1(n)); };
    LinhaRetorno l;
    l.transferencia = f("TIPO").AsString() == u"T";
    QStringList ir;
    for (const char* c : {"IR1", "IR2", "IR3", "IR4", "IR5"}) ir << f(c).AsString();
    l.ocorrencias = ir.join(QString()).trimmed().left(14);
    l.data = f("DATA_PAGAMENTO").IsNull() ? QVariant() : QVariant(f("DATA_PAGAMENTO").AsDateTime());
    l.valor = f("VALOR_PAGAMENTO").IsNull() ? QVariant() : QVariant(f("VALOR_PAGAMENTO").AsFloat());
    // The bank of the file where the reader names none, so that the record says whose
    // occurrence codes it keeps.
    l.banco = f("CODIGO_BANCO").AsVariant();
    if (l.banco.isNull() && banco_ > 0) l.banco = banco_;
    // The transfer item's number is the row's reference in every reader (PagFor and Safra put the
    // company's reference in NUMERO_TITULO). No number, or 0 (a tracked title whose modality has
    // no item awaiting confirmation), names no item.
    const QString chave = digitos(f("NUMERO_PAGAMENTO").AsString());
    if (!chave.isEmpty()) l.item = chave.toLongLong();
    if (l.item <= 0) return l;
    // TIPO "X" is a payment item when the row names its modality (a PagFor reference without
    // prefix or a tracked title); without one (a PagFor reference without prefix whose item
    // names no modality) the reader could not tell what it is, and applying it might confirm
    // another item: it stays open.
    if (f("TIPO").AsString() == u"X" && f("ID_TITULO_PAGAR_MODALIDADE").AsFloat() <= 0) {
        l.desfecho = DesfechoLinha::Ignorado;
        return l;
    }
    Query& envio = l.transferencia ? transferencias_ : itens_;
    envio.Close();
    envio.ParamByName(QStringLiteral("item")).setAsFloat(static_cast<double>(l.item));
    envio.Open();
    const bool existe = !envio.IsEmpty();
    const bool enviado = existe && envio.Fields(0).AsString() == u"E";
    const bool confirmado = existe && envio.Fields(1).AsString() == u"O";
    envio.Close();
    if (!existe) return l;
    if (!enviado) {
        l.desfecho = DesfechoLinha::NaoEnviado;
        return l;
    }
    // No status: the bank answered the item without an outcome yet (Safra's scheduled kind "C",
    // an Unibanco item not yet processed, a record without its date).
    const QString situacao = f("SITUACAO").AsString();
    l.desfecho = situacao.isEmpty()                                              ? DesfechoLinha::Agendado
                 : situacao != u"OK"                                             ? DesfechoLinha::Rejeitado
                 : pago(f("AGENDAMENTO"), f("PROCESSAR"), f("CODIGO_BANCO"), ir) ? DesfechoLinha::Pago
                                                                                 : DesfechoLinha::Agendado;
    if (l.desfecho == DesfechoLinha::Pago) {
        if (confirmado) l.desfecho = DesfechoLinha::JaAplicado;  // never confirmed twice
        return l;
    }
    // The same scheduling or rejection recorded by an earlier application: nothing new to record.
    registrado_.Close();
    ligaRegistro(registrado_, l);
    registrado_.Open();
    if (registrado_.Fields(0).AsInteger() > 0) l.desfecho = DesfechoLinha::JaAplicado;
    registrado_.Close();
    return l;
}

void LinhasRetorno::registra(const LinhaRetorno& l)
{
    ligaRegistro(registra_, l);
    registra_.ExecSQL();
}

ResumoAplicacao AplicaRetorno(Database& db, Query& Q_Retorno, int bancoDoArquivo)
{
    ResumoAplicacao r;
    LinhasRetorno linhas(bancoDoArquivo);
    db.StartTransaction();
    try {
        // Each row judged inside the transaction (taken with the write lock): a second
        // workstation applying the same return waits, then finds the first one's records.
        for (Q_Retorno.First(); !Q_Retorno.Eof(); Q_Retorno.Next()) {
            const LinhaRetorno l = linhas.linha(Q_Retorno);
            switch (l.desfecho) {
            case DesfechoLinha::JaAplicado:
            case DesfechoLinha::Ignorado:
            case DesfechoLinha::NaoEncontrado: ++r.ignorados; continue;
            case DesfechoLinha::NaoEnviado: ++r.naoEnviados; continue;
            case DesfechoLinha::Pago:
                if (executa(l.transferencia ? kConfirmaTransferencia : kConfirmaItem, {{"item", l.item}}) != 1) {
                    ++r.ignorados;  // confirmed before: never twice
                    continue;
                }
                if (!l.transferencia) executa(kBaixaTitulo, {{"data", l.data}, {"item", l.item}});
                ++r.confirmados;
                break;
            case DesfechoLinha::Agendado: ++r.agendados; break;
            case DesfechoLinha::Rejeitado: ++r.rejeitados; break;
            }
            linhas.registra(l);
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
