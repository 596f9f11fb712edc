#include "core/LocaleFormats.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

struct TFormats {
    QLocale Locale = QLocale::system();
    QString Date = Locale.dateFormat(QLocale::ShortFormat);
    QString Time = LongTimeFormat(Locale);
};

const TFormats& Formats() {
    static const TFormats formats;
    return formats;
}

} // namespace

QString LongTimeFormat(const QLocale& locale) {
    // Locales write the zone as "t", "(t)" or "[t]", some after a comma.
    static const QRegularExpression zone(QStringLiteral("[\\s,]*(\\(\\s*t+\\s*\\)|\\[\\s*t+\\s*\\]|\\bt+\\b)\\s*"));
    return locale.timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
}

QString ShortDateText(const QDate& date) {
    return Formats().Locale.toString(date, Formats().Date);
}

QString LongTimeText(const QTime& time) {
    return Formats().Locale.toString(time, Formats().Time);
}

QString DateTimeText(const QDateTime& when) {
    return ShortDateText(when.date()) + u' ' + LongTimeText(when.time());
}

// Asking for the local time costs a look at the time-zone files; within one second the text is the same.
QString NowLongTimeText() {
    static qint64 cachedSecond = -1;
    static QString cachedText;
    const qint64 second = QDateTime::currentMSecsSinceEpoch() / 1000;
    if (second != cachedSecond) {
        cachedSecond = second;
        cachedText = LongTimeText(QTime::currentTime());
    }
    return cachedText;
}
