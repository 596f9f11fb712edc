/*
 * Writes a row's message, with its references expanded by Substitute, to the output pane after a
 * fixed prefix; failures go to the errors pane rather than into a field, and the kind ties the
 * class to a page with one edit and to its summary.
 */
#include "actions/output/OutputMessage.h"

#include "engine/TextPane.h"

namespace {

QString Summary(const TOutputMessage& action) {
    // The summary is the unexpanded text with one trailing space.
    return action.OutString + u' ';
}

} // namespace

TOutputMessage::TOutputMessage() {
    SetActionName(QStringLiteral("OutputMessage"));
}

bool TOutputMessage::Execute() {
    return CatchToErrorsPane([&] {
        OutputPane->AddLine(QStringLiteral("OutputMessage: ") + Substitute(OutString));
        return true;
    });
}

void TOutputMessage::SetupProperties(TPropertyPage& page) {
    page.AddLabelledEdit(QStringLiteral("Output tab message"), QStringLiteral("MsgEdit"), QStringLiteral("OutString"),
                         PageLayout::FirstTop);
}

TActionKind OutputMessageKind() {
    return DialogKind<TOutputMessage>(QStringLiteral("OutputMessage"), SummaryOf(&Summary));
}
