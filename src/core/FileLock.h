#pragma once

#include <QLockFile>
#include <QString>

// Holds "<file>.lock" beside a file while this process reads, changes and writes that file, so that programs
// updating it at the same time take turns instead of each writing back what it read before the others wrote.
// A lock left behind by a process that ended, or held far longer than any update takes, is taken over.
class TFileLock {
public:
    // Waits for its turn. Throws EBwError naming the file when the lock file cannot be made, or when another
    // program keeps the lock for longer than an update could take.
    explicit TFileLock(const QString& fileName);

private:
    QLockFile m_lock;
};
