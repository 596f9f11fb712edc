/*
 * Carries Unix file names whose bytes are not valid UTF-8 through QString. FileNameFromNative
 * turns each undecodable byte into the code unit 0xDC00 plus that byte, and NativeFileName turns
 * each such escape back into its byte while encoding the text between escapes as UTF-8.
 * IsByteEscape separates an escape from the low half of a real surrogate pair; QtCanOpen and
 * PrintableFileName depend on it too.
 */
#include "platform/NativeFileName.h"

#include "core/MessageText.h"

#include <QDir>

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The escape at `at` stands for a byte unless it is the second half of a surrogate pair.
bool IsByteEscape(QStringView name, qsizetype at) {
    const char16_t c = name[at].unicode();
    return c >= kFirstEscape && c <= kLastEscape && (at == 0 || !name[at - 1].isHighSurrogate());
}

} // namespace

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to skip the program's own name.
    for (int at = 1; at < argc; ++at)
        arguments.append(FileNameFromNative(argv[at]));
    return arguments;
}

QString FileNameFromNative(QByteArrayView bytes) {
    // A valid name takes a single conversion; the byte-by-byte walk runs only when some byte is
    // invalid.
    if (QUtf8StringView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    QString name;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype length = Utf8SequenceLength(bytes, at);
        if (length == 0) {
            // A byte that starts no valid sequence becomes one escape; for example, a lone 0xE9
            // becomes U+DCE9.
            name += QChar(char16_t(0xDC00 + uchar(bytes[at])));
            ++at;
            continue;
        }
        name += QString::fromUtf8(bytes.sliced(at, length));
        at += length;
    }
    return name;
}

QByteArray NativeFileName(QStringView name) {
    QByteArray bytes;
    qsizetype runStart = 0;
    for (qsizetype at = 0; at < name.size(); ++at) {
        if (!IsByteEscape(name, at))
            continue;
        bytes += name.sliced(runStart, at - runStart).toUtf8();
        // Subtracting 0xDC00 restores the byte, so U+DCE9 gives 0xE9. The text since the previous
        // escape is encoded as one UTF-8 run before it.
        bytes += char(name[at].unicode() - 0xDC00);
        runStart = at + 1;
    }
    // Appends the text after the last escape, which is the whole name when there are no escapes.
    return bytes + name.sliced(runStart).toUtf8();
}

// QFileInfo would take the name through the system's encoding and lose the bytes that are not UTF-8.
QString AbsoluteFileName(const QString& name) {
    return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

bool QtCanOpen(QStringView name) {
    for (qsizetype at = 0; at < name.size(); ++at)
        if (IsByteEscape(name, at))
            return false;
    return true;
}

QString PrintableFileName(QStringView name) {
    // Goes through the native bytes, so escapes appear as the original bytes for PrintableBytes to
    // show.
    return PrintableBytes(NativeFileName(name));
}
