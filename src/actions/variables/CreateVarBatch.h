#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

#include <QStringList>

// Sets several variables from "name=value" lines; a line without "=" sets its variable to empty text.
class TCreateVarBatch : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString VarName MEMBER VarName)
    Q_PROPERTY(QString VarValue MEMBER VarValue)
    Q_PROPERTY(QStringList VariableList MEMBER VariableList)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TCreateVarBatch();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString VarName;  // unused; rows store it
    QString VarValue; // unused; rows store it
    QStringList VariableList;
    QString Error;

private:
    void StoreAll();
};

TActionKind CreateVarBatchKind();
