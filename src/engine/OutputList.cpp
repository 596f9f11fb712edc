/*
 * Implements the OutputList action, which writes a header line naming the list and then the list's
 * contents to the output pane. It keeps the text of any std::exception in Error and gives false.
 */
#include "OutputList.h"

#include "TextPane.h"

#include <exception>

TOutputList::TOutputList() {
    SetActionName(QStringLiteral("OutputList"));
}

bool TOutputList::Execute() {
    try {
        OutputPane->AddLine(QStringLiteral("OutputList: [") + ListName + QStringLiteral("] :-"));
        AppendListToPane(ListName, OutputPane);
        return true;
    } catch (const std::exception& error) {
        Error = QString::fromUtf8(error.what());
        return false;
    }
}

void TOutputList::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    page.AddLabel(QStringLiteral("List Name"), FirstTop);
    page.AddEdit(QStringLiteral("ListNameEdit"), QStringLiteral("ListName"), Below(FirstTop));
}
