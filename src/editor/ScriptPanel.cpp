/*
 * Builds the script editor panel: the job grid above a tabbed Output, Log and Errors pane on the
 * left, and the action catalogue with category and text filters on the right. Its context menus
 * call the panel's commands. Those commands run through three wrappers: Command shows any
 * std::exception in an error box and marks the script unsaved when the work returns true,
 * EditCommand also refuses during a run, and RowCommand also needs a row. RunWith raises
 * m_running, which disables the items AddEditingItem collected, runs the runner and flushes the
 * panes.
 */
#include "editor/ScriptPanel.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "editcore/EditDispatcher.h"
#include "editcore/TextTable.h"
#include "editor/ObjectNames.h"
#include "editor/PrintPreview.h"
#include "editor/RowClipboard.h"
#include "editor/grids/CatalogueModel.h"
#include "editor/grids/GridCursor.h"
#include "editor/grids/JobGridModel.h"
#include "engine/ActionRegistry.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptMetadata.h"
#include "engine/UiServices.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace {

const QColor kPanelColour(208, 208, 216);
// The catalogue side's starting width; the job side gets the rest of 1389, that is 1389 - 402 =
// 987.
constexpr int kCatalogueWidth = 402;
constexpr int kPumpIntervalMs = 50;

// Every pane is read-only and unwrapped. Console panes get 8-point Courier New, with a monospace
// hint in case that font is absent, and white text on black. The Errors pane keeps the default
// look.
QPlainTextEdit* MakePane(const QString& name, bool console) {
    auto* pane = new QPlainTextEdit;
    pane->setObjectName(name);
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (console) {
        QFont font(QStringLiteral("Courier New"), 8);
        font.setStyleHint(QFont::Monospace);
        pane->setFont(font);
        pane->setStyleSheet(QStringLiteral("QPlainTextEdit { background: black; color: white; }"));
    }
    return pane;
}

// Only the title is kept; the description, save time and categories are parsed and dropped.
QString DocumentTitle(const QString& metadata) {
    QString title, description;
    QDateTime savedOn;
    QStringList categories;
    ParseScriptMetadata(metadata, title, description, savedOn, categories);
    return title;
}

// An action this version has no editor for is said to be missing, rather than doing nothing silently; a row
// name that is no catalogue entry (OutVariable) has nothing to edit and says nothing.
bool HasEditor(const QString& actionKey) {
    if (TheActionRegistry().FindKind(actionKey))
        return true;
    if (TExecAction::InCatalogue(actionKey))
        TheUiServices().ShowMessage(TMessageKind::Information,
                                    Printable(actionKey) + QStringLiteral(" is not available yet in this version"));
    return false;
}

// The hidden Export item writes where a user finds what the program wrote for them.
QString CatalogueExportPath() {
    // The file name is joined with "/", which Qt accepts as a separator on every platform.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/brindlework-actions.txt");
}

} // namespace

// The order matters: m_jobs must exist before BuildLayout binds the grid model to it, the pane
// wrappers need the text widgets BuildLayout creates, and the runner needs the table and all three
// wrappers.
TScriptPanel::TScriptPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(ObjectNames::ScriptPanel);
    setAutoFillBackground(true);
    QPalette panel = palette();
    panel.setColor(QPalette::Window, kPanelColour);
    setPalette(panel);
    m_jobs.CreateEmpty();
    BuildLayout();
    m_outputPane = std::make_unique<TWidgetPane>(*m_output);
    m_logPane = std::make_unique<TWidgetPane>(*m_log);
    m_errorsPane = std::make_unique<TWidgetPane>(*m_errors);
    m_errorsPane->AddLine(QString());
    m_runner = std::make_unique<TScriptRunner>(m_jobs, *m_outputPane, *m_logPane, *m_errorsPane);
    // Repainting the window after every row would cost more than the rows; a few times a second keeps it live.
    m_runner->SetPumpInterval(kPumpIntervalMs);
    // The TPaneTab value is used directly as a tab index, so its values must follow the order in
    // which BuildPanes adds Output, Log and Errors.
    connect(m_runner.get(), &TScriptRunner::TabRequested, this,
            [this](TPaneTab tab) { m_panes->setCurrentIndex(int(tab)); });
    connect(m_runner.get(), &TScriptRunner::RunStarted, this, [this] { m_jobGrid->setFocus(); });
}

