/*
 * Runs the editor's main window, which keeps one TScriptPanel per open script in a tab widget. The
 * toolbar and menu commands act on the current panel through Forward or ActivePanel, and Attempt
 * turns any std::exception they throw into an error box. Run state is read from all panels each
 * time: UpdateRunCommands switches Run to Stop and disables the editing commands while the current
 * script runs. Closing a running tab or the window only stops the run and leaves a pending request
 * in m_tabToClose or m_closeRequested. The queued RunningChanged signal finishes that request once
 * the run has returned. Saving records the path in the reopen list, marks the panel saved and
 * renames its tab.
 */
#include "editor/MainWindow.h"

#include "core/MessageText.h"
#include "editor/AboutDialog.h"
#include "editor/ObjectNames.h"
#include "editor/ReopenDialog.h"
#include "editor/ScriptPanel.h"
#include "editor/VariablesDialog.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptMetadata.h"
#include "engine/UiServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <optional>

namespace {

const QColor kPanelColour(208, 208, 216);
// Minimum size of each toolbar button, so that buttons with captions of different lengths stay the
// same size.
const QSize kButtonSize(58, 52);
constexpr int kIconSize = 32;
constexpr int kStripHeight = 35;
const QString kCaption = QStringLiteral("Brindlework");
const QString kWebSite = QStringLiteral("https://brindlework.example");
const QDate kReleaseDate(2025, 12, 28);
// A year is taken as a fixed 365 days.
constexpr int kDaysInAYear = 365;

// Override cursors stack, so each set is matched by exactly one restore when the guard leaves
// scope. Copying is deleted so that a copy cannot restore twice.
class TBusyCursor {
public:
    TBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;
};

QIcon ThemeIcon(const QString& name, QStyle::StandardPixmap fallback) {
    // The style's standard pixmap is used whenever the current icon theme has no icon of that
    // name.
    return QIcon::fromTheme(name, QApplication::style()->standardIcon(fallback));
}

// Theme icons and the style's own come in different sizes, and an icon is never drawn larger than its largest
// picture; the toolbar shows each one at its full size.
QIcon ToolIcon(const QString& name, QStyle::StandardPixmap fallback) {
    const QIcon icon = ThemeIcon(name, fallback);
    // Example: at a ratio of 2 the target is 64x64 device pixels. An icon whose largest picture is
    // 48x48 is scaled up to 64x64 and marked with ratio 2, so it still draws at 32 logical pixels.
    const qreal ratio = qApp->devicePixelRatio();
    const QSize size = QSize(kIconSize, kIconSize) * ratio;
    QPixmap pixmap = icon.pixmap(QSize(kIconSize, kIconSize), ratio);
    if (pixmap.size() == size)
        return icon;
    pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(ratio);
    return QIcon(pixmap);
}

// The text of what `work` threw, or nothing when it returned normally.
std::optional<QString> FailureOf(const std::function<void()>& work) {
    // Only std::exception is caught, and its message is read as UTF-8. Any other thrown type goes
    // on to the caller.
    try {
        work();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

QAction* AddTool(QToolBar& bar, QObject& context, const QString& objectName, const QString& caption,
                 const QString& themeIcon, QStyle::StandardPixmap fallback, const std::function<void()>& command) {
    QAction* tool = bar.addAction(ToolIcon(themeIcon, fallback), caption);
    tool->setObjectName(objectName);
    // An empty command leaves the action unconnected. The window is the connection's context, so
    // the connection ends with it.
    if (command)
        QObject::connect(tool, &QAction::triggered, &context, command);
    // The toolbar may give no button widget for the action, and then no minimum size is set.
    if (QWidget* button = bar.widgetForAction(tool))
        button->setMinimumSize(kButtonSize);
    return tool;
}

QAction* AddMenuItem(QMenu& menu, QObject& context, const QString& objectName, const QString& caption,
                     const std::function<void()>& command, const QKeySequence& key = {}) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(objectName);
    // An empty key sequence leaves the item without a shortcut.
    item->setShortcut(key);
    QObject::connect(item, &QAction::triggered, &context, command);
    return item;
}

// Commands end here: what went wrong is shown in an error box, and false comes back.
bool Attempt(const std::function<void()>& work) {
    const std::optional<QString> failure = FailureOf(work);
    if (failure)
        TheUiServices().ShowMessage(TMessageKind::Error, *failure);
    return !failure;
}

TFileDialogOptions OpenDialogSpec() {
    TFileDialogOptions request;
    request.Filter = QStringLiteral("All Files (*.*)|*.*|Brindlework|*.bwk");
    request.FilterIndex = 2;
    request.DefaultExt = QStringLiteral("bwk");
    // Open starts in the program's own folder; the save dialog is given no start folder.
    request.StartFolder = QCoreApplication::applicationDirPath();
    return request;
}

TFileDialogOptions SaveDialogSpec() {
    TFileDialogOptions request;
    request.Save = true;
    request.Filter = QStringLiteral("All Files (*.*)|*.*|Brindlework|*.BWK");
    request.FilterIndex = 2;
    request.DefaultExt = QStringLiteral("bwk");
    return request;
}

// The save dialog's choice, once the user agreed to replace an existing file.
std::optional<QString> AskSavePath() {
    const std::optional<QString> path = TheUiServices().ChooseFile(SaveDialogSpec());
    // Refusing to overwrite returns nothing, which callers treat like a cancelled dialog.
    if (path && QFileInfo::exists(*path) &&
        !TheUiServices().AskYesNo(QStringLiteral("File already exists! Overwrite ?")))
        return std::nullopt;
    return path;
}

// The metadata a save stores: the title, when there is one, and the time of saving.
QString MetadataOf(const TScriptPanel& panel) {
    return BuildScriptMetadata(panel.Title(), QDateTime::currentDateTime());
}

// What went wrong while opening a script, naming the script unless the reason does already.
QString OpenFailureText(const QString& path, const QString& reason) {
    // The path is checked both raw and in its printable form, because the reason may show it
    // escaped. For example, a reason of "bad header" becomes "Cannot open <quoted path>: bad
    // header", while a reason that already names the path is returned as it is.
    if (reason.contains(path) || reason.contains(Printable(path)))
        return reason;
    return QStringLiteral("Cannot open %1: %2").arg(Quoted(path), reason);
}

} // namespace

TMainWindow::TMainWindow(TToday today, QWidget* parent)
    : QMainWindow(parent), m_versionText(QCoreApplication::applicationVersion()), m_today(std::move(today)) {
    setObjectName(ObjectNames::MainWindow);
    setWindowTitle(kCaption);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kPanelColour);
    setPalette(colours);
    setAutoFillBackground(true);
    // The layout's pixel sizes (grid columns, pages) are made for a small sans font; the platform picks the
    // nearest one where this one is missing.
    QFont small(QStringLiteral("Tahoma"), 8);
    small.setStyleHint(QFont::SansSerif);
    setFont(small);

