#pragma once

#include "engine/UiServices.h"

#include <QString>

class TJobBase;
class TJobTable;
class TMemTable;
class TPropertyPage;
struct TActionKind;

// One dispatch of the property editor: Use Action (mode Insert) or Edit Job Action (mode Update) on the
// frame's job table. Short-lived: the frame creates one per command.
class TExecAction {
public:
    TExecAction(TJobTable& jobTable, const QString& actionKey, int lineCounter, TEditMode mode);

    QString ActionKey;
    int LineCounter;
    TEditMode Mode;
    TJobTable& JobTable;

    // Runs the edit routine of the registered kind that answers to ActionKey exactly. True when a row was inserted or
    // rewritten; false for an unknown key, a cancelled dialog, or an update with nothing to update.
    bool OpenEditor();

    // The action catalogue `cdsActions`, built afresh in its fixed order.
    static void FillCatalogue(TMemTable& catalogue);
    // Whether the catalogue lists an action of this name (compared exactly).
    static bool InCatalogue(const QString& jobAction);

private:
    bool EditWithDialog(const TActionKind& kind);
    bool WriteRow(const TActionKind& kind, const TJobBase& action, const TPropertyPage& page);
    bool InsertRow(const TActionKind& kind, const TJobBase* action, const QString& summary, bool countLine);
};
