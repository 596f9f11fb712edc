#pragma once

#include <QByteArrayView>
#include <QString>

// Outside input (file names, document values, answers of other programs) quoted in a message for the user.
// Control characters are shown as escapes (\n, \r, \t, \x1B, \u2028), so the message stays one line and
// cannot steer the terminal it is printed on.
QString Printable(QStringView text);

// The same between double quotes: "name".
QString Quoted(QStringView text);

// Bytes that should be UTF-8 (a file name as the system gives it) as printable text: invalid bytes are shown
// as \xHH escapes instead of being replaced, so the user sees which name is meant.
QString PrintableBytes(QByteArrayView bytes);

// The same between double quotes.
QString QuotedBytes(QByteArrayView bytes);
// The length of the valid UTF-8 sequence that starts at `at`, or 0 when the byte there does not start one.
qsizetype Utf8SequenceLength(QByteArrayView bytes, qsizetype at);
