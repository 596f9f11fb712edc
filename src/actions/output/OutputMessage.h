#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Writes one line, with its variable references expanded, to the output pane.
class TOutputMessage : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString OutString MEMBER OutString)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TOutputMessage();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString OutString;
    QString Error;
};

TActionKind OutputMessageKind();