TScriptPanel::~TScriptPanel() = default;

// The menus come after both sides because BuildJobMenu adds its items to m_jobGrid, which
// BuildJobSide creates.
void TScriptPanel::BuildLayout() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(ObjectNames::CatalogueSplitter);
    splitter->addWidget(BuildJobSide());
    splitter->addWidget(BuildCatalogueSide());
    // On resize the job side takes all the extra width while the catalogue keeps its size.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({1389 - kCatalogueWidth, kCatalogueWidth});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    BuildJobMenu();
    BuildCatalogueMenu();
    BuildOutputMenu();
}

QWidget* TScriptPanel::BuildJobSide() {
    auto* side = new QWidget;
    auto* titleBar = new QHBoxLayout;
    titleBar->addWidget(new QLabel(QStringLiteral("Title / Description")));
    m_title = new QLineEdit;
    m_title->setObjectName(ObjectNames::TitleEdit);
    // The title is saved with the script, so typing it is an unsaved change like any other.
    connect(m_title, &QLineEdit::textEdited, this, &TScriptPanel::MarkUnsaved);
    titleBar->addWidget(m_title, 1);

    m_jobGrid = new QTableView;
    m_jobGrid->setObjectName(ObjectNames::JobGrid);
    m_jobModel = std::make_unique<TJobGridModel>(m_jobs);
    SetupJobGrid(*m_jobGrid, *m_jobModel);
    new TGridCursorLink(*m_jobGrid, m_jobs);
    m_jobGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area the requested point is in viewport coordinates, hence the mapping from the
    // viewport rather than from the grid.
    connect(m_jobGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_jobMenu->popup(m_jobGrid->viewport()->mapToGlobal(at)); });
    connect(m_jobGrid, &QAbstractItemView::doubleClicked, this, [this] { EditJobAction(); });

    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(ObjectNames::PaneSplitter);
    split->addWidget(m_jobGrid);
    split->addWidget(BuildPanes());
    // The grid takes three parts of any extra height for each one the panes take.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(4, 4, 0, 0);
    layout->addLayout(titleBar);
    layout->addWidget(split, 1);
    return side;
}

QWidget* TScriptPanel::BuildPanes() {
    m_panes = new QTabWidget;
    m_panes->setObjectName(ObjectNames::PaneTabs);
    m_panes->setTabPosition(QTabWidget::South);
    m_output = MakePane(ObjectNames::OutputPane, true);
    m_output->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_output, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_outputMenu->popup(m_output->viewport()->mapToGlobal(at)); });
    m_log = MakePane(ObjectNames::LogPane, true);
    // The log never wraps and shows no horizontal bar, so text past its width is out of view.
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_errors = MakePane(ObjectNames::ErrorsPane, false);
    m_panes->addTab(m_output, QStringLiteral("Output"));
    m_panes->addTab(m_log, QStringLiteral("Log"));
    m_panes->addTab(m_errors, QStringLiteral("Errors"));
    return m_panes;
}

QWidget* TScriptPanel::BuildCatalogueSide() {
    auto* side = new QWidget;
    m_category = new QComboBox;
    m_category->setObjectName(ObjectNames::CategoryCombo);
    m_category->addItems(TActionCatalogue::Categories());
    // No category is selected at first, so the box is blank until the user picks one.
    m_category->setCurrentIndex(-1);
    // textActivated fires only on a user's choice, not on setCurrentIndex, so ShowAllActions
    // setting index 0 does not filter again.
    connect(m_category, &QComboBox::textActivated, this, [this](const QString& category) {
        m_catalogue.FilterByCategory(category);
        if (category == TActionCatalogue::ShowAllCategory())
            m_filter->clear();
    });
    m_filter = new QLineEdit;
    m_filter->setObjectName(ObjectNames::FilterEdit);
    // The text filter applies on Enter or Apply only, not while typing.
    connect(m_filter, &QLineEdit::returnPressed, this, &TScriptPanel::ApplyTextFilter);
    auto* apply = new QPushButton(QStringLiteral("Apply"));
    apply->setObjectName(ObjectNames::ApplyFilterButton);
    connect(apply, &QPushButton::clicked, this, &TScriptPanel::ApplyTextFilter);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Category")));
    filters->addWidget(m_category, 1);
    filters->addWidget(new QLabel(QStringLiteral("Filter")));
    filters->addWidget(m_filter, 1);
    filters->addWidget(apply);

    m_catalogueGrid = new QTableView;
    m_catalogueGrid->setObjectName(ObjectNames::CatalogueGrid);
    m_catalogueModel = std::make_unique<TCatalogueModel>(m_catalogue);
    SetupCatalogueGrid(*m_catalogueGrid, *m_catalogueModel);
    new TGridCursorLink(*m_catalogueGrid, m_catalogue);
    // A click on any header section orders by job action, whichever column was clicked.
    connect(m_catalogueGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { m_catalogue.OrderByJobAction(); });
    m_catalogueGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_catalogueGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_catalogueMenu->popup(m_catalogueGrid->viewport()->mapToGlobal(at)); });
    connect(m_catalogueGrid, &QAbstractItemView::doubleClicked, this, [this] { UseAction(); });

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 4, 4, 0);
    layout->addLayout(filters);
    layout->addWidget(m_catalogueGrid, 1);
    side->setMinimumWidth(200);
    return side;
}

