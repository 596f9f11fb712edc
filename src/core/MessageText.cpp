/*
 * Turns text and raw bytes into printable message text. C0 controls, DEL, C1 controls and
 * U+2028/U+2029 become escapes, and bytes that are not valid UTF-8 become \x escapes, one byte at
 * a time. Quoted and QuotedBytes wrap the result in double quotes.
 */
#include "core/MessageText.h"

namespace {

// "\x1B" for a byte or a character below 256, "\u2028" above.
QString HexEscape(uint code) {
    const bool small = code <= 0xff;
    return (small ? QLatin1StringView("\\x") : QLatin1StringView("\\u")) +
           QString::number(code, 16).toUpper().rightJustified(small ? 2 : 4, u'0');
}

bool NeedsEscape(char16_t c) {
    // Line and paragraph separators are escaped along with the controls, since they would break a
    // message line.
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

void AppendEscape(QString& out, char16_t c) {
    // Line feed, carriage return and tab get their short escapes; every other escaped character
    // gets the hex form.
    switch (c) {
    case u'\n':
        out += QLatin1StringView("\\n");
        return;
    case u'\r':
        out += QLatin1StringView("\\r");
        return;
    case u'\t':
        out += QLatin1StringView("\\t");
        return;
    default:
        break;
    }
    out += HexEscape(c);
}

} // namespace

qsizetype Utf8SequenceLength(QByteArrayView bytes, qsizetype at) {
    const auto lead = uchar(bytes[at]);
    // Continuation bytes 80 to BF and the lead bytes C0, C1 and F5 to FF give 0, since they cannot
    // start a valid sequence.
    const qsizetype length = lead < 0x80                    ? 1
                             : lead >= 0xc2 && lead <= 0xdf ? 2
                             : lead >= 0xe0 && lead <= 0xef ? 3
                             : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                            : 0;
    // A sequence that runs past the end is not accepted, so a cut-off character is escaped byte by
    // byte.
    if (length == 0 || at + length > bytes.size())
        return 0;
    // The full check covers continuation bytes that the lead byte alone does not test.
    return QUtf8StringView(bytes.sliced(at, length)).isValidUtf8() ? length : 0;
}

QString Printable(QStringView text) {
    qsizetype first = 0;
    // Finds the first character that needs an escape; text with none is returned without being
    // rebuilt.
    while (first < text.size() && !NeedsEscape(text[first].unicode()))
        ++first;
    if (first == text.size())
        return text.toString();
    QString out = text.first(first).toString();
    for (const QChar c : text.sliced(first)) {
        if (NeedsEscape(c.unicode()))
            AppendEscape(out, c.unicode());
        else
            out += c;
    }
    return out;
}

QString Quoted(QStringView text) {
    return u'"' + Printable(text) + u'"';
}

QString QuotedBytes(QByteArrayView bytes) {
    return u'"' + PrintableBytes(bytes) + u'"';
}

QString PrintableBytes(QByteArrayView bytes) {
    QString out;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            // An invalid byte is escaped on its own and the scan resumes at the next byte, so "a",
            // FF, "b" gives a\xFFb and the valid text around it is kept.
            out += HexEscape(uchar(bytes[at]));
            ++at;
            continue;
        }
        // Valid sequences still pass through Printable, so a control character encoded as valid
        // UTF-8 is escaped too.
        out += Printable(QString::fromUtf8(bytes.sliced(at, length)));
        at += length;
    }
    return out;
}
