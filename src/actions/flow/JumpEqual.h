#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Compares two texts and, when they are equal, moves the run to the row of a section.
class TJumpIfEqual : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString Variable MEMBER Variable)
    Q_PROPERTY(QString Value MEMBER Value)
    Q_PROPERTY(QString Section MEMBER Section)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TJumpIfEqual();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString Variable;
    QString Value;
    QString Section;
    QString Error;

private:
    bool Jump();
};

// Also answers to its class's and its rows' names, JumpIfEqual and JumpEquals.
TActionKind JumpEqualKind();