// A null command leaves the item unconnected, as with Info; an empty key sequence gives no
// shortcut.
QAction* TScriptPanel::AddMenuItem(QMenu& menu, const QString& objectName, const QString& caption,
                                   const QKeySequence& key, void (TScriptPanel::*command)()) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(objectName);
    item->setShortcut(key);
    // The shortcut works while the focus is inside the widget that holds the item: the panel or one grid.
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (command)
        connect(item, &QAction::triggered, this, command);
    return item;
}

// The items collected here are the ones SetRunning disables during a run.
QAction* TScriptPanel::AddEditingItem(QMenu& menu, const QString& objectName, const QString& caption,
                                      const QKeySequence& key, void (TScriptPanel::*command)()) {
    QAction* item = AddMenuItem(menu, objectName, caption, key, command);
    m_editingItems.append(item);
    return item;
}

void TScriptPanel::BuildJobMenu() {
    m_jobMenu = new QMenu(this);
    m_jobMenu->setObjectName(ObjectNames::JobMenu);
    QMenu& menu = *m_jobMenu;
    QAction* edit = AddEditingItem(menu, ObjectNames::EditJobActionItem, QStringLiteral("Edit Job Action"), Qt::Key_F6,
                                   &TScriptPanel::EditJobAction);
    // Copy and Print are plain items, so they stay available while a script runs.
    AddMenuItem(menu, ObjectNames::CopyToClipboardItem, QStringLiteral("Copy to Clipboard"), {},
                &TScriptPanel::CopyToClipboard);
    AddEditingItem(menu, ObjectNames::PasteFromClipboardItem, QStringLiteral("Paste from Clipboard"), {},
                   &TScriptPanel::PasteFromClipboard);
    AddEditingItem(menu, ObjectNames::DeleteJobActionItem, QStringLiteral("Delete Job Action"),
                   QKeySequence(Qt::CTRL | Qt::Key_Delete), &TScriptPanel::DeleteJobAction);
    // Ctrl+P is the main window's Print, which comes here; a key of its own would make the key ambiguous.
    AddMenuItem(menu, ObjectNames::PrintItem, QStringLiteral("Print"), {}, &TScriptPanel::Print);
    menu.addSeparator();
    AddEditingItem(menu, ObjectNames::DisableJobActionItem, QStringLiteral("Disable Job Action"), {},
                   &TScriptPanel::DisableJobAction);
    AddEditingItem(menu, ObjectNames::EnableJobActionItem, QStringLiteral("Enable Job Action"), {},
                   &TScriptPanel::EnableJobAction);
    menu.addSeparator();
    AddEditingItem(menu, ObjectNames::ContinueOnErrorItem, QStringLiteral("Continue on Error"), {},
                   &TScriptPanel::ContinueOnError);
    AddEditingItem(menu, ObjectNames::HaltOnErrorItem, QStringLiteral("Halt on Error"), {}, &TScriptPanel::HaltOnError);
    menu.addSeparator();
    // Ctrl+Insert is Use Action everywhere; moving rows takes Ctrl+Up and Ctrl+Down.
    AddEditingItem(menu, ObjectNames::MoveUpItem, QStringLiteral("Move Up"), QKeySequence(Qt::CTRL | Qt::Key_Up),
                   &TScriptPanel::MoveUp);
    AddEditingItem(menu, ObjectNames::MoveDownItem, QStringLiteral("Move Down"), QKeySequence(Qt::CTRL | Qt::Key_Down),
                   &TScriptPanel::MoveDown);
    menu.addSeparator();
    AddEditingItem(menu, ObjectNames::SetLineNumberItem, QStringLiteral("Set Line Number"), {},
                   &TScriptPanel::SetLineNumber);
    AddEditingItem(menu, ObjectNames::RenumberItem, QStringLiteral("Renumber"), {}, &TScriptPanel::Renumber);
    menu.addSeparator();
    AddEditingItem(menu, ObjectNames::CreateExampleScriptItem, QStringLiteral("Create example script"), {},
                   &TScriptPanel::CreateExampleScript);
    // F6 works wherever the focus is in the panel; Ctrl+Delete and the moves only in the grid, since a text box
    // has keys of its own for them.
    m_jobGrid->addActions(menu.actions());
    m_jobGrid->removeAction(edit);
    addAction(edit);
}

