/*
 * Implements the ListLoad action, which reads a UTF-8 text file into a named list variable with
 * one entry per line, and builds its settings page. Execute checks that the path is a file, logs
 * it on the output pane, then reads and splits the whole file before it replaces the list.
 * TextFilePicker gives the file-dialog options for text files that the page's picker button uses.
 */
#include "ListLoad.h"

#include "Errors.h"
#include "TextLines.h"
#include "TextPane.h"

#include <QFile>
#include <QFileInfo>

namespace {

// QString::fromUtf8 drops a leading byte-order mark.
QStringList ReadTextFileLines(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EBwError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    // readAll reports no failure of its own, so the device's error state is checked afterwards; a
    // failed read throws instead of giving a partial list.
    if (file.error() != QFileDevice::NoError)
        throw EBwError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    return SplitTextLines(QString::fromUtf8(bytes));
}

} // namespace

TPickerOptions TextFilePicker(TPickerKind kind, const QString& title) {
    // The filter holds description and pattern pairs separated by '|', the default extension is
    // txt, and the dialog opens in the user's home folder.
    return {kind,
            title,
            QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*"),
            QStringLiteral("txt"),
            {},
            TStartFolder::Home};
}

TListLoad::TListLoad() {
    SetActionName(QStringLiteral("ListLoad"));
}

bool TListLoad::Execute() {
    return CatchInto(Error, [&] {
        // A missing path or a folder is reported on the output pane and gives false without
        // throwing.
        if (!QFileInfo(ListFile).isFile()) {
            OutputPane->AddLine(QStringLiteral("ListLoad: File does not exists!"));
            return false;
        }
        OutputPane->AddLine(QStringLiteral("ListLoad: ") + ListFile);
        // Read before touching the store, so an unreadable file leaves the list as it was.
        const QStringList lines = ReadTextFileLines(ListFile);
        ListVariable(ListVar) = lines;
        return true;
    });
}

void TListLoad::SetupProperties(TPropertyPage& page) {
    using namespace PageLayout;
    // With FirstTop 10, the file edit sits at 28, the second label at 68 and the list edit at 86.
    const int fileTop = Below(FirstTop);
    const int listLabelTop = fileTop + 40;
    page.AddLabel(QStringLiteral("List Text File"), FirstTop);
    page.AddEdit(QStringLiteral("FileEdit"), QStringLiteral("ListFile"), fileTop);
    page.AddPicker(QStringLiteral("FileEdit"), TextFilePicker(TPickerKind::OpenFile, QStringLiteral("Select a file")));
    page.AddLabel(QStringLiteral("List Variable"), listLabelTop);
    page.AddEdit(QStringLiteral("ListEdit"), QStringLiteral("ListVar"), Below(listLabelTop));
}
