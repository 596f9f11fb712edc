#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>

class QIODevice;

// Writes a file piece by piece into a temporary file beside the target, which Commit renames over the target once
// every byte reached the file: a failed or abandoned write never destroys or cuts the previous file and leaves no
// temporary file behind. Write and Commit throw EBwError naming the file and the system's reason ("No space left
// on device"). For content of any size (copies, archives); SaveFileSafely is the same for bytes in memory.
class TSafeFileWriter {
public:
    explicit TSafeFileWriter(const QString& fileName); // throws when the temporary file cannot be made
    void Write(QByteArrayView bytes);
    void Commit();
    // The temporary file, for writers that need a device (a library writing through a file descriptor).
    QFileDevice& Device() { return m_file; }
    [[noreturn]] void Fail(); // throws the device's reason, naming the target

private:
    QString m_fileName;
    QSaveFile m_file;
};

void SaveFileSafely(const QString& fileName, QByteArrayView bytes);

// Writes every byte, trying a short write again for the rest so that a failure comes with the system's reason
// (the device's errorString()). False when a write fails.
bool WriteAll(QIODevice& device, QByteArrayView bytes);

// The whole content of a regular file of at most `maxBytes` bytes. Throws EBwError naming the file when it is
// not a regular file (a folder, a device, a pipe: they could be endless or never answer), when it is larger, or
// when it cannot be read. `what` names the kind of file in the size message ("a script document").
QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes, const QString& what);

// A byte count as people read it: "512 MB", "3.0 GB", "20 KB", "10 bytes".
QString ByteCountText(qint64 bytes);
