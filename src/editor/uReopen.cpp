/*
 * Shows the recently used script files in a dialog, kept in an in-memory table that is loaded from
 * and written back to the list file in the chosen folder. LoadList reads the file, tolerating
 * failures, and orders the rows by last use. RecordUse, OpenCurrent and RemoveCurrent change the
 * table, and WriteList saves it, except while a file that could not be read must be kept;
 * ListChanged lifts that hold. A TGridCursorLink keeps the grid's row and the table's cursor
 * together, so Open and Remove act on the selected row.
 */
#include "uReopen.h"

#include "DataPacket.h"
#include "Errors.h"
#include "GridCursor.h"
#include "LocaleFormats.h"
#include "FileIo.h"
#include "TableGrid.h"
#include "UiServices.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kListFile = QStringLiteral("Recent.XML");
const QString kFileName = QStringLiteral("File");
const QString kLastUsedName = QStringLiteral("LastUsed");
// Field numbers follow the order in ListFields and in the entries ReadEntries builds.
constexpr int kFileField = 0;
constexpr int kLastUsedField = 1;
// This is both the field's stored width and the longest path AddEntry accepts.
constexpr int kFileWidth = 255;
constexpr int kStripHeight = 55;

QList<TFieldDef> ListFields() {
    return {{kFileName, TFieldType::String, kFileWidth}, {kLastUsedName, TFieldType::DateTime}};
}

// Fields are taken by name, so a list written by another tool may hold more of them.
int PacketField(const TPacket& packet, const QString& name, TFieldType type) {
    // The first field with both the type and the name, in any letter case, is used. A missing one
    // throws, which LoadList reports.
    for (int field = 0; field < packet.Fields.size(); ++field) {
        const TFieldDef& def = packet.Fields[field];
        if (def.Type == type && def.Name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    throw EBwError(QStringLiteral("the list has no %1 field of its type").arg(name));
}

// An open failure throws with the file's error text. Each row is cut down to the file name and the
// last-used time, in ListFields order, and other fields are dropped.
std::vector<TRecordValues> ReadEntries(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EBwError(file.errorString());
    const TPacket packet = ReadPacket(file.readAll());
    const int fileField = PacketField(packet, kFileName, TFieldType::String);
    const int lastUsedField = PacketField(packet, kLastUsedName, TFieldType::DateTime);
    std::vector<TRecordValues> entries;
    entries.reserve(packet.Rows.size());
    for (const TRecordValues& row : packet.Rows)
        entries.push_back({row[size_t(fileField)], row[size_t(lastUsedField)]});
    return entries;
}

class TReopenModel : public TMemTableModel {
public:
    // The file column starts 475 pixels wide; Last Used fills the rest once BuildGrid stretches
    // the last section.
    TReopenModel(TMemTable& table, QObject* parent)
        : TMemTableModel(table, {{QStringLiteral("Database File Name"), 475}, {QStringLiteral("Last Used"), 0}},
                         parent) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid())
            return {};
        if (role == Qt::FontRole)
            return FontOf(index.row());
        // Last Used is shown in the locale's date and time format, and an empty value shows as an
        // empty cell instead of the base model's text.
        if (role == Qt::DisplayRole && index.column() == kLastUsedField) {
            const QVariant& lastUsed = Value(index.row(), kLastUsedField);
            return lastUsed.isValid() ? DateTimeText(lastUsed.toDateTime()) : QVariant();
        }
        return TMemTableModel::data(index, role);
    }

protected:
    // Columns and fields share their numbers.
    int FieldOf(int column) const override { return column; }

private:
    // Asked at every paint: files come and go while the list is shown.
    QVariant FontOf(int row) const {
        // A listed file that no longer exists is shown struck out.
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
    // With auto-default off, Enter reaches only the button made default, which is Open.
    button->setAutoDefault(false);
    layout.addWidget(button);
    return button;
}

} // namespace

// The program folder is used only if it is an existing, writable directory. Otherwise mkpath
// creates the configuration folder with any missing parents, and that folder is returned.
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

TfrmReopen::TfrmReopen(const QString& listFolder, QWidget* parent)
    : QDialog(parent), m_folder(listFolder), m_files(new TMemTable(this)) {
    setObjectName(QStringLiteral("frmReopen"));
    setWindowTitle(QStringLiteral("Reopen"));
    m_files->setObjectName(QStringLiteral("cdsFiles"));
    // The list is loaded before the grid is built, so the grid starts over loaded rows.
    LoadList();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildGrid(), 1);
    layout->addWidget(BuildBottomStrip());
    resize(637, 456);
}

QWidget* TfrmReopen::BuildGrid() {
    auto* grid = new QTableView;
    grid->setObjectName(QStringLiteral("grdFiles"));
    // The model is set on the view before the cursor link is made, as TGridCursorLink needs.
    SetupTableGrid(*grid, *new TReopenModel(*m_files, grid));
    grid->horizontalHeader()->setStretchLastSection(true);
    new TGridCursorLink(*grid, *m_files);
    connect(grid, &QAbstractItemView::doubleClicked, this, &TfrmReopen::OpenCurrent);
    auto* remove = new QAction(QStringLiteral("Remove"), grid);
    remove->setObjectName(QStringLiteral("Remove1"));
    connect(remove, &QAction::triggered, this, &TfrmReopen::RemoveCurrent);
    grid->addAction(remove);
    // Right-clicking the grid offers its actions, here only Remove.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    return grid;
}

