// Sends the demo's Unibanco (409) and HSBC (399) payments through the module's entry point, as the
// host does: list, Enviar, password, the generator found by its entry point's name, file written
// and verified, payment marked 'E' with its file name, every account's counter advanced.
#include "host/DemoEnvio.h"
#include "platform/sqlite/Connection.h"
#include "tests/support/Cnab240Checker.h"
#include "tests/support/ModuloHost.h"
#include "tests/support/UnibancoChecker.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kelto::teste {
namespace {

// The password the demo database is created with and the one typed when sending.
const QString kSenha = QStringLiteral("demo-123");

TEST(EnvioUnibancoHSBC, SendsTheDemoPaymentsOfBanks409And399FromTheEntryPoint)
{
    QTemporaryDir pasta;
    const BancoDoHost banco = CriaBancoDoHost(pasta.path(), kSenha);
    const auto& con = banco.con;
    // Only the two banks' approved payments are sent.
    con->exec(QStringLiteral(
        "UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A' AND SEQUENCIAL_PAGAMENTO NOT IN (701, 801)"));
    // Counter of account 3, read as 0 when null; it is read before sending and compared
    // afterwards.
    const QString contador = QStringLiteral(
        "select NVL(SEQUENCIAL_PAGA_ELETRONICO,0) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO where SEQUENCIAL_CONTA_CORRENTE = 3");
    const qint64 contadorAntes = Valor(*con, contador).toLongLong();

    ModuloCarregado modulo;
    // Entry points are looked up by name; the send entry and both generators' names must resolve,
    // or the module is not ready.
    auto enviar = modulo.entrada<TEntradaFormulario>("ex_enviar_pagamento_banco");
    auto sair = modulo.sair;
    ASSERT_TRUE(modulo.pronto() && enviar) << modulo.erro.toStdString();
    ASSERT_NE(modulo.entrada<void*>("ex_gera_pagamento_eletronico_unibanco"), nullptr);
    ASSERT_NE(modulo.entrada<void*>("ex_gera_pagamento_eletronico_hsbc"), nullptr);
    modulo.sincroniza(*con);

    // Sends through the entry point as the host does; its output lines go into the trace so a
    // failure shows what was told.
    const QStringList linhas = EnviaPagamentosDemo(enviar, kSenha);
    const QString texto = linhas.join(QLatin1Char('\n'));
    SCOPED_TRACE(texto.toStdString());

    struct Caso {
        int pagamento;
        std::function<QStringList(const QByteArray&)> checa;
        int largura;
    };
    // Payment 801 is Unibanco, with 320-character records; 701 is HSBC CNAB 240, with
    // 240-character records.
    const Caso casos[] = {{801, &VerificaUnibanco, 320}, {701, &VerificaCnab240HSBC, 240}};
    for (const Caso& c : casos) {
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
        // The path is the account's remittance directory, the payment's recorded file name and
        // .REM, joined as written.
        QFile f(dir + nome + QStringLiteral(".REM"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        const QByteArray bytes = f.readAll();
        // The first CRLF sits exactly at the record width, so the first line is one whole record.
        EXPECT_EQ(bytes.indexOf("\r\n"), c.largura);
        EXPECT_EQ(c.checa(bytes), QStringList{});
    }
    // Both generators advance every account's counter.
    EXPECT_EQ(Valor(*con, contador).toLongLong(), contadorAntes + 2);
    // Leaves the module only after every check has run.
    sair();
}

}  // namespace
}  // namespace kelto::teste
