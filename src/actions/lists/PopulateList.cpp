/*
 * Defines the action that fills a list from typed text. Execute splits ListValues into lines, logs
 * the list name, then hands the lines to AssignList under that name.
 */
#include "actions/lists/PopulateList.h"

#include "engine/TextPane.h"

namespace {

QString InsertSummary(const TPopulateList& action) {
    return QStringLiteral("Populate List Variable: [") + action.ListName + QStringLiteral("] ") +
           InQuotes(action.ListValues);
}

QString UpdateSummary(const TPopulateList& action) {
    return QStringLiteral(": [") + action.ListName + QStringLiteral("] ");
}

} // namespace

TPopulateList::TPopulateList() {
    SetActionName(QStringLiteral("PopulateList"));
}

bool TPopulateList::Execute() {
    return CatchInto(Error, [&] {
        // The values are split as typed, without substitution. The tour's "apple\nbanana\ncherry"
        // becomes three lines.
        const QStringList lines = SplitTextLines(ListValues);
        OutputPane->AddLine(QStringLiteral("PopulateList: [") + ListName + QStringLiteral("] :-") +
                            Substitute(ListName, true, QStringLiteral("; ")));
        AssignList(ListName, lines);
        return true;
    });
}

void TPopulateList::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    // A fixed position for the values label, below the name edit. The memo under it is 150 high
    // and as wide as the standard edit.
    constexpr int valuesTop = 55;
    page.AddLabelledEdit(QStringLiteral("List Name"), QStringLiteral("ListNameEdit"), QStringLiteral("ListName"),
                         FirstTop);
    page.AddLabel(QStringLiteral("List Values"), valuesTop);
    page.AddMemo(QStringLiteral("ListMemo"), QStringLiteral("ListValues"), Below(valuesTop), Left, EditWidth, 150);
}

TActionKind PopulateListKind() {
    return DialogKind<TPopulateList>(QStringLiteral("PopulateList"), SummaryOf(&InsertSummary, &UpdateSummary));
}
