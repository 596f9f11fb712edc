#pragma once

#include "core/TextLines.h"
#include "engine/JobBase.h"

#include <QStringList>

class TextPane;

// The base of every action that uses variables: stores them, expands references to them in its settings and
// works on list variables, all in the process-wide variable store.
class TRuntimeVarOwner : public TJobBase {
    Q_OBJECT
public:
    static QString ReadEnvironmentVariable(const QString& name);
    void StoreVariable(const QString& name, const QString& value);
    static QString Substitute(const QString& text, bool keepUnresolved = false, const QString& listSeparator = kCrLf);
    static QStringList& FindList(const QString& name); // throws when absent or simple
    static QStringList& ListVariable(const QString& name);
    static void AssignList(const QString& name, const QStringList& source);
    static void ClearList(const QString& name);
    static void AppendListToPane(const QString& name, TextPane* pane);
    static void SaveListToFile(const QString& name, const QString& fileName);

protected:
    TRuntimeVarOwner() = default;
};
