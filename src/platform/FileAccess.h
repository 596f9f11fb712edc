#pragma once

#include <QString>

class QFile;

// Opens the file for reading when it is a regular file; a folder, a device or a pipe is refused without waiting
// on it (a pipe may never answer, a device never end). The name may hold bytes outside UTF-8 (NativeFileName.h).
// Gives back empty text when the file is open, otherwise the reason: the system's, or "not a regular file".
QString OpenRegularFileForReading(QFile& file, const QString& name);

// Whether both names lead to one existing file, whatever their spelling: through other folders, symbolic links
// or hard links.
bool SameFile(const QString& first, const QString& second);
