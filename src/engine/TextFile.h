#pragma once

#include "platform/SystemCodePage.h"

#include <QByteArrayView>
#include <QString>

// The text of a text file's bytes, every character kept: UTF-8 when the bytes are valid UTF-8 (a leading
// byte-order mark dropped); UTF-16 when they start with its byte-order mark and are valid UTF-16; otherwise one
// character per byte in the system's 8-bit code page, or Windows-1252 where the system sets none.
QString DecodeTextFile(QByteArrayView bytes);
// The same with the given 8-bit code page.
QString DecodeTextFile(QByteArrayView bytes, const TCodePage& eightBit);

// Latin-1 with the printable characters of 0x80-0x9F; its five undefined bytes are the C1 controls, as on Windows.
const TCodePage& Windows1252();

// The decoded text of a regular file of at most `maxBytes` bytes. Throws EBwError as ReadWholeFile does.
QString ReadTextFile(const QString& fileName, qint64 maxBytes, const QString& what);
