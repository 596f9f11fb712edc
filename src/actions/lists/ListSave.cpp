/*
 * Defines the list save action. Execute refuses a path whose folder part does not exist, logs the
 * file, then hands the list name and path to SaveListToFile. Its page shares the text file picker
 * with ListLoad.
 */
#include "actions/lists/ListSave.h"

#include "actions/lists/ListLoad.h"
#include "engine/TextPane.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace {

// Everything up to and including the last separator (either kind where the system has two); a bare file name has
// no folder and so none that exists.
bool FolderPartExists(const QString& path) {
    // Worked example: "./brindlework-tour.txt" has its last "/" at index 1, so "./" is tested and
    // passes. "list.txt" has no "/", so the result is -1 and the check fails.
    const QString withSlashes = QDir::fromNativeSeparators(path);
    const qsizetype separator = withSlashes.lastIndexOf(u'/');
    return separator >= 0 && QFileInfo(withSlashes.left(separator + 1)).isDir();
}

QString Summary(const TListSave& action) {
    return u'[' + action.ListVar + QStringLiteral("] --> ") + action.ListFile + u';';
}

} // namespace

TListSave::TListSave() {
    SetActionName(QStringLiteral("ListSave"));
}

bool TListSave::Execute() {
    return CatchInto(Error, [&] {
        // Only the folder is checked, and only here. The path is used as typed, with no variable
        // substitution.
        if (!FolderPartExists(ListFile)) {
            OutputPane->AddLine(QStringLiteral("ListSave: File path not exists!"));
            return false;
        }
        OutputPane->AddLine(QStringLiteral("ListSave: ") + ListFile);
        SaveListToFile(ListVar, ListFile);
        return true;
    });
}

void TListSave::SetupProperties(TPropertyPage& page) {
    const int listTop = page.AddLabelledEdit(QStringLiteral("Save to file"), QStringLiteral("FileEdit"),
                                             QStringLiteral("ListFile"), PageLayout::FirstTop);
    // Uses the same filter and home start folder as the ListLoad page, in save mode.
    page.AddPicker(QStringLiteral("FileEdit"), TextFilePicker(TPickerKind::SaveFile, QStringLiteral("Save to file")));
    page.AddLabelledEdit(QStringLiteral("List Variable"), QStringLiteral("ListEdit"), QStringLiteral("ListVar"),
                         listTop);
}

TActionKind ListSaveKind() {
    return DialogKind<TListSave>(QStringLiteral("ListSave"), SummaryOf(&Summary));
}
