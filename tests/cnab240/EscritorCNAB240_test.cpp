// Counters and record order of the structure writer.
#include "cnab240/EscritorCNAB240.h"
#include "platform/core/Excecoes.h"
#include "tests/cnab240/FixturesCNAB240.h"
#include "tests/support/Cnab240Checker.h"

#include <gtest/gtest.h>

#include <limits>

namespace kelto::teste {
namespace {

// Joins the lines as Latin-1, each ending in CRLF, into the byte form that VerificaCnab240 reads.
QByteArray Arquivo(const ArquivoCNAB240& a)
{
    QByteArray bytes;
    for (const QString& l : a.linhas) bytes += l.toLatin1() + "\r\n";
    return bytes;
}

// Record type and segment of every line: "0", "1", "3A", ...
QStringList Tipos(const ArquivoCNAB240& a)
{
    QStringList t;
    // Offset 7 is the record type; offset 13 is the segment letter, which is appended only for
    // detail records of type 3.
    for (const QString& l : a.linhas) t << (l[7] == u'3' ? l.mid(7, 1) + l.mid(13, 1) : l.mid(7, 1));
    return t;
}

TEST(EscreveCNAB240, TwoCreditRowsMakeABABWithTheirSequences)
{
    // The last argument is the total passed to the writer. The test checks that it comes back
    // unchanged as total_pagamento.
    const auto arq = EscreveCNAB240(Contexto(), {{Lote(1, "01"), {ItemCredito(1, 1000), ItemCredito(2, 2550)}}}, 3550);
    EXPECT_EQ(Tipos(arq), (QStringList{u"0"_qs, u"1"_qs, u"3A"_qs, u"3B"_qs, u"3A"_qs, u"3B"_qs, u"5"_qs, u"9"_qs}));
    // The record sequence at offsets 8-12 runs 1 to 4 across the A and B records of both items,
    // not per item.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(arq.linhas[2 + i].mid(8, 5), QStringLiteral("0000%1").arg(i + 1));
    // The batch trailer counts six records (batch header, four details, itself) and sums 1000 +
    // 2550 = 3550.
    EXPECT_EQ(arq.linhas[6].mid(17, 6), u"000006"_qs);
    EXPECT_EQ(arq.linhas[6].mid(23, 18), u"000000000000003550"_qs);
    // The file trailer holds one batch and eight records, with both file records included.
    EXPECT_EQ(arq.linhas[7].mid(17, 12), u"000001000008"_qs);
    EXPECT_EQ(arq.qtde_titulos, 4);
    EXPECT_EQ(arq.qtde_linhas, 8);
    // The four header and trailer records are the file header, the batch header, the batch trailer
    // and the file trailer.
    EXPECT_EQ(arq.header_trailler, 4);
    EXPECT_EQ(arq.valor_pagar, 3550);
    EXPECT_EQ(arq.total_pagamento, 3550);
    EXPECT_TRUE(VerificaCnab240(Arquivo(arq)).isEmpty()) << VerificaCnab240(Arquivo(arq)).join(u'\n').toStdString();
}

TEST(EscreveCNAB240, FgtsBillWritesOThenWAndCountsBoth)
{
    // Each FGTS bill writes an O followed by a W, and both are counted as titles. The amount is
    // still summed once per item: 2 × 123450.
    const auto arq = EscreveCNAB240(Contexto(), {{Lote(1, "11"), {ItemConcessionaria(1), ItemConcessionaria(2)}}}, 0);
    EXPECT_EQ(Tipos(arq), (QStringList{u"0"_qs, u"1"_qs, u"3O"_qs, u"3W"_qs, u"3O"_qs, u"3W"_qs, u"5"_qs, u"9"_qs}));
    EXPECT_EQ(arq.linhas[3].mid(8, 5), u"00002"_qs);
    EXPECT_EQ(arq.linhas[5].mid(8, 5), u"00004"_qs);
    EXPECT_EQ(arq.qtde_titulos, 4);
    EXPECT_EQ(arq.valor_pagar, 2 * 123450);

    ItemArquivo semFgts = ItemConcessionaria(3);
    // With PAGAMENTO_FGTS at 0 the W record is dropped, so only the O is counted.
    semFgts.PAGAMENTO_FGTS = 0;
    EXPECT_EQ(EscreveCNAB240(Contexto(), {{Lote(1, "11"), {semFgts}}}, 0).qtde_titulos, 1);
}

TEST(EscreveCNAB240, TwoBoletoBatchesOfThreeAndOneRows)
{
    auto boleto = [](qint64 n) {
        ItemArquivo a = ItemBoleto(n);
        a.MODALIDADE_PAGAMENTO = u"30"_qs;
        return a;
    };
    // Batch 1 holds three boletos (six records plus header and trailer, 8). Batch 2 holds one
    // boleto (4). The file then has 1 + 8 + 4 + 1 = 14 lines.
    const auto arq = EscreveCNAB240(
        Contexto(), {{Lote(1, "30", 2), {boleto(1), boleto(2), boleto(3)}}, {Lote(2, "30", 2, "10"), {boleto(4)}}}, 0);
    ASSERT_EQ(arq.linhas.size(), 14);
    // Offsets 3-6 of the second batch header carry its batch number.
    EXPECT_EQ(arq.linhas[9].mid(3, 4), u"0002"_qs);
    // The fourth Lote argument shows up at offsets 9-10 of that batch header.
    EXPECT_EQ(arq.linhas[9].mid(9, 2), u"10"_qs);
    EXPECT_EQ(arq.linhas[10].mid(8, 5), u"00001"_qs) << "the sequence restarts in every batch";
    EXPECT_EQ(arq.linhas[8].mid(17, 6), u"000008"_qs);
    EXPECT_EQ(arq.linhas[12].mid(17, 6), u"000004"_qs);
    EXPECT_EQ(arq.linhas[13].mid(17, 12), u"000002000014"_qs);
    // Six header and trailer records: the file header, two batch headers, two batch trailers and
    // the file trailer.
    EXPECT_EQ(arq.header_trailler, 6);
    EXPECT_EQ(arq.qtde_titulos, 8);
    EXPECT_EQ(arq.qtde_linhas, 14);
    EXPECT_TRUE(VerificaCnab240(Arquivo(arq)).isEmpty()) << VerificaCnab240(Arquivo(arq)).join(u'\n').toStdString();
}

TEST(EscreveCNAB240, EmptyBatchesAndMissingBatches)
{
    // An empty batch still writes its header and trailer. The trailer counts two records and a
    // zero sum.
    const auto vazio = EscreveCNAB240(Contexto(), {{Lote(1, "01"), {}}}, 0);
    EXPECT_EQ(Tipos(vazio), (QStringList{u"0"_qs, u"1"_qs, u"5"_qs, u"9"_qs}));
    EXPECT_EQ(vazio.linhas[2].mid(17, 24), u"000002000000000000000000"_qs);

    // no batch: no file header, the file trailer alone ("000000" batches, "000001" record)
    const auto nada = EscreveCNAB240(Contexto(), {}, 5000);
    EXPECT_EQ(Tipos(nada), (QStringList{u"9"_qs}));
    EXPECT_EQ(nada.linhas[0].mid(17, 12), u"000000000001"_qs);
    EXPECT_EQ(nada.header_trailler, 1);
    // total_pagamento echoes the argument even though no record was written.
    EXPECT_EQ(nada.total_pagamento, 5000);
    // A file made only of the file trailer fails the structural checker.
    EXPECT_FALSE(VerificaCnab240(Arquivo(nada)).isEmpty());
}

TEST(EscreveCNAB240, FormsWithoutSegmentWriteNoDetailAndCountNothing)
{
    ItemArquivo a = ItemCredito();
    a.MODALIDADE_PAGAMENTO = u"45"_qs;
    // Form 45 has no segment in the generic layout, so only headers and trailers appear and
    // nothing is counted.
    const auto arq = EscreveCNAB240(Contexto(), {{Lote(1, "45"), {a}}}, a.VALOR_BRUTO);
    EXPECT_EQ(Tipos(arq), (QStringList{u"0"_qs, u"1"_qs, u"5"_qs, u"9"_qs}));
    EXPECT_EQ(arq.qtde_titulos, 0);
    EXPECT_EQ(arq.valor_pagar, 0);

    // An unknown form, and a form 18 row with zero accumulated revenue, both make the writer throw
    // EConvertError.
    EXPECT_THROW(EscreveCNAB240(Contexto(), {{Lote(1, "99"), {a}}}, 0), EConvertError);
    ItemArquivo simples = ItemTributo("18");
    simples.VALOR_RECEITA_BRUTA_ACUMULADA = 0;
    EXPECT_THROW(EscreveCNAB240(Contexto(), {{Lote(1, "18"), {simples}}}, 0), EConvertError);
}

TEST(EscreveCNAB240, ValuesAndYourNumberOfTitlesAndTransfers)
{
    ItemArquivo t = ItemCredito(57, 1000);
    t.TIPO = u"T"_qs;
    t.ABATIMENTO = 300;  // a transfer has no deductions
    const auto arq = EscreveCNAB240(Contexto(), {{Lote(1, "01"), {t}}}, 0);
    // The "your number" sits at offset 73 of segment A, left-justified and blank-filled to 20.
    EXPECT_EQ(arq.linhas[2].mid(73, 20), u"T57"_qs + B(17));
    // The segment B field at offsets 165-179 stays zero-filled even though ABATIMENTO is set.
    EXPECT_EQ(arq.linhas[3].mid(165, 15), Z(15));
}

// The "your number" is the type and the item's number as one text, without blanks at its ends.
TEST(CalculaValores, YourNumberIsTheTypeAndTheItemNumber)
{
    struct Caso {
        QString tipo;
        qint64 sequencial;
        QString esperado;
    };
    // Inner blanks are kept, while edge blanks and tabs are trimmed. Negative numbers and both
    // qint64 extremes are written in full, and a 50-character type is not cut.
    const Caso casos[] = {
        {u"D"_qs, 1234, u"D1234"_qs},
        {u"T"_qs, 0, u"T0"_qs},
        {{}, 57, u"57"_qs},
        {u" D "_qs, 9, u"D 9"_qs},
        {u"  "_qs, 7, u"7"_qs},
        {u"\tT"_qs, 12, u"T12"_qs},
        {u"D"_qs, -5, u"D-5"_qs},
        {u"D"_qs, std::numeric_limits<qint64>::max(), u"D9223372036854775807"_qs},
        {u"D"_qs, std::numeric_limits<qint64>::min(), u"D-9223372036854775808"_qs},
        {QString(50, u'X'), 3, QString(50, u'X') + u"3"_qs},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        ItemArquivo a;
        a.TIPO = c.tipo;
        a.SEQUENCIAL_ITEM_PAGAMENTO = c.sequencial;
        // The two dates are payment and generation. The case only checks seuNumero, so they stay
        // fixed for every row.
        EXPECT_EQ(CalculaValores(a, QDate(2025, 3, 6), QDate(2025, 3, 5)).seuNumero, c.esperado);
    }
}

// One deduction case: the discount settings, the dates and the expected D.
struct CasoValores {
    const char* nome;
    const char* tipoDesconto;
    qint64 desconto, descontoDiario;
    QDate dataDesconto, vencimento;
    qint64 D;
};

// D is the rebate of 100 plus any discount that applies. A discount date on the payment day adds
// 500, giving 600; an earlier date adds nothing. A "P" discount of 250 is 2.5% of 10000 = 250,
// giving 350. The daily case expects 5 × 10 = 50 more, giving 150.
TEST(CalculaValores, DeductionsFollowThePaymentAndGenerationDates)
{
    // payment on 06/03/2025, generated on 05/03/2025; V = 10000, rebate 100
    const CasoValores casos[] = {
        {"discount date on the payment date", "V", 500, 0, QDate(2025, 3, 6), QDate(), 600},
        {"discount date before the payment date", "V", 500, 0, QDate(2025, 3, 5), QDate(), 100},
        {"no discount date", "V", 500, 0, QDate(), QDate(), 100},
        {"percentage 2.5%", "P", 250, 0, QDate(2025, 3, 7), QDate(), 350},
        {"percentage rounds half away from zero", "P", 5, 0, QDate(2025, 3, 7), QDate(), 105},
        {"daily discount for 5 days to the due date", "V", 0, 10, QDate(), QDate(2025, 3, 10), 150},
        {"due date before the payment date", "V", 0, 10, QDate(), QDate(2025, 3, 5), 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ItemArquivo a;
        a.TIPO = u"D"_qs;
        a.VALOR_BRUTO = 10000;
        a.ABATIMENTO = 100;
        a.TIPO_DESCONTO = QString::fromLatin1(c.tipoDesconto);
        a.DESCONTO = c.desconto;
        a.DESCONTO_DIARIO = c.descontoDiario;
        a.DATA_DESCONTO1 = c.dataDesconto;
        a.DATA_VENCIMENTO_ORIGINAL = c.vencimento;
        a.DESPESAS = 1;
        a.TAXA_BOLETO = 2;
        a.VALOR_MORA = 4;
        a.MULTA = 8;
        const ValoresItem v = CalculaValores(a, QDate(2025, 3, 6), QDate(2025, 3, 5));
        EXPECT_EQ(v.V, 10000);
        // S must be 1 + 2 + 4 + 8 = 15. Because each charge is a distinct power of two, this sum
        // shows each one was added exactly once.
        EXPECT_EQ(v.S, 15);
        EXPECT_EQ(v.D, c.D);
    }
}

}  // namespace
}  // namespace kelto::teste
