// Any bytes given as a return file to each CNAB 240 return reader, on a small database of items,
// transfers and payable-title modalities: a reader reads, passes over or refuses (a conversion
// error, the silent abort after its warning), never crashes, and never puts a row in Q_Retorno for
// an item, transfer or modality that does not exist.
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/TF_Processar_Retorno.h"
#include "returns/U_ProcessarRetornoBradescoCNAB240.h"
#include "returns/U_ProcessarRetornoBrasil.h"
#include "returns/U_ProcessarRetornoCNAB240.h"
#include "returns/U_ProcessarRetornoHSBC.h"
#include "returns/U_ProcessarRetornoItau.h"
#include "returns/U_ProcessarRetornoREAL.h"
#include "returns/U_ProcessarRetornoSantander.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace kelto;

namespace {

class FormRetorno : public TF_Processar_Retorno {
public:
    FormRetorno()
    {
        ConfiguraQ_Retorno(q_retorno, upd_retorno);
        q_localiza.setDatabaseName(QStringLiteral("Data_Base"));
        q_localiza.SQL.Add(QStringLiteral("select sequencial_item_pagamento from KELTO_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                          " where id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade"));
    }
    QString Edit2Text() const override { return caminho; }
    Query& Q_Retorno() override { return q_retorno; }
    Query& Q_LocalizaPagamento() override { return q_localiza; }
    void setLabel8Caption(const QString&) override {}
    void setB_processaEnabled(bool) override {}
    void Refresh() override {}

    QString caminho;
    Query q_retorno;
    UpdateSQL upd_retorno;
    Query q_localiza;
};

struct Mundo {
    QTemporaryDir pasta;
    std::shared_ptr<sql::Connection> conexao;
    std::unique_ptr<Database> banco;
    ui::ScriptedDialogs dialogos;
    std::unique_ptr<ui::ScopedDialogs> seam;
    std::unique_ptr<FormRetorno> form;

    Mundo()
    {
        sql::ConnectionOptions o;
        o.path = QStringLiteral(":memory:");
        conexao = sql::Connection::open(o);
        db::AplicarEsquema(*conexao);
        db::RegistrarRotinas(*conexao);
        conexao->execScript(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Items 1 to 9 (title 100 + n, modality 500 + n), item 5 already confirmed, transfers 1 to 3.
        for (int n = 1; n <= 9; ++n)
            conexao->execScript(QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                                               " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                                               " VALUES (%1, 1, %2, %3, %4)")
                                    .arg(n).arg(100 + n).arg(500 + n).arg(n == 5 ? QStringLiteral("'O'") : QStringLiteral("NULL")));
        for (int n = 1; n <= 3; ++n)
            conexao->execScript(QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF,"
                                               " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR, MODALIDADE_PAGAMENTO, RETORNO)"
                                               " VALUES (%1, 1, 2, 10, '01', NULL)").arg(n));
        banco = std::make_unique<Database>(QStringLiteral("Data_Base"));
        banco->setHandle(conexao.get());
        dialogos.setAnswerOkMessages(true);
        dialogos.onUnexpected = [](const QString&) {};
        seam = std::make_unique<ui::ScopedDialogs>(dialogos);
        form = std::make_unique<FormRetorno>();
        form->caminho = pasta.path() + QStringLiteral("/retorno.ret");
    }

    bool existe(const QString& sql)
    {
        auto st = conexao->prepare(sql);
        return st->step();
    }
};

Mundo* gMundo = nullptr;

using Leitor = void (*)(TF_Processar_Retorno*&);
const Leitor kLeitores[] = {ProcessarRetornoCNAB240, ProcessarRetornoBrasil, ProcessarRetornoBradescoCNAB240, ProcessarRetornoItau,
                            ProcessarRetornoSantander, ProcessarRetornoHSBC, ProcessarRetornoReal};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    db::InstalarRotinas();
    gMundo = new Mundo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho)
{
    if (tamanho < 1) return 0;
    Mundo& m = *gMundo;
    {
        QFile f(m.form->caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(dados + 1), qint64(tamanho - 1));
    }
    m.form->tipo_retorno = dados[0] & 1;
    TF_Processar_Retorno* form = m.form.get();
    try {
        kLeitores[(dados[0] >> 1) % (sizeof kLeitores / sizeof kLeitores[0])](form);
    } catch (const Exception&) {
        // refused: a conversion error, or the silent abort after the reader's warning
    }
    // Every row names something that exists and still awaits confirmation.
    Query& q = m.form->q_retorno;
    if (q.Active()) {
        for (q.First(); !q.Eof(); q.Next()) {
            const QString tipo = q.FieldByName(QStringLiteral("TIPO")).AsString();
            const QString modalidade = q.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsString();
            const QString numero = q.FieldByName(QStringLiteral("NUMERO_PAGAMENTO")).AsString();
            bool ok;
            if (tipo == QLatin1String("T"))
                ok = m.existe(QStringLiteral("SELECT 1 FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE ID_ITEM_PAGAMENTO_TRANSF = '%1'")
                                  .arg(q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString()));
            else if (!modalidade.isEmpty() && numero.isEmpty())
                ok = m.existe(QStringLiteral("SELECT 1 FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE ID_TITULO_PAGAR_MODALIDADE = '%1'").arg(modalidade));
            else
                ok = m.existe(QStringLiteral("SELECT 1 FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = '%1'"
                                             " AND (RETORNO IS NULL OR RETORNO <> 'O')").arg(numero));
            if (!ok) {
                std::fprintf(stderr, "row for an unmatched item: tipo %s numero %s modalidade %s\n", qPrintable(tipo),
                             qPrintable(numero), qPrintable(modalidade));
                std::abort();
            }
        }
        q.Close();
    }
    return 0;
}
