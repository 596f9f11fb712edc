#include "platform/UserEnvironment.h"

#include "core/Error.h"
#include "core/FileLock.h"
#include "core/MessageText.h"
#include "platform/FileIo.h"
#include "platform/UserEnvironmentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

// Ours alone: other files of the folder belong to the user or to other programs.
const QString kOwnFileName = QStringLiteral("60-brindlework.conf");

QString EnvironmentFolder() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // XDG base directories ignore a relative path.
    const QString base = QDir::isAbsolutePath(configHome) ? configHome : QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/environment.d");
}

// In systemd's order: names compared byte by byte, hidden files left out.
QStringList ConfFileNames(const QDir& folder) {
    QStringList names = folder.entryList({QStringLiteral("*.conf")}, QDir::Files | QDir::CaseSensitive, QDir::NoSort);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QFile::encodeName(a) < QFile::encodeName(b); });
    return names;
}

// Far more than any environment needs: the system passes at most 128 KB per variable to a program.
constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

QByteArray FileBytes(const QString& fileName) {
    return ReadWholeFile(fileName, kMaxFileBytes, QStringLiteral("a user environment file"));
}

// systemd skips a file it cannot read, and one holding a NUL byte; so do we.
QString ReadableText(const QString& fileName) {
    try {
        const QByteArray bytes = FileBytes(fileName);
        return bytes.contains('\0') ? QString() : QString::fromUtf8(bytes);
    } catch (const EBwError&) {
        return {};
    }
}

std::optional<QString> ProcessVariable(const QString& name) {
    const QByteArray key = name.toLocal8Bit();
    return qEnvironmentVariableIsSet(key.constData()) ? std::optional(qEnvironmentVariable(key.constData()))
                                                      : std::nullopt;
}

void CheckAssignment(const QString& name, const QString& value) {
    if (!IsEnvName(name))
        throw EBwError(QStringLiteral("%1 is not a valid environment variable name: use letters, digits and "
                                      "underscores, not starting with a digit.")
                           .arg(Quoted(name)));
    if (value.contains(QChar(0)))
        throw EBwError(
            QStringLiteral("The value for environment variable %1 contains a NUL character.").arg(Quoted(name)));
}

// All expanded values of a read together: a few lines that each double a value would otherwise take all memory.
constexpr qsizetype kMaxExpandedChars = 16 * 1024 * 1024;

struct TAssigned {
    QHash<QString, QString> Values;
    qsizetype Room = kMaxExpandedChars; // what the values still to come may add
};

void AssignFile(const QString& fileName, const TEnvLookup& lookup, TAssigned& assigned) {
    const TEnvFile file = ParseEnvFile(ReadableText(fileName));
    for (const TEnvAssignment& assignment : file.Assignments) {
        if (!assignment.Value || !IsEnvName(assignment.Name))
            continue;
        std::optional<QString> value = ExpandEnvValue(*assignment.Value, lookup, assigned.Room);
        if (!value)
            throw EBwError(QStringLiteral("Cannot read the user environment: the values set in %1 grow beyond %2 "
                                          "characters when expanded.")
                               .arg(Quoted(fileName))
                               .arg(kMaxExpandedChars));
        assigned.Room -= value->size();
        assigned.Values.insert(assignment.Name, *std::move(value));
    }
}

// Our file must be read whole before it is replaced, or its other lines would be lost.
QString OwnFileText(const QString& fileName) {
    if (!QFileInfo::exists(fileName))
        return {};
    const QByteArray bytes = FileBytes(fileName);
    if (bytes.contains('\0'))
        throw EBwError(QStringLiteral("Cannot write %1: it holds a NUL byte, for which systemd ignores the whole file; "
                                      "remove that byte first.")
                           .arg(Quoted(fileName)));
    return QString::fromUtf8(bytes);
}

} // namespace

QString ReadUserEnvironment(const QString& name) {
    const QDir folder(EnvironmentFolder());
    TAssigned assigned;
    const TEnvLookup lookup = [&assigned](const QString& variable) {
        const auto found = assigned.Values.constFind(variable);
        return found != assigned.Values.cend() ? std::optional(*found) : ProcessVariable(variable);
    };
    for (const QString& fileName : ConfFileNames(folder))
        AssignFile(folder.filePath(fileName), lookup, assigned);
    return assigned.Values.value(name);
}

void WriteUserEnvironment(const QString& name, const QString& value) {
    CheckAssignment(name, value);
    const QDir folder(EnvironmentFolder());
    if (!folder.exists())
        throw EBwError(
            QStringLiteral("The user environment folder %1 does not exist; create it to keep user variables.")
                .arg(Quoted(QDir::toNativeSeparators(folder.path()))));
    const QString fileName = folder.filePath(kOwnFileName);
    // systemd reads only *.conf files, so the lock file beside ours is not taken for one.
    const TFileLock lock(fileName);
    const QString before = OwnFileText(fileName);
    const QString after = WithEnvAssignment(before, name, value);
    if (after != before) // also keeps an empty value from creating the file
        SaveFileSafely(fileName, after.toUtf8());
}

void AnnounceEnvironmentChange() {
    // environment.d is read when a session starts: there is no one to tell.
}
