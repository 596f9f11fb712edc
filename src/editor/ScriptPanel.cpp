#include "editor/ScriptPanel.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "editcore/EditDispatcher.h"
#include "editcore/TextTable.h"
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
constexpr int kCatalogueWidth = 402;
constexpr int kPumpIntervalMs = 50;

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
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
           QStringLiteral("/brindlework-actions.txt");
}

} // namespace

TfrJobList::TfrJobList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frJobList"));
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
    connect(m_runner.get(), &TScriptRunner::TabRequested, this,
            [this](TPaneTab tab) { m_panes->setCurrentIndex(int(tab)); });
    connect(m_runner.get(), &TScriptRunner::RunStarted, this, [this] { m_jobGrid->setFocus(); });
}

TfrJobList::~TfrJobList() = default;

void TfrJobList::BuildLayout() {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitCatalogue"));
    splitter->addWidget(BuildJobSide());
    splitter->addWidget(BuildCatalogueSide());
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

QWidget* TfrJobList::BuildJobSide() {
    auto* side = new QWidget;
    auto* titleBar = new QHBoxLayout;
    titleBar->addWidget(new QLabel(QStringLiteral("Title / Description")));
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("edtTitle"));
    // The title is saved with the script, so typing it is an unsaved change like any other.
    connect(m_title, &QLineEdit::textEdited, this, &TfrJobList::MarkUnsaved);
    titleBar->addWidget(m_title, 1);

    m_jobGrid = new QTableView;
    m_jobGrid->setObjectName(QStringLiteral("dbgrid1"));
    m_jobModel = std::make_unique<TJobGridModel>(m_jobs);
    SetupJobGrid(*m_jobGrid, *m_jobModel);
    new TGridCursorLink(*m_jobGrid, m_jobs);
    m_jobGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_jobGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_jobMenu->popup(m_jobGrid->viewport()->mapToGlobal(at)); });
    connect(m_jobGrid, &QAbstractItemView::doubleClicked, this, [this] { EditJobAction(); });

    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("splitPanes"));
    split->addWidget(m_jobGrid);
    split->addWidget(BuildPanes());
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(4, 4, 0, 0);
    layout->addLayout(titleBar);
    layout->addWidget(split, 1);
    return side;
}

QWidget* TfrJobList::BuildPanes() {
    m_panes = new QTabWidget;
    m_panes->setObjectName(QStringLiteral("pgc1"));
    m_panes->setTabPosition(QTabWidget::South);
    m_output = MakePane(QStringLiteral("memOutput"), true);
    m_output->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_output, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_outputMenu->popup(m_output->viewport()->mapToGlobal(at)); });
    m_log = MakePane(QStringLiteral("mLog"), true);
    m_log->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_errors = MakePane(QStringLiteral("memErrors"), false);
    m_panes->addTab(m_output, QStringLiteral("Output"));
    m_panes->addTab(m_log, QStringLiteral("Log"));
    m_panes->addTab(m_errors, QStringLiteral("Errors"));
    return m_panes;
}

QWidget* TfrJobList::BuildCatalogueSide() {
    auto* side = new QWidget;
    m_category = new QComboBox;
    m_category->setObjectName(QStringLiteral("cbCat"));
    m_category->addItems(TActionCatalogue::Categories());
    m_category->setCurrentIndex(-1);
    connect(m_category, &QComboBox::textActivated, this, [this](const QString& category) {
        m_catalogue.FilterByCategory(category);
        if (category == TActionCatalogue::ShowAllCategory())
            m_filter->clear();
    });
    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("edt1"));
    connect(m_filter, &QLineEdit::returnPressed, this, &TfrJobList::ApplyTextFilter);
    auto* apply = new QPushButton(QStringLiteral("Apply"));
    apply->setObjectName(QStringLiteral("btnApply"));
    connect(apply, &QPushButton::clicked, this, &TfrJobList::ApplyTextFilter);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Category")));
    filters->addWidget(m_category, 1);
    filters->addWidget(new QLabel(QStringLiteral("Filter")));
    filters->addWidget(m_filter, 1);
    filters->addWidget(apply);

    m_catalogueGrid = new QTableView;
    m_catalogueGrid->setObjectName(QStringLiteral("dbgrd"));
    m_catalogueModel = std::make_unique<TCatalogueModel>(m_catalogue);
    SetupCatalogueGrid(*m_catalogueGrid, *m_catalogueModel);
    new TGridCursorLink(*m_catalogueGrid, m_catalogue);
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

