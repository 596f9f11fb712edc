/*
 * Shared test helpers. They build job rows, inspect panes, variables and files, make special
 * files, and copy through /bin/sh. Two guard objects restore an environment variable or the file
 * size limit when they go. RunChildrenTogether and WaitForTheStart work as a pair: children of
 * this executable report "ready", and the parent sends "start" only once every child has reported.
 */
#include "support/TestSupport.h"

#include "core/Error.h"
#include "engine/JobBase.h"
#include "engine/VariableManager.h"
#include "platform/NativeFileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <vector>
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
// Only where sys/resource.h exists does TFileSizeLimit change the limit; elsewhere it does
// nothing, and Active stays false.
#define BW_HAS_FILE_SIZE_LIMIT 1
#endif

void AddActionRow(TJobTable& table, const QString& name, const QString& summary, const TJobBase* action) {
    table.InsertActionRow(name, summary, action, table.RecordCount() + 1);
}

QString WithoutTime(const QString& logLine) {
    // The text is cut at the first '>', and the '>' itself stays in the result.
    return logLine.mid(logLine.indexOf(u'>'));
}

bool HasControlCharacter(const QString& text, const QString& allowed) {
    // Tab, CR and LF count as control characters too, unless they are listed in allowed, for
    // example allowed "\t".
    return std::any_of(text.begin(), text.end(),
                       [&](QChar c) { return c.category() == QChar::Other_Control && !allowed.contains(c); });
}

QString ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const EBwError& error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

void AttachPanes(TJobBase& action, TPanes& panes) {
    // These are plain pointers, so the panes must outlive every use the action makes of them.
    action.OutputPane = &panes.Output;
    action.ErrorsPane = &panes.Errors;
    action.LogPane = &panes.Log;
}

QString StoredValue(const QString& name) {
    QString value;
    return TheVariableManager().GetValue(name, value) ? value : QStringLiteral("(absent)");
}

