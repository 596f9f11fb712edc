#pragma once

#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>

// One output of the command line: standard output, standard error or the log file. Every write and every flush
// is checked; the first failure is kept with the system's reason and announced, so that a run can stop instead
// of losing more lines without a word.
class TCheckedOutput : public QIODevice {
    Q_OBJECT
public:
    TCheckedOutput(QIODevice& target, QString name);
    // Flushed before each write here, so that the lines of both keep their order when they go to one file.
    void FlushFirst(TCheckedOutput& other) { m_flushFirst = &other; }
    // Hands what the target buffers to the system.
    bool Flush();
    // The last flush and, for a file, its close.
    bool Finish();
    // Empty, or for example "cannot write standard output: No space left on device".
    const QString& Failure() const { return m_failure; }
    bool isSequential() const override { return true; }

signals:
    void WriteFailed();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void Fail();

    QIODevice& m_target;
    QString m_name;
    TCheckedOutput* m_flushFirst = nullptr;
    QString m_failure;
};

// The outputs of one command. Standard output is flushed before anything goes to standard error, so that both on
// one file (`>log 2>&1`) read in the order they were written.
class TCommandOutputs : public QObject {
    Q_OBJECT
public:
    TCommandOutputs(QIODevice& out, QIODevice& err);
    ~TCommandOutputs() override;
    QIODevice& Out() { return m_out; }
    QIODevice& Err() { return m_err; }
    // Opens the run's log file for appending; gives back the system's reason when it cannot.
    QString OpenLog(const QString& fileName);
    QIODevice* Log() { return m_log.get(); }
    void FlushAll();
    // The last flushes and closes, then one line on standard error for each output that could not be written.
    // False when one could not.
    bool Finish();

signals:
    void WriteFailed(); // the first failure of each output

private:
    TCheckedOutput m_out;
    TCheckedOutput m_err;
    QFile m_logFile;
    std::unique_ptr<TCheckedOutput> m_log;
};
