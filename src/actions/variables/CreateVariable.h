#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Sets one variable to a fixed text, stored as typed: references in it are expanded only where it is used.
class TCreateVariable : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString VarName MEMBER VarName)
    Q_PROPERTY(QString VarValue MEMBER VarValue)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TCreateVariable();
    bool Execute() override;
    // Also the page of SetVariable rows.
    static void SetupProperties(TPropertyPage& page);

    QString VarName;
    QString VarValue;
    QString Error;

protected:
    void Assign(const QString& linePrefix);
};

TActionKind CreateVariableKind();