    auto* central = new QWidget;
    auto* panel = new QWidget; // keeps the strip at the bottom while the tab area is hidden
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(BuildTabArea());
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch factor of 1 gives the panel all spare height, so the fixed-height strip stays
    // pinned below it.
    layout->addWidget(panel, 1);
    layout->addWidget(BuildLinkStrip());
    setCentralWidget(central);
    // BuildMenus must follow BuildToolBar, because its items look up toolbar actions by object
    // name. UpdateRunCommands needs m_run, m_runSelected and the Editing list built by both.
    BuildToolBar();
    BuildMenus();
    UpdateRunCommands();
    // Made once and parented to the window, so the same dialog and its list are reused by every
    // Reopen.
    m_reopen = new TReopenDialog(DefaultReopenListFolder(), this);

    resize(1389, 703);
    // screen() can be null, and then the window keeps its default position.
    if (const QScreen* shownOn = screen())
        move(shownOn->availableGeometry().center() - rect().center());
}

TMainWindow::~TMainWindow() = default;

void TMainWindow::BuildToolBar() {
    QToolBar& bar = *addToolBar(QStringLiteral("Toolbar"));
    bar.setObjectName(ObjectNames::ToolBar);
    bar.setIconSize(QSize(kIconSize, kIconSize));
    bar.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar.setMovable(false);
    AddTool(bar, *this, ObjectNames::NewButton, QStringLiteral("New"), QStringLiteral("document-new"),
            QStyle::SP_FileIcon, [this] { New(); });
    AddTool(bar, *this, ObjectNames::OpenButton, QStringLiteral("Open"), QStringLiteral("document-open"),
            QStyle::SP_DialogOpenButton, [this] { Open(); });
    AddTool(bar, *this, ObjectNames::ReopenButton, QStringLiteral("Reopen"), QStringLiteral("document-open-recent"),
            QStyle::SP_DirOpenIcon, [this] { Reopen(); });
    bar.addSeparator();
    AddTool(bar, *this, ObjectNames::SaveButton, QStringLiteral("Save"), QStringLiteral("document-save"),
            QStyle::SP_DialogSaveButton, [this] { Save(); });
    AddTool(bar, *this, ObjectNames::SaveAsButton, QStringLiteral("Save As..."), QStringLiteral("document-save-as"),
            QStyle::SP_DriveFDIcon, [this] { SaveAs(); });
    AddTool(bar, *this, ObjectNames::CloseTabButton, QStringLiteral("Close Tab"), QStringLiteral("window-close"),
            QStyle::SP_DialogCloseButton, [this] { CloseTab(); });
    bar.addSeparator();
    m_run = AddTool(bar, *this, ObjectNames::RunButton, QStringLiteral("Run"), QStringLiteral("media-playback-start"),
                    QStyle::SP_MediaPlay, [this] { RunOrStop(); });
    m_runSelected = AddTool(bar, *this, ObjectNames::RunSelectedButton, QStringLiteral("Run -->"),
                            QStringLiteral("go-next"), QStyle::SP_ArrowForward, [this] { RunSelected(); });
    m_runSelected->setToolTip(QStringLiteral("Run selected  action only"));
    // Hidden from the toolbar, but still created, so UpdateRunCommands can keep its enabled state
    // in step with runs.
    m_runSelected->setVisible(false);
    // Editing registers the action so it is disabled while the current tab's script runs; Print,
    // Copy and the file commands are not registered and stay enabled.
    Editing(AddTool(bar, *this, ObjectNames::ResetButton, QStringLiteral("Reset"), QStringLiteral("view-refresh"),
                    QStyle::SP_BrowserReload, [this] { Forward(&TScriptPanel::Reset); }))
        ->setToolTip(QStringLiteral("Reset script"));
    Editing(AddTool(bar, *this, ObjectNames::RenumberButton, QStringLiteral("Renumber"),
                    QStringLiteral("view-sort-ascending"), QStyle::SP_FileDialogListView,
                    [this] { Forward(&TScriptPanel::Renumber); }));
    bar.addSeparator();
    Editing(AddTool(bar, *this, ObjectNames::EditActionButton, QStringLiteral("Edit"),
                    QStringLiteral("document-properties"), QStyle::SP_FileDialogDetailedView,
                    [this] { Forward(&TScriptPanel::EditJobAction); }));
    Editing(AddTool(bar, *this, ObjectNames::UseActionButton, QStringLiteral("Use Action"), QStringLiteral("list-add"),
                    QStyle::SP_DialogApplyButton, [this] { Forward(&TScriptPanel::UseAction); }));
    bar.addSeparator();
    AddTool(bar, *this, ObjectNames::PrintButton, QStringLiteral("Print"), QStringLiteral("document-print"),
            QStyle::SP_ComputerIcon, [this] { Forward(&TScriptPanel::Print); })
        ->setToolTip(QStringLiteral("Print Document"));
    bar.addSeparator();
    AddTool(bar, *this, ObjectNames::CloseWindowButton, QStringLiteral("Close"), QStringLiteral("application-exit"),
            QStyle::SP_TitleBarCloseButton, [this] { close(); });
}

