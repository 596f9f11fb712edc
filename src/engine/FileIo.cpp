#include "FileIo.h"

#include "Errors.h"
#include "MessageText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

EBwError FileError(const QString& verb, const QString& fileName, const QString& reason) {
    return EBwError(QStringLiteral("Cannot %1 %2: %3").arg(verb, Quoted(fileName), reason));
}

// A short write is tried again for the rest, so that the system says why the rest cannot be written.
bool WriteAll(QIODevice& file, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

// Unbuffered, so that no byte waits in a buffer whose failure to reach the file the commit would not notice.
void SaveFileSafely(const QString& fileName, QByteArrayView bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw FileError(QStringLiteral("write"), fileName, file.errorString());
    if (!WriteAll(file, bytes) || !file.commit())
        throw FileError(QStringLiteral("write"), fileName, file.errorString());
}

QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes, const QString& what) {
    const QFileInfo info(fileName);
    if (!info.exists())
        throw FileError(QStringLiteral("open"), fileName, QStringLiteral("No such file or directory"));
    if (!info.isFile())
        throw FileError(QStringLiteral("read"), fileName, QStringLiteral("not a regular file"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("open"), fileName, file.errorString());
    // The size is asked of the open file: the name may have been given to another file meanwhile.
    const qint64 size = file.size();
    if (size > maxBytes)
        throw FileError(QStringLiteral("read"), fileName,
                        QStringLiteral("the file is %1, more than the %2 %3 may have")
                            .arg(ByteCountText(size), ByteCountText(maxBytes), what));
    QByteArray bytes = file.read(maxBytes + 1);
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
