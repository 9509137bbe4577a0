/*
 * Pins down how ValorEmCentavos turns a double amount into integer cents. Ties are rounded half
 * away from zero, judged on the decimal value as written rather than on the nearest binary double.
 * Inputs that are not finite, or whose cents would overflow a qint64, raise EConvertError instead
 * of returning a value.
 */
#include "shared/Dinheiro.h"

#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>

using namespace kelto;

TEST(ValorEmCentavos, RoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Caso {
        double valor;
        qint64 centavos;
    };
    const Caso casos[] = {
        // Ties whose binary value lies below the decimal one: 0.285 is 0.28499999999999998...
        {0.285, 29},
        {-0.285, -29},
        {1.005, 101},
        {-1.005, -101},
        {2.675, 268},
        {1.115, 112},
        {8.325, 833},
        {0.005, 1},
        {-0.005, -1},
        {0.015, 2},
        {0.125, 13},
        {1234567.895, 123456790},
        // Not ties.
        {0.004, 0},
        {-0.004, 0},
        {0.0049999, 0},
        {123.454999, 12345},
        {0.49999999999999994, 50},
        {0.1 + 0.2, 30},  // 0.30000000000000004
        {1150.1, 115010},
        {10.0, 1000},
        {0.0, 0},
        {-0.0, 0},
        {1e-7, 0},
        {7.0, 700},
        {1e15, 100000000000000000},
        {90000000000000000.0, 9000000000000000000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.valor);
        EXPECT_EQ(ValorEmCentavos(c.valor), c.centavos);
    }
}

TEST(ValorEmCentavos, RefusesWhatCannotBeCents)
{
    // The range ends between 9e16 and 1e17. 9e16 still fits, since 9e18 cents is below the qint64
    // maximum of about 9.22e18, while plus or minus 1e17 would need 1e19 cents.
    const double casos[] = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        1e17,
        -1e17,
        std::numeric_limits<double>::max(),
    };
    for (double v : casos) {
        SCOPED_TRACE(v);
        EXPECT_THROW(ValorEmCentavos(v), EConvertError);
    }
}
