#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Stores one of the user's persistent environment variables, for the programs of the next login. The
// program's own environment stays as it is.
class TSetUserEnvVar : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString Variable MEMBER Variable)
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TSetUserEnvVar();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString Variable; // the environment variable
    QString Value;    // the text to store
    QString Error;
};

TActionKind SetUserEnvVarKind();
