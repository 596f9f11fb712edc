#include "actions/lists/PopulateList.h"

#include "engine/TextPane.h"

TPopulateList::TPopulateList() {
    SetActionName(QStringLiteral("PopulateList"));
}

bool TPopulateList::Execute() {
    return CatchInto(Error, [&] {
        const QStringList lines = SplitTextLines(ListValues);
        OutputPane->AddLine(QStringLiteral("PopulateList: [") + ListName + QStringLiteral("] :-") +
                            Substitute(ListName, true, QStringLiteral("; ")));
        AssignList(ListName, lines);
        return true;
    });
}

void TPopulateList::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    constexpr int valuesTop = 55;
    page.AddLabel(QStringLiteral("List Name"), FirstTop);
    page.AddEdit(QStringLiteral("ListNameEdit"), QStringLiteral("ListName"), Below(FirstTop));
    page.AddLabel(QStringLiteral("List Values"), valuesTop);
    page.AddMemo(QStringLiteral("ListMemo"), QStringLiteral("ListValues"), Below(valuesTop), Left, EditWidth, 150);
}
