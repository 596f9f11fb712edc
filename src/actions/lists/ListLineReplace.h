#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Replaces a text in every line of a list variable, letter case counting.
class TListLineRep : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString ListVar MEMBER ListVar)
    Q_PROPERTY(QString Target MEMBER Target)
    Q_PROPERTY(QString NewValue MEMBER NewValue)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TListLineRep();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString ListVar;
    QString Target;
    QString NewValue;
    QString Error;

private:
    bool ReplaceInLines(QStringList& list);
};

TActionKind ListLineReplaceKind();
