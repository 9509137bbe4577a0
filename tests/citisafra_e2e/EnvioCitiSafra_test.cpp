// The demo's Citibank (745) and Safra (422) payments sent through the module loaded with dlopen,
// as the host sends them: the list, Enviar, the password; the password dialog finds
// ex_gera_pagamento_eletronico_citibank and ex_gera_pagamento_eletronico_safra among the
// module's exports by the names of the bank table. Each file is written, verified, passes the
// bank's independent checker, and its payment is recorded as sent with its file name.
#include "host/DemoEnvio.h"
#include "platform/sqlite/Connection.h"
#include "remittance/VerificaArquivo.h"
#include "tests/support/CitiBankChecker.h"
#include "tests/support/ModuloHost.h"
#include "tests/support/SafraChecker.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kelto::teste {
namespace {

const QString kSenha = QStringLiteral("demo-123");

TEST(EnvioCitiSafra, SendsTheDemoPaymentsOfBanks745And422FromTheEntryPoints)
{
    QTemporaryDir pasta;
    const BancoDoHost banco = CriaBancoDoHost(pasta.path(), kSenha);
    const auto& con = banco.con;
    // Only the two banks' payments are sent here.
    con->exec(QStringLiteral("UPDATE KELTO_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'P' WHERE SITUACAO = 'A' "
                             "AND SEQUENCIAL_PAGAMENTO NOT IN (901, 1001)"));

    ModuloCarregado modulo;
    auto enviar = modulo.entrada<TEntradaFormulario>("ex_enviar_pagamento_banco");
    auto sair = modulo.sair;
    ASSERT_TRUE(modulo.pronto() && enviar) << modulo.erro.toStdString();
    ASSERT_NE(modulo.entrada<void*>("ex_gera_pagamento_eletronico_citibank"), nullptr);
    ASSERT_NE(modulo.entrada<void*>("ex_gera_pagamento_eletronico_safra"), nullptr);
    modulo.sincroniza(*con);

    const QStringList linhas = EnviaPagamentosDemo(enviar, kSenha);
    const QString texto = linhas.join(QLatin1Char('\n'));
    SCOPED_TRACE(texto.toStdString());
    EXPECT_FALSE(texto.contains(QStringLiteral("não disponível")));

    struct Caso {
        int pagamento;
        int banco;
        int detalhes;
        int linhas;
    };
    // 901: six titles (CC, DOC, TED, CHQ, COB, CAB) and a TED transfer, with header and trailer;
    // 1001: three PAY records and the trailer.
    for (const Caso c : {Caso{901, 422, 7, 9}, Caso{1001, 745, 3, 4}}) {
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
        EXPECT_TRUE(nome.startsWith(QStringLiteral("PG") + QDate::currentDate().toString(QStringLiteral("ddMM"))))
            << nome.toStdString();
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
        const double titulos =
            Valor(
                *con,
                QStringLiteral(
                    "select NVL(sum(M.VALOR),0) from KELTO_FIN__ITEM_PAGAMENTO_ELETRONICO I, KELTO_FIN__TITULO_PAGAR_MODALIDADE M "
                    "where M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE and I.SEQUENCIAL_PAGAMENTO = %1")
                    .arg(c.pagamento))
                .toDouble();
        const double transf =
            Valor(*con,
                  QStringLiteral(
                      "select NVL(sum(VALOR),0) from KELTO_FIN__ITEM_PAGAMENTO_TRANSFERENCIA where SEQUENCIAL_PAGAMENTO = %1")
                      .arg(c.pagamento))
                .toDouble();
        const qint64 total = std::llround((titulos + transf) * 100);
        EXPECT_EQ(c.banco == 745 ? VerificaCitiBank(bytes, total) : VerificaSafra(bytes), QStringList{});
        EXPECT_EQ(LinhasArquivo(bytes).size(), c.linhas);

        // The module's own verifier, again on the file as it lies on disk.
        ContadoresRemessa cont;
        cont.valor_pagar = cont.total_pagamento = total;
        QStringList avisos;
        EXPECT_TRUE(VerificaRemessa(bytes, c.banco, c.banco == 745 ? QStringLiteral("CNAB 600") : QStringLiteral("CNAB 400"),
                                    cont, [&](const QString& m) { avisos << m; }));
        EXPECT_EQ(avisos, QStringList{});
    }
    EXPECT_EQ(texto.count(QStringLiteral(" gerado !")), 2);
    sair();
}

}  // namespace
}  // namespace kelto::teste
