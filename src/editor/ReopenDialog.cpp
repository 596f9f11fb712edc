#include "editor/ReopenDialog.h"

#include "core/Error.h"
#include "core/LocaleFormats.h"
#include "editor/ObjectNames.h"
#include "editor/grids/GridCursor.h"
#include "editor/grids/TableGrid.h"
#include "engine/UiServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

const QString kListFile = QStringLiteral("Recent.XML");
constexpr int kFileField = 0; // as in ReopenListFields()
constexpr int kLastUsedField = 1;
constexpr int kStripHeight = 55;

class TReopenModel : public TMemTableModel {
public:
    TReopenModel(TMemTable& table, QObject* parent)
        : TMemTableModel(table, {{QStringLiteral("Database File Name"), 475}, {QStringLiteral("Last Used"), 0}},
                         parent) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::FontRole)
            return FontOf(index.row());
        if (role == Qt::DisplayRole && index.column() == kLastUsedField) {
            const QVariant& lastUsed = Value(index.row(), kLastUsedField);
            return lastUsed.isValid() ? DateTimeText(lastUsed.toDateTime()) : QVariant();
        }
        return TMemTableModel::data(index, role);
    }

protected:
    int FieldOf(int column) const override { return column; }

private:
    // Asked at every paint: files come and go while the list is shown.
    QVariant FontOf(int row) const {
        if (QFileInfo::exists(Value(row, kFileField).toString()))
            return {};
        QFont struckOut;
        struckOut.setStrikeOut(true);
        return struckOut;
    }
};

QPushButton* AddButton(QBoxLayout& layout, const QString& objectName, const QString& caption) {
    auto* button = new QPushButton(caption);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    layout.addWidget(button);
    return button;
}

} // namespace

QString ReopenListFolder(const QString& programFolder, const QString& configFolder) {
    const QFileInfo program(programFolder);
    if (program.isDir() && program.isWritable())
        return programFolder;
    QDir().mkpath(configFolder);
    return configFolder;
}

