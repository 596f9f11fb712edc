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
    const int listTop = page.AddLabelledEdit(QStringLiteral("List Text File"), QStringLiteral("FileEdit"),
                                             QStringLiteral("ListFile"), PageLayout::FirstTop);
    page.AddPicker(QStringLiteral("FileEdit"), TextFilePicker(TPickerKind::OpenFile, QStringLiteral("Select a file")));
    page.AddLabelledEdit(QStringLiteral("List Variable"), QStringLiteral("ListEdit"), QStringLiteral("ListVar"),
                         listTop);
}

TActionKind ListLoadKind() {
    return DialogKind<TListLoad>(QStringLiteral("ListLoad"), SummaryOf(&Summary));
}