void TScriptPanel::BuildCatalogueMenu() {
    m_catalogueMenu = new QMenu(this);
    m_catalogueMenu->setObjectName(ObjectNames::CatalogueMenu);
    QMenu& menu = *m_catalogueMenu;
    AddEditingItem(menu, ObjectNames::UseActionItem, QStringLiteral("Use Action"), Qt::Key_F9,
                   &TScriptPanel::UseAction);
    AddMenuItem(menu, ObjectNames::InfoItem, QStringLiteral("Info"), {});
    AddMenuItem(menu, ObjectNames::ShowAllItem, QStringLiteral("Show All"), Qt::Key_F12, &TScriptPanel::ShowAllActions);
    // Export remains among the menu's actions but is not shown in the menu.
    AddMenuItem(menu, ObjectNames::ExportItem, QStringLiteral("Export"), {}, &TScriptPanel::ExportCatalogue)
        ->setVisible(false);
    // F9 and F12 work wherever the focus is in the panel.
    addActions(menu.actions());
}

void TScriptPanel::BuildOutputMenu() {
    m_outputMenu = new QMenu(this);
    m_outputMenu->setObjectName(ObjectNames::OutputMenu);
    QAction* wrap = m_outputMenu->addAction(QStringLiteral("Word Wrap"));
    wrap->setObjectName(ObjectNames::WordWrapItem);
    wrap->setCheckable(true);
    // Checking Word Wrap wraps the output at the pane's width; unchecking it turns wrapping off
    // again.
    connect(wrap, &QAction::toggled, this,
            [this](bool on) { m_output->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); });
    QAction* clear = m_outputMenu->addAction(QStringLiteral("Clear"));
    clear->setObjectName(ObjectNames::ClearOutputItem);
    connect(clear, &QAction::triggered, this, [this] { m_outputPane->Clear(); });
    QAction* copy = m_outputMenu->addAction(QStringLiteral("Copy"));
    copy->setObjectName(ObjectNames::CopyOutputItem);
    connect(copy, &QAction::triggered, m_output, &QPlainTextEdit::copy);
}

// Searches the job, catalogue and output menus in that order by object name and returns the first
// match, or nullptr when none has it.
QAction* TScriptPanel::MenuItem(const QString& objectName) const {
    for (QMenu* menu : {m_jobMenu, m_catalogueMenu, m_outputMenu})
        if (auto* item = menu->findChild<QAction*>(objectName))
            return item;
    return nullptr;
}

QString TScriptPanel::Title() const {
    return m_title->text();
}

void TScriptPanel::LoadDocument(const QString& path, bool isNew) {
    // The catalogue is refilled on every load, before any of the three cases below.
    TExecAction::FillCatalogue(m_catalogue);
    m_jobs.OrderByIndex();
    m_panes->setCurrentIndex(int(TPaneTab::Output));
    // A new document starts on an empty table. An existing file is read and shown ordered by line
    // from its first row. A path with no file only records the path and returns before "Ready.",
    // leaving the table and title as they were.
    if (isNew) {
        m_jobs.CreateEmpty();
        m_isNewDocument = true;
    } else if (QFileInfo::exists(path)) {
        // Read before the path is taken: the panel of a document that could not be read has no file to save to.
        m_title->setText(DocumentTitle(ReadScriptDocument(m_jobs, path)));
        m_jobs.OrderByLine();
        m_jobs.First();
    } else {
        m_documentPath = path;
        return;
    }
    m_documentPath = path;
    m_outputPane->AddLine(QStringLiteral("Ready."));
}

