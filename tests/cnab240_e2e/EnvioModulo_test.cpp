// Sends the demo's approved payments through the module's entry point, as the host does: list,
// Enviar, password, file written and verified, payment marked 'E' with its file name, counter
// advanced; a second send on the same payment date takes the next daily number.
#include "platform/sqlite/Connection.h"
#include "host/DemoEnvio.h"
#include "tests/support/Cnab240Checker.h"
#include "tests/support/ModuloHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kelto::teste {
namespace {

const QString kSenha = QStringLiteral("demo-123");

TEST(EnvioModulo, SendsTheGenericCnab240PaymentsFromTheEntryPoint)
{
    QTemporaryDir pasta;
    const BancoDoHost banco = CriaBancoDoHost(pasta.path(), kSenha);
    const auto& con = banco.con;
    // Only the generic-bank, Santander and Itau payments are sent here: another bank's generator would move
    // every account's counter and take daily numbers of its own (each has its end-to-end test).
    con->exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A' "
                             "AND SEQUENCIAL_PAGAMENTO NOT IN (301, 302, 201, 202, 501, 502)"));
    const qint64 contadorAntes =
        Valor(
            *con,
            QStringLiteral(
                "select NVL(SEQUENCIAL_PAGA_ELETRONICO,0) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO where SEQUENCIAL_CONTA_CORRENTE = 3"))
            .toLongLong();
    const QString enviadosSql = QStringLiteral("select count(*) from KELTO_FIN__PAGAMENTO_ELETRONICO where SITUACAO = 'E'");
    const qint64 enviadosAntes = Valor(*con, enviadosSql).toLongLong();

    ModuloCarregado modulo;
    auto enviar = modulo.entrada<TEntradaFormulario>("ex_enviar_pagamento_banco");
    auto sair = modulo.sair;
    ASSERT_TRUE(modulo.pronto() && enviar) << modulo.erro.toStdString();
    modulo.sincroniza(*con);

    const QStringList linhas = EnviaPagamentosDemo(enviar, kSenha);
    const QString texto = linhas.join(QLatin1Char('\n'));
    SCOPED_TRACE(texto.toStdString());

    // Banrisul (41) and Sicoob (756) use the generic generator, Santander (33: 201, 202) and Itau
    // (341: 501, 502) their own.
    for (int pagamento : {301, 302, 201, 202, 501, 502}) {
        SCOPED_TRACE(pagamento);
        EXPECT_EQ(
            Valor(*con, QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(pagamento))
                .toString(),
            QStringLiteral("E"));
        const QString nome =
            Valor(*con, QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(pagamento))
                .toString();
        EXPECT_TRUE(nome.startsWith(QStringLiteral("PG") + QDate::currentDate().toString(QStringLiteral("ddMM"))))
            << nome.toStdString();
        const QString dir =
            Valor(*con, QStringLiteral(
                            "select P.DIRETORIO_ARQUIVO_REMESSA from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO P, "
                            "KELTO_FIN__PAGAMENTO_ELETRONICO G where G.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE "
                            "and G.SEQUENCIAL_PAGAMENTO = %1")
                            .arg(pagamento))
                .toString();
        QFile f(dir + nome + (pagamento / 100 == 2 ? QStringLiteral(".TXT") : QStringLiteral(".REM")));
        if (pagamento / 100 == 2) {
            EXPECT_TRUE(texto.contains(f.fileName() + QStringLiteral(" gerado!"))) << f.fileName().toStdString();
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        EXPECT_EQ(VerificaCnab240(f.readAll()), QStringList{});
    }
    // Every account's counter advanced once per verified file (of every bank whose generator is built).
    const qint64 verificados = Valor(*con, enviadosSql).toLongLong() - enviadosAntes;
    EXPECT_GE(verificados, 2);
    EXPECT_EQ(
        Valor(
            *con,
            QStringLiteral(
                "select NVL(SEQUENCIAL_PAGA_ELETRONICO,0) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO where SEQUENCIAL_CONTA_CORRENTE = 3"))
            .toLongLong(),
        contadorAntes + verificados);
    EXPECT_TRUE(texto.contains(QStringLiteral(" gerado !")));
    EXPECT_TRUE(texto.contains(QStringLiteral(".TXT gerado!")));

    // A second send of the same payment date takes the next daily number.
    const QString primeiro =
        Valor(*con, QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 301"))
            .toString();
    con->exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'A' WHERE SEQUENCIAL_PAGAMENTO = 301"));
    con->exec(QStringLiteral(
        "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A' AND SEQUENCIAL_PAGAMENTO <> 301"));
    EnviaPagamentosDemo(enviar, kSenha);
    const QString segundo =
        Valor(*con, QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 301"))
            .toString();
    // The payments sent share the payment date and took 00 onwards on the first round, one number
    // each, so the second send takes the first number after them.
    EXPECT_LT(primeiro.right(2).toInt(), verificados);
    EXPECT_EQ(segundo, primeiro.left(6) + QStringLiteral("%1").arg(verificados, 2, 10, QLatin1Char('0')));
    EXPECT_NE(segundo, primeiro);
    sair();
}

// Banco do Brasil (105) and Banco Real (601) sent through their entry points from the list: each
// file passes the structural checker and carries the bank's own code; Banco do Brasil refuses 101,
// whose TEDs 41 and 43 and boletos of service 20 it has no record for, and sends nothing of it.
TEST(EnvioModulo, SendsTheBrasilAndRealPaymentsFromTheirEntryPoints)
{
    QTemporaryDir pasta;
    const BancoDoHost banco = CriaBancoDoHost(pasta.path(), kSenha);
    const auto& con = banco.con;

    ModuloCarregado modulo;
    auto enviar = modulo.entrada<TEntradaFormulario>("ex_enviar_pagamento_banco");
    auto sair = modulo.sair;
    ASSERT_TRUE(modulo.pronto() && enviar) << modulo.erro.toStdString();
    ASSERT_NE(modulo.entrada<void*>("ex_gera_pagamento_eletronico_brasil"), nullptr);
    ASSERT_NE(modulo.entrada<void*>("ex_gera_pagamento_eletronico_real"), nullptr);
    modulo.sincroniza(*con);

    const QString texto = EnviaPagamentosDemo(enviar, kSenha).join(QLatin1Char('\n'));
    SCOPED_TRACE(texto.toStdString());
    struct Caso {
        int pagamento;
        const char* banco;
    };
    for (const Caso& c : {Caso{105, "001"}, Caso{601, "356"}}) {
        SCOPED_TRACE(c.pagamento);
        EXPECT_EQ(
            Valor(*con, QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(c.pagamento))
                .toString(),
            QStringLiteral("E"));
        const QString nome =
            Valor(*con, QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                            .arg(c.pagamento))
                .toString();
        const QString dir =
            Valor(*con, QStringLiteral(
                            "select P.DIRETORIO_ARQUIVO_REMESSA from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO P, "
                            "KELTO_FIN__PAGAMENTO_ELETRONICO G where G.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE "
                            "and G.SEQUENCIAL_PAGAMENTO = %1")
                            .arg(c.pagamento))
                .toString();
        QFile f(dir + nome + QStringLiteral(".REM"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_EQ(VerificaCnab240(bytes), QStringList{});
        EXPECT_TRUE(bytes.startsWith(c.banco));
        EXPECT_GT(bytes.count("\r\n"), 4);
    }
    EXPECT_EQ(Valor(*con, QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 101"))
                  .toString(),
              QStringLiteral("A"));
    EXPECT_TRUE(texto.contains(QStringLiteral("Envio do arquivo cancelado !")));
    sair();
}

}  // namespace
}  // namespace kelto::teste