// Items that repeat a toolbar command click its button, so both stay one command.
void TMainWindow::BuildMenus() {
    const auto click = [this](const QString& tool) {
        // The toolbar action is looked up once, when the menu is built, and captured. Triggering
        // it runs the button's own connection.
        return [button = findChild<QAction*>(tool)] { button->trigger(); };
    };
    QMenu& file = *menuBar()->addMenu(QStringLiteral("File"));
    AddMenuItem(file, *this, ObjectNames::FileNewItem, QStringLiteral("New"), [this] { New(); });
    AddMenuItem(file, *this, ObjectNames::FileOpenItem, QStringLiteral("Open"), [this] { Open(); });
    AddMenuItem(file, *this, ObjectNames::FileReopenItem, QStringLiteral("Reopen"), [this] { Reopen(); });
    file.addSeparator();
    // Save has F2 as its shortcut; Save As has none.
    AddMenuItem(
        file, *this, ObjectNames::FileSaveItem, QStringLiteral("Save"), [this] { Save(); }, Qt::Key_F2);
    AddMenuItem(file, *this, ObjectNames::FileSaveAsItem, QStringLiteral("Save As..."), [this] { SaveAs(); });
    AddMenuItem(file, *this, ObjectNames::FileCloseTabItem, QStringLiteral("Close"), [this] { CloseTab(); });
    file.addSeparator();
    AddMenuItem(file, *this, ObjectNames::FilePrintItem, QStringLiteral("Print"), click(ObjectNames::PrintButton),
                QKeySequence(Qt::CTRL | Qt::Key_P));
    file.addSeparator();
    AddMenuItem(file, *this, ObjectNames::FileCloseItem, QStringLiteral("Close"), [this] { close(); });

    QMenu& edit = *menuBar()->addMenu(QStringLiteral("Edit"));
    AddMenuItem(edit, *this, ObjectNames::EditCopyActionItem, QStringLiteral("Copy Action"),
                [this] { Forward(&TScriptPanel::CopyToClipboard); });
    Editing(AddMenuItem(edit, *this, ObjectNames::EditPasteActionItem, QStringLiteral("Paste Action"),
                        [this] { Forward(&TScriptPanel::PasteFromClipboard); }));

    QMenu& script = *menuBar()->addMenu(QStringLiteral("Script"));
    Editing(AddMenuItem(script, *this, ObjectNames::ScriptEditActionItem, QStringLiteral("Edit Action"),
                        click(ObjectNames::EditActionButton), Qt::Key_F8));
    Editing(AddMenuItem(script, *this, ObjectNames::ScriptUseActionItem, QStringLiteral("Use Action"),
                        click(ObjectNames::UseActionButton), QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    script.addSeparator();
    Editing(AddMenuItem(script, *this, ObjectNames::ScriptRenumberItem, QStringLiteral("Renumber"),
                        [this] { Forward(&TScriptPanel::Renumber); }));

    QMenu& view = *menuBar()->addMenu(QStringLiteral("View"));
    AddMenuItem(view, *this, ObjectNames::ViewVariablesItem, QStringLiteral("Variables"), [this] { ShowVariables(); });

    QMenu& run = *menuBar()->addMenu(QStringLiteral("Run"));
    AddMenuItem(run, *this, ObjectNames::RunScriptItem, QStringLiteral("Run"), click(ObjectNames::RunButton));
    run.addSeparator();
    Editing(
        AddMenuItem(run, *this, ObjectNames::RunResetItem, QStringLiteral("Reset"), click(ObjectNames::ResetButton)));

    QMenu& help = *menuBar()->addMenu(QStringLiteral("Help"));
    AddMenuItem(help, *this, ObjectNames::HelpAboutItem, QStringLiteral("About"), [this] { ShowAbout(); });
}

QWidget* TMainWindow::BuildTabArea() {
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(ObjectNames::ScriptTabs);
    // Closing a tab activates the one to its left, or the next when it was the first.
    m_tabs->tabBar()->setSelectionBehaviorOnRemove(QTabBar::SelectLeftTab);
    // With a custom menu policy the bar only emits customContextMenuRequested, and ShowTabMenu
    // decides what to show.
    m_tabs->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tabs->tabBar(), &QWidget::customContextMenuRequested, this, &TMainWindow::ShowTabMenu);
    // Switching tabs re-evaluates the editing commands, because they follow whether the newly
    // current panel is running.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TMainWindow::UpdateRunCommands);
    // Hidden until the first tab opens; ClosePanelTab hides it again when the last tab goes.
    m_tabs->hide();

    // One menu is shared by all tabs; its commands act on the current tab, which ShowTabMenu sets
    // first.
    m_tabMenu = new QMenu(this);
    m_tabMenu->setObjectName(ObjectNames::TabMenu);
    AddMenuItem(*m_tabMenu, *this, ObjectNames::TabCloseItem, QStringLiteral("Close Tab"), [this] { CloseTab(); });
    AddMenuItem(*m_tabMenu, *this, ObjectNames::TabShowFolderItem, QStringLiteral("Explorer Path"),
                [this] { ShowScriptFolder(); });
    return m_tabs;
}

QWidget* TMainWindow::BuildLinkStrip() {
    m_strip = new QWidget;
    m_strip->setObjectName(ObjectNames::LinkStrip);
    m_strip->setFixedHeight(kStripHeight);
    // Tracking makes MouseMove arrive without a button held, so the hand cursor can follow
    // hovering.
    m_strip->setMouseTracking(true);
    m_strip->installEventFilter(this);
    m_link = new QLabel(kWebSite);
    m_link->setObjectName(ObjectNames::WebSiteLink);
    m_link->setEnabled(false);
    auto* layout = new QHBoxLayout(m_strip);
    layout->addStretch();
    layout->addWidget(m_link);
    return m_strip;
}

// The link label is disabled, greyed, so its mouse events reach the strip behind it.
bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_strip)
        return QMainWindow::eventFilter(watched, event);
    const auto overLink = [this, event] {
        // Only called for move and release events, which are mouse events. The position is in
        // strip coordinates, the same as the child link's geometry.
        return m_link->geometry().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
    };
    if (event->type() == QEvent::MouseMove) {
        if (overLink())
            m_strip->setCursor(Qt::PointingHandCursor);
        else
            m_strip->unsetCursor();
    } else if (event->type() == QEvent::Leave) {
        m_strip->unsetCursor();
    } else if (event->type() == QEvent::MouseButtonRelease && overLink()) {
        QDesktopServices::openUrl(QUrl(kWebSite));
    }
    // Returning false lets the strip still receive every event it watches.
    return false;
}

