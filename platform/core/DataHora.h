#pragma once
// TDateTime: a date and time as a count of days since 30/12/1899, the fraction being the time of
// day. The embedded engine stores DATE columns in this form, so that a date plus n is n days
// later, a date minus a date is a number of days, and comparisons and TRUNC work as Oracle's.
#include <QDate>
#include <QDateTime>

namespace kelto {

using TDateTime = double;

TDateTime ToTDateTime(const QDateTime& dt);
TDateTime ToTDateTime(const QDate& d);
QDateTime FromTDateTime(TDateTime v);  // rounded to the nearest millisecond
TDateTime Now();                        // the workstation's clock (local time)
TDateTime Date();                       // today at midnight

}  // namespace kelto
