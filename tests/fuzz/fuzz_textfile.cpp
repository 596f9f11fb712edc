// The text-file decoder and the list-file splitter: decoding keeps every character, and lines split and join
// back as a list file holds them.
#include "core/TextLines.h"
#include "engine/TextFile.h"
#include "fuzz_support.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

// The byte each character of Windows-1252 stands for; every byte gives a character of its own.
QHash<char16_t, char> Windows1252Bytes() {
    QHash<char16_t, char> byteOf;
    for (int byte = 0; byte < 256; ++byte)
        byteOf.insert(Windows1252()[size_t(byte)], char(byte));
    if (byteOf.size() != 256)
        FuzzFailure("two bytes of Windows-1252 give the same character");
    return byteOf;
}

// The bytes the text came from when every character stands for one byte of Windows-1252; empty when a character
// stands for none.
QByteArray EncodeWindows1252(const QString& text) {
    static const QHash<char16_t, char> byteOf = Windows1252Bytes();
    QByteArray bytes;
    for (const QChar c : text) {
        const auto it = byteOf.constFind(c.unicode());
        if (it == byteOf.cend())
            return {};
        bytes += *it;
    }
    return bytes;
}

// The code units after a UTF-16 byte-order mark, read without a decoder.
QString Utf16Units(QByteArrayView bytes, bool littleEndian) {
    QString units;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        const uchar first = uchar(bytes[i]), second = uchar(bytes[i + 1]);
        units += QChar(littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second));
    }
    return units;
}

// Valid UTF-8 is read as UTF-8, valid UTF-16 after its byte-order mark as UTF-16, anything else byte by byte:
// each way, no character is lost.
void CheckDecoded(QByteArrayView bytes, const QString& text) {
    if (QUtf8StringView(bytes).isValidUtf8()) {
        const QByteArrayView body = bytes.startsWith(kUtf8Mark) ? bytes.sliced(kUtf8Mark.size()) : bytes;
        if (text.toUtf8() != body)
            FuzzFailure("valid UTF-8 did not decode to its own characters:", Shown(text));
        return;
    }
    const bool littleEndian = bytes.startsWith("\xFF\xFE"), bigEndian = bytes.startsWith("\xFE\xFF");
    if ((littleEndian || bigEndian) && bytes.size() % 2 == 0) {
        const QString units = Utf16Units(bytes, littleEndian);
        if (units.isValidUtf16()) {
            if (text != units)
                FuzzFailure("valid UTF-16 did not decode to its own characters:", Shown(text));
            return;
        }
    }
    if (text.size() != bytes.size() || EncodeWindows1252(text) != bytes)
        FuzzFailure("8-bit text did not decode byte by byte:", Shown(text));
}

// Every CR LF, lone CR and lone LF as CR LF, and a CR LF after a last line without one.
QString WithCrLfBreaks(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' || text[i] == u'\n') {
            out += kCrLf;
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    if (!text.isEmpty() && !text.endsWith(u'\r') && !text.endsWith(u'\n'))
        out += kCrLf;
    return out;
}

void CheckLines(const QString& text) {
    const QStringList lines = SplitTextLines(text);
    for (const QString& line : lines) {
        if (HasLineBreak(line))
            FuzzFailure("a line holds a line break:", Shown(line));
    }
    const QString joined = LinesText(lines);
    if (joined != WithCrLfBreaks(text))
        FuzzFailure("the lines do not join back to the text with CR LF breaks:", Shown(joined));
    if (SplitTextLines(joined) != lines)
        FuzzFailure("joined lines split into other lines");
    // What ListSave writes, ListLoad reads back, but for a first character U+FEFF, taken for a byte-order mark.
    if (!joined.startsWith(QChar(0xFEFF)) && SplitTextLines(DecodeTextFile(joined.toUtf8(), Windows1252())) != lines)
        FuzzFailure("a saved list reads back with other lines");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(data, qsizetype(size));
    const QString text = DecodeTextFile(bytes, Windows1252());
    CheckDecoded(bytes, text);
    CheckLines(text);
    return 0;
}
