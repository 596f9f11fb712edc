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
    using namespace PageLayout;
    page.AddLabel(QStringLiteral("Comment"), FirstTop);
    page.AddEdit(QStringLiteral("CommentEdit"), QStringLiteral("Comment"), Below(FirstTop));
}

TActionKind CommentKind() {
    return DialogKind<TComment>(QStringLiteral("Comment"), SummaryOf(&Summary));
}
