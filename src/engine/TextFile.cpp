#include "engine/TextFile.h"

#include "platform/FileIo.h"

#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr size_t kWindows1252First = 0x80;
constexpr char16_t kWindows1252High[] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

TCodePage MakeWindows1252() {
    TCodePage page{};
    for (size_t byte = 0; byte < page.size(); ++byte)
        page[byte] = char16_t(byte);
    std::copy(std::begin(kWindows1252High), std::end(kWindows1252High), page.begin() + kWindows1252First);
    return page;
}

std::optional<QStringConverter::Encoding> Utf16ByOrderMark(QByteArrayView bytes) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    if (bytes.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (bytes.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

// Nothing when the bytes are not valid in the encoding; a leading byte-order mark is dropped.
std::optional<QString> DecodeStrictly(QStringConverter::Encoding encoding, QByteArrayView bytes) {
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // The UTF-16 decoder passes a surrogate without its partner through.
    if (decoder.hasError() || !text.isValidUtf16())
        return std::nullopt;
    return text;
}

QString DecodeEightBit(QByteArrayView bytes, const TCodePage& page) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(page[uchar(byte)]);
    return text;
}

// UTF-16 when a byte-order mark says so, else UTF-8; nothing when the bytes are not valid in it.
std::optional<QString> DecodeUnicode(QByteArrayView bytes) {
    return DecodeStrictly(Utf16ByOrderMark(bytes).value_or(QStringConverter::Utf8), bytes);
}

} // namespace

QString DecodeTextFile(QByteArrayView bytes, const TCodePage& eightBit) {
    std::optional<QString> text = DecodeUnicode(bytes);
    return text ? *std::move(text) : DecodeEightBit(bytes, eightBit);
}

// The system is asked only for text that needs its code page.
QString DecodeTextFile(QByteArrayView bytes) {
    if (std::optional<QString> text = DecodeUnicode(bytes))
        return *std::move(text);
    const std::optional<TCodePage> system = SystemCodePage();
    return DecodeEightBit(bytes, system ? *system : Windows1252());
}

const TCodePage& Windows1252() {
    static const TCodePage page = MakeWindows1252();
    return page;
}

QString ReadTextFile(const QString& fileName, qint64 maxBytes, const QString& what) {
    return DecodeTextFile(ReadWholeFile(fileName, maxBytes, what));
}