QAction* TfrJobList::AddMenuItem(QMenu& menu, const QString& objectName, const QString& caption,
                                 const QKeySequence& key, void (TfrJobList::*command)()) {
    QAction* item = menu.addAction(caption);
    item->setObjectName(objectName);
    item->setShortcut(key);
    // The shortcut works while the focus is inside the widget that holds the item: the frame or one grid.
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    if (command)
        connect(item, &QAction::triggered, this, command);
    return item;
}

QAction* TfrJobList::AddEditingItem(QMenu& menu, const QString& objectName, const QString& caption,
                                    const QKeySequence& key, void (TfrJobList::*command)()) {
    QAction* item = AddMenuItem(menu, objectName, caption, key, command);
    m_editingItems.append(item);
    return item;
}

void TfrJobList::BuildJobMenu() {
    m_jobMenu = new QMenu(this);
    m_jobMenu->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu& menu = *m_jobMenu;
    QAction* edit = AddEditingItem(menu, QStringLiteral("EditJobAction1"), QStringLiteral("Edit Job Action"),
                                   Qt::Key_F6, &TfrJobList::EditJobAction);
    AddMenuItem(menu, QStringLiteral("Copytoclipboard1"), QStringLiteral("Copy to Clipboard"), {},
                &TfrJobList::CopyToClipboard);
    AddEditingItem(menu, QStringLiteral("PastefromClipboard1"), QStringLiteral("Paste from Clipboard"), {},
                   &TfrJobList::PasteFromClipboard);
    AddEditingItem(menu, QStringLiteral("DeleteJobAction1"), QStringLiteral("Delete Job Action"),
                   QKeySequence(Qt::CTRL | Qt::Key_Delete), &TfrJobList::DeleteJobAction);
    // Ctrl+P is the main window's Print, which comes here; a key of its own would make the key ambiguous.
    AddMenuItem(menu, QStringLiteral("Print1"), QStringLiteral("Print"), {}, &TfrJobList::Print);
    menu.addSeparator();
    AddEditingItem(menu, QStringLiteral("DisableJobAction1"), QStringLiteral("Disable Job Action"), {},
                   &TfrJobList::DisableJobAction);
    AddEditingItem(menu, QStringLiteral("EnableJobAction1"), QStringLiteral("Enable Job Action"), {},
                   &TfrJobList::EnableJobAction);
    menu.addSeparator();
    AddEditingItem(menu, QStringLiteral("ContinueonError1"), QStringLiteral("Continue on Error"), {},
                   &TfrJobList::ContinueOnError);
    AddEditingItem(menu, QStringLiteral("HaltonError1"), QStringLiteral("Halt on Error"), {}, &TfrJobList::HaltOnError);
    menu.addSeparator();
    // Ctrl+Insert is Use Action everywhere; moving rows takes Ctrl+Up and Ctrl+Down.
    AddEditingItem(menu, QStringLiteral("Moveup1"), QStringLiteral("Move Up"), QKeySequence(Qt::CTRL | Qt::Key_Up),
                   &TfrJobList::MoveUp);
    AddEditingItem(menu, QStringLiteral("MoveDown1"), QStringLiteral("Move Down"),
                   QKeySequence(Qt::CTRL | Qt::Key_Down), &TfrJobList::MoveDown);
    menu.addSeparator();
    AddEditingItem(menu, QStringLiteral("SetLineNumber1"), QStringLiteral("Set Line Number"), {},
                   &TfrJobList::SetLineNumber);
    AddEditingItem(menu, QStringLiteral("Renumber1"), QStringLiteral("Renumber"), {}, &TfrJobList::Renumber);
    menu.addSeparator();
    AddEditingItem(menu, QStringLiteral("Createexamplescript1"), QStringLiteral("Create example script"), {},
                   &TfrJobList::CreateExampleScript);
    // F6 works wherever the focus is in the frame; Ctrl+Delete and the moves only in the grid, since a text box
    // has keys of its own for them.
    m_jobGrid->addActions(menu.actions());
    m_jobGrid->removeAction(edit);
    addAction(edit);
}

