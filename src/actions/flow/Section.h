#pragma once

#include "engine/ActionKind.h"

// Marks a place in the script that a jump can go to.
class TSection : public TJobBase {
    Q_OBJECT
    Q_PROPERTY(QString SectionName MEMBER SectionName)
public:
    Q_INVOKABLE TSection();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString SectionName;
};

TActionKind SectionKind();
