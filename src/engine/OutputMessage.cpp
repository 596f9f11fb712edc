/*
 * Implements the OutputMessage action, which writes its message to the output pane after
 * Substitute has processed it, and the one-edit settings page bound to OutString.
 */
#include "OutputMessage.h"

#include "TextPane.h"

#include <exception>

TOutputMessage::TOutputMessage() {
    SetActionName(QStringLiteral("OutputMessage"));
}

bool TOutputMessage::Execute() {
    try {
        OutputPane->AddLine(QStringLiteral("OutputMessage: ") + Substitute(OutString));
        return true;
    } catch (const std::exception& error) {
        // The failure text goes to the errors pane as a line instead of into Error.
        ErrorsPane->AddLine(QString::fromUtf8(error.what()));
        return false;
    }
}

void TOutputMessage::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    page.AddLabel(QStringLiteral("Output tab message"), FirstTop);
    page.AddEdit(QStringLiteral("MsgEdit"), QStringLiteral("OutString"), Below(FirstTop));
}