void TfrJobList::BuildCatalogueMenu() {
    m_catalogueMenu = new QMenu(this);
    m_catalogueMenu->setObjectName(QStringLiteral("PopupMenu2"));
    QMenu& menu = *m_catalogueMenu;
    AddEditingItem(menu, QStringLiteral("UseAction1"), QStringLiteral("Use Action"), Qt::Key_F9,
                   &TfrJobList::UseAction);
    AddMenuItem(menu, QStringLiteral("Info1"), QStringLiteral("Info"), {});
    AddMenuItem(menu, QStringLiteral("ShowAll1"), QStringLiteral("Show All"), Qt::Key_F12, &TfrJobList::ShowAllActions);
    AddMenuItem(menu, QStringLiteral("Export1"), QStringLiteral("Export"), {}, &TfrJobList::ExportCatalogue)
        ->setVisible(false);
    // F9 and F12 work wherever the focus is in the frame.
    addActions(menu.actions());
}

void TfrJobList::BuildOutputMenu() {
    m_outputMenu = new QMenu(this);
    m_outputMenu->setObjectName(QStringLiteral("OutputMenu"));
    QAction* wrap = m_outputMenu->addAction(QStringLiteral("Word Wrap"));
    wrap->setObjectName(QStringLiteral("WordWrap1"));
    wrap->setCheckable(true);
    connect(wrap, &QAction::toggled, this,
            [this](bool on) { m_output->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); });
    QAction* clear = m_outputMenu->addAction(QStringLiteral("Clear"));
    clear->setObjectName(QStringLiteral("Clear1"));
    connect(clear, &QAction::triggered, this, [this] { m_outputPane->Clear(); });
    QAction* copy = m_outputMenu->addAction(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("Copy1"));
    connect(copy, &QAction::triggered, m_output, &QPlainTextEdit::copy);
}

QAction* TfrJobList::MenuItem(const QString& objectName) const {
    for (QMenu* menu : {m_jobMenu, m_catalogueMenu, m_outputMenu})
        if (auto* item = menu->findChild<QAction*>(objectName))
            return item;
    return nullptr;
}

QString TfrJobList::Title() const {
    return m_title->text();
}

