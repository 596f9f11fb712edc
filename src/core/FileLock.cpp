#include "core/FileLock.h"

#include "core/Error.h"
#include "core/MessageText.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Reading, merging and writing a file of a few megabytes takes a fraction of this.
constexpr auto kStaleAfter = 10s;
// Longer than a stale lock lives, so that only a lock still renewed by a live updater makes us give up.
constexpr auto kGiveUpAfter = 30s;
// Short, as the lock is held only for a moment; Qt's own wait doubles its pause up to seconds.
constexpr auto kPause = 10ms;

QString LockFailure(const QLockFile& lock, const QString& fileName) {
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("another program has been updating it for %1 seconds").arg(kGiveUpAfter.count());
    case QLockFile::PermissionError:
        return QStringLiteral("no permission to create its lock file %1").arg(Quoted(lock.fileName()));
    default:
        return QFileInfo(fileName).absoluteDir().exists()
                   ? QStringLiteral("cannot create its lock file %1").arg(Quoted(lock.fileName()))
                   : QStringLiteral("the folder does not exist");
    }
}

} // namespace

TFileLock::TFileLock(const QString& fileName) : m_lock(fileName + QStringLiteral(".lock")) {
    m_lock.setStaleLockTime(kStaleAfter);
    const auto giveUp = std::chrono::steady_clock::now() + kGiveUpAfter;
    while (!m_lock.tryLock()) {
        if (m_lock.error() != QLockFile::LockFailedError || std::chrono::steady_clock::now() >= giveUp)
            throw EBwError(QStringLiteral("Cannot write %1: %2").arg(Quoted(fileName), LockFailure(m_lock, fileName)));
        QThread::msleep(kPause.count());
    }
}
