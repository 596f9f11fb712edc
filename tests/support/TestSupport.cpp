#include "TestSupport.h"

#include "Errors.h"
#include "JobBase.h"
#include "VariableManager.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

void AddActionRow(TJobTable& table, const QString& name, const QString& summary, const TJobBase* action) {
    table.InsertActionRow(name, summary, action, table.RecordCount() + 1);
}

QString WithoutTime(const QString& logLine) {
    return logLine.mid(logLine.indexOf(u'>'));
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
    action.OutputPane = &panes.Output;
    action.ErrorsPane = &panes.Errors;
    action.LogPane = &panes.Log;
}

QString StoredValue(const QString& name) {
    QString value;
    return TheVariableManager().GetValue(name, value) ? value : QStringLiteral("(absent)");
}

QString PdfText(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return {};
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QByteArray FileBytes(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteBytes(const QString& fileName, const QByteArray& bytes) {
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