void TfrJobList::LoadDocument(const QString& path, bool isNew) {
    TExecAction::FillCatalogue(m_catalogue);
    m_jobs.OrderByIndex();
    m_panes->setCurrentIndex(int(TPaneTab::Output));
    if (isNew) {
        m_jobs.CreateEmpty();
        m_isNewDocument = true;
    } else if (QFileInfo::exists(path)) {
        // Read before the path is taken: the frame of a document that could not be read has no file to save to.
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

QTabWidget* TfrJobList::HoldingTabs() const {
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(up))
            return tabs;
    return nullptr;
}

void TfrJobList::MarkUnsaved() {
    m_unsaved = true;
    QTabWidget* tabs = HoldingTabs();
    const int index = tabs ? tabs->indexOf(this) : -1;
    if (index < 0) {
        TheUiServices().ShowMessage(TMessageKind::Plain, QStringLiteral("Cannot set unsaved"));
        return;
    }
    const QString caption = tabs->tabText(index);
    if (caption.contains(u'*'))
        return;
    m_savedCaption = caption;
    tabs->setTabText(index, caption + QStringLiteral(" *"));
}

void TfrJobList::MarkSaved() {
    m_unsaved = false;
    QTabWidget* tabs = HoldingTabs();
    const int index = tabs ? tabs->indexOf(this) : -1;
    if (index >= 0 && !m_savedCaption.trimmed().isEmpty())
        tabs->setTabText(index, m_savedCaption);
}

void TfrJobList::Command(const std::function<bool()>& work) {
    bool changed = false;
    try {
        changed = work();
    } catch (const std::exception& error) {
        TheUiServices().ShowMessage(TMessageKind::Error, QString::fromUtf8(error.what()));
        return;
    }
    if (changed)
        MarkUnsaved();
}

void TfrJobList::EditCommand(const std::function<bool()>& work) {
    if (!m_running)
        Command(work);
}

void TfrJobList::RowCommand(const std::function<bool()>& work) {
    if (!m_jobs.IsEmpty())
        EditCommand(work);
}

void TfrJobList::EditRow(const QString& actionKey, int lineCounter, TEditMode mode) {
    TExecAction(m_jobs, actionKey, lineCounter, mode).OpenEditor();
}

// A cancelled dialog still marks the script: the Job tab may have changed the row.
void TfrJobList::UseAction() {
    EditCommand([this] {
        if (m_catalogue.IsEmpty())
            return false;
        const QString key = m_catalogue.AsString(TActionCatalogue::JobActionField);
        if (!HasEditor(key))
            return false;
        EditRow(key, m_jobs.RecordCount() + 1, TEditMode::Insert);
        return true;
    });
}

void TfrJobList::EditJobAction() {
    RowCommand([this] {
        const QString key = m_jobs.AsString(m_jobs.F().Name);
        if (!HasEditor(key))
            return false;
        EditRow(key, 1, TEditMode::Update);
        return true;
    });
}

void TfrJobList::SetRowField(int field, const QVariant& value) {
    RowCommand([&] {
        m_jobs.Edit();
        m_jobs.SetValue(field, value);
        m_jobs.Post();
        return true;
    });
}

void TfrJobList::DeleteJobAction() {
    RowCommand([this] {
        m_jobs.Delete();
        return true;
    });
}

void TfrJobList::CopyToClipboard() {
    Command([this] {
        CopyRowToClipboard(m_jobs);
        return false;
    });
}

// Only a pasted row changes the script: a clipboard without one leaves it saved.
void TfrJobList::PasteFromClipboard() {
    EditCommand([this] { return PasteRowFromClipboard(m_jobs); });
}

void TfrJobList::DisableJobAction() {
    SetRowField(m_jobs.F().Enabled, false);
}

void TfrJobList::EnableJobAction() {
    SetRowField(m_jobs.F().Enabled, true);
}

void TfrJobList::ContinueOnError() {
    SetRowField(m_jobs.F().Continue, true);
}

void TfrJobList::HaltOnError() {
    SetRowField(m_jobs.F().Continue, false);
}

// Moving a row changes its place in the grid only, not the script as saved.
void TfrJobList::MoveUp() {
    RowCommand([this] {
        m_jobs.MoveRow(TMoveDirection::Up);
        return false;
    });
}

void TfrJobList::MoveDown() {
    RowCommand([this] {
        m_jobs.MoveRow(TMoveDirection::Down);
        return false;
    });
}

void TfrJobList::SetLineNumber() {
    RowCommand([this] {
        m_jobs.SetLineNumber();
        return true;
    });
}

void TfrJobList::Renumber() {
    RowCommand([this] {
        m_jobs.Renumber();
        return true;
    });
}

void TfrJobList::Reset() {
    RowCommand([this] {
        m_jobs.ResetStatuses();
        return true;
    });
}

void TfrJobList::Print() {
    Command([this] {
        QPrinter printer(QPrinter::HighResolution);
        PrintGridReport(&m_jobs, m_documentPath, kScriptPrintFields, true, kScriptPrintWidths, printer, this);
        return false;
    });
}

// A row that shows a message box saying "Hello", editable as any MessageBox row.
void TfrJobList::CreateExampleScript() {
    EditCommand([this] {
        const TActionKind& kind = TheActionRegistry().Kind(QStringLiteral("MessageBox"));
        const TJobPtr hello = kind.Create();
        if (!hello->setProperty("Msg", QStringLiteral("Hello")))
            throw EBwError(QStringLiteral("MessageBox has no setting Msg"));
        m_jobs.InsertActionRow(kind.RowName, QStringLiteral("hello"), hello.get(), m_jobs.RecordCount() + 2);
        return true;
    });
}

void TfrJobList::ShowAllActions() {
    m_catalogue.ShowAll();
    m_filter->clear();
    m_category->setCurrentIndex(0);
}

void TfrJobList::ApplyTextFilter() {
    m_catalogue.FilterByText(m_filter->text());
}

void TfrJobList::ExportCatalogue() {
    Command([this] {
        m_catalogue.Export(CatalogueExportPath());
        return false;
    });
}

void TfrJobList::SetRunning(bool running) {
    m_running = running;
    for (QAction* item : m_editingItems)
        item->setEnabled(!running);
    emit RunningChanged(running);
}

void TfrJobList::RunWith(const std::function<void()>& run) {
    if (m_running)
        return;
    SetRunning(true);
    Command([&] {
        run();
        return false;
    });
    for (TWidgetPane* pane : {m_outputPane.get(), m_logPane.get(), m_errorsPane.get()})
        pane->Flush();
    SetRunning(false);
}

void TfrJobList::Run() {
    RunWith([this] { m_runner->RunScript(); });
}

void TfrJobList::RunSelected() {
    if (m_jobs.IsEmpty())
        return;
    RunWith([this] { m_runner->RunSelectedAction(); });
}

void TfrJobList::Stop() {
    m_runner->RequestStop();
}
