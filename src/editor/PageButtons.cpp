/*
 * Handlers for property-page buttons. A file picker turns its options into a file-dialog request,
 * sends it through the UI services, and writes the chosen path into its edit. A list-entry editor
 * either adds a row built from two edits or deletes the selected row of a list view. Both hold
 * references to widgets on the tab that also owns them.
 */
#include "editor/PageButtons.h"

#include "engine/UiServices.h"

#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// Empty: the dialog's own default folder.
QString StartFolder(TStartFolder rule) {
    switch (rule) {
    case TStartFolder::ToolkitDefault:
        return {};
    case TStartFolder::Home:
        return QDir::homePath();
    }
    // Reached only for a value outside the listed cases, and it gives the toolkit default as well.
    return {};
}

// The dialog a click shows.
TFileDialogOptions DialogSpec(const TPickerOptions& picker) {
    TFileDialogOptions request;
    // Every picker kind other than SaveFile asks for an open dialog.
    request.Save = picker.Kind == TPickerKind::SaveFile;
    request.Title = picker.Title;
    request.Filter = picker.Filter;
    request.DefaultExt = picker.DefaultExt;
    request.StartFolder = StartFolder(picker.Start);
    return request;
}

} // namespace

TFilePicker::TFilePicker(QLineEdit& edit, const TPickerOptions& picker, QObject* owner)
    : QObject(owner), m_edit(edit), m_picker(picker) {}

void TFilePicker::Pick() {
    // A cancelled dialog yields no value, so the edit keeps its text.
    if (const std::optional<QString> chosen = TheUiServices().ChooseFile(DialogSpec(m_picker)))
        m_edit.setText(*chosen);
}

TListEntryEditor::TListEntryEditor(TListRole role, QTreeWidget& list, QLineEdit* nameEdit, QLineEdit* valueEdit,
                                   QObject* owner)
    : QObject(owner), m_role(role), m_list(list), m_nameEdit(nameEdit), m_valueEdit(valueEdit) {}

void TListEntryEditor::Run() {
    switch (m_role) {
    case TListRole::AddEntry:
        AddEntry();
        break;
    case TListRole::DeleteEntry:
        DeleteEntry();
        break;
    case TListRole::None:
        break;
    }
}

// No check on the texts: the page's settings drop entries without a name.
void TListEntryEditor::AddEntry() {
    // The new row's first column is the name and its second is the value. Both edits must be
    // non-null, which the renderer ensures only for the Add role.
    m_list.addTopLevelItem(new QTreeWidgetItem(QStringList{m_nameEdit->text(), m_valueEdit->text()}));
    m_nameEdit->clear();
    m_valueEdit->clear();
}

void TListEntryEditor::DeleteEntry() {
    const QList<QTreeWidgetItem*> selected = m_list.selectedItems();
    // Only the first selected row is deleted, which removes it from the tree. With nothing
    // selected, the click does nothing.
    if (!selected.isEmpty())
        delete selected.constFirst();
}
