#pragma once
// What the return reader fuzz targets share: a small database of items, transfers and payable-title
// modalities, the host's return form over it, the file a reading takes, and the check that every
// row a reader leaves names something that exists and still awaits confirmation. Any bytes given
// to a reader are read, passed over or refused (a conversion error, the silent abort after its
// warning); a crash, a hang or a row for an item, transfer or modality that is not there is a
// finding.
#include "database/CriarBanco.h"
#include "database/Rotinas.h"
#include "platform/core/Excecoes.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/data/UpdateSQL.h"
#include "platform/sqlite/Connection.h"
#include "platform/ui/ScriptedDialogs.h"
#include "returns/TF_Processar_Retorno.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kelto::fuzz {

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
        db::InstalarRotinas();
        sql::ConnectionOptions o;
        o.path = QStringLiteral(":memory:");
        conexao = sql::Connection::open(o);
        db::AplicarEsquema(*conexao);
        db::RegistrarRotinas(*conexao);
        conexao->execScript(QStringLiteral("PRAGMA foreign_keys=OFF"));
        // Items 1 to 9 (title 100 + n, modality 500 + n), item 5 already confirmed, transfers 1 to 3;
        // modalities 501 and 502 tracked by the codes "RASTRO1" and "RASTRO2".
        for (int n = 1; n <= 9; ++n)
            conexao->execScript(
                QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO (SEQUENCIAL_ITEM_PAGAMENTO,"
                               " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR, ID_TITULO_PAGAR_MODALIDADE, RETORNO)"
                               " VALUES (%1, 1, %2, %3, %4)")
                    .arg(n)
                    .arg(100 + n)
                    .arg(500 + n)
                    .arg(n == 5 ? QStringLiteral("'O'") : QStringLiteral("NULL")));
        for (int n = 1; n <= 3; ++n)
            conexao->execScript(
                QStringLiteral("INSERT INTO KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA (ID_ITEM_PAGAMENTO_TRANSF,"
                               " SEQUENCIAL_PAGAMENTO, SEQUENCIAL_CONTA_DESTINO, VALOR, MODALIDADE_PAGAMENTO, RETORNO)"
                               " VALUES (%1, 1, 2, 10, '01', NULL)")
                    .arg(n));
        for (int n = 1; n <= 2; ++n)
            conexao->execScript(QStringLiteral("INSERT INTO KELTO_FIN__TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE,"
                                               " SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR,"
                                               " CODIGO_RASTREAMENTO) VALUES (%1, %2, 237, '30', 10, 'RASTRO%3')")
                                    .arg(500 + n)
                                    .arg(100 + n)
                                    .arg(n));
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

    // The input's first byte: bit 0 the form's tipo_retorno before the reading, the others the
    // caller's; the rest is the file.
    void grava(const uint8_t* dados, size_t tamanho)
    {
        QFile f(form->caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        f.write(reinterpret_cast<const char*>(dados + 1), qint64(tamanho - 1));
        form->tipo_retorno = dados[0] & 1;
    }

    // Every row names something that exists and still awaits confirmation: a transfer ("T") by the
    // number in NUMERO_TITULO (`transferenciaPeloTitulo`, the CNAB 240 readers) or in
    // NUMERO_PAGAMENTO, anything else a payment item by NUMERO_PAGAMENTO.
    void confereLinhas(bool transferenciaPeloTitulo)
    {
        Query& q = form->q_retorno;
        if (!q.Active()) return;
        for (q.First(); !q.Eof(); q.Next()) {
            const QString tipo = q.FieldByName(QStringLiteral("TIPO")).AsString();
            const QString modalidade = q.FieldByName(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE")).AsString();
            const QString numero = q.FieldByName(QStringLiteral("NUMERO_PAGAMENTO")).AsString();
            bool ok;
            if (tipo == QLatin1String("T"))
                ok = existe(
                    QStringLiteral("SELECT 1 FROM KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA WHERE ID_ITEM_PAGAMENTO_TRANSF = '%1'"
                                   " AND (RETORNO IS NULL OR RETORNO <> 'O')")
                        .arg(transferenciaPeloTitulo ? q.FieldByName(QStringLiteral("NUMERO_TITULO")).AsString() : numero));
            else if (!modalidade.isEmpty() && numero.isEmpty())
                ok = existe(
                    QStringLiteral("SELECT 1 FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE ID_TITULO_PAGAR_MODALIDADE = '%1'")
                        .arg(modalidade));
            else if (numero == QLatin1String("0"))  // a tracked title whose modality has no item
                ok = existe(
                    QStringLiteral("SELECT 1 FROM KELTO_FIN__TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = '%1'"
                                   " AND NOT EXISTS (SELECT 1 FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO I"
                                   " WHERE I.ID_TITULO_PAGAR_MODALIDADE = '%1')")
                        .arg(modalidade));
            else
                ok = existe(
                    QStringLiteral("SELECT 1 FROM KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = '%1'"
                                   " AND (RETORNO IS NULL OR RETORNO <> 'O')")
                        .arg(numero));
            if (!ok) {
                std::fprintf(stderr, "row for an unmatched item: tipo %s numero %s modalidade %s\n", qPrintable(tipo),
                             qPrintable(numero), qPrintable(modalidade));
                std::abort();
            }
        }
        q.Close();
    }

    // Runs `leitor` on the input and checks its rows.
    void le(void (*leitor)(TF_Processar_Retorno*&), const uint8_t* dados, size_t tamanho, bool transferenciaPeloTitulo)
    {
        grava(dados, tamanho);
        TF_Processar_Retorno* f = form.get();
        try {
            leitor(f);
        } catch (const Exception&) {
            // refused: a conversion error, or the silent abort after the reader's warning
        }
        confereLinhas(transferenciaPeloTitulo);
    }
};

}  // namespace kelto::fuzz
