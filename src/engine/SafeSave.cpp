/*
 * Saves bytes through QSaveFile, so the target is replaced only by a complete new file.
 */
#include "SafeSave.h"

#include "Errors.h"

#include <QSaveFile>

void SaveFileSafely(const QString& fileName, QByteArrayView bytes) {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EBwError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
    // A short write skips commit, so the temporary file is discarded and the old file stays as it
    // was.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.commit())
        throw EBwError(QStringLiteral("Cannot write \"%1\": %2").arg(fileName, file.errorString()));
}
