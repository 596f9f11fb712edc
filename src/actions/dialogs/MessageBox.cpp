#include "actions/dialogs/MessageBox.h"

#include "engine/TextPane.h"
#include "engine/UiServices.h"

TMsgDialog::TMsgDialog() {
    SetActionName(QStringLiteral("MsgDialog"));
}

bool TMsgDialog::Execute() {
    return CatchInto(Error, [&] {
        const QString message = Substitute(Msg);
        OutputPane->AddLine(QStringLiteral("MessageBox: \"") + message + u'"');
        TheUiServices().ShowMessage(TMessageKind::Information, message);
        return true;
    });
}

void TMsgDialog::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    page.AddLabel(QStringLiteral("Message"), FirstTop);
    page.AddEdit(QStringLiteral("MsgEdit"), QStringLiteral("Msg"), Below(FirstTop));
}
