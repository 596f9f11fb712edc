#pragma once

#include <QByteArrayView>
#include <QString>

// Writes a temporary file beside the target and renames it over the target, so a failed save never
// destroys the previous file. Throws EBwError naming the file and the reason.
void SaveFileSafely(const QString& fileName, QByteArrayView bytes);
