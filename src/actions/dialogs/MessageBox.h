#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Shows a message and waits until the user closes it.
class TMsgDialog : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString Msg MEMBER Msg)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TMsgDialog();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString Msg;
    QString Error;
};

TActionKind MessageBoxKind();
