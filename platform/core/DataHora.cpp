#include "platform/core/DataHora.h"

#include <cmath>
#include <utility>

namespace kelto {
namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
constexpr qint64 kDiasSegundos = 100000000;  // below it 15 digits tell every second apart
constexpr double kPot10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// k / 86400 (k above 0 and below kDiasSegundos days) rounded to 15 significant digits: m / 10^p.
// m and 10^p (p at most 19) are exact doubles, so their quotient is the closest double.
double quinzeDigitos(qint64 k, int& p)
{
    for (p = 14 - static_cast<int>(std::floor(std::log10(static_cast<double>(k) / 86400)));; --p) {
        __int128 n = k;
        for (int i = 0; i < p; ++i) n *= 10;
        const auto m = static_cast<qint64>((n + 43200) / 86400);
        if (m < 1000000000000000) return static_cast<double>(m) / kPot10[p];  // else 9...9 rounded up
    }
}
}  // namespace

TDateTime ToTDateTime(const QDate& d) { return static_cast<double>(kEpoch.daysTo(d)); }

TDateTime ToTDateTime(const QDateTime& dt)
{
    const int ms = dt.time().msecsSinceStartOfDay();
    const qint64 dias = kEpoch.daysTo(dt.date());
    if (ms % 1000 == 0 && std::abs(dias) < kDiasSegundos) return DeSegundos(dias * 86400 + ms / 1000);
    return static_cast<double>(dias) + ms / kMsPerDay;
}

TDateTime DeSegundos(qint64 k)
{
    // a multiple of 27 (86400 is 2^7 3^3 5^2) is a decimal of at most 15 digits, closest as it is
    if (k % 27 == 0 || std::abs(k) >= kDiasSegundos * 86400) return static_cast<double>(k) / 86400;
    int p = 0;
    const double r = quinzeDigitos(std::abs(k), p);
    return k < 0 ? -r : r;
}

bool SegundosDe(TDateTime v, qint64& k)
{
    if (!(std::fabs(v) < kDiasSegundos)) return false;
    k = std::llround(v * 86400);
    if (static_cast<double>(k) / 86400 == v) return true;  // amounts, whole days, a date stored unrounded
    if (k == 0) return false;
    int p = 0;
    const double r = quinzeDigitos(std::abs(k), p);
    // within half a unit of its 15th digit, and the few last bits a date stored unrounded is off
    return std::fabs(std::fabs(v) - r) <= 0.75 / kPot10[p];
}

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
