#include "platform/core/DataHora.h"

#include <cmath>
#include <utility>

namespace kelto {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}  // namespace

TDateTime ToTDateTime(const QDate& d) { return static_cast<double>(kEpoch.daysTo(d)); }

TDateTime ToTDateTime(const QDateTime& dt) { return ToTDateTime(dt.date()) + dt.time().msecsSinceStartOfDay() / kMsPerDay; }

namespace {
// Whole days and the milliseconds after them, rounded to the nearest millisecond; beyond a
// million years either way (where the milliseconds would leave 64 bits), no day at all.
constexpr double kDiasMaximos = 365.25e6;
std::pair<qint64, int> partes(TDateTime v)
{
    if (!(std::fabs(v) <= kDiasMaximos)) return {0, -1};
    const qint64 ms = static_cast<qint64>(std::llround(v * kMsPerDay));
    const qint64 days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    return {days, static_cast<int>(ms - days * 86400000)};
}
}  // namespace

QDateTime FromTDateTime(TDateTime v) { return QDateTime(DiaDe(v), HoraDe(v)); }

QDate DiaDe(TDateTime v)
{
    const auto [dias, ms] = partes(v);
    return ms < 0 ? QDate() : kEpoch.addDays(dias);
}

QTime HoraDe(TDateTime v)
{
    const int ms = partes(v).second;
    return ms < 0 ? QTime() : QTime::fromMSecsSinceStartOfDay(ms);
}

TDateTime Now() { return ToTDateTime(QDateTime::currentDateTime()); }
TDateTime Date() { return ToTDateTime(QDate::currentDate()); }

}  // namespace kelto
