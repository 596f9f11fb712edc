#include "actions/lists/ListSave.h"

#include "actions/lists/ListLoad.h"
#include "engine/TextPane.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

qsizetype LastPathSeparator(const QString& path) {
#ifdef Q_OS_WIN
    return std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
#else
    return path.lastIndexOf(u'/');
#endif
}

// Everything up to and including the last separator; a bare file name has no folder and so none that exists.
bool FolderPartExists(const QString& path) {
    const qsizetype separator = LastPathSeparator(path);
    return separator >= 0 && QFileInfo(path.left(separator + 1)).isDir();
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
    page.AddPicker(QStringLiteral("FileEdit"), TextFilePicker(TPickerKind::SaveFile, QStringLiteral("Save to file")));
    page.AddLabelledEdit(QStringLiteral("List Variable"), QStringLiteral("ListEdit"), QStringLiteral("ListVar"),
                         listTop);
}

TActionKind ListSaveKind() {
    return DialogKind<TListSave>(QStringLiteral("ListSave"), SummaryOf(&Summary));
}