QString DefaultReopenListFolder() {
    return ReopenListFolder(QCoreApplication::applicationDirPath(),
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

TReopenDialog::TReopenDialog(const QString& listFolder, QWidget* parent)
    : QDialog(parent), m_folder(listFolder), m_files(new TMemTable(this)) {
    setObjectName(ObjectNames::ReopenDialog);
    setWindowTitle(QStringLiteral("Reopen"));
    m_files->setObjectName(ObjectNames::ReopenList);
    LoadList();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildGrid(), 1);
    layout->addWidget(BuildButtonStrip());
    resize(637, 456);
}

QWidget* TReopenDialog::BuildGrid() {
    auto* grid = new QTableView;
    grid->setObjectName(ObjectNames::ReopenGrid);
    SetupTableGrid(*grid, *new TReopenModel(*m_files, grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    new TGridCursorLink(*grid, *m_files);
    connect(grid, &QAbstractItemView::doubleClicked, this, &TReopenDialog::OpenCurrent);
    auto* remove = new QAction(QStringLiteral("Remove"), grid);
    remove->setObjectName(ObjectNames::RemoveItem);
    connect(remove, &QAction::triggered, this, &TReopenDialog::RemoveCurrent);
    grid->addAction(remove);
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

// The file name box and the Filter button have no command.
QWidget* TReopenDialog::BuildButtonStrip() {
    auto* strip = new QWidget;
    strip->setObjectName(ObjectNames::ButtonStrip);
    strip->setFixedHeight(kStripHeight);
    auto* layout = new QHBoxLayout(strip);
    auto* label = new QLabel(QStringLiteral("Filename"));
    label->setObjectName(ObjectNames::FileNameLabel);
    auto* fileName = new QLineEdit;
    fileName->setObjectName(ObjectNames::FileNameBox);
    label->setBuddy(fileName);
    layout->addWidget(label);
    layout->addWidget(fileName, 1);
    AddButton(*layout, ObjectNames::FilterButton, QStringLiteral("Filter"))->setFlat(true);
    layout->addStretch(1);
    QPushButton* open = AddButton(*layout, ObjectNames::OpenFileButton, QStringLiteral("Open"));
    open->setDefault(true);
    connect(open, &QPushButton::clicked, this, &TReopenDialog::OpenCurrent);
    connect(AddButton(*layout, ObjectNames::CancelButton, QStringLiteral("Cancel")), &QPushButton::clicked, this,
            &QDialog::reject);
    return strip;
}

QString TReopenDialog::ListFileName() const {
    return QDir(m_folder).filePath(kListFile);
}

void TReopenDialog::SetListFolder(const QString& folder) {
    m_folder = folder;
    m_pending.clear(); // changes of another list
    m_unreadableReported = false;
    LoadList();
}

// An unreadable file costs the list, never the start of the editor; the file stays for the user to look at until
// the list changes.
void TReopenDialog::LoadList() {
    try {
        m_written = LoadReopenListFile(ListFileName());
        m_unreadableReported = false;
    } catch (const EBwError& error) {
        m_written.clear();
        if (!m_unreadableReported)
            TheUiServices().ShowMessage(TMessageKind::Error,
                                        error.Message() +
                                            QStringLiteral("\nThe reopen list starts empty; its file is replaced "
                                                           "once the list changes."));
        m_unreadableReported = true;
    }
    ShowList();
}

// What the file held when last read or written, with the changes still to be written.
void TReopenDialog::ShowList() {
    TReopenEntries shown = m_written;
    for (const TReopenChange& change : m_pending)
        ApplyReopenChange(shown, change);
    const int row = m_files->RecNo();
    m_files->LoadData(ReopenListFields(), ReopenListRows(shown));
    m_files->SetOrder({{ReopenListFields()[kLastUsedField].Name, true}});
    if (row > 0 && !m_files->IsEmpty())
        m_files->SetRecNo(std::min(row, m_files->RecordCount() - 1));
    else
        m_files->First();
}

void TReopenDialog::Change(TReopenChange change) {
    m_pending.append(std::move(change));
    ShowList();
}

// Changes that cannot be written stay pending and go with the next write.
void TReopenDialog::WriteChanges() {
    if (m_pending.isEmpty())
        return;
    m_written = UpdateReopenListFile(ListFileName(), m_pending);
    m_pending.clear();
    m_unreadableReported = false;
    ShowList();
}

// Written at once, so that no entry waits for the dialog to close or the program to end.
void TReopenDialog::RecordUse(const QString& path) {
    try {
        CheckReopenPath(path);
        Change({TReopenChange::TKind::Use, path, QDateTime::currentDateTime()});
        WriteChanges();
    } catch (const EBwError& error) {
        TheUiServices().ShowMessage(TMessageKind::Plain, QStringLiteral("Error saving to recent: ") + error.Message());
    }
}

void TReopenDialog::OpenCurrent() {
    m_chosenFile = m_files->IsEmpty() ? QString() : m_files->AsString(kFileField);
    if (!QFileInfo::exists(m_chosenFile)) {
        TheUiServices().ShowMessage(TMessageKind::Error, QStringLiteral("File does not exist in folder."));
        return;
    }
    Change({TReopenChange::TKind::Reopen, m_chosenFile, QDateTime::currentDateTime()});
    accept();
}

void TReopenDialog::RemoveCurrent() {
    if (!m_files->IsEmpty())
        Change({TReopenChange::TKind::Remove, m_files->AsString(kFileField), {}});
}

// Another editor may have changed the list since it was last read.
void TReopenDialog::showEvent(QShowEvent* event) {
    LoadList();
    QDialog::showEvent(event);
}

// However the dialog ends, its changes are written. A failed write keeps the previous file and has no one to tell
// while the dialog closes; the changes go with the next write, which reports a failure.
void TReopenDialog::done(int result) {
    try {
        WriteChanges();
    } catch (const EBwError&) {
    }
    QDialog::done(result);
}
