/*
 * Checks that a thrown EDatabaseError is caught as Exception with its text intact, and that Abort
 * throws EAbort.
 */
#include "platform/core/Excecoes.h"

#include <gtest/gtest.h>

using namespace kelto;

TEST(Excecoes, KindsAreCaughtByTheirBaseAndKeepTheText)
{
    try {
        throw EDatabaseError(QStringLiteral("UNIQUE constraint failed: X.Y"));
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("UNIQUE constraint failed: X.Y"));
        EXPECT_STREQ(e.what(), "UNIQUE constraint failed: X.Y");
    }
    EXPECT_THROW(Abort(), EAbort);
}
