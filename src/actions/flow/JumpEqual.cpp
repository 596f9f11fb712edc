/*
 * Defines the conditional jump. Execute substitutes variables into both texts and the section
 * name. When the texts differ it marks the row Skipped and succeeds. When they are equal, Jump
 * searches the job table for a Section row whose summary is the bracketed name. On success the
 * table is left on that row; on failure the bookmark brings it back to the jump's own row.
 */
#include "actions/flow/JumpEqual.h"

#include "engine/JobTable.h"
#include "engine/TextPane.h"

namespace {

QString Summary(const TJumpIfEqual& action) {
    return action.Variable + QStringLiteral(" = ") + InQuotes(action.Value) + QStringLiteral(" --> <") +
           action.Section + u'>';
}

} // namespace

TJumpIfEqual::TJumpIfEqual() {
    SetActionName(QStringLiteral("JumpIfEqual"));
}

bool TJumpIfEqual::Execute() {
    // Reset first so that Skipped is true only when this run took the not-equal path.
    Skipped = false;
    return CatchInto(Error, [&] {
        // The substituted texts overwrite the members themselves, so the summary and any later run
        // see the substituted values rather than the placeholders.
        Variable = Substitute(Variable);
        Value = Substitute(Value);
        Section = Substitute(Section);
        // The comparison is exact and case-sensitive: "Quick" against "quick" is skipped.
        if (Variable != Value) {
            OutputPane->AddLine(QStringLiteral("JumpEquals SKIPPED"));
            JobTable->SetValue(JobTable->F().Status, JobStatus::Skipped);
            Skipped = true;
            return true;
        }
        return Jump();
    });
}

bool TJumpIfEqual::Jump() {
    OutputPane->AddLine(
        QStringLiteral("JumpEquals: If \"%1\" equals \"%2\" Jump to <%3>").arg(Variable, Value, Section));
    TJobTable& table = *JobTable;
    const TJobFields& f = table.F();
    // The jump's own row is marked Success before the table cursor moves away from it.
    table.SetValue(f.Status, JobStatus::Success);
    const TJobTable::TBookmark own = table.Bookmark();
    // Matches the "<name>" form that the Section summary produces. Both the row name and the
    // summary are compared without regard to case, so a jump to "END" finds a section named "end".
    const QString summary = u'<' + Section + u'>';
    const bool found = table.LocateIf([&](const TRecordValues& row) {
        return row[size_t(f.Name)].toString().compare(RowName::Section, Qt::CaseInsensitive) == 0 &&
               row[size_t(f.Summary)].toString().compare(summary, Qt::CaseInsensitive) == 0;
    });
    if (found) {
        OutputPane->AddLine(QStringLiteral("JumpEquals --> <%1> Completed").arg(Section));
        // The table is now on the found section row, so that row is the one put in edit and marked
        // Success.
        table.Edit();
        table.SetValue(f.Status, JobStatus::Success);
        return true;
    }
    // Return to the jump's own row so that the Failed status lands on it and not on wherever the
    // search stopped.
    table.GotoBookmark(own);
    OutputPane->AddLine(QStringLiteral("JumpEquals section <%1> not found!").arg(Section));
    table.Edit();
    table.SetValue(f.Status, JobStatus::Failed);
    return false;
}

void TJumpIfEqual::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    const int editTop = Below(FirstTop);
    page.AddLabel(QStringLiteral("String Variable"), FirstTop);
    page.AddEdit(QStringLiteral("VarEdit"), QStringLiteral("Variable"), editTop, Left, 150);
    page.AddLabel(QStringLiteral("="), editTop + 2, 180);
    page.AddLabel(QStringLiteral("Compare Value"), FirstTop, 200);
    page.AddEdit(QStringLiteral("ValEdit"), QStringLiteral("Value"), editTop, 200, 150);
    page.AddLabel(QStringLiteral("Jump to section"), 60);
    page.AddEdit(QStringLiteral("SecEdit"), QStringLiteral("Section"), editTop + 50, Left, 100);
}

TActionKind JumpEqualKind() {
    // Rows stored under any of these three names load as this action.
    return DialogKind<TJumpIfEqual>(
        {QStringLiteral("JumpEqual"), QStringLiteral("JumpIfEqual"), QStringLiteral("JumpEquals")},
        QStringLiteral("JumpEquals"), SummaryOf(&Summary));
}
