#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Writes a list variable to a text file, each line followed by CR LF, replacing the file.
class TListSave : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString ListFile MEMBER ListFile)
    Q_PROPERTY(QString ListVar MEMBER ListVar)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TListSave();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString ListFile;
    QString ListVar;
    QString Error;
};

TActionKind ListSaveKind();