void TMainWindow::ShowTabMenu(const QPoint& at) {
    const int index = m_tabs->tabBar()->tabAt(at);
    // tabAt gives -1 for a point on no tab, such as the bar's empty end, and then no menu opens.
    if (index < 0)
        return;
    m_tabs->setCurrentIndex(index); // the menu's commands work on the tab it was opened on
    m_tabMenu->popup(m_tabs->tabBar()->mapToGlobal(at));
}

QString TMainWindow::BaseFileName(const QString& path) {
    // Everything before the last dot of the file name: "scripts/daily.backup.bwk" gives
    // "daily.backup".
    return QFileInfo(path).completeBaseName();
}

bool TMainWindow::IsVersionOld(const QDate& today) {
    // The absolute value also flags a date more than a year before release. For example, 366 days
    // either way gives true, while 365 gives false.
    return std::abs(kReleaseDate.daysTo(today)) > kDaysInAYear;
}

void TMainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // showEvent runs again whenever the window is shown again, but the reminder is wanted only
    // once per window.
    if (m_shown)
        return;
    m_shown = true;
    // After the window is on the screen, so that the box opens over it.
    QTimer::singleShot(0, this, &TMainWindow::RemindOfVersionAge);
}

void TMainWindow::RemindOfVersionAge() {
    if (IsVersionOld(m_today()))
        TheUiServices().ShowMessage(TMessageKind::Warning,
                                    QStringLiteral("This version of Brindlework is over a year old.") + u'\r' +
                                        QStringLiteral("Check website for the latest version."));
}

