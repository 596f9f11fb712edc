/*
 * Turns a standard exception thrown by a job's work into an error message and a false result.
 */
#include "engine/JobBase.h"

#include "core/MessageText.h"
#include "engine/TextPane.h"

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
    // Work that returns false without throwing leaves `error` empty, so nothing is added.
    if (!error.isEmpty())
        ErrorsPane->AddLine(Printable(error));
    return done;
}
