/*
 * Defines the list line replace action. Execute logs its settings, looks the list up by name and
 * hands it to ReplaceInLines, which edits each line in place and echoes it to the pane.
 */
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
        // A reference, so the replacements change the stored list itself, not a copy.
        QStringList& list = FindList(ListVar);
        OutputPane->AddLine(QStringLiteral("Lines ") + QString::number(list.size()));
        return ReplaceInLines(list);
    });
}

bool TListLineRep::ReplaceInLines(QStringList& list) {
    // An empty list is a failure with a message in Error. An empty Target instead succeeds and
    // only echoes the lines unchanged.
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
    int top = page.AddLabelledEdit(QStringLiteral("List Variable Name"), QStringLiteral("VarEdit"),
                                   QStringLiteral("ListVar"), PageLayout::FirstTop);
    top =
        page.AddLabelledEdit(QStringLiteral("Target Value"), QStringLiteral("TarEdit"), QStringLiteral("Target"), top);
    page.AddLabelledEdit(QStringLiteral("Replace With"), QStringLiteral("RepEdit"), QStringLiteral("NewValue"), top);
}

TActionKind ListLineReplaceKind() {
    return DialogKind<TListLineRep>(QStringLiteral("ListLineReplace"), SummaryOf(&Summary));
}