void TMainWindow::ShowAbout() {
    // Modal and on the stack, so the box is destroyed as soon as exec() returns.
    TAboutDialog about(m_versionText, this);
    about.exec();
}

void TMainWindow::ShowVariables() {
    TVariablesDialog variables(this);
    variables.exec();
}

QList<TScriptPanel*> TMainWindow::Panels() const {
    // Tab order is kept; qobject_cast skips any tab page that is not a script panel.
    QList<TScriptPanel*> panels;
    for (int index = 0; index < m_tabs->count(); ++index)
        if (auto* panel = qobject_cast<TScriptPanel*>(m_tabs->widget(index)))
            panels.append(panel);
    return panels;
}

TScriptPanel* TMainWindow::ActivePanel() {
    auto* panel = qobject_cast<TScriptPanel*>(m_tabs->currentWidget());
    // With no tab open, the user is told so and null is returned, which every caller treats as "do
    // nothing".
    if (!panel)
        TheUiServices().ShowMessage(TMessageKind::Warning, QStringLiteral("Nothing open!"));
    return panel;
}

void TMainWindow::Forward(void (TScriptPanel::*command)()) {
    // The member function takes no arguments and is called on whichever panel is current.
    if (TScriptPanel* panel = ActivePanel())
        (panel->*command)();
}

