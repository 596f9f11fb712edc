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
    const QString withSlashes = QDir::fromNativeSeparators(path);
    const qsizetype separator = withSlashes.lastIndexOf(u'/');
    return separator >= 0 && QFileInfo(withSlashes.left(separator + 1)).isDir();
}

} // namespace

TListSave::TListSave() {
    SetActionName(QStringLiteral("ListSave"));
}

bool TListSave::Execute() {
    return CatchInto(Error, [&] {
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
    using namespace PageLayout;
    const int fileTop = Below(FirstTop);
    const int listLabelTop = fileTop + 40;
    page.AddLabel(QStringLiteral("Save to file"), FirstTop);
    page.AddEdit(QStringLiteral("FileEdit"), QStringLiteral("ListFile"), fileTop);
    page.AddPicker(QStringLiteral("FileEdit"), TextFilePicker(TPickerKind::SaveFile, QStringLiteral("Save to file")));
    page.AddLabel(QStringLiteral("List Variable"), listLabelTop);
    page.AddEdit(QStringLiteral("ListEdit"), QStringLiteral("ListVar"), Below(listLabelTop));
}
