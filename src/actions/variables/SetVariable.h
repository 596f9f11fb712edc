#pragma once

#include "actions/variables/CreateVariable.h"

// Kept so that rows holding it still load and run; the editor writes SetVariable rows with TCreateVariable.
class TSetVariable : public TCreateVariable {
    Q_OBJECT
public:
    Q_INVOKABLE TSetVariable();
    bool Execute() override;
};

// SetVariable rows hold a TCreateVariable, edited on its page and summed up alike.
TActionKind SetVariableKind();