// One run at a time per window: while a script runs, Run reads Stop in every tab and stops that run.
void TMainWindow::RunOrStop() {
    // Stop only asks each run to end; the window learns that a run has ended from RunningChanged.
    if (AnyRunning())
        StopRuns();
    else
        Forward(&TScriptPanel::Run);
}

void TMainWindow::RunSelected() {
    // Ignored while any tab runs, as a shortcut could still reach it besides the disabled button.
    if (!AnyRunning())
        Forward(&TScriptPanel::RunSelected);
}

QAction* TMainWindow::Editing(QAction* command) {
    m_editingCommands.append(command);
    return command;
}

void TMainWindow::UpdateRunCommands() {
    const bool running = AnyRunning();
    // Example: while a run is going, the button reads Stop, shows the stop icon and answers
    // Escape. When idle it reads Run and has no shortcut.
    m_run->setText(running ? QStringLiteral("Stop") : QStringLiteral("Run"));
    m_run->setToolTip(running ? QStringLiteral("Stop the run") : QStringLiteral("Run task action script"));
    m_run->setIcon(running ? ToolIcon(QStringLiteral("media-playback-stop"), QStyle::SP_MediaStop)
                           : ToolIcon(QStringLiteral("media-playback-start"), QStyle::SP_MediaPlay));
    m_run->setShortcut(running ? QKeySequence(Qt::Key_Escape) : QKeySequence());
    m_runSelected->setEnabled(!running);
    // The script that runs cannot be edited; the others can.
    const auto* panel = qobject_cast<const TScriptPanel*>(m_tabs->currentWidget());
    // With no panel the commands stay enabled, so using them gives the "Nothing open!" warning
    // instead of doing nothing silently.
    const bool editable = !panel || !panel->IsRunning();
    for (QAction* command : m_editingCommands)
        command->setEnabled(editable);
}

// A panel's run is still on the call stack when it reports its end, so a close that waits for the run is
// resumed from the event loop, once the run has returned.
void TMainWindow::WatchPanel(TScriptPanel& panel) {
    // The direct connection updates the buttons at once; the queued one below waits for the event
    // loop.
    connect(&panel, &TScriptPanel::RunningChanged, this, &TMainWindow::UpdateRunCommands);
    connect(
        &panel, &TScriptPanel::RunningChanged, this,
        [this](bool running) {
            if (!running)
                ResumePendingClose();
        },
        Qt::QueuedConnection);
}

