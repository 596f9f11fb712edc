#pragma once

// Shared by the fuzz targets: what a reader accepted must come back unchanged through the writers.

#include "core/Error.h"
#include "table/DataPacket.h"
#include "table/MemTable.h"

#include <QDateTime>

#include <cstdio>
#include <cstdlib>

// Stops the run with a reason; libFuzzer keeps the input that got here.
[[noreturn]] inline void FuzzFailure(const char* what, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// The XML form keeps date-times as local time, which repeats an hour where daylight saving ends; in UTC every
// local time names one moment, so comparisons stay exact.
inline void UseUtcLocalTime() {
    qputenv("TZ", "UTC");
}

inline bool SameValue(const QVariant& a, const QVariant& b) {
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.metaType() == b.metaType() && a == b;
}

// A value as readable text: control characters and non-ASCII as escapes, bytes in hex.
inline QString Shown(const QVariant& value) {
    if (!value.isValid())
        return QStringLiteral("null");
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return QStringLiteral("bytes ") + QString::fromLatin1(value.toByteArray().toHex());
    QString text;
    for (const QChar c : value.toString()) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7f)
            text += QStringLiteral("\\u%1").arg(uint(c.unicode()), 4, 16, QChar(u'0'));
        else
            text += c;
    }
    return QStringLiteral("%1 \"%2\"").arg(QLatin1StringView(value.metaType().name()), text);
}

// The first difference between two tables, empty when they hold the same fields and rows.
inline QString Difference(const TMemTable& a, const TMemTable& b) {
    if (a.Fields().size() != b.Fields().size())
        return QStringLiteral("%1 fields became %2").arg(a.Fields().size()).arg(b.Fields().size());
    for (int f = 0; f < a.Fields().size(); ++f) {
        const TFieldDef& x = a.Fields()[f];
        const TFieldDef& y = b.Fields()[f];
        if (x != y)
            return QStringLiteral("field %1 \"%2\" (type %3, width %4) became \"%5\" (type %6, width %7)")
                .arg(QString::number(f + 1), x.Name, QString::number(int(x.Type)), QString::number(x.Width), y.Name,
                     QString::number(int(y.Type)), QString::number(y.Width));
    }
    if (a.PhysicalCount() != b.PhysicalCount())
        return QStringLiteral("%1 rows became %2").arg(a.PhysicalCount()).arg(b.PhysicalCount());
    for (int r = 0; r < a.PhysicalCount(); ++r) {
        for (int f = 0; f < a.Fields().size(); ++f) {
            const QVariant& x = a.PhysicalRow(r)[size_t(f)];
            const QVariant& y = b.PhysicalRow(r)[size_t(f)];
            if (!SameValue(x, y))
                return QStringLiteral("row %1, field %2: %3 became %4")
                    .arg(r + 1)
                    .arg(a.Fields()[f].Name, Shown(x), Shown(y));
        }
    }
    return {};
}

// Writes the table in one form, loads the bytes with `load` into `again` and requires the same content.
template <typename TTable, typename TLoad>
void CheckReload(const TMemTable& table, TTable& again, const QByteArray& bytes, TLoad load) {
    try {
        load(again, bytes);
    } catch (const EBwError& error) {
        FuzzFailure("a written packet does not load again:", error.Message());
    }
    const QString difference = Difference(table, again);
    if (!difference.isEmpty())
        FuzzFailure("a written packet loads with different content:", difference);
}
