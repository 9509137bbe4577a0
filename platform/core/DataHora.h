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
// k seconds after 30/12/1899 00:00 (a date of whole seconds, bound or computed): the double
// closest to the count of days' first 15 significant digits, as the database holds every number.
TDateTime DeSegundos(qint64 k);
// Whether v is, at its first 15 significant digits, a whole number k of seconds.
bool SegundosDe(TDateTime v, qint64& k);
QDateTime FromTDateTime(TDateTime v);  // rounded to the nearest millisecond
// The calendar day and the time of day of a value, as FromTDateTime gives them, without a time
// zone: a local date and time asks the system's zone (a file look-up) for every value, and moves
// a time that its daylight-saving change skips. Invalid for a count beyond a million years.
QDate DiaDe(TDateTime v);
QTime HoraDe(TDateTime v);
TDateTime Now();   // the workstation's clock (local time)
TDateTime Date();  // today at midnight

}  // namespace kelto