// The file name box and the Filter button have no command.
QWidget* TfrmReopen::BuildBottomStrip() {
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("pnlBottom"));
    strip->setFixedHeight(kStripHeight);
    auto* layout = new QHBoxLayout(strip);
    auto* label = new QLabel(QStringLiteral("Filename"));
    label->setObjectName(QStringLiteral("lblFilename"));
    auto* fileName = new QLineEdit;
    fileName->setObjectName(QStringLiteral("edtFilename"));
    label->setBuddy(fileName);
    layout->addWidget(label);
    layout->addWidget(fileName, 1);
    AddButton(*layout, QStringLiteral("btnFilter"), QStringLiteral("Filter"))->setFlat(true);
    layout->addStretch(1);
    QPushButton* open = AddButton(*layout, QStringLiteral("btnOpen"), QStringLiteral("Open"));
    open->setDefault(true);
    connect(open, &QPushButton::clicked, this, &TfrmReopen::OpenCurrent);
    // Cancel rejects, which still passes through done and writes the list.
    connect(AddButton(*layout, QStringLiteral("btnCancel"), QStringLiteral("Cancel")), &QPushButton::clicked, this,
            &QDialog::reject);
    return strip;
}

QString TfrmReopen::ListFileName() const {
    return QDir(m_folder).filePath(kListFile);
}

// A later WriteList saves into the new folder, because ListFileName reads m_folder.
void TfrmReopen::SetListFolder(const QString& folder) {
    m_folder = folder;
    LoadList();
}

// An unreadable file costs the list, never the start of the editor; the file stays for the user to look at.
void TfrmReopen::LoadList() {
    std::vector<TRecordValues> entries;
    // The hold is lifted first, so a folder whose file reads well writes normally.
    m_keepUnreadFile = false;
    const QString fileName = ListFileName();
    if (QFileInfo::exists(fileName)) {
        try {
            entries = ReadEntries(fileName);
        } catch (const std::exception& error) {
            m_keepUnreadFile = true;
            TheUiServices().ShowMessage(
                TMessageKind::Error,
                QStringLiteral("Cannot read the reopen list \"%1\": %2\nThe list starts empty; the file is replaced "
                               "once the list changes.")
                    .arg(QDir::toNativeSeparators(fileName), QString::fromUtf8(error.what())));
        }
    }
    // The table is loaded even after a failure, which leaves it empty.
    m_files->LoadData(ListFields(), std::move(entries));
    m_files->SetOrder({{kLastUsedName, true}});
    // The cursor starts on the entry used last.
    m_files->First();
}

void TfrmReopen::WriteList() {
    // While the unreadable file is kept, nothing is written.
    if (m_keepUnreadFile)
        return;
    m_files->CheckBrowseMode();
    SaveFileSafely(ListFileName(), WriteXmlPacket(*m_files));
}

// Once the list changes, the unreadable file may be overwritten.
void TfrmReopen::ListChanged() {
    m_keepUnreadFile = false;
}

// Written at once, so that no entry waits for the dialog to close or the program to end.
void TfrmReopen::RecordUse(const QString& path) {
    try {
        // A path already listed changes nothing and keeps its old last-used time, yet the list is
        // still written. Errors, such as a path that is too long, are shown as a plain message.
        if (!m_files->Locate(kFileField, path, Qt::CaseSensitive)) {
            AddEntry(path);
            ListChanged();
        }
        WriteList();
    } catch (const std::exception& error) {
        TheUiServices().ShowMessage(TMessageKind::Plain,
                                    QStringLiteral("Error saving to recent: ") + QString::fromUtf8(error.what()));
    }
}

// A longer path would be stored cut, naming some other file.
void TfrmReopen::AddEntry(const QString& path) {
    // The check comes before Insert, so a 256-character path leaves the table untouched.
    if (path.size() > kFileWidth)
        throw EBwError(QStringLiteral("the path is longer than %1 characters: %2").arg(kFileWidth).arg(path));
    m_files->Insert();
    m_files->SetValue(kFileField, path);
    m_files->SetValue(kLastUsedField, QDateTime::currentDateTime());
    m_files->Post();
}

void TfrmReopen::OpenCurrent() {
    // An empty list gives an empty name, which no file matches. The name is kept even when the
    // check below fails.
    m_chosenFile = m_files->IsEmpty() ? QString() : m_files->AsString(kFileField);
    if (!QFileInfo::exists(m_chosenFile)) {
        // The dialog stays open after this message.
        TheUiServices().ShowMessage(TMessageKind::Error, QStringLiteral("File does not exist in folder."));
        return;
    }
    // The current row's time is refreshed and marked as a change, so the list written in done
    // keeps it.
    m_files->Edit();
    m_files->SetValue(kLastUsedField, QDateTime::currentDateTime());
    m_files->Post();
    ListChanged();
    accept();
}

void TfrmReopen::RemoveCurrent() {
    // On an empty table, there is no row to delete.
    if (m_files->IsEmpty())
        return;
    m_files->Delete();
    ListChanged();
}

// However the dialog ends, the list is written. A failed write keeps the previous file and has no one to tell
// while the dialog closes; the next use writes the list again and reports a failure.
void TfrmReopen::done(int result) {
    try {
        WriteList();
    } catch (const std::exception&) {
    }
    QDialog::done(result);
}
