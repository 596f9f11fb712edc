/*
 * Implements the file checks on Windows. OpenRegularFileForReading asks QFileInfo about the name
 * before opening it. SameFile compares the volume serial number and the file index the system
 * reports for each name, so different spellings or links that reach one file compare equal.
 */
#include "platform/FileAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include <windows.h>

namespace {

struct TFileIdentity {
    DWORD Volume = 0;
    DWORD IndexHigh = 0;
    DWORD IndexLow = 0;
};

std::optional<TFileIdentity> IdentityOf(const QString& name) {
    const QString native = QDir::toNativeSeparators(name);
    // Access 0 requests no read or write rights, and the share flags avoid conflicts with other
    // openers. FILE_FLAG_BACKUP_SEMANTICS lets a folder be opened as well as a file.
    const HANDLE handle = CreateFileW(reinterpret_cast<LPCWSTR>(native.utf16()), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(handle, &information) != FALSE;
    // The handle is closed before the result is checked, so it is released whether or not the
    // query succeeded.
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    return TFileIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow};
}

} // namespace

// Windows has no pipes or devices among the names a user gives as documents; asking first is enough here.
QString OpenRegularFileForReading(QFile& file, const QString& name) {
    const QFileInfo info(name);
    if (!info.exists())
        return QStringLiteral("No such file or directory");
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    file.setFileName(name);
    return file.open(QIODevice::ReadOnly) ? QString() : file.errorString();
}

bool SameFile(const QString& first, const QString& second) {
    const std::optional<TFileIdentity> a = IdentityOf(first);
    const std::optional<TFileIdentity> b = IdentityOf(second);
    // A name that cannot be opened or queried makes the answer false, even when both names are
    // spelled identically.
    return a && b && a->Volume == b->Volume && a->IndexHigh == b->IndexHigh && a->IndexLow == b->IndexLow;
}
