#include "actions/lists/ListLineReplace.h"

#include "engine/TextPane.h"

namespace {

QString Summary(const TListLineRep& action) {
    return u'[' + action.ListVar + QStringLiteral("] ") + InQuotes(action.Target) + QStringLiteral(" --> ") +
           InQuotes(action.NewValue);
}

} // namespace

TListLineRep::TListLineRep() {
    SetActionName(QStringLiteral("ListLineReplace"));
}

bool TListLineRep::Execute() {
    return CatchInto(Error, [&] {
        OutputPane->AddLine(QStringLiteral("ListLineReplace: [%1] \"%2\" --> \"%3\"").arg(ListVar, Target, NewValue));
        QStringList& list = FindList(ListVar);
        OutputPane->AddLine(QStringLiteral("Lines ") + QString::number(list.size()));
        return ReplaceInLines(list);
    });
}

bool TListLineRep::ReplaceInLines(QStringList& list) {
    if (list.isEmpty()) {
        Error = QStringLiteral("List has no content");
        return false;
    }
    for (QString& line : list) {
        // An empty needle would match between every two characters.
        if (!Target.isEmpty())
            line.replace(Target, NewValue, Qt::CaseSensitive);
        OutputPane->AddLine(line);
    }
    return true;
}

void TListLineRep::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    const int varTop = Below(FirstTop);
    const int targetLabelTop = varTop + 40;
    const int targetTop = Below(targetLabelTop);
    const int newValueLabelTop = targetTop + 40;
    page.AddLabel(QStringLiteral("List Variable Name"), FirstTop);
    page.AddEdit(QStringLiteral("VarEdit"), QStringLiteral("ListVar"), varTop);
    page.AddLabel(QStringLiteral("Target Value"), targetLabelTop);
    page.AddEdit(QStringLiteral("TarEdit"), QStringLiteral("Target"), targetTop);
    page.AddLabel(QStringLiteral("Replace With"), newValueLabelTop);
    page.AddEdit(QStringLiteral("RepEdit"), QStringLiteral("NewValue"), Below(newValueLabelTop));
}

TActionKind ListLineReplaceKind() {
    return DialogKind<TListLineRep>(QStringLiteral("ListLineReplace"), SummaryOf(&Summary));
}
