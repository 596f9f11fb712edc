#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Writes every line of a list variable to the output pane.
class TOutputList : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString ListName MEMBER ListName)
    Q_PROPERTY(QString ListValues MEMBER ListValues)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TOutputList();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString ListName;
    QString ListValues; // kept only so that stored rows keep their layout; not used
    QString Error;
};

TActionKind OutputListKind();