bool TMainWindow::AnyRunning() const {
    const QList<TScriptPanel*> panels = Panels();
    return std::any_of(panels.cbegin(), panels.cend(), [](const TScriptPanel* panel) { return panel->IsRunning(); });
}

void TMainWindow::StopRuns() {
    for (TScriptPanel* panel : Panels())
        if (panel->IsRunning())
            panel->Stop();
}

void TMainWindow::ResumePendingClose() {
    // Checked again because any panel's end triggers this; the pointer is cleared first so a later
    // signal cannot close the same panel again.
    if (m_tabToClose && !m_tabToClose->IsRunning()) {
        TScriptPanel& panel = *m_tabToClose;
        m_tabToClose = nullptr;
        ClosePanelTab(panel);
    }
    if (m_closeRequested && !AnyRunning()) {
        // Cleared before close(), which re-enters closeEvent; if the save question is then
        // refused, the window stays open with no request pending.
        m_closeRequested = false;
        close();
    }
}

void TMainWindow::New() {
    setWindowTitle(kCaption + QStringLiteral(" - New"));
    // An empty path with isNew set gives an empty, unnamed script.
    OpenScriptTab(QString(), true);
}

void TMainWindow::Open() {
    if (const std::optional<QString> path = TheUiServices().ChooseFile(OpenDialogSpec()))
        OpenDocument(*path);
}

void TMainWindow::OpenDocument(const QString& path) {
    setWindowTitle(kCaption + QStringLiteral(" - ") + BaseFileName(path));
    // Only a script that loaded without error goes into the reopen list.
    if (OpenScriptTab(path, false))
        m_reopen->RecordUse(path);
}

void TMainWindow::Reopen() {
    // A chosen file that is blank or only whitespace is ignored, as is a cancelled dialog.
    if (m_reopen->exec() == QDialog::Accepted && !m_reopen->ChosenFile().trimmed().isEmpty())
        OpenDocument(m_reopen->ChosenFile());
}

bool TMainWindow::OpenScriptTab(const QString& path, bool isNew) {
    std::optional<QString> failure;
    {
        // The braces end the busy cursor before any error box, so the box is not shown under a
        // wait cursor.
        const TBusyCursor busy;
        // The tab area may still be hidden from having no tabs.
        m_tabs->show();
        auto* panel = new TScriptPanel;
        const QString caption = isNew ? QStringLiteral("New") : BaseFileName(path);
        const int index =
            m_tabs->addTab(panel, ThemeIcon(QStringLiteral("text-x-generic"), QStyle::SP_FileIcon), caption);
        // The panel is added and watched before loading; only a successful load makes it the
        // current tab.
        WatchPanel(*panel);
        failure = FailureOf([&] { panel->LoadDocument(path, isNew); });
        if (!failure)
            m_tabs->setCurrentIndex(index);
    }
    if (failure)
        TheUiServices().ShowMessage(TMessageKind::Error, OpenFailureText(path, *failure));
    return !failure;
}

void TMainWindow::Save() {
    if (TScriptPanel* panel = ActivePanel())
        SavePanel(*panel);
}

void TMainWindow::SaveAs() {
    if (TScriptPanel* panel = ActivePanel())
        SavePanelAs(*panel);
}

void TMainWindow::SetTabCaption(TScriptPanel& panel, const QString& caption) {
    // A blank caption is ignored, and the tab keeps its previous text.
    if (!caption.trimmed().isEmpty())
        m_tabs->setTabText(m_tabs->indexOf(&panel), caption);
}

