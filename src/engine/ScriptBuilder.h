#pragma once

#include "JobTable.h"

class TJobBase;

// Composes a script in code, row by row, with the names and summaries the editor gives the same rows.
class TScriptBuilder {
public:
    TScriptBuilder& Output(const QString& text);
    TScriptBuilder& Note(const QString& text);
    TScriptBuilder& Section(const QString& name);
    TScriptBuilder& JumpIfEqual(const QString& variable, const QString& value, const QString& section);
    TScriptBuilder& ClearOutput();
    TScriptBuilder& Terminate();
    // Any action with the row name and summary given.
    TScriptBuilder& Action(const QString& name, const QString& summary, const TJobBase& action);
    // Flags of the last row added.
    TScriptBuilder& ContinueOnError();
    TScriptBuilder& Disabled();

    // Lines numbered 1, 2, 3, ... in the order the rows were added, as a loaded script runs them.
    TJobTable& Table();

private:
    TScriptBuilder& Add(const QString& name, const QString& summary, const TJobBase* action);
    TScriptBuilder& SetLastRow(int field, const QVariant& value);

    TJobTable m_table;
};
