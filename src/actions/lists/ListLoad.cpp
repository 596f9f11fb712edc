#include "actions/lists/ListLoad.h"

#include "core/TextLines.h"
#include "engine/TextFile.h"
#include "engine/TextPane.h"

#include <QFileInfo>

namespace {

// Far more than any list a script walks through: a larger file is a mistake, not a list, and would only fill
// the memory.
constexpr qint64 kMaxListFileBytes = qint64(512) * 1024 * 1024;

QString Summary(const TListLoad& action) {
    return action.ListFile + QStringLiteral("; --> [") + action.ListVar + u']';
}

} // namespace

TPickerOptions TextFilePicker(TPickerKind kind, const QString& title) {
    return {kind, title, QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*"), QStringLiteral("txt"),
            TStartFolder::Home};
}

TListLoad::TListLoad() {
    SetActionName(QStringLiteral("ListLoad"));
}

bool TListLoad::Execute() {
    return CatchInto(Error, [&] {
        if (!QFileInfo(ListFile).isFile()) {
            OutputPane->AddLine(QStringLiteral("ListLoad: File does not exists!"));
            return false;
        }
        OutputPane->AddLine(QStringLiteral("ListLoad: ") + ListFile);
        // Read before touching the store, so an unreadable file leaves the list as it was.
        const QStringList lines =
            SplitTextLines(ReadTextFile(ListFile, kMaxListFileBytes, QStringLiteral("a list file")));
        ListVariable(ListVar) = lines;
        return true;
    });
}

void TListLoad::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    const int fileTop = Below(FirstTop);
    const int listLabelTop = fileTop + 40;
    page.AddLabel(QStringLiteral("List Text File"), FirstTop);
    page.AddEdit(QStringLiteral("FileEdit"), QStringLiteral("ListFile"), fileTop);
    page.AddPicker(QStringLiteral("FileEdit"), TextFilePicker(TPickerKind::OpenFile, QStringLiteral("Select a file")));
    page.AddLabel(QStringLiteral("List Variable"), listLabelTop);
    page.AddEdit(QStringLiteral("ListEdit"), QStringLiteral("ListVar"), Below(listLabelTop));
}

TActionKind ListLoadKind() {
    return DialogKind<TListLoad>(QStringLiteral("ListLoad"), SummaryOf(&Summary));
}
