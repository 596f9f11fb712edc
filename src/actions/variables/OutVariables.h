#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Lists every variable of the store on the output pane. It has no settings page.
class TOutVariables : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString Variables MEMBER Variables)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TOutVariables();
    bool Execute() override;

    QString Variables; // the listing, every line followed by CR LF
    QString Error;
};

// No page: Use Action and Edit Job Action both add a row at once.
TActionKind OutVariablesKind();
