/*
 * Defines the comment row, whose run always succeeds without any effect, and whose summary and
 * single-field page show the note text.
 */
#include "actions/flow/Comment.h"

namespace {

QString Summary(const TComment& action) {
    return action.Comment;
}

} // namespace

TComment::TComment() {
    SetActionName(QStringLiteral("Comment"));
}

bool TComment::Execute() {
    return true;
}

void TComment::SetupProperties(TPropertyPage& page) {
    page.AddLabelledEdit(QStringLiteral("Comment"), QStringLiteral("CommentEdit"), QStringLiteral("Comment"),
                         PageLayout::FirstTop);
}

TActionKind CommentKind() {
    return DialogKind<TComment>(QStringLiteral("Comment"), SummaryOf(&Summary));
}
