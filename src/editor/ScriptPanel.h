#pragma once

#include "editcore/ActionCatalogue.h"
#include "editor/WidgetPane.h"
#include "engine/JobTable.h"
#include "engine/ScriptRunner.h"
#include "engine/UiServices.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class TCatalogueModel;
class TGridCursorLink;
class TJobGridModel;

// The panel of one script on its tab: the job grid, the catalogue with its filters and the Output / Log / Errors
// panes. Owns the script's job table, its catalogue and its unsaved state.
class TScriptPanel : public QWidget {
    Q_OBJECT
public:
    explicit TScriptPanel(QWidget* parent = nullptr);
    ~TScriptPanel() override;

    // Binds the panel to a new empty script, or to the document at `path`; a path where no file exists leaves
    // the panel empty. Throws EBwError when the document cannot be read; the panel then has no document path,
    // so that no save can replace the unread file with an empty script.
    void LoadDocument(const QString& path, bool isNew);
    void MarkUnsaved();
    void MarkSaved();

    const QString& DocumentPath() const { return m_documentPath; }
    void SetDocumentPath(const QString& path) { m_documentPath = path; }
    bool IsNewDocument() const { return m_isNewDocument; }
    bool Unsaved() const { return m_unsaved; }
    QString Title() const;
    TJobTable& JobTable() { return m_jobs; }
    TActionCatalogue& Catalogue() { return m_catalogue; }

    // Commands of the menus and the main window's toolbar; each reports its own errors. The commands that
    // change the script do nothing while it runs: the run holds the current row.
    void UseAction();
    void EditJobAction();
    void Run();
    void RunSelected();
    void Reset();
    void Renumber();
    void Print(); // a print preview of the script as a text table
    void CopyToClipboard();
    void PasteFromClipboard();
    void Stop();
    bool IsRunning() const { return m_running; }

    // An item of the panel's menus, by its object name (ObjectNames::EditJobActionItem, ...).
    QAction* MenuItem(const QString& objectName) const;

signals:
    void RunningChanged(bool running);

private:
    void BuildLayout();
    QWidget* BuildJobSide();
    QWidget* BuildCatalogueSide();
    QWidget* BuildPanes();
    void BuildJobMenu();
    void BuildCatalogueMenu();
    void BuildOutputMenu();
    QAction* AddMenuItem(QMenu& menu, const QString& objectName, const QString& caption, const QKeySequence& key,
                         void (TScriptPanel::*command)() = nullptr);
    // An item that changes the script: greyed while it runs.
    QAction* AddEditingItem(QMenu& menu, const QString& objectName, const QString& caption, const QKeySequence& key,
                            void (TScriptPanel::*command)());
    // Runs a command: errors are shown, and the script is marked unsaved when `work` says it changed it.
    void Command(const std::function<bool()>& work);
    // A command that changes the script: refused while it runs.
    void EditCommand(const std::function<bool()>& work);
    // A command that changes the current row or all rows: besides, nothing to do on an empty script.
    void RowCommand(const std::function<bool()>& work);
    void EditRow(const QString& actionKey, int lineCounter, TEditMode mode);
    void SetRowField(int field, const QVariant& value);
    void SetRunning(bool running);
    void DeleteJobAction();
    void DisableJobAction();
    void EnableJobAction();
    void ContinueOnError();
    void HaltOnError();
    void MoveUp();
    void MoveDown();
    void SetLineNumber();
    void CreateExampleScript();
    void ShowAllActions();
    void ApplyTextFilter();
    void ExportCatalogue();
    void RunWith(const std::function<void()>& run);
    QTabWidget* HoldingTabs() const;

    TJobTable m_jobs;
    TActionCatalogue m_catalogue;
    QString m_documentPath;
    bool m_isNewDocument = false;
    bool m_unsaved = false;
    bool m_running = false;
    QString m_savedCaption;

    QLineEdit* m_title = nullptr;
    QTableView* m_jobGrid = nullptr;
    QTableView* m_catalogueGrid = nullptr;
    QComboBox* m_category = nullptr;
    QLineEdit* m_filter = nullptr;
    QTabWidget* m_panes = nullptr;
    QPlainTextEdit* m_output = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QPlainTextEdit* m_errors = nullptr;
    QMenu* m_jobMenu = nullptr;
    QMenu* m_catalogueMenu = nullptr;
    QMenu* m_outputMenu = nullptr;
    QList<QAction*> m_editingItems; // disabled while the script runs
    std::unique_ptr<TJobGridModel> m_jobModel;
    std::unique_ptr<TCatalogueModel> m_catalogueModel;
    std::unique_ptr<TWidgetPane> m_outputPane, m_logPane, m_errorsPane;
    std::unique_ptr<TScriptRunner> m_runner;
};
