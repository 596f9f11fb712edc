/*
 * Tells the two packet forms apart by content and checks field names and date-times against the
 * limits that both forms share. ReadPacket tries the binary magic first, then an XML opening, and
 * only after both fail reports empty or unknown input. LoadPacket passes the parsed fields and
 * rows to TMemTable::LoadData, which can still refuse them, for example when auto-increment
 * numbers run out.
 */
#include "table/DataPacket.h"

#include "core/Error.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>

namespace {

struct TCodeRange {
    char32_t First, Last;
};

// The Name production of XML 1.0: the characters a name may start with, and those it may continue with.
constexpr TCodeRange kNameStart[] = {
    {':', ':'},       {'A', 'Z'},       {'_', '_'},       {'a', 'z'},         {0xC0, 0xD6},     {0xD8, 0xF6},
    {0xF8, 0x2FF},    {0x370, 0x37D},   {0x37F, 0x1FFF},  {0x200C, 0x200D},   {0x2070, 0x218F}, {0x2C00, 0x2FEF},
    {0x3001, 0xD7FF}, {0xF900, 0xFDCF}, {0xFDF0, 0xFFFD}, {0x10000, 0xEFFFF},
};
constexpr TCodeRange kNameMore[] = {
    {'-', '-'}, {'.', '.'}, {'0', '9'}, {0xB7, 0xB7}, {0x300, 0x36F}, {0x203F, 0x2040},
};

// Inclusive on both ends: a code point matches when it lies within any one of the ranges.
template <size_t N> bool InRanges(char32_t c, const TCodeRange (&ranges)[N]) {
    return std::any_of(std::begin(ranges), std::end(ranges), [c](TCodeRange r) { return c >= r.First && c <= r.Last; });
}

// Skips a UTF-8 byte order mark, then whitespace; the first other byte must be '<'. Empty or
// all-whitespace input gives false.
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

// isValidUtf16 rules out lone surrogates, so toUcs4 yields whole code points and codes.first()
// exists. The first character must come from the start set, and the rest from either set: "a-1"
// passes, "1a" does not.
bool IsPacketFieldName(const QString& name) {
    if (name.isEmpty() || !name.isValidUtf16())
        return false;
    const QList<uint> codes = name.toUcs4();
    return InRanges(codes.first(), kNameStart) && std::all_of(codes.begin() + 1, codes.end(), [](uint c) {
               return InRanges(c, kNameStart) || InRanges(c, kNameMore);
           });
}

bool IsPacketDateTime(const QDateTime& value) {
    // The year is taken in local time, so a value's acceptance depends on the zone it is shown in.
    const int year = value.toLocalTime().date().year();
    return value.isValid() && year >= 1 && year <= 9999;
}

TPacket ReadPacket(QByteArrayView data) {
    if (IsBinaryPacket(data))
        return ReadBinaryPacket(data);
    if (LooksLikeXml(data))
        return ReadXmlPacket(data);
    // Empty data reaches this test only because it fails both format checks above.
    if (data.isEmpty())
        throw EBwError(QStringLiteral("Empty data packet"));
    throw EBwError(QStringLiteral("Unknown data packet format"));
}

void LoadPacket(TMemTable& table, QByteArrayView data) {
    TPacket packet = ReadPacket(data);
    table.LoadData(packet.Fields, std::move(packet.Rows));
}
