#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Creates an empty list variable, or empties the one of that name.
class TCreateListVar : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString VarName MEMBER VarName)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TCreateListVar();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString VarName;
    QString Error;
};

TActionKind CreateListVariableKind();
