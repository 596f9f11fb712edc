#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Reads one of the user's persistent environment variables into a variable.
class TGetUserEnvVar : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString Variable MEMBER Variable)
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TGetUserEnvVar();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString Variable; // the environment variable
    QString Value;    // the variable that receives its text
    QString Error;
};

TActionKind GetUserEnvVarKind();
