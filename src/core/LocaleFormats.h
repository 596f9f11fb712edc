#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The user's date and time formats, as the program shows times: the short date format and the long time
// format (hours, minutes and seconds, without a time zone).
QString ShortDateText(const QDate& date);
QString LongTimeFormat(const QLocale& locale); // the locale's long time format without its time zone
QString LongTimeText(const QTime& time);
QString DateTimeText(const QDateTime& when); // short date, a blank, long time

// The current time of day in the long time format; cheap to call for every row of a run.
QString NowLongTimeText();
