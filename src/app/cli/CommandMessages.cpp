#include "app/cli/CommandMessages.h"

#include "core/MessageText.h"
#include "platform/FileAccess.h"
#include "platform/NativeFileName.h"

#include <QIODevice>

namespace {

// Why the output file cannot take the output, or empty text. Writing to the script itself would destroy it,
// whatever the spelling of its name; a name that is not UTF-8 is beyond the files the output is written through.
QString OutputRefusal(const QString& option, const QString& output, const QString& script) {
    const QString name = PrintableFileName(output);
    if (!QtCanOpen(output))
        return QStringLiteral("Cannot write \"%1\": the file name is not valid UTF-8").arg(name);
    if (SameFile(output, script))
        return QStringLiteral("%1 \"%2\" is the script itself; give another file").arg(option, name);
    return {};
}

} // namespace

void WriteLine(QIODevice& device, const QString& line) {
    device.write((line + u'\n').toUtf8());
}

void ReportProblem(QIODevice& err, const QString& fileName, const QString& message) {
    const QString subject = PrintableFileName(fileName);
    const QString where = message.contains(subject) ? QString() : subject + QStringLiteral(": ");
    WriteLine(err, QStringLiteral("brindlework: ") + Printable(where + message));
}

int UsageError(QIODevice& err, const QString& message) {
    WriteLine(err, QStringLiteral("brindlework: ") + Printable(message));
    WriteLine(err, QStringLiteral("Try 'brindlework --help'."));
    return kUsage;
}

bool AcceptsOutput(QIODevice& err, const QString& option, const QString& output, const QString& script) {
    const QString refusal = output.isEmpty() ? QString() : OutputRefusal(option, output, script);
    if (refusal.isEmpty())
        return true;
    ReportProblem(err, output, refusal);
    return false;
}
