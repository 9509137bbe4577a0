// Bank 237 with each of its layouts, through the module loaded as the host loads it: the bank
// record names the generator, the payment list sends the layout's approved demo payments, the
// file passes the module's verifier (the payment is marked 'E' with its file name) and the
// independent checker of its layout.
#include "host/DemoEnvio.h"
#include "platform/sqlite/Connection.h"
#include "tests/support/Cnab240Checker.h"
#include "tests/support/ModuloHost.h"
#include "tests/support/PagForChecker.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kelto::teste {
namespace {

const QString kSenha = QStringLiteral("demo-237");

// One database and one module for the suite: the module takes its connection once.
class EnvioBradesco : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        con = CriaBancoDoHost(pasta->path(), kSenha).con;
        modulo = new ModuloCarregado;
        enviar = modulo->entrada<TEntradaFormulario>("ex_enviar_pagamento_banco");
        sair = modulo->sair;
        if (modulo->pronto() && enviar) modulo->sincroniza(*con);
    }
    static void TearDownTestSuite()
    {
        if (sair) sair();
        con.reset();
        delete modulo;
        delete pasta;
    }
    void SetUp() override { ASSERT_TRUE(modulo->pronto() && enviar) << modulo->erro.toStdString(); }

    static QVariant valor(const QString& sql)
    {
        auto st = con->prepare(sql);
        return st->step() ? st->column(0) : QVariant();
    }
    static QString situacao(int pagamento)
    {
        return valor(QStringLiteral("select SITUACAO from KELTO_FIN__PAGAMENTO_ELETRONICO where SEQUENCIAL_PAGAMENTO = %1")
                         .arg(pagamento))
            .toString();
    }
    // The file the payment recorded, read whole.
    static QByteArray arquivo(int pagamento)
    {
        const QString nome = valor(QStringLiteral("select NOME_ARQUIVO from KELTO_FIN__PAGAMENTO_ELETRONICO "
                                                  "where SEQUENCIAL_PAGAMENTO = %1")
                                       .arg(pagamento))
                                 .toString();
        const QString dir =
            valor(QStringLiteral("select DIRETORIO_ARQUIVO_REMESSA from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO "
                                 "where SEQUENCIAL_CONTA_CORRENTE = 4"))
                .toString();
        EXPECT_TRUE(nome.startsWith(QStringLiteral("PG") + QDate::currentDate().toString(QStringLiteral("ddMM"))))
            << nome.toStdString();
        QFile f(dir + nome + QStringLiteral(".REM"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return f.readAll();
    }
    static qint64 contador()
    {
        return valor(QStringLiteral("select NVL(SEQUENCIAL_PAGA_ELETRONICO, 0) from KELTO_FIN__PARAMETRO_PAGAMENTO_ELETRONICO "
                                    "where SEQUENCIAL_CONTA_CORRENTE = 4"))
            .toLongLong();
    }

    static inline QTemporaryDir* pasta = nullptr;
    static inline std::shared_ptr<sql::Connection> con;
    static inline ModuloCarregado* modulo = nullptr;
    static inline TEntradaFormulario enviar = nullptr;
    static inline void (*sair)() = nullptr;
};

QList<QByteArray> Linhas(const QByteArray& a)
{
    QList<QByteArray> l = a.split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    for (QByteArray& x : l) x.chop(1);  // the CR
    return l;
}

// Runs first: the demo's payments as created.
TEST_F(EnvioBradesco, EachLayoutSendsItsOwnPaymentsFromTheList)
{
    struct Caso {
        db::VarianteBradesco variante;
        const char* nome;
        std::vector<int> pagamentos;
        int tamanho;  // record length
    };
    const Caso casos[] = {
        {db::VarianteBradesco::PagFor, "PagFor", {401}, 500},
        {db::VarianteBradesco::PagForV2, "PagFor V2", {405}, 500},
        {db::VarianteBradesco::Cnab240, "CNAB 240", {403, 404}, 240},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::EscolherVarianteBradesco(*con, c.variante);
        const qint64 antes = contador();
        const QStringList linhas = EnviaPagamentosDemo(enviar, kSenha, {}, 237);
        const QString texto = linhas.join(QLatin1Char('\n'));
        SCOPED_TRACE(texto.toStdString());
        // Only the layout's own payments were offered, and nothing but their success was shown.
        EXPECT_EQ(linhas.filter(QStringLiteral("Pagamento ")).size(), qsizetype(c.pagamentos.size()));
        EXPECT_EQ(linhas.filter(QStringLiteral(" gerado !")).size(), qsizetype(c.pagamentos.size()));
        EXPECT_FALSE(texto.contains(QStringLiteral("[erro]")));
        for (int p : c.pagamentos) {
            SCOPED_TRACE(p);
            ASSERT_EQ(situacao(p), QStringLiteral("E"));
            const QByteArray bytes = arquivo(p);
            for (const QByteArray& l : Linhas(bytes)) EXPECT_EQ(l.size(), c.tamanho);
            const QStringList problemas = c.tamanho == 500 ? VerificaPagFor(bytes) : VerificaCnab240(bytes);
            EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
        }
        // Each verified file advanced the paying account's counter once.
        EXPECT_EQ(contador(), antes + qint64(c.pagamentos.size()));
    }
    // The other banks' payments were not offered.
    EXPECT_EQ(situacao(301), QStringLiteral("A"));
}

// The two PagFor entry points write the same payment alike but for the beneficiary: the first
// writes an item's favored party, V2 the supplier, address and postal code included.
TEST_F(EnvioBradesco, TheTwoPagForVariantsDifferOnlyInTheBeneficiary)
{
    QList<QByteArray> arquivos[2];
    const db::VarianteBradesco variantes[] = {db::VarianteBradesco::PagFor, db::VarianteBradesco::PagForV2};
    for (int v = 0; v < 2; ++v) {
        db::EscolherVarianteBradesco(*con, variantes[v]);
        con->exec(QStringLiteral("UPDATE KELTO_FIN__PAGAMENTO_ELETRONICO SET SITUACAO = CASE WHEN SEQUENCIAL_PAGAMENTO = 405 "
                                 "THEN 'A' ELSE 'P' END WHERE SITUACAO = 'A' OR SEQUENCIAL_PAGAMENTO = 405"));
        const QStringList linhas = EnviaPagamentosDemo(enviar, kSenha, {}, 237);
        ASSERT_EQ(situacao(405), QStringLiteral("E")) << linhas.join(QLatin1Char('\n')).toStdString();
        arquivos[v] = Linhas(arquivo(405));
    }
    const QList<QByteArray>& v1 = arquivos[0];
    const QList<QByteArray>& v2 = arquivos[1];
    ASSERT_EQ(v1.size(), 6);  // header, three titles, one transfer, trailer
    ASSERT_EQ(v2.size(), v1.size());
    // The title whose favored party is another person: a CPF and no address for the first, the
    // supplier's CNPJ, name, address and postal code for V2.
    EXPECT_EQ(v1[1].mid(1, 1), "1");
    EXPECT_EQ(v1[1].mid(17, 30), QByteArray("PEDRO HENRIQUE OLIVEIRA").leftJustified(30, ' '));
    EXPECT_EQ(v1[1].mid(47, 48), QByteArray(40, ' ') + "00000000");
    EXPECT_EQ(v2[1].mid(1, 1), "2");
    EXPECT_EQ(v2[1].mid(17, 30), QByteArray("EMBALAGENS PLASTICAS ANDRADE L"));
    EXPECT_EQ(v2[1].mid(47, 48), QByteArray("RUA DA INDUSTRIA 1200").leftJustified(40, ' ') + "89803000");
    // Past the beneficiary, every detail and the trailer are the same in both files; the header
    // differs only in its time and remittance numbers.
    for (int i = 1; i < v1.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(v1[i].left(1), v2[i].left(1));
        EXPECT_EQ(v1[i].mid(95), v2[i].mid(95));
    }
}

}  // namespace
}  // namespace kelto::teste
