/*
 * Performs one insert or update of a script row for an action key. OpenEditor looks the key up in
 * the action registry and branches on the kind's flow. Dialog kinds fill a property page, loading
 * it from the current row's stored action when updating, and show it through the UI services. On
 * OK they build a new action from the page. The other flows insert a row straight away, and an
 * inserted row gets the incremented line counter.
 */
#include "editcore/EditDispatcher.h"

#include "core/Error.h"
#include "editcore/PageBindings.h"
#include "engine/ActionRegistry.h"
#include "engine/JobTable.h"

TExecAction::TExecAction(TJobTable& jobTable, const QString& actionKey, int lineCounter, TEditMode mode)
    : ActionKey(actionKey), LineCounter(lineCounter), Mode(mode), JobTable(jobTable) {}

namespace {

// The stored action of the current row, as an object of the routine's class.
TJobPtr ReadActionAs(const TJobTable& table, const QMetaObject& meta) {
    // The current row must hold an object of exactly the kind's class. Metaobject pointers are
    // compared, so even a subclass of that class raises EBwError.
    TJobPtr action = ReadActionFromRow(table);
    if (action->metaObject() != &meta)
        throw EBwError(QStringLiteral("Invalid class typecast: the row holds a %1, not a %2")
                           .arg(QLatin1String(action->metaObject()->className()), QLatin1String(meta.className())));
    return action;
}

} // namespace

bool TExecAction::OpenEditor() {
    const TActionKind* kind = TheActionRegistry().FindKind(ActionKey);
    if (!kind)
        return false;
    // Editing commands on an empty table do nothing: there is no current row to rewrite.
    if (Mode == TEditMode::Update && JobTable.IsEmpty() && kind->Flow != TEditFlow::AlwaysInsert)
        return false;
    switch (kind->Flow) {
    case TEditFlow::Dialog:
        return EditWithDialog(*kind);
    case TEditFlow::RowWithoutAction:
        // In update mode this returns false without touching the table, and an insert here does
        // not advance LineCounter.
        return Mode == TEditMode::Insert && InsertRow(*kind, nullptr, kind->FixedSummary, false);
    case TEditFlow::AlwaysInsert:
        return InsertRow(*kind, kind->Create().get(), kind->FixedSummary, true);
    }
    return false;
}

bool TExecAction::EditWithDialog(const TActionKind& kind) {
    TPropertyPage page;
    kind.Page(page);
    if (Mode == TEditMode::Update)
        SettingsToPage(*ReadActionAs(JobTable, *kind.Class), page);
    if (!TheUiServices().EditProperties(page, {ActionKey, Mode, &JobTable}))
        return false;
    // A new object is built from the page rather than the stored one edited in place, so any
    // setting the page does not bind keeps the value Create gives it.
    const TJobPtr action = kind.Create();
    PageToSettings(page, *action);
    return WriteRow(kind, *action, page);
}

bool TExecAction::WriteRow(const TActionKind& kind, const TJobBase& action, const TPropertyPage& page) {
    const QString summary = kind.Summary ? kind.Summary(action, page, Mode) : kind.FixedSummary;
    if (Mode == TEditMode::Insert)
        return InsertRow(kind, &action, summary, true);
    JobTable.UpdateActionRow(kind.RowName, summary, action);
    return true;
}

bool TExecAction::InsertRow(const TActionKind& kind, const TJobBase* action, const QString& summary, bool countLine) {
    if (countLine)
        ++LineCounter;
    JobTable.InsertActionRow(kind.RowName, summary, action, LineCounter);
    return true;
}
