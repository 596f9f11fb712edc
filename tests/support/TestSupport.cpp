#include "TestSupport.h"

#include "Errors.h"
#include "JobBase.h"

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
