#pragma once

#include "engine/ActionKind.h"
#include "engine/VariableAction.h"

// Cuts the text between a start tag and the next end tag out of a text into a variable.
class TInbetween : public TRuntimeVarOwner {
    Q_OBJECT
    Q_PROPERTY(QString StartString MEMBER StartString)
    Q_PROPERTY(QString StartTag MEMBER StartTag)
    Q_PROPERTY(QString EndTag MEMBER EndTag)
    Q_PROPERTY(QString Variable MEMBER Variable)
    Q_PROPERTY(QString Error MEMBER Error)
public:
    Q_INVOKABLE TInbetween();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString StartString; // the text to search
    QString StartTag;
    QString EndTag;
    QString Variable; // receives the piece
    QString Error;

private:
    void Cut();
};

TActionKind InbetweenKind();
