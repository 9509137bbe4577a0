#include "platform/core/DataHora.h"

#include <cmath>

namespace kelto {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
}  // namespace

TDateTime ToTDateTime(const QDate& d) { return static_cast<double>(kEpoch.daysTo(d)); }

TDateTime ToTDateTime(const QDateTime& dt) {
    return ToTDateTime(dt.date()) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
}

QDateTime FromTDateTime(TDateTime v) {
    qint64 ms = static_cast<qint64>(std::llround(v * kMsPerDay));
    qint64 days = ms >= 0 ? ms / 86400000 : -((-ms + 86399999) / 86400000);
    qint64 rest = ms - days * 86400000;
    return QDateTime(kEpoch.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(rest)));
}

TDateTime Now() { return ToTDateTime(QDateTime::currentDateTime()); }
TDateTime Date() { return ToTDateTime(QDate::currentDate()); }

}  // namespace kelto
