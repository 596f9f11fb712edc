#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Asks the user for a variable's value in the one-line input box.
class TInputVariable : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString VarValue MEMBER VarValue)
    Q_PROPERTY(QString VarName MEMBER VarName)
    Q_PROPERTY(QString Prompt MEMBER Prompt)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TInputVariable();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString VarValue; // the initial text of the input box
    QString VarName;
    QString Prompt;
    QString Error;

private:
    bool Ask();
};

TActionKind InputVariableKind();