// QTabWidget holds its pages inside an inner stacked widget, so the panel's direct parent is not
// the tab widget; the search walks up to the nearest one.
QTabWidget* TScriptPanel::HoldingTabs() const {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            return tabs;
    return nullptr;
}

// The flag is set even when no tab is found; a message box then says so and no caption changes.
void TScriptPanel::MarkUnsaved() {
    m_unsaved = true;
    QTabWidget* tabs = HoldingTabs();
    const int index = tabs ? tabs->indexOf(this) : -1;
    if (index < 0) {
        TheUiServices().ShowMessage(TMessageKind::Plain, QStringLiteral("Cannot set unsaved"));
        return;
    }
    const QString caption = tabs->tabText(index);
    // A caption with a star is already marked, so returning here keeps m_savedCaption as the
    // caption without it, e.g. "Job" becomes "Job *" once.
    if (caption.contains(u'*'))
        return;
    m_savedCaption = caption;
    tabs->setTabText(index, caption + QStringLiteral(" *"));
}

void TScriptPanel::MarkSaved() {
    m_unsaved = false;
    QTabWidget* tabs = HoldingTabs();
    const int index = tabs ? tabs->indexOf(this) : -1;
    // A saved caption that was never recorded, or is blank, leaves the tab text as it is.
    if (index >= 0 && !m_savedCaption.trimmed().isEmpty())
        tabs->setTabText(index, m_savedCaption);
}

void TScriptPanel::Command(const std::function<bool()>& work) {
    bool changed = false;
    try {
        // A throw skips the unsaved mark, even if the work changed the table before throwing.
        changed = work();
    } catch (const std::exception& error) {
        TheUiServices().ShowMessage(TMessageKind::Error, QString::fromUtf8(error.what()));
        return;
    }
    if (changed)
        MarkUnsaved();
}

void TScriptPanel::EditCommand(const std::function<bool()>& work) {
    if (!m_running)
        Command(work);
}

void TScriptPanel::RowCommand(const std::function<bool()>& work) {
    if (!m_jobs.IsEmpty())
        EditCommand(work);
}

void TScriptPanel::EditRow(const QString& actionKey, int lineCounter, TEditMode mode) {
    // The temporary TExecAction opens the action's editor on m_jobs for the given key, line
    // counter and mode.
    TExecAction(m_jobs, actionKey, lineCounter, mode).OpenEditor();
}

// A cancelled dialog still marks the script: the Job tab may have changed the row.
void TScriptPanel::UseAction() {
    EditCommand([this] {
        if (m_catalogue.IsEmpty())
            return false;
        const QString key = m_catalogue.AsString(TActionCatalogue::JobActionField);
        if (!HasEditor(key))
            return false;
        // A new row takes the row count plus one as its line counter, e.g. 4 rows give 5.
        EditRow(key, m_jobs.RecordCount() + 1, TEditMode::Insert);
        return true;
    });
}

void TScriptPanel::EditJobAction() {
    RowCommand([this] {
        const QString key = m_jobs.AsString(m_jobs.F().Name);
        if (!HasEditor(key))
            return false;
        EditRow(key, 1, TEditMode::Update);
        return true;
    });
}

void TScriptPanel::SetRowField(int field, const QVariant& value) {
    // Capturing by reference is sound because RowCommand runs the work before SetRowField returns.
    RowCommand([&] {
        m_jobs.Edit();
        m_jobs.SetValue(field, value);
        m_jobs.Post();
        return true;
    });
}

void TScriptPanel::DeleteJobAction() {
    RowCommand([this] {
        m_jobs.Delete();
        return true;
    });
}

void TScriptPanel::CopyToClipboard() {
    Command([this] {
        CopyRowToClipboard(m_jobs);
        // Copying never changes the script, and Command rather than EditCommand lets it work
        // during a run.
        return false;
    });
}

// Only a pasted row changes the script: a clipboard without one leaves it saved.
void TScriptPanel::PasteFromClipboard() {
    EditCommand([this] { return PasteRowFromClipboard(m_jobs); });
}

