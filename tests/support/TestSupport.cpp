#include "TestSupport.h"

#include "JobBase.h"

void AddActionRow(TJobTable& table, const QString& name, const QString& summary, const TJobBase* action) {
    table.InsertActionRow(name, summary, action, table.RecordCount() + 1);
}

QString WithoutTime(const QString& logLine) {
    return logLine.mid(logLine.indexOf(u'>'));
}
