/*
 * Tests the due-date factor and the segment J bar code. FatorVencimento counts days from
 * 07/10/1997 and wraps to 1000 after 9999. CodigoBarrasSegmentoJ either builds the 44-character
 * code from a boleto's fields or assembles it from parts the row already carries, and
 * CodigoBarrasConstruido reports which of the two applies.
 */
#include "cnab240/CodigoBarras.h"
#include "tests/cnab240/FixturesCNAB240.h"

#include <gtest/gtest.h>

namespace kelto::teste {
namespace {

// Day n past 9999 maps to 1000 + (n - 10000) mod 9000. Day 18999 gives 1000 + 8999 = 9999, and day
// 19000 wraps to 1000 again. A date before the base, or an invalid QDate, gives 0, the same as the
// base date itself.
TEST(FatorVencimento, CountsFrom07101997AndRestartsAt1000AfterDay9999)
{
    struct Caso {
        QDate data;
        int fator;
    };
    const Caso casos[] = {
        {QDate(1997, 10, 7), 0},     {QDate(2000, 7, 3), 1000},
        {QDate(2025, 2, 21), 9999},  {QDate(2025, 2, 22), 1000},   // day 10000: the new cycle
        {QDate(2025, 2, 23), 1001},  {QDate(2049, 10, 13), 9999},  // day 18999
        {QDate(2049, 10, 14), 1000},                               // day 19000: the cycle after that
        {QDate(1997, 10, 6), 0},     {QDate(), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.data.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(FatorVencimento(c.data), c.fator);
    }
}

TEST(CodigoBarrasSegmentoJ, TakenFromTheRowOrBuiltWithItsCheckDigit)
{
    ItemArquivo construido = ItemBoleto();
    EXPECT_TRUE(CodigoBarrasConstruido(construido));
    // Built from the fixture: bank 001, index 9, computed check digit 7, factor 1000 from the due
    // date 22/02/2025, VALOR_BRUTO 12345 zero-filled to ten, then the 25-character free field. The
    // row's own digit "0" and factor "0" are not used.
    EXPECT_EQ(CodigoBarrasSegmentoJ(construido), u"00197100000000123451234567890123456789012345"_qs);

    ItemArquivo daLinha = ItemBoleto();
    // A nonzero document amount makes the code come from the row. This is why
    // CodigoBarrasConstruido turns false below.
    daLinha.VALOR_DOCUMENTO = 98765;
    daLinha.DIGITO_CODIGO_BARRA = u"3"_qs;
    daLinha.FATOR_VENCIMENTO = u"9999"_qs;
    daLinha.CAMPO_LIVRE = u"abçde"_qs;  // folded and upper-cased, blank-filled to 25
    EXPECT_FALSE(CodigoBarrasConstruido(daLinha));
    // Assembled from the row: 001, index 9, the row's digit 3, its factor 9999, VALOR_DOCUMENTO
    // 98765 in ten positions, then the free field.
    EXPECT_EQ(CodigoBarrasSegmentoJ(daLinha), u"0019399990000098765ABCDE"_qs + B(20));
}

}  // namespace
}  // namespace kelto::teste
