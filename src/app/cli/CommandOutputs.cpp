/*
 * Wraps each command-line output in a TCheckedOutput, which passes writes straight to its target.
 * It records the first failed write, flush or close along with the target's reason, and signals
 * WriteFailed once for each output. TCommandOutputs owns the wrappers for standard output and
 * standard error, and a log-file wrapper once OpenLog succeeds. Callers write through Out, Err and
 * Log, call FlushAll while running, and call Finish once at the end, which closes files and
 * reports each recorded failure on standard error.
 */
#include "app/cli/CommandOutputs.h"

#include "core/MessageText.h"
#include "platform/FileIo.h"
#include "platform/NativeFileName.h"

TCheckedOutput::TCheckedOutput(QIODevice& target, QString name) : m_target(target), m_name(std::move(name)) {
    // Write-only and unbuffered, so every write goes through writeData to the target.
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 TCheckedOutput::writeData(const char* data, qint64 size) {
    if (m_flushFirst)
        m_flushFirst->Flush();
    // The full size counts as taken only when WriteAll succeeds; otherwise the failure is recorded
    // and -1 tells the writer that nothing was taken.
    if (WriteAll(m_target, QByteArrayView(data, size)))
        return size;
    Fail();
    return -1;
}

// A file's buffer (the C library's, for the standard streams) meets the system only here, so that is where a full
// disk shows.
bool TCheckedOutput::Flush() {
    auto* file = qobject_cast<QFileDevice*>(&m_target);
    // A device that is not a file, or a file already closed, has no buffer here to hand over, so
    // it counts as flushed.
    if (!file || !file->isOpen() || file->flush())
        return true;
    Fail();
    return false;
}

bool TCheckedOutput::Finish() {
    const bool flushed = Flush();
    auto* file = qobject_cast<QFileDevice*>(&m_target);
    if (!file || !file->isOpen())
        return flushed;
    // Closing a file writes out what is left, so its error is checked after the close too; a
    // failed close fails Finish even when the flush succeeded.
    file->close();
    if (file->error() == QFileDevice::NoError)
        return flushed;
    Fail();
    return false;
}

void TCheckedOutput::Fail() {
    // Only the first failure is kept and signalled, so WriteFailed fires at most once per output.
    if (!m_failure.isEmpty())
        return;
    const QString reason = m_target.errorString();
    m_failure = QStringLiteral("cannot write ") + m_name + QStringLiteral(": ") +
                (reason.isEmpty() ? QStringLiteral("the write failed") : reason);
    emit WriteFailed();
}

TCommandOutputs::TCommandOutputs(QIODevice& out, QIODevice& err)
    : m_out(out, QStringLiteral("standard output")), m_err(err, QStringLiteral("standard error")) {
    // This is the only flush link: standard output never flushes standard error, and the log
    // flushes neither.
    m_err.FlushFirst(m_out);
    // Each output's first failure is passed on as the outputs' own WriteFailed, so one connection
    // hears about a failure on any stream.
    connect(&m_out, &TCheckedOutput::WriteFailed, this, &TCommandOutputs::WriteFailed);
    connect(&m_err, &TCheckedOutput::WriteFailed, this, &TCommandOutputs::WriteFailed);
}

TCommandOutputs::~TCommandOutputs() = default;

// Unbuffered, so that a log file that cannot take a line says so at that line.
QString TCommandOutputs::OpenLog(const QString& fileName) {
    m_logFile.setFileName(fileName);
    // Append keeps the lines of earlier runs, and Text writes line feeds as the platform's text
    // line ending. On failure no wrapper is made and Log stays null.
    if (!m_logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        return m_logFile.errorString();
    m_log =
        std::make_unique<TCheckedOutput>(m_logFile, QStringLiteral("log file \"%1\"").arg(PrintableFileName(fileName)));
    connect(m_log.get(), &TCheckedOutput::WriteFailed, this, &TCommandOutputs::WriteFailed);
    return {};
}

void TCommandOutputs::FlushAll() {
    m_out.Flush();
    m_err.Flush();
    if (m_log)
        m_log->Flush();
}

bool TCommandOutputs::Finish() {
    // Standard output and the log are finished before standard error is flushed, so their failures
    // are known before standard error reports them; standard error is only flushed, since the
    // report lines still follow.
    m_out.Finish();
    if (m_log)
        m_log->Finish();
    m_err.Flush();
    bool written = true;
    // Failures are reported in the order standard output, log, standard error; the null log
    // pointer is skipped when no log was opened.
    for (const TCheckedOutput* output : {&m_out, m_log.get(), &m_err}) {
        if (!output || output->Failure().isEmpty())
            continue;
        written = false;
        // Written to standard error itself: if it had already failed, this write fails too, and
        // Fail ignores it after the first failure.
        m_err.write((QStringLiteral("brindlework: ") + Printable(output->Failure()) + u'\n').toUtf8());
    }
    // Pushes the report lines out; the result reflects only the failures known before they were
    // written.
    m_err.Flush();
    return written;
}
