#include "engine/JobBase.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "engine/ActionRegistry.h"
#include "engine/ActionStream.h"
#include "engine/JobTable.h"
#include "engine/TextPane.h"

void WriteActionToRow(TJobTable& table, const TJobBase& action) {
    const QByteArray stream = WriteActionStream(action);
    table.SetValue(table.F().Class, QString::fromLatin1(action.metaObject()->className()));
    table.SetValue(table.F().Properties, stream);
}

TJobPtr ReadActionFromRow(const TJobTable& table) {
    const QString className = table.AsString(table.F().Class);
    if (!FindActionClass(className))
        throw EBwError(QStringLiteral("Class %1 not registered!").arg(Printable(className)));
    return ReadActionStream(table.AsBytes(table.F().Properties));
}

TJobPtr RowToAction(const TJobTable& table, QString& failure) {
    failure.clear();
    const QString className = table.AsString(table.F().Class);
    if (className.isEmpty()) {
        failure = QStringLiteral("The row holds no action");
        return nullptr;
    }
    try {
        return ReadActionFromRow(table);
    } catch (const EBwError& error) {
        failure = error.Message();
    }
    return nullptr;
}

bool TJobBase::CatchInto(QString& error, const std::function<bool()>& work) {
    try {
        return work();
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
        return false;
    }
}

bool TJobBase::CatchToErrorsPane(const std::function<bool()>& work) {
    QString error;
    const bool done = CatchInto(error, work);
    if (!error.isEmpty())
        ErrorsPane->AddLine(Printable(error));
    return done;
}
