// The password dialog of a send proves the password of the user the host handed over: with no
// user in the hand-over there is nobody's password to prove, and every password is refused.
#include "host/DemoEnvio.h"
#include "platform/sqlite/Connection.h"
#include "tests/support/ModuloHost.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kelto::teste {
namespace {

const QString kSenha = QStringLiteral("senha-certa-1");
constexpr int kBanrisul = 41;  // payment 301, sent by the generic CNAB 240 generator

// The hand-over as the host writes it before DBSync, with the user it names.
void EntregaSessao(sql::Connection& con, const QString& arquivo, const QString& usuario)
{
    con.exec(QStringLiteral("delete KELTO.KELTO_SESSION where NAME like '*BDE*%'"));
    auto st = con.prepare(QStringLiteral("insert into KELTO.KELTO_SESSION (NAME, C_VALUE, N_VALUE) values "
                                         "('*BDE*SERVER NAME', ?1, 1), ('*BDE*USER NAME', ?2, 2), ('*BDE*LANGUAGE', '1', 3)"));
    st->bind(1, arquivo);
    st->bind(2, usuario);
    st->step();
}

QString Situacao(sql::Connection& con)
{
    return Valor(con, QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = 301"))
        .toString();
}

QStringList ArquivosRemessa(sql::Connection& con)
{
    const QString dir =
        Valor(con, QStringLiteral("select P.DIRETORIO_ARQUIVO_REMESSA from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO P, "
                                  "KELTO_FIN__PAGAMENTO_ELETRONICO G where G.SEQUENCIAL_CONTA_CORRENTE = "
                                  "P.SEQUENCIAL_CONTA_CORRENTE and G.SEQUENCIAL_PAGAMENTO = 301"))
            .toString();
    return QDir(dir).entryList(QDir::Files);
}

TEST(SenhaDoEnvio, WithNoUserInTheHandOverEveryPasswordIsRefused)
{
    QTemporaryDir pasta;
    const BancoDoHost banco = CriaBancoDoHost(pasta.path(), kSenha);
    sql::Connection& con = *banco.con;
    ModuloCarregado modulo;
    auto enviar = modulo.entrada<TEntradaFormulario>("ex_enviar_pagamento_banco");
    ASSERT_TRUE(modulo.pronto() && enviar) << modulo.erro.toStdString();
    ASSERT_EQ(Situacao(con), QStringLiteral("A"));
    const QStringList arquivosAntes = ArquivosRemessa(con);

    struct Caso {
        const char* nome;
        QString usuario;
    };
    const Caso casos[] = {{"empty user", QString()}, {"blank user", QStringLiteral("   ")}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        EntregaSessao(con, banco.arquivo, k.usuario);
        modulo.sincroniza(con);
        for (const QString& senha : {QString(), QStringLiteral("errada"), kSenha}) {
            SCOPED_TRACE(senha.toStdString());
            const QStringList linhas = EnviaPagamentosDemo(enviar, senha, {}, kBanrisul);
            EXPECT_TRUE(linhas.contains(QStringLiteral("  [error] Senha inválida !"))) << linhas.join(u'\n').toStdString();
            EXPECT_EQ(Situacao(con), QStringLiteral("A"));
            EXPECT_EQ(ArquivosRemessa(con), arquivosAntes);
        }
    }

    // The user named, the same dialog proves his password and sends.
    EntregaSessao(con, banco.arquivo, QStringLiteral("FINANCEIRO"));
    modulo.sincroniza(con);
    const QStringList linhas = EnviaPagamentosDemo(enviar, QStringLiteral("errada"), {}, kBanrisul);
    EXPECT_TRUE(linhas.contains(QStringLiteral("  [error] Senha inválida !")));
    EXPECT_EQ(Situacao(con), QStringLiteral("A"));
    EnviaPagamentosDemo(enviar, kSenha, {}, kBanrisul);
    EXPECT_EQ(Situacao(con), QStringLiteral("E"));
    EXPECT_EQ(ArquivosRemessa(con).size(), arquivosAntes.size() + 1);
    modulo.sair();
}

}  // namespace
}  // namespace kelto::teste
