// The size of the CNAB 240 batches a payment makes, counted before anything is written: a batch
// over 99,999 records (its header and trailer included) is refused with a message naming it;
// one at the limit passes. And the procedure logs what the whole-payment checks find and stops.
#include "cnab240/LayoutCNAB240.h"
#include "cnab240/U_GeraPagamentoEletronicoCNAB240.h"

#include <gtest/gtest.h>

namespace kelto {
namespace {

// One run of rows sharing a purpose and a form, fed to the counter row by row; `linhas` is how
// many rows, and the first `fgts` of them are flagged as FGTS payments.
struct Grupo {
    const char* finalidade;
    const char* modalidade;
    int linhas;
    int fgts = 0;  // of them, FGTS payments (form 11 then writes segment W too)
};

struct Caso {
    const char* nome;
    std::vector<Grupo> grupos;
    QStringList esperado;
};

// The refusal text a case expects: `lote` is the batch's 1-based position among the batches passed
// to Problemas, and `registros` is its full count with header and trailer.
QString Mensagem(int lote, const char* forma, qint64 registros)
{
    return QStringLiteral("O lote %1 (forma de lançamento %2) teria %3 registros: um lote CNAB 240 comporta no máximo 99999. "
                          "Divida o pagamento!")
        .arg(lote)
        .arg(QLatin1String(forma))
        .arg(registros);
}

TEST(TamanhoLotesCNAB240, ABatchOverTheLimitIsRefusedByNumberAndForm)
{
    // The counts in these cases come to two records per form 01 or 03 row plus header and trailer
    // (49,999 × 2 + 2 = 100,000; 60,000 × 2 + 2 = 120,002). Form 11 writes one record per row, and
    // one more for each FGTS row (99,997 + 2 = 99,999 passes). Form 02 adds only its 2 whatever
    // its rows.
    const Caso casos[] = {
        {"form 01: 49,998 rows are 99,998 records plus header and trailer", {{"20", "01", 49998}}, {}},
        {"form 01: one row more is 100,000 records", {{"20", "01", 49999}}, {Mensagem(1, "01", 100000)}},
        {"form 11 without FGTS writes O alone: 99,997 rows fit", {{"20", "11", 99997}}, {}},
        {"form 11: one FGTS row adds its W", {{"20", "11", 99997, 1}}, {Mensagem(1, "11", 100000)}},
        {"two batches over the limit, each named",
         {{"20", "01", 60000}, {"20", "03", 60000}},
         {Mensagem(1, "01", 120002), Mensagem(2, "03", 120002)}},
        {"only the second batch over the limit", {{"20", "01", 10}, {"20", "03", 50000}}, {Mensagem(2, "03", 100002)}},
        {"100,000 rows over four credit forms fit",
         {{"20", "01", 25000}, {"20", "03", 25000}, {"20", "41", 25000}, {"20", "43", 25000}},
         {}},
        {"another purpose is another batch", {{"10", "01", 30000}, {"20", "01", 30000}}, {}},
        {"a form without detail records counts its header and trailer only", {{"20", "02", 200000}}, {}},
    };
    // One context serves every case; only the counter is rebuilt per case.
    ContextoRemessa ctx;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh counter each case, so no case inherits another's totals.
        TamanhoLotesCNAB240 tamanho(LeiauteGenericoCNAB240());
        std::vector<LoteRemessa> lotes;
        // One item is reused across groups; only the fields set below vary.
        ItemArquivo item;
        for (const Grupo& g : c.grupos) {
            item.FINALIDADE_DOC = QLatin1String(g.finalidade);
            item.MODALIDADE_PAGAMENTO = QLatin1String(g.modalidade);
            for (int i = 0; i < g.linhas; ++i) {
                item.PAGAMENTO_FGTS = i < g.fgts ? 1 : 0;
                tamanho.Linha(item, ctx);
            }
            // The batch is pushed after its rows, so the item still holds this group's purpose and
            // form; its number is its 1-based position and the last value is the number of groups.
            lotes.push_back({item.FINALIDADE_DOC, item.MODALIDADE_PAGAMENTO, int(lotes.size()) + 1, int(c.grupos.size())});
        }
        QStringList ditos;
        for (const ProblemaRemessa& p : tamanho.Problemas(lotes)) {
            // Size problems belong to a batch, not to any item, so both identifying fields stay
            // zero.
            EXPECT_EQ(p.Sequencial, 0);
            EXPECT_EQ(p.Codigo, 0);
            ditos << p.Mensagem;
        }
        // Messages come in batch order, so the expected list must follow it.
        EXPECT_EQ(ditos, c.esperado);
    }
}

// Rows interleaved from two pairs count each in its own batch.
TEST(TamanhoLotesCNAB240, InterleavedRowsCountInTheirOwnBatch)
{
    TamanhoLotesCNAB240 tamanho(LeiauteGenericoCNAB240());
    ContextoRemessa ctx;
    ItemArquivo a, b;
    a.FINALIDADE_DOC = b.FINALIDADE_DOC = QStringLiteral("20");
    a.MODALIDADE_PAGAMENTO = QStringLiteral("01");
    b.MODALIDADE_PAGAMENTO = QStringLiteral("41");
    // Form 01 gets 50,000 rows (2 × 50,000 + 2 = 100,002, over) and form 41 one row on each odd
    // `i`, 25,000 rows (50,002, under), so only batch 1 is named.
    for (int i = 0; i < 50000; ++i) {
        tamanho.Linha(a, ctx);
        if (i % 2) tamanho.Linha(b, ctx);
    }
    const std::vector<LoteRemessa> lotes{{QStringLiteral("20"), QStringLiteral("01"), 1, 2},
                                         {QStringLiteral("20"), QStringLiteral("41"), 2, 2}};
    const std::vector<ProblemaRemessa> log = tamanho.Problemas(lotes);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].Mensagem, Mensagem(1, "01", 100002));
}

}  // namespace
}  // namespace kelto
