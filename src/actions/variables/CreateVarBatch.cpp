/*
 * Turns the page's "name=value" lines into variables: StoreAll splits each line at its first "=",
 * picks one value for each case-folded name through FirstValues, then stores and echoes every
 * entry whose name is not blank, in list order. The page builds that list from two edits with Add
 * and Delete buttons, and the summary reads the list from the page instead of from the action.
 */
#include "actions/variables/CreateVarBatch.h"

#include "engine/TextPane.h"
#include "engine/VariableManager.h"

#include <QHash>

#include <exception>

namespace {

struct TBatchEntry {
    QString Name;
    QString Value;
    bool HasSeparator = false;
};

TBatchEntry SplitLine(const QString& line) {
    // Only the first "=" splits, so "a=b=c" gives the name "a" and the value "b=c".
    const qsizetype separator = line.indexOf(u'=');
    if (separator < 0)
        return {TVariableManager::NormalizeName(line), {}, false};
    // NormalizeName trims only the name; the value keeps its blanks as typed.
    return {TVariableManager::NormalizeName(QStringView(line).left(separator)), line.mid(separator + 1), true};
}

QString NameKey(const QString& name) {
    // Case folding makes "Path" and "PATH" one key, so they share one value.
    return name.toCaseFolded();
}

// A name given twice takes the value of its first "name=value" line, whatever the letter case.
QHash<QString, QString> FirstValues(const QList<TBatchEntry>& entries) {
    QHash<QString, QString> values;
    // Lines without "=" never enter the table. For "a=1" then "A=2", both entries get "1".
    for (const TBatchEntry& entry : entries)
        if (entry.HasSeparator && !values.contains(NameKey(entry.Name)))
            values.insert(NameKey(entry.Name), entry.Value);
    return values;
}

// The names as they stand in the page's list, before the settings trim them.
QString Summary(const TJobBase&, const TPropertyPage& page, TEditMode) {
    QString summary;
    // The first column of each entry holds the name; an entry with no columns still adds "; ".
    for (const QStringList& entry : page.Find(QStringLiteral("VarView"))->Entries)
        summary += entry.value(0) + QStringLiteral("; ");
    return summary;
}

} // namespace

TCreateVarBatch::TCreateVarBatch() {
    SetActionName(QStringLiteral("CreateVarBatch"));
}

bool TCreateVarBatch::Execute() {
    return CatchInto(Error, [&] {
        StoreAll();
        return true;
    });
}

void TCreateVarBatch::StoreAll() {
    // The header line is written before any splitting, so it appears even for an empty list.
    OutputPane->AddLine(QStringLiteral("CreateVarBatch:- "));
    QList<TBatchEntry> entries;
    for (const QString& line : std::as_const(VariableList))
        entries.append(SplitLine(line));
    const QHash<QString, QString> values = FirstValues(entries);
    // A repeated name is stored again and echoed once per line, each time with the same first
    // value.
    for (const TBatchEntry& entry : std::as_const(entries)) {
        // A blank name could never be referenced; the page drops such entries as well.
        if (entry.Name.isEmpty())
            continue;
        // Without "=" the value is empty even when a line with the same name has one, so "b"
        // followed by "b=2" stores "" and then "2".
        const QString value = entry.HasSeparator ? values.value(NameKey(entry.Name)) : QString();
        OutputPane->AddLine(u'%' + entry.Name + QStringLiteral("% = \"") + value + u'"');
        StoreVariable(entry.Name, value);
    }
}

void TCreateVarBatch::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    constexpr int buttonWidth = 75;
    constexpr int buttonHeight = 25;
    constexpr int buttonLeft = 413;
    constexpr int valueLeft = 210;
    constexpr int entryWidth = 200;
    const QRect list(Left, Below(FirstTop), 402, 150);
    // The list is 150 pixels tall and the labels sit 15 below it, with the edits 15 lower still.
    // For a list top T, the labels are at T+165 and the edits at T+180.
    const int entryLabelTop = list.top() + list.height() + 15;
    const int entryEditTop = entryLabelTop + 15;
    const QString listName = QStringLiteral("VarView");

    page.AddLabel(QStringLiteral("Variable List"), FirstTop);
    page.AddListView(listName, QStringLiteral("VariableList"), list,
                     {QStringLiteral("Variable Name"), QStringLiteral("Variable Value")});
    page.AddListButton(QStringLiteral("DeleteEntryButton"), QStringLiteral("Delete"),
                       QRect(buttonLeft, list.top(), buttonWidth, buttonHeight), TListRole::DeleteEntry, {listName});
    page.AddLabel(QStringLiteral("Variable Name"), entryLabelTop);
    page.AddLabel(QStringLiteral("Variable Value"), entryLabelTop, valueLeft);
    // Not bound: Add moves their texts into the list.
    page.AddEdit(QStringLiteral("VarNameEdit"), QString(), entryEditTop, Left, entryWidth);
    page.AddEdit(QStringLiteral("VarValueEdit"), QString(), entryEditTop, valueLeft, entryWidth);
    // Add sits 13 pixels under the entry labels, beside the edits. Delete is level with the list's
    // top.
    page.AddListButton(QStringLiteral("AddEntryButton"), QStringLiteral("Add"),
                       QRect(buttonLeft, entryLabelTop + 13, buttonWidth, buttonHeight), TListRole::AddEntry,
                       {listName, QStringLiteral("VarNameEdit"), QStringLiteral("VarValueEdit")});
}

TActionKind CreateVarBatchKind() {
    return DialogKind<TCreateVarBatch>(QStringLiteral("CreateVarBatch"), &Summary);
}
