/*
 * Saves and loads script documents. A document is a binary or XML packet of the job table,
 * optionally followed by a trailer of metadata text, its 4-byte little-endian length and an 8-byte
 * mark. The writers append the trailer and replace the file safely. LoadScriptDocument looks for
 * the mark at the end, splits off the metadata and loads only the packet bytes into the table.
 */
#include "engine/ScriptDocument.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "engine/JobTable.h"
#include "platform/FileIo.h"
#include "table/DataPacket.h"

#include <QtEndian>

namespace {

constexpr char kTrailerMark[] = "CDSMETA1";
// Four length bytes plus the eight-byte mark.
constexpr qint64 kTrailerSize = 12;

// A bare packet whose last bytes happen to read as a trailer mark would be misread; an empty trailer keeps it
// whole.
void AppendTrailer(QByteArray& packet, const QString& metadata) {
    if (metadata.isEmpty() && !packet.endsWith(kTrailerMark))
        return;
    const QByteArray text = metadata.toUtf8();
    char length[4];
    qToLittleEndian(quint32(text.size()), length);
    packet += text;
    packet.append(length, 4);
    packet.append(kTrailerMark, 8);
}

} // namespace

void WriteScriptDocument(const TJobTable& table, const QString& fileName, const QString& metadata) {
    QByteArray bytes = WriteBinaryPacket(table);
    AppendTrailer(bytes, metadata);
    SaveFileSafely(fileName, bytes);
}

void WritePlainScriptDocument(const TJobTable& table, const QString& fileName, const QString& metadata) {
    QByteArray bytes = WriteXmlPacket(table);
    AppendTrailer(bytes, metadata);
    SaveFileSafely(fileName, bytes);
}

QString ReadScriptDocument(TJobTable& table, const QString& fileName) {
    return LoadScriptDocument(table,
                              ReadWholeFile(fileName, kMaxScriptDocumentBytes, QStringLiteral("a script document")));
}

QString LoadScriptDocument(TJobTable& table, QByteArrayView bytes) {
    const qint64 size = bytes.size();
    // Any input shorter than 12 bytes is rejected, with or without a trailer.
    if (size < kTrailerSize)
        throw EBwError(QStringLiteral("File too small"));
    qint64 packetSize = size;
    QString metadata;
    if (bytes.last(8) == QByteArrayView(kTrailerMark, 8)) {
        const qint64 length = qFromLittleEndian<quint32>(bytes.data() + size - kTrailerSize);
        // Rejects a length that would reach back before the start of the bytes.
        if (length + kTrailerSize > size)
            throw EBwError(QStringLiteral("Corrupt metadata trailer"));
        // For a 100-byte file whose trailer declares 20 bytes, the packet is bytes 0 to 67, the
        // metadata 68 to 87, the length 88 to 91 and the mark 92 to 99.
        packetSize = size - kTrailerSize - length;
        metadata = QString::fromUtf8(bytes.data() + packetSize, length);
    }
    table.LoadScriptPacket(bytes.first(packetSize));
    return metadata;
}
