#pragma once

#include <QDate>
#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;
class TScriptPanel;
class TReopenDialog;

// The editor's main window: one tab per open script, the commands on whole scripts, and the commands it forwards
// to the panel of the active tab.
class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    using TToday = std::function<QDate()>;

    // `today` gives the date the version-age reminder compares with when the window is first shown.
    explicit TMainWindow(TToday today = &QDate::currentDate, QWidget* parent = nullptr);
    ~TMainWindow() override;

    const QString& VersionText() const { return m_versionText; }
    // The reopen list, kept for the window's whole life.
    TReopenDialog& ReopenDialog() { return *m_reopen; }

    void New();
    void Open();
    // Open without its dialog: the script at `path` in a new tab.
    void OpenDocument(const QString& path);
    void Reopen();
    void Save();
    void SaveAs();
    void CloseTab();
    void ShowScriptFolder(); // Explorer Path: the folder of the active script, in the desktop's file manager

    // The panel of the active tab; nothing, after the "Nothing open!" warning, when no script is open.
    TScriptPanel* ActivePanel();
    // A new tab holding a panel bound to the script; false, with the error shown, when the script could not
    // be read (the tab stays, empty).
    bool OpenScriptTab(const QString& path, bool isNew);
    // Offers to save each unsaved script in tab order; false when the user cancelled or a save failed.
    bool SaveAllBeforeClose();

    // The file name without its folder and its last extension.
    static QString BaseFileName(const QString& path);
    static bool IsVersionOld(const QDate& today);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildToolBar();
    void BuildMenus();
    QWidget* BuildTabArea();
    QWidget* BuildLinkStrip();
    void Forward(void (TScriptPanel::*command)());
    void RunOrStop();
    void RunSelected();
    void UpdateRunCommands();
    // Marks a command that changes the active script, to be greyed while that script runs.
    QAction* Editing(QAction* command);
    void WatchPanel(TScriptPanel& panel);
    void ResumePendingClose();
    bool AnyRunning() const;
    void StopRuns();

    bool SavePanel(TScriptPanel& panel);
    bool SavePanelAs(TScriptPanel& panel);
    void ClosePanelTab(TScriptPanel& panel);
    void SetTabCaption(TScriptPanel& panel, const QString& caption);
    QList<TScriptPanel*> Panels() const;

    void ShowTabMenu(const QPoint& at);
    void ShowAbout();
    void ShowVariables();
    void RemindOfVersionAge();

    QString m_versionText;
    TToday m_today;
    bool m_shown = false;
    bool m_closeRequested = false;       // the window closes once the runs it stopped have ended
    QPointer<TScriptPanel> m_tabToClose; // the tab closes once its stopped run has ended
    QTabWidget* m_tabs = nullptr;
    QAction* m_run = nullptr;
    QAction* m_runSelected = nullptr;
    QList<QAction*> m_editingCommands; // disabled while the active tab's script runs
    QMenu* m_tabMenu = nullptr;
    QWidget* m_strip = nullptr;
    QLabel* m_link = nullptr;
    TReopenDialog* m_reopen = nullptr;
};
