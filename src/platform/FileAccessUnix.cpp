#include "platform/FileAccess.h"

#include "platform/NativeFileName.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason the open file is refused, or empty text.
QString RefusalOf(int fd) {
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return qt_error_string(errno);
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("not a regular file");
    // Reads may wait again, as any read of a regular file does.
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        return qt_error_string(errno);
    return {};
}

} // namespace

QString OpenRegularFileForReading(QFile& file, const QString& name) {
    const QByteArray native = NativeFileName(name);
    if (native.isEmpty() || native.contains('\0'))
        return qt_error_string(ENOENT);
    // Not blocking: opening a pipe would wait for a writer before its kind could be asked.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    QString refusal = RefusalOf(fd);
    if (refusal.isEmpty() && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    if (refusal.isEmpty())
        refusal = file.errorString();
    ::close(fd);
    return refusal;
}

bool SameFile(const QString& first, const QString& second) {
    struct stat a = {};
    struct stat b = {};
    return ::stat(NativeFileName(first).constData(), &a) == 0 && ::stat(NativeFileName(second).constData(), &b) == 0 &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