bool TMainWindow::SavePanel(TScriptPanel& panel) {
    const QString path = panel.DocumentPath();
    // A script with no path yet, such as one made by New, is saved through Save As instead.
    if (path.trimmed().isEmpty())
        return SavePanelAs(panel);
    // Taken before the write, so the stored time is the moment of saving.
    const QString metadata = MetadataOf(panel);
    if (!Attempt([&] {
            // Inside the attempt, so anything it throws is reported in the same error box as a
            // failed write.
            panel.JobTable().CheckBrowseMode();
            WriteScriptDocument(panel.JobTable(), path, metadata);
        }))
        return false;
    m_reopen->RecordUse(path);
    // Marked saved first: the marker would otherwise put back a caption from before a Save As.
    panel.MarkSaved();
    SetTabCaption(panel, BaseFileName(path));
    return true;
}

// The plain form, which other tools read; a title follows it in a trailer, so that it is not lost.
bool TMainWindow::SavePanelAs(TScriptPanel& panel) {
    const std::optional<QString> path = AskSavePath();
    // Without a title no metadata is passed, so the plain form gets no trailer.
    const QString metadata = panel.Title().isEmpty() ? QString() : MetadataOf(panel);
    // A cancelled dialog returns false with no message; the || stops before anything is written.
    if (!path || !Attempt([&] {
            panel.JobTable().CheckBrowseMode();
            WritePlainScriptDocument(panel.JobTable(), *path, metadata);
        }))
        return false;
    m_reopen->RecordUse(*path);
    // The panel takes the new path only after a successful write, so later Saves go to it in the
    // trailer form.
    panel.SetDocumentPath(*path);
    panel.MarkSaved();
    SetTabCaption(panel, BaseFileName(*path));
    return true;
}

void TMainWindow::CloseTab() {
    if (TScriptPanel* panel = ActivePanel())
        ClosePanelTab(*panel);
}

void TMainWindow::ClosePanelTab(TScriptPanel& panel) {
    if (panel.IsRunning()) {
        // The close is finished by ResumePendingClose after the run reports its end through
        // RunningChanged.
        m_tabToClose = &panel;
        panel.Stop();
        return;
    }
    // Unsaved work is not dropped without asking, whether the script was made by New or loaded.
    if (panel.Unsaved() && TheUiServices().AskYesNo(QStringLiteral("Save changes ?")) && !SavePanel(panel))
        return;
    m_tabs->removeTab(m_tabs->indexOf(&panel));
    panel.deleteLater(); // the tab widget let go of it; its parent frees it otherwise only at exit
    // Hiding the empty tab area leaves the panel's stretch in place, so the link strip stays at
    // the bottom.
    m_tabs->setVisible(m_tabs->count() > 0);
}

// Yes saves as Save does, so a loaded script keeps its title (the trailer form) and a new one gets a name.
bool TMainWindow::SaveAllBeforeClose() {
    for (TScriptPanel* panel : Panels()) {
        // Panels are asked in tab order, each named by its tab caption; No moves on to the next.
        if (!panel->Unsaved())
            continue;
        const QString caption = m_tabs->tabText(m_tabs->indexOf(panel));
        if (TheUiServices().AskYesNo(caption + QStringLiteral(" - Save changes ?")) && !SavePanel(*panel))
            return false;
    }
    return true;
}

// Closing by any way (the Close commands, the title bar) offers to save; a running script is stopped first.
void TMainWindow::closeEvent(QCloseEvent* event) {
    if (AnyRunning()) {
        // The close is ignored for now; ResumePendingClose calls close() again once no tab runs,
        // which comes back here.
        m_closeRequested = true;
        StopRuns();
        event->ignore();
        return;
    }
    if (SaveAllBeforeClose())
        event->accept();
    else
        event->ignore();
}

void TMainWindow::ShowScriptFolder() {
    const TScriptPanel* panel = ActivePanel();
    // No panel, or a script that was never saved, has no folder to show.
    if (!panel || panel->DocumentPath().trimmed().isEmpty())
        return;
    // Opens the folder that holds the script in the desktop's file manager.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(panel->DocumentPath()).absolutePath()));
}
