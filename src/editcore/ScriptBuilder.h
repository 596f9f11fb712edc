#pragma once

#include "engine/JobTable.h"

#include <QMap>

class TJobBase;

// Composes a script in code, row by row, through the same edit routines as the editor's Use Action, so the
// rows get the names, summaries and settings the editor gives them.
class TScriptBuilder {
public:
    using TTexts = QMap<QString, QString>;              // control object name -> text
    using TEntries = QMap<QString, QList<QStringList>>; // list view object name -> entries

    // Use Action on the catalogue name `key`, confirming its property page filled with these texts.
    TScriptBuilder& Use(const QString& key, const TTexts& texts = {}, const TEntries& entries = {});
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
    TScriptBuilder& NumberLastRow();
    TScriptBuilder& SetLastRow(int field, const QVariant& value);

    TJobTable m_table;
};
