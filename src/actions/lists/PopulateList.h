#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Fills a list variable with fixed lines, stored as typed.
class TPopulateList : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString ListName MEMBER ListName)
    Q_PROPERTY(QString ListValues MEMBER ListValues)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TPopulateList();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString ListName;
    QString ListValues; // one text, lines separated by CR LF, CR or LF
    QString Error;
};

TActionKind PopulateListKind();
