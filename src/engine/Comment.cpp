/*
 * A step named Comment whose run does nothing and always succeeds.
 */
#include "Comment.h"

TComment::TComment() {
    SetActionName(QStringLiteral("Comment"));
}

bool TComment::Execute() {
    return true;
}
