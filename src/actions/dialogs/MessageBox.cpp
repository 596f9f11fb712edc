/*
 * Defines the message box action. On a run it substitutes variables into its message, echoes the
 * result to the output pane, then shows it through the UI services; its summary is the raw
 * message.
 */
#include "actions/dialogs/MessageBox.h"

#include "engine/TextPane.h"
#include "engine/UiServices.h"

namespace {

QString Summary(const TMsgDialog& action) {
    return action.Msg;
}

} // namespace

TMsgDialog::TMsgDialog() {
    SetActionName(QStringLiteral("MsgDialog"));
}

bool TMsgDialog::Execute() {
    return CatchInto(Error, [&] {
        // Substitution happens only at run time and into a local copy, so the stored Msg keeps its
        // %name% placeholders.
        const QString message = Substitute(Msg);
        OutputPane->AddLine(QStringLiteral("MessageBox: \"") + message + u'"');
        TheUiServices().ShowMessage(TMessageKind::Information, message);
        return true;
    });
}

void TMsgDialog::SetupProperties(TPropertyPage& page) {
    page.AddLabelledEdit(QStringLiteral("Message"), QStringLiteral("MsgEdit"), QStringLiteral("Msg"),
                         PageLayout::FirstTop);
}

TActionKind MessageBoxKind() {
    return DialogKind<TMsgDialog>(QStringLiteral("MessageBox"), SummaryOf(&Summary));
}
