/*
 * Formats dates and times with the system locale's short date pattern and long time pattern, with
 * the time-zone token removed from the time pattern. The locale and both patterns are read once,
 * on first use, and every call shares them.
 */
#include "LocaleFormats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

struct TFormats {
    QLocale Locale = QLocale::system();
    QString Date = Locale.dateFormat(QLocale::ShortFormat);
    // Time is built from Locale, so Locale must stay declared before it.
    QString Time = WithoutZone(Locale.timeFormat(QLocale::LongFormat));

    static QString WithoutZone(QString format) {
        // Removes a standalone run of t, the time-zone field, with the blanks around it; for
        // example "h:mm:ss t" becomes "h:mm:ss".
        static const QRegularExpression zone(QStringLiteral("\\s*\\bt+\\b\\s*"));
        return format.replace(zone, QStringLiteral(" ")).trimmed();
    }
};

const TFormats& Formats() {
    static const TFormats formats;
    return formats;
}

} // namespace

QString ShortDateText(const QDate& date) {
    return Formats().Locale.toString(date, Formats().Date);
}

QString LongTimeText(const QTime& time) {
    return Formats().Locale.toString(time, Formats().Time);
}

QString DateTimeText(const QDateTime& when) {
    return ShortDateText(when.date()) + u' ' + LongTimeText(when.time());
}

QString NowLongTimeText() {
    static int cachedSecond = -1;
    static QString cachedText;
    const QTime now = QTime::currentTime();
    // The text is rebuilt only when the whole second since midnight changes, so calls within the
    // same second return the cached string.
    const int second = now.msecsSinceStartOfDay() / 1000;
    if (second != cachedSecond) {
        cachedSecond = second;
        cachedText = LongTimeText(now);
    }
    return cachedText;
}
