/*
 * Checks DigitoCodigoBarras, the modulo-11 check digit of a 44-position bar code, on a published
 * boleto and on made-up codes built to reach each branch and each way the input can be malformed.
 */
#include "shared/U_RotinasSistema.h"

#include <gtest/gtest.h>

using namespace kelto;
using namespace Qt::StringLiterals;

namespace {
// A published Banco do Brasil boleto: bank 001, currency 9, digit 3 at position 5.
const QString kBoletoBB = u"00193373700000001000500940144816060680935031"_s;
}  // namespace

TEST(DigitoCodigoBarras, Modulo11OverFortyFourPositions)
{
    struct Caso {
        const char* nome;
        QString codigo;
        int digito;
    };
    // From the single-1 cases: weights run 2 to 9 leftwards from position 44 and repeat, with
    // position 5 skipped so it takes no weight. The digit is 11 minus the sum mod 11; for example,
    // weight 8 gives sum 8 and digit 3, while remainders 0, 1 and 10 all give 1.
    const Caso casos[] = {
        {"published boleto", kBoletoBB, 3},
        {"remainder 0 gives 1", u"23790000000000000000000000000000000000000013"_s, 1},
        {"remainder 1 gives 1", u"23790000000000000000000000000000000000000005"_s, 1},
        {"remainder 10 gives 1", u"23790000000000000000000000000000000000000004"_s, 1},
        {"all zeros: sum 0 gives 1", QString(44, u'0'), 1},
        {"empty", u""_s, 1},
        {"a single 1 at position 44 (weight 2)", QString(43, u'0') + u"1"_s, 9},
        {"a single 1 at position 6 (weight 8)", u"000001"_s, 3},
        {"a single 1 at position 4 (weight 9)", u"0001"_s, 2},
        {"a single 1 at position 1 (weight 4)", u"1"_s, 7},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DigitoCodigoBarras(c.codigo), c.digito);
    }
}

TEST(DigitoCodigoBarras, ShapeOfTheInput)
{
    struct Caso {
        const char* nome;
        QString codigo;
    };
    const Caso casos[] = {
        {"position 5 never counts", kBoletoBB.left(4) + u"7"_s + kBoletoBB.mid(5)},
        {"position 5 not a digit", kBoletoBB.left(4) + u"X"_s + kBoletoBB.mid(5)},
        {"past position 44 ignored", kBoletoBB + u"987654321"_s},
        {"blanks and control characters at the ends", u" \t\r\n"_s + kBoletoBB + u"  \r\n"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(DigitoCodigoBarras(c.codigo), 3);
    }
    // Missing positions are zeros on the right; other characters count as zero.
    const QString curto = kBoletoBB.left(30);
    EXPECT_EQ(DigitoCodigoBarras(curto), DigitoCodigoBarras(curto + QString(14, u'0')));
    EXPECT_EQ(DigitoCodigoBarras(u"0019337370000000100050094014481606068093503A"_s),
              DigitoCodigoBarras(u"00193373700000001000500940144816060680935030"_s));
}
