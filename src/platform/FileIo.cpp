#include "platform/FileIo.h"

#include "core/Error.h"
#include "platform/FileAccess.h"
#include "platform/NativeFileName.h"

#include <QFile>

#include <algorithm>

namespace {

EBwError FileError(const QString& verb, const QString& fileName, const QString& reason) {
    return EBwError(QStringLiteral("Cannot %1 \"%2\": %3").arg(verb, PrintableFileName(fileName), reason));
}

// Reads to the end, but no more than `limit` bytes, in a buffer of the expected size (rather than one of the
// limit): the file may have grown since its size was asked.
QByteArray ReadAtMost(QFile& file, qint64 expected, qint64 limit) {
    QByteArray bytes(std::min(expected + 1, limit), Qt::Uninitialized);
    qint64 done = 0;
    while (done < limit) {
        if (done == bytes.size())
            bytes.resize(std::min(2 * done, limit));
        const qint64 read = file.read(bytes.data() + done, bytes.size() - done);
        if (read <= 0)
            break;
        done += read;
    }
    bytes.resize(done);
    return bytes;
}

} // namespace

// A short write is tried again for the rest, so that the system says why the rest cannot be written.
bool WriteAll(QIODevice& device, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = device.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Unbuffered, so that no byte waits in a buffer whose failure to reach the file the commit would not notice.
TSafeFileWriter::TSafeFileWriter(const QString& fileName) : m_fileName(fileName), m_file(fileName) {
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        Fail();
}

void TSafeFileWriter::Write(QByteArrayView bytes) {
    if (!WriteAll(m_file, bytes))
        Fail();
}

void TSafeFileWriter::Commit() {
    if (!m_file.commit())
        Fail();
}

void TSafeFileWriter::Fail() {
    throw FileError(QStringLiteral("write"), m_fileName, m_file.errorString());
}

void SaveFileSafely(const QString& fileName, QByteArrayView bytes) {
    TSafeFileWriter file(fileName);
    file.Write(bytes);
    file.Commit();
}

QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes, const QString& what) {
    QFile file;
    const QString refusal = OpenRegularFileForReading(file, fileName);
    if (!refusal.isEmpty())
        throw FileError(QStringLiteral("open"), fileName, refusal);
    // The size is asked of the open file: the name may have been given to another file meanwhile.
    const qint64 size = file.size();
    if (size > maxBytes)
        throw FileError(QStringLiteral("read"), fileName,
                        QStringLiteral("the file is %1, more than the %2 %3 may have")
                            .arg(ByteCountText(size), ByteCountText(maxBytes), what));
    QByteArray bytes = ReadAtMost(file, size, maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileError(QStringLiteral("read"), fileName, file.errorString());
    if (bytes.size() > maxBytes)
        throw FileError(QStringLiteral("read"), fileName,
                        QStringLiteral("the file grew beyond the %1 %2 may have").arg(ByteCountText(maxBytes), what));
    return bytes;
}

QString ByteCountText(qint64 bytes) {
    constexpr qint64 kKilo = 1024;
    const auto scaled = [bytes](qint64 unit, const char* name) -> QString {
        const bool whole = bytes % unit == 0;
        return QString::number(double(bytes) / double(unit), 'f', whole ? 0 : 1) + u' ' + QLatin1StringView(name);
    };
    if (bytes >= kKilo * kKilo * kKilo)
        return scaled(kKilo * kKilo * kKilo, "GB");
    if (bytes >= kKilo * kKilo)
        return scaled(kKilo * kKilo, "MB");
    if (bytes >= kKilo)
        return scaled(kKilo, "KB");
    return QStringLiteral("%1 bytes").arg(bytes);
}
