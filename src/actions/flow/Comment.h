#pragma once

#include "engine/ActionKind.h"

// A note in the script; running it does nothing.
class TComment : public TJobBase {
    Q_OBJECT
    Q_PROPERTY(QString Comment MEMBER Comment)
public:
    Q_INVOKABLE TComment();
    bool Execute() override;
    static void SetupProperties(TPropertyPage& page);

    QString Comment;
};

TActionKind CommentKind();