QString PdfText(const QString& pdf) {
    // An empty result stands for a missing tool, so the caller can skip; a PDF without text also
    // gives empty output.
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    // The output file "-" sends the text to standard output, which is read once the process ends.
    process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString MakeFileOfKind(const QString& folder, const QString& kind, qint64 size) {
    // kind is both the file name inside folder and the selector.
    const QString path = QDir(folder).filePath(kind);
    if (kind == u"folder")
        return QDir(folder).mkdir(kind) ? path : QString();
    if (kind == u"fifo") {
        const QString mkfifo = QStandardPaths::findExecutable(QStringLiteral("mkfifo"));
        return !mkfifo.isEmpty() && QProcess::execute(mkfifo, {path}) == 0 ? path : QString();
    }
    if (kind == u"sparse") {
        QFile sparse(path);
        return sparse.open(QIODevice::WriteOnly) && sparse.resize(size) ? path : QString();
    }
    // Any other kind is taken as an existing path such as "/dev/zero", checked as given rather
    // than inside folder.
    return QFile::exists(kind) ? kind : QString();
}

QString ShellWord(const QString& name) {
    QString octal;
    for (const char byte : NativeFileName(name))
        octal += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    return QStringLiteral("\"$(printf '%1')\"").arg(octal);
}

bool CopyThroughShell(const QString& source, const QString& target) {
    const QString shell = QStringLiteral("/bin/sh");
    // "sh" becomes $0, and the source arrives as $1 through Qt's own argument passing; only the
    // target goes through ShellWord.
    return QFile::exists(shell) &&
           QProcess::execute(shell, {QStringLiteral("-c"), QStringLiteral("cp \"$1\" ") + ShellWord(target),
                                     QStringLiteral("sh"), source}) == 0;
}

void WriteToPane(TextPane& pane, const QString& step) {
    // Everything after the first colon is taken, so "line:a:b" adds the line "a:b"; for "clear"
    // the text is empty.
    const QString text = step.section(u':', 1);
    if (step.startsWith(u"line:"))
        pane.AddLine(text);
    else if (step.startsWith(u"append:"))
        pane.AppendText(text);
    else if (step == u"clear")
        pane.Clear();
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    // A marker is returned instead of an empty array, so an unreadable file differs from an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    // The result is true only when the open succeeds and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList FolderEntries(const QString& folder) {
    // Hidden and System are included, so dot files and special files such as pipes are listed too.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name);
}

TSavedVariable::TSavedVariable(const char* name)
    : m_name(name), m_value(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt) {}

TSavedVariable::~TSavedVariable() {
    if (m_value)
        qputenv(m_name, *m_value);
    else
        qunsetenv(m_name);
}

#ifdef BW_HAS_FILE_SIZE_LIMIT
TFileSizeLimit::TFileSizeLimit(qint64 bytes) {
    rlimit limit{};
    // If the limit cannot be read, nothing is saved: Active is false, and the destructor does
    // nothing.
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    m_previousLimit = limit.rlim_cur;
    m_saved = true;
    // SIGXFSZ is ignored, so a write past the limit fails instead of ending the test process. The
    // old handler is kept to restore.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes. If bytes exceeds the hard limit, setrlimit fails and Active is
    // false, but m_saved still makes the destructor restore the signal handler.
    limit.rlim_cur = rlim_t(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

TFileSizeLimit::~TFileSizeLimit() {
    if (!m_saved)
        return;
    rlimit limit{};
    // The limits are read again, so the current hard limit is written back along with the saved
    // soft limit.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_previousLimit);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}
#else
TFileSizeLimit::TFileSizeLimit(qint64) {}
TFileSizeLimit::~TFileSizeLimit() = default;
#endif

namespace {

// The first argument that marks a process as a child started by RunChildrenTogether.
const QString kChildRole = QStringLiteral("--child-of-test");

} // namespace

QStringList RunChildrenTogether(const QList<QStringList>& argumentLists) {
    std::vector<std::unique_ptr<QProcess>> children;
    for (const QStringList& arguments : argumentLists) {
        children.push_back(std::make_unique<QProcess>());
        // Each child gets the marker first and then its own arguments.
        children.back()->start(QCoreApplication::applicationFilePath(), QStringList{kChildRole} + arguments);
    }
    QStringList failures;
    for (const auto& child : children) {
        // waitForReadyRead(-1) has no timeout. The loop ends on a full line, or when the child has
        // stopped.
        while (child->state() != QProcess::NotRunning && !child->canReadLine())
            child->waitForReadyRead(-1);
        // A child that ended before saying "ready" reads back something other than "ready\n", and
        // is listed as a failure.
        if (child->readLine() != "ready\n")
            failures.append(QStringLiteral("a child did not get ready: ") + child->errorString());
    }
    for (const auto& child : children) {
        // "start" goes out only after every child has reported ready, so the children leave
        // WaitForTheStart at nearly the same moment.
        child->write("start\n");
        child->waitForBytesWritten(-1); // QProcess writes only in its wait calls, and the next is for the end
    }
    for (size_t index = 0; index < children.size(); ++index) {
        QProcess& child = *children[index];
        constexpr int kSafetyBoundMs = 300000; // only ends a child that hangs
        // A child fails on a timeout, a crash or a nonzero exit code. It is named by its index in
        // argumentLists.
        if (!child.waitForFinished(kSafetyBoundMs) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            failures.append(QStringLiteral("child %1 ended with %2: %3")
                                .arg(index)
                                .arg(child.exitCode())
                                .arg(QString::fromUtf8(child.readAllStandardError())));
    }
    return failures;
}

std::optional<QStringList> ChildArguments(const QStringList& arguments) {
    // arguments[0] is the program, so the marker must come at index 1; the child's own arguments
    // follow it.
    if (arguments.size() < 2 || arguments[1] != kChildRole)
        return std::nullopt;
    return arguments.mid(2);
}

void WaitForTheStart() {
    // std::endl flushes, so the parent sees the line at once. getline then blocks until the parent
    // writes "start" or standard input closes.
    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
}