void TScriptPanel::DisableJobAction() {
    // The enable and error-handling commands always mark the script, even when the field already
    // held the value.
    SetRowField(m_jobs.F().Enabled, false);
}

void TScriptPanel::EnableJobAction() {
    SetRowField(m_jobs.F().Enabled, true);
}

void TScriptPanel::ContinueOnError() {
    SetRowField(m_jobs.F().Continue, true);
}

void TScriptPanel::HaltOnError() {
    SetRowField(m_jobs.F().Continue, false);
}

// Moving a row changes its place in the grid only, not the script as saved.
void TScriptPanel::MoveUp() {
    RowCommand([this] {
        m_jobs.MoveRow(TMoveDirection::Up);
        return false;
    });
}

void TScriptPanel::MoveDown() {
    RowCommand([this] {
        m_jobs.MoveRow(TMoveDirection::Down);
        return false;
    });
}

void TScriptPanel::SetLineNumber() {
    RowCommand([this] {
        m_jobs.SetLineNumber();
        return true;
    });
}

void TScriptPanel::Renumber() {
    RowCommand([this] {
        m_jobs.Renumber();
        return true;
    });
}

void TScriptPanel::Reset() {
    RowCommand([this] {
        m_jobs.ResetStatuses();
        return true;
    });
}

void TScriptPanel::Print() {
    Command([this] {
        // The report gets the document path as its title, and true asks for a modal preview over
        // the panel.
        QPrinter printer(QPrinter::HighResolution);
        PrintTableReport(&m_jobs, m_documentPath, kScriptPrintFields, true, kScriptPrintWidths, printer, this);
        return false;
    });
}

// A row that shows a message box saying "Hello", editable as any MessageBox row.
void TScriptPanel::CreateExampleScript() {
    EditCommand([this] {
        const TActionKind& kind = TheActionRegistry().Kind(QStringLiteral("MessageBox"));
        const TJobPtr hello = kind.Create();
        // If the setting is refused, the throw reaches Command's error box and no row is inserted.
        if (!hello->setProperty("Msg", QStringLiteral("Hello")))
            throw EBwError(QStringLiteral("MessageBox has no setting Msg"));
        // The line counter is the row count plus two, e.g. 3 rows give 5.
        m_jobs.InsertActionRow(kind.RowName, QStringLiteral("hello"), hello.get(), m_jobs.RecordCount() + 2);
        return true;
    });
}

void TScriptPanel::ShowAllActions() {
    m_catalogue.ShowAll();
    m_filter->clear();
    // ShowAll has already shown every action, so setting index 0 only updates the box.
    m_category->setCurrentIndex(0);
}

void TScriptPanel::ApplyTextFilter() {
    m_catalogue.FilterByText(m_filter->text());
}

void TScriptPanel::ExportCatalogue() {
    Command([this] {
        // A failed write reaches Command's error box; the script stays marked as saved.
        m_catalogue.Export(CatalogueExportPath());
        return false;
    });
}

// Every item from AddEditingItem follows the running state, and RunningChanged tells listeners.
void TScriptPanel::SetRunning(bool running) {
    m_running = running;
    for (QAction* item : m_editingItems)
        item->setEnabled(!running);
    emit RunningChanged(running);
}

void TScriptPanel::RunWith(const std::function<void()>& run) {
    // A second run cannot start while one is in progress.
    if (m_running)
        return;
    SetRunning(true);
    // The work returns false, so a run never marks the script unsaved. Because Command catches
    // std::exception, the flush and SetRunning(false) still follow a failed run.
    Command([&] {
        run();
        return false;
    });
    // Each pane is flushed after the run, whether it ended normally or through an error.
    for (TWidgetPane* pane : {m_outputPane.get(), m_logPane.get(), m_errorsPane.get()})
        pane->Flush();
    SetRunning(false);
}

void TScriptPanel::Run() {
    RunWith([this] { m_runner->RunScript(); });
}

void TScriptPanel::RunSelected() {
    // Running the selected action needs a row; on an empty table this does nothing.
    if (m_jobs.IsEmpty())
        return;
    RunWith([this] { m_runner->RunSelectedAction(); });
}

void TScriptPanel::Stop() {
    // This only asks the runner to stop; RunWith ends when RunScript or RunSelectedAction returns.
    m_runner->RequestStop();
}
