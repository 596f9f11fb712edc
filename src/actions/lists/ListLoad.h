#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Replaces the lines of a list variable by the lines of a text file of at most 512 MB, read as UTF-8 or else in
// the system's 8-bit code page (DecodeTextFile).
class TListLoad : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString ListFile MEMBER ListFile)
    Q_PROPERTY(QString ListVar MEMBER ListVar)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TListLoad();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString ListFile;
    QString ListVar;
    QString Error;
};

TActionKind ListLoadKind();

// The "..." button of the list file pages: text files first, always starting in the home folder.
TPickerOptions TextFilePicker(TPickerKind kind, const QString& title);
