#pragma once

#include "engine/PropertyPage.h"

#include <QObject>

class QLineEdit;
class QTreeWidget;

// The handler behind a "..." button of a property page: asks for a file and puts the chosen path into the
// button's edit; a cancelled dialog leaves the edit as it was. Owned by the tab, so clearing the tab frees
// it together with the page.
class TFilePicker : public QObject {
    Q_OBJECT
public:
    TFilePicker(QLineEdit& edit, const TPickerOptions& picker, QObject* owner);

    // Only the file dialogs have a picker so far.
    static bool Handles(TPickerKind kind) { return kind == TPickerKind::OpenFile || kind == TPickerKind::SaveFile; }

public slots:
    void Pick();

private:
    QLineEdit& m_edit;
    TPickerOptions m_picker;
};

// The handler behind the Add or Delete button of a list view on a property page, owned by the tab.
class TListEntryEditor : public QObject {
    Q_OBJECT
public:
    // Add moves the two edits' texts into a new entry; Delete needs no edits.
    TListEntryEditor(TListRole role, QTreeWidget& list, QLineEdit* nameEdit, QLineEdit* valueEdit, QObject* owner);

public slots:
    void Run();

private:
    void AddEntry();
    void DeleteEntry();

    TListRole m_role;
    QTreeWidget& m_list;
    QLineEdit* m_nameEdit;
    QLineEdit* m_valueEdit;
};
