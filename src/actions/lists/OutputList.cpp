/*
 * Defines the action that prints a list to the output pane. It writes a header line with the
 * bracketed list name, then AppendListToPane adds the lines themselves.
 */
#include "actions/lists/OutputList.h"

#include "engine/TextPane.h"

namespace {

// The insert summary labels the row "Output List", while the update summary keeps only the name
// between separators.
QString InsertSummary(const TOutputList& action) {
    return QStringLiteral("Output List: ") + action.ListName + QStringLiteral(" :");
}

QString UpdateSummary(const TOutputList& action) {
    return QStringLiteral(": ") + action.ListName + u' ';
}

} // namespace

TOutputList::TOutputList() {
    SetActionName(QStringLiteral("OutputList"));
}

bool TOutputList::Execute() {
    return CatchInto(Error, [&] {
        // ListName is used as typed, with no Substitute call, both in the header line and for the
        // lookup.
        OutputPane->AddLine(QStringLiteral("OutputList: [") + ListName + QStringLiteral("] :-"));
        AppendListToPane(ListName, OutputPane);
        return true;
    });
}

void TOutputList::SetupProperties(TPropertyPage& page) {
    page.AddLabelledEdit(QStringLiteral("List Name"), QStringLiteral("ListNameEdit"), QStringLiteral("ListName"),
                         PageLayout::FirstTop);
}

TActionKind OutputListKind() {
    return DialogKind<TOutputList>(QStringLiteral("OutputList"), SummaryOf(&InsertSummary, &UpdateSummary));
}
