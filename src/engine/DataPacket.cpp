/*
 * Reads a data packet and loads its fields and rows into a memory table, choosing between the
 * binary and the XML reader by looking at the content, binary first.
 */
#include "DataPacket.h"

#include "Errors.h"

namespace {

// Skips one UTF-8 byte order mark, then whitespace; the packet counts as XML only if the first
// other character is '<', so empty or all-whitespace data is false.
bool LooksLikeXml(QByteArrayView data) {
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    for (const char c : data) {
        if (c == '<')
            return true;
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return false;
}

} // namespace

TPacket ReadPacket(QByteArrayView data) {
    if (IsBinaryPacket(data))
        return ReadBinaryPacket(data);
    if (LooksLikeXml(data))
        return ReadXmlPacket(data);
    // Reached only after both tests fail, so empty data gets its own message.
    if (data.isEmpty())
        throw EBwError(QStringLiteral("Empty data packet"));
    throw EBwError(QStringLiteral("Unknown data packet format"));
}

void LoadPacket(TMemTable& table, QByteArrayView data) {
    TPacket packet = ReadPacket(data);
    table.LoadData(packet.Fields, std::move(packet.Rows));
}
