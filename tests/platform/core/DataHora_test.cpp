/*
 * Tests the conversion between QDateTime and a day count, with fractional time of day, in both
 * directions, plus a one-second round trip.
 */
#include "platform/core/DataHora.h"

#include <gtest/gtest.h>

using namespace kelto;

TEST(DataHora, DayCountsFromTheEpoch)
{
    struct Caso {
        QDateTime dt;
        double dias;
    };
    // The epoch is 1899-12-30, so 1900-01-01 is day 2. 18:00 adds 0.75, and noon on the day before
    // is −0.5.
    const Caso casos[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},    {QDateTime(QDate(1900, 1, 1), QTime(0, 0)), 2.0},
        {QDateTime(QDate(2025, 2, 22), QTime(0, 0)), 45710.0}, {QDateTime(QDate(2025, 2, 22), QTime(18, 0)), 45710.75},
        {QDateTime(QDate(1899, 12, 29), QTime(12, 0)), -0.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.dt.toString(Qt::ISODate).toStdString());
        EXPECT_DOUBLE_EQ(ToTDateTime(c.dt), c.dias);
        EXPECT_EQ(FromTDateTime(c.dias), c.dt);
    }
}

TEST(DataHora, OneSecondSurvivesTheRoundTrip)
{
    const QDateTime dt(QDate(2026, 12, 15), QTime(23, 59, 59));
    EXPECT_EQ(FromTDateTime(ToTDateTime(dt)), dt);
}
