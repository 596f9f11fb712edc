/*
 * Tests TReopenDialog, which keeps a recent-files list in a Recent.XML data packet inside a chosen
 * folder and shows it in a grid with the latest use first. Fixtures write the list file directly
 * with ListXml and build a dialog on the folder. The results are then read both from the dialog's
 * in-memory table (Listed) and from the file on disk (OnDisk). The cases cover recording a use,
 * opening from the grid, striking out missing files, removals that are written when the dialog
 * closes, unreadable list files, several dialogs and several processes sharing one file, the
 * choice of list folder, and the main window's open and save paths. Errors land in
 * TScriptedUi::Messages rather than in message boxes. main doubles as the entry point of child
 * processes, which record uses instead of running the tests.
 */
#include "ModalAnswer.h"
#include "editor/MainWindow.h"
#include "editor/ObjectNames.h"
#include "editor/ReopenDialog.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"
#include "engine/VariableManager.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"
#include "table/DataPacket.h"
#include "table/MemTable.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <optional>

namespace {

// The name of the list file the dialog keeps in its folder.
const QString kListFile = QStringLiteral("Recent.XML");
// Two fixed times with non-zero milliseconds; later exact comparisons after the dialog has
// rewritten the file show that the milliseconds survive.
const QDateTime kEarlier(QDate(2024, 1, 2), QTime(3, 4, 5, 6));
const QDateTime kLater(QDate(2024, 6, 7), QTime(8, 9, 10, 11));

// One list row: a file path and its last use.
struct TEntry {
    QString File;
    QDateTime LastUsed;
};

// A list file as the program writes it, with entries in this order.
QByteArray ListXml(const QList<TEntry>& entries) {
    // The header declares File as a string of width 255 and LastUsed as a dateTime, the same
    // fields that OnDisk expects to read back.
    QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname="File" fieldtype="string" WIDTH="255"/>)"
                     R"(<FIELD attrname="LastUsed" fieldtype="dateTime"/></FIELDS><PARAMS/></METADATA><ROWDATA>)";
    // Paths are HTML-escaped so they fit in an XML attribute; times are written as date, 'T', then
    // time with three millisecond digits.
    for (const TEntry& entry : entries)
        xml += QStringLiteral(R"(<ROW File="%1" LastUsed="%2"/>)")
                   .arg(entry.File.toHtmlEscaped(), entry.LastUsed.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")))
                   .toUtf8();
    return xml + "</ROWDATA></DATAPACKET>";
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A missing or unopenable file gives an empty array, which OnDisk then reports as not being in
    // XML form.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An existing script, or a path nobody created when `exists` is false.
QString Script(const QTemporaryDir& dir, const QString& name, bool exists = true) {
    const QString path = dir.filePath(name);
    // A failed write fails the current test, but the path is still returned.
    if (exists && !WriteBytes(path, "script"))
        QTest::qFail("cannot write the script", __FILE__, __LINE__);
    return path;
}

QList<TEntry> EntriesOf(const TPacket& packet) {
    QList<TEntry> entries;
    for (const TRecordValues& row : packet.Rows)
        entries.append({row[0].toString(), row[1].toDateTime()});
    return entries;
}

TMemTable& Files(TReopenDialog& dialog) {
    // The dialog's in-memory list table, found by its object name.
    return *dialog.findChild<TMemTable*>(ObjectNames::ReopenList);
}

// The list as the grid shows it: the latest use first.
QList<TEntry> Listed(TReopenDialog& dialog) {
    const TMemTable& files = Files(dialog);
    QList<TEntry> entries;
    for (int row = 0; row < files.RecordCount(); ++row)
        entries.append({files.ViewRow(row)[0].toString(), files.ViewRow(row)[1].toDateTime()});
    return entries;
}

QStringList ListedFiles(TReopenDialog& dialog) {
    QStringList files;
    for (const TEntry& entry : Listed(dialog))
        files.append(entry.File);
    return files;
}

// The list as its file holds it, in the order it was written.
QList<TEntry> OnDisk(const TReopenDialog& dialog) {
    const QByteArray bytes = ReadAll(dialog.ListFileName());
    // These checks only warn, so a file in another form still reaches the content comparison in
    // the test.
    if (!bytes.startsWith("<?xml"))
        qWarning("the list file is not in the XML form");
    const TPacket packet = ReadPacket(bytes);
    const QList<TFieldDef> fields{{QStringLiteral("File"), TFieldType::String, 255},
                                  {QStringLiteral("LastUsed"), TFieldType::DateTime}};
    if (packet.Fields != fields)
        qWarning("the list file has other fields");
    return EntriesOf(packet);
}

QStringList FilesOnDisk(const TReopenDialog& dialog) {
    QStringList files;
    for (const TEntry& entry : OnDisk(dialog))
        files.append(entry.File);
    return files;
}

QTableView& Grid(TReopenDialog& dialog) {
    return *dialog.findChild<QTableView*>(ObjectNames::ReopenGrid);
}

void Choose(TReopenDialog& dialog, int row) {
    QTableView& grid = Grid(dialog);
    // Makes the row current, which is the row that Open and Remove act on.
    grid.setCurrentIndex(grid.model()->index(row, 0));
}

void Click(QWidget& dialog, const QString& button) {
    dialog.findChild<QPushButton*>(button)->click();
}

bool StruckOut(TReopenDialog& dialog, int row, int column) {
    // A cell with no font data is not struck out.
    const QVariant font = Grid(dialog).model()->index(row, column).data(Qt::FontRole);
    return font.isValid() && font.value<QFont>().strikeOut();
}

bool Within(const QDateTime& when, const QDateTime& from, const QDateTime& to) {
    // Both bounds are inclusive because a fast call can stamp exactly the time read just before or
    // just after it.
    return when >= from && when <= to;
}

QStringList Sorted(QStringList files) {
    files.sort();
    return files;
}

// First child argument; it marks a child process started to record uses.
const QString kRecordUses = QStringLiteral("record-uses");

// Runs in a child process: an editor of its own on the list in `folder` records PREFIX0.bwk to PREFIX<count-1>.bwk.
int RecordUsesAsChild(const QStringList& arguments) {
    // Expected arguments: the marker, the list folder, a file prefix and a count. Anything else
    // exits with 2.
    if (arguments.value(0) != kRecordUses)
        return 2;
    const QString folder = arguments.value(1);
    const QString prefix = arguments.value(2);
    const int count = arguments.value(3).toInt();
    TScriptedUi ui;
    TReopenDialog dialog(folder);
    WaitForTheStart();
    for (int index = 0; index < count; ++index)
        dialog.RecordUse(QDir(folder).filePath(prefix + QString::number(index) + QStringLiteral(".bwk")));
    // Any message is printed to stderr and turns the exit code to 1, so the parent can see why a
    // child failed.
    for (const auto& message : ui.Messages)
        std::fprintf(stderr, "%s\n", qPrintable(message.Text));
    return ui.Messages.isEmpty() ? 0 : 1;
}

} // namespace

class TstReopenDialog : public QObject {
    Q_OBJECT
private slots:
    void init();

    void recordUse_data();
    void recordUse();
    void recordUseFailure_data();
    void recordUseFailure();
    void openMovesEntryToTop_data();
    void openMovesEntryToTop();
    void openMissingFileKeepsDialog_data();
    void openMissingFileKeepsDialog();
    void missingFileStruckOut();
    void remove_data();
    void remove();
    void unreadableListFile_data();
    void unreadableListFile();
    void editorsShareTheList();
    void concurrentEditorsKeepEveryEntry();
    void listFolder_data();
    void listFolder();
    void mainWindowRecordsAndReopens_data();
    void mainWindowRecordsAndReopens();
    void mainWindowSavesRecord();
};

// Runs before each test function, so no test sees variables left over by another.
void TstReopenDialog::init() {
    TheVariableManager().Clear();
}

void TstReopenDialog::recordUse_data() {
    QTest::addColumn<QStringList>("listed"); // file names in the list file, used before now
    QTest::addColumn<QString>("used");
    QTest::addColumn<QStringList>("expected"); // the latest first
    QTest::addColumn<bool>("keepsEarlierTime");
    // Without a list file the dialog starts empty, and the one use becomes the only entry.
    QTest::newRow("first entry of an empty list") << QStringList() << "a.bwk" << QStringList{"a.bwk"} << false;
    QTest::newRow("a new file comes first")
        << QStringList{"a.bwk"} << "b.bwk" << QStringList{"b.bwk", "a.bwk"} << false;
    // Listed a (earlier) and b (later); using a again keeps a's earlier time, so b still sorts
    // first.
    QTest::newRow("a listed file keeps its first time")
        << QStringList{"a.bwk", "b.bwk"} << "a.bwk" << QStringList{"b.bwk", "a.bwk"} << true;
    // Paths are compared with letter case, so a differently cased path gets an entry of its own.
    QTest::newRow("letter case makes another entry")
        << QStringList{"backup.bwk"} << "Backup.bwk" << QStringList{"Backup.bwk", "backup.bwk"} << false;
}

void TstReopenDialog::recordUse() {
    QFETCH(QStringList, listed);
    QFETCH(QString, used);
    QFETCH(QStringList, expected);
    QFETCH(bool, keepsEarlierTime);
    QTemporaryDir dir;
    const auto path = [&dir](const QString& name) { return dir.filePath(name); };
    // An empty list means no list file is written at all.
    if (!listed.isEmpty()) {
        QList<TEntry> entries;
        for (int index = 0; index < listed.size(); ++index)
            entries.append({path(listed[index]), index == 0 ? kEarlier : kLater});
        QVERIFY(WriteBytes(dir.filePath(kListFile), ListXml(entries)));
    }
    TScriptedUi ui;
    TReopenDialog dialog(dir.path());
    const QDateTime before = QDateTime::currentDateTime();
    dialog.RecordUse(path(used));
    const QDateTime after = QDateTime::currentDateTime();

    QStringList expectedPaths;
    for (const QString& name : expected)
        expectedPaths.append(path(name));
    QCOMPARE(ListedFiles(dialog), expectedPaths);
    // The used file sits at its position in the expected latest-first order.
    const TEntry usedEntry = Listed(dialog).at(int(expected.indexOf(used)));
    if (keepsEarlierTime)
        QCOMPARE(usedEntry.LastUsed, kEarlier);
    else
        QVERIFY(Within(usedEntry.LastUsed, before, after));
    // On disk at once, without the dialog being shown or closed.
    QStringList onDisk = FilesOnDisk(dialog);
    // Only the content on disk is checked, not its order.
    onDisk.sort();
    expectedPaths.sort();
    QCOMPARE(onDisk, expectedPaths);
    QVERIFY(ui.Messages.isEmpty());
}

void TstReopenDialog::recordUseFailure_data() {
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<int>("pathLength");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("entries");
    // When the folder is gone the write fails with a message starting "Cannot write \"", but the
    // entry stays in the in-memory list.
    QTest::newRow("list folder gone: kept in the list") << false << 40 << "Cannot write \"" << 1;
    // A 256-character path cannot fit the 255-wide File field, so it is refused and never listed.
    QTest::newRow("path too long to store whole: not listed")
        << true << 256 << "the path is longer than 255 characters: " << 0;
}

void TstReopenDialog::recordUseFailure() {
    QFETCH(bool, folderExists);
    QFETCH(int, pathLength);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    TScriptedUi ui;
    TReopenDialog dialog(folderExists ? dir.path() : dir.filePath(QStringLiteral("gone")));
    // "/" plus pathLength-1 'x's makes a path of exactly pathLength characters; for 256 that is
    // one character over the field width.
    const QString used = QStringLiteral("/") + QString(pathLength - 1, u'x');
    dialog.RecordUse(used);
    QCOMPARE(ui.Messages.size(), 1);
    // Save failures are reported as Plain messages.
    QCOMPARE(ui.Messages[0].Kind, TMessageKind::Plain);
    QVERIFY2(ui.Messages[0].Text.startsWith(QStringLiteral("Error saving to recent: ") + reason),
             qPrintable(ui.Messages[0].Text));
    // QTEST compares the listed count with the "entries" column of the current row.
    QTEST(int(Listed(dialog).size()), "entries");
}

void TstReopenDialog::openMovesEntryToTop_data() {
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("Open button") << false;
    QTest::newRow("double-click") << true;
}

void TstReopenDialog::openMovesEntryToTop() {
    QFETCH(bool, doubleClick);
    QTemporaryDir dir;
    const QString older = Script(dir, QStringLiteral("older.bwk"));
    const QString newer = Script(dir, QStringLiteral("newer.bwk"));
    // The older file gets the earlier time, so the grid shows newer first and older in row 1.
    QVERIFY(WriteBytes(dir.filePath(kListFile), ListXml({{older, kEarlier}, {newer, kLater}})));
    TScriptedUi ui;
    TReopenDialog dialog(dir.path());
    QCOMPARE(ListedFiles(dialog), (QStringList{newer, older}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Row 1 is the older file, so opening it must move it to the top.
    Choose(dialog, 1);
    const QDateTime before = QDateTime::currentDateTime();
    if (doubleClick) {
        QTableView& grid = Grid(dialog);
        const QPoint at = grid.visualRect(grid.model()->index(1, 0)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at); // a double-click begins with a press
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    } else {
        Click(dialog, ObjectNames::OpenFileButton);
    }
    const QDateTime after = QDateTime::currentDateTime();

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // ChosenFile gives the full path of the opened entry.
    QCOMPARE(dialog.ChosenFile(), older);
    QCOMPARE(ListedFiles(dialog), (QStringList{older, newer}));
    QVERIFY(Within(Listed(dialog)[0].LastUsed, before, after));
    const QList<TEntry> onDisk = OnDisk(dialog);
    QCOMPARE(onDisk.size(), 2);
    // Only the opened entry's time changes on disk; the other keeps its written time exactly.
    QVERIFY(Within(onDisk[0].LastUsed, before, after));
    QCOMPARE(onDisk[1].LastUsed, kLater);
    QVERIFY(ui.Messages.isEmpty());
}

void TstReopenDialog::openMissingFileKeepsDialog_data() {
    QTest::addColumn<bool>("listed");
    QTest::newRow("file deleted since") << true;
    QTest::newRow("empty list") << false;
}

void TstReopenDialog::openMissingFileKeepsDialog() {
    QFETCH(bool, listed);
    QTemporaryDir dir;
    // The path is never created, so Open must refuse it.
    const QString gone = Script(dir, QStringLiteral("gone.bwk"), false);
    if (listed)
        QVERIFY(WriteBytes(dir.filePath(kListFile), ListXml({{gone, kEarlier}})));
    TScriptedUi ui;
    TReopenDialog dialog(dir.path());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Click(dialog, ObjectNames::OpenFileButton);
    // An error leaves the dialog open so another entry can be chosen.
    QVERIFY(dialog.isVisible());
    QCOMPARE(ui.Messages.size(), 1);
    QCOMPARE(ui.Messages[0].Kind, TMessageKind::Error);
    QCOMPARE(ui.Messages[0].Text, QStringLiteral("File does not exist in folder."));
    if (listed)
        QCOMPARE(Listed(dialog)[0].LastUsed, kEarlier);
    Click(dialog, ObjectNames::CancelButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Each paint asks again, so a file deleted or made while the list is shown changes its row.
void TstReopenDialog::missingFileStruckOut() {
    QTemporaryDir dir;
    const QString kept = Script(dir, QStringLiteral("kept.bwk"));
    const QString coming = Script(dir, QStringLiteral("coming.bwk"), false);
    QVERIFY(WriteBytes(dir.filePath(kListFile), ListXml({{kept, kEarlier}, {coming, kLater}})));
    TScriptedUi ui;
    TReopenDialog dialog(dir.path());
    // coming has the later time and sorts first, so row 0 is the missing file.
    QCOMPARE(ListedFiles(dialog), (QStringList{coming, kept}));
    // Both the file and the time column are struck out for a missing file.
    for (int column : {0, 1}) {
        QVERIFY(StruckOut(dialog, 0, column));
        QVERIFY(!StruckOut(dialog, 1, column));
    }
    // Creating one file and deleting the other must swap the strike-outs without rebuilding the
    // list.
    Script(dir, QStringLiteral("coming.bwk"));
    QVERIFY(QFile::remove(kept));
    QVERIFY(!StruckOut(dialog, 0, 0));
    QVERIFY(StruckOut(dialog, 1, 0));
}

void TstReopenDialog::remove_data() {
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("left");
    QTest::newRow("one of two") << 1 << 1;
    QTest::newRow("the last: an empty list") << 2 << 0;
    // Triggering Remove more times than there are rows leaves an empty list and no error.
    QTest::newRow("more than listed") << 3 << 0;
}

void TstReopenDialog::remove() {
    QFETCH(int, removals);
    QFETCH(int, left);
    QTemporaryDir dir;
    const QString first = Script(dir, QStringLiteral("first.bwk"));
    const QString second = Script(dir, QStringLiteral("second.bwk"));
    QVERIFY(WriteBytes(dir.filePath(kListFile), ListXml({{first, kEarlier}, {second, kLater}})));
    TScriptedUi ui;
    TReopenDialog dialog(dir.path());
    QAction& removeItem = *dialog.findChild<QAction*>(ObjectNames::RemoveItem);
    QCOMPARE(removeItem.text(), QStringLiteral("Remove"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Row 0 is second (the later time), so first is the entry that remains after one removal.
    Choose(dialog, 0);
    for (int removal = 0; removal < removals; ++removal)
        removeItem.trigger();
    QCOMPARE(int(Listed(dialog).size()), left);
    if (left > 0)
        QCOMPARE(ListedFiles(dialog), QStringList{first});
    QCOMPARE(int(OnDisk(dialog).size()), 2); // written when the dialog closes
    dialog.close();
    // Closing writes the removals, so the disk now matches the grid.
    QCOMPARE(int(OnDisk(dialog).size()), left);
    QVERIFY(ui.Messages.isEmpty());
}

void TstReopenDialog::unreadableListFile_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a packet") << QByteArray("recent files:\n/a.bwk\n");
    QTest::newRow("cut short") << ListXml({{QStringLiteral("/a.bwk"), kEarlier}}).chopped(30);
    // 4 << 20 is 4194304 spaces, which puts the file past the 4 MB limit while the XML stays
    // whole.
    QTest::newRow("larger than 4 MB") << ListXml({{QStringLiteral("/a.bwk"), kEarlier}}) + QByteArray(4 << 20, ' ');
    QTest::newRow("other fields") << QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                                R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>)"
                                                R"(<FIELD attrname="Name" fieldtype="string" WIDTH="50"/>)"
                                                R"(</FIELDS><PARAMS/></METADATA><ROWDATA><ROW Name="x"/>)"
                                                R"(</ROWDATA></DATAPACKET>)");
}

void TstReopenDialog::unreadableListFile() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString listFile = dir.filePath(kListFile);
    QVERIFY(WriteBytes(listFile, content));
    TScriptedUi ui;
    TReopenDialog dialog(dir.path());
    // One error message names the list file in native form, and the list starts empty.
    QCOMPARE(ui.Messages.size(), 1);
    QCOMPARE(ui.Messages[0].Kind, TMessageKind::Error);
    QVERIFY2(ui.Messages[0].Text.contains(QDir::toNativeSeparators(listFile)), qPrintable(ui.Messages[0].Text));
    QVERIFY(Listed(dialog).isEmpty());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.close();
    // Closing does not overwrite a file the dialog could not read.
    QCOMPARE(ReadAll(listFile), content);

    const QString used = Script(dir, QStringLiteral("used.bwk"));
    // Recording a use replaces the unreadable file with a list of just this entry, and adds no
    // further message.
    dialog.RecordUse(used);
    QCOMPARE(FilesOnDisk(dialog), QStringList{used});
    QCOMPARE(ui.Messages.size(), 1);
}

// Each editor's changes are made to what the file holds at the time, never to the list it read earlier.
void TstReopenDialog::editorsShareTheList() {
    QTemporaryDir dir;
    const QString a = Script(dir, QStringLiteral("a.bwk"));
    const QString b = Script(dir, QStringLiteral("b.bwk"));
    const QString c = Script(dir, QStringLiteral("c.bwk"));
    TScriptedUi ui;
    TReopenDialog first(dir.path());
    TReopenDialog second(dir.path());

    // second was built before first recorded a, yet it still ends up with both entries, so each
    // RecordUse starts from what the file holds at that moment.
    first.RecordUse(a);
    second.RecordUse(b);
    QCOMPARE(Sorted(FilesOnDisk(second)), (QStringList{a, b}));
    QCOMPARE(Sorted(ListedFiles(second)), (QStringList{a, b}));

    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    Choose(second, int(ListedFiles(second).indexOf(a)));
    // The removal stays pending until close; meanwhile first records c, and closing second applies
    // the removal to a, b, c, which leaves b and c.
    second.findChild<QAction*>(ObjectNames::RemoveItem)->trigger();
    first.RecordUse(c);
    second.close();
    QCOMPARE(Sorted(FilesOnDisk(first)), (QStringList{b, c}));
    QCOMPARE(Sorted(ListedFiles(second)), (QStringList{b, c}));

    first.show(); // shows what the file holds now
    QVERIFY(QTest::qWaitForWindowExposed(&first));
    QCOMPARE(Sorted(ListedFiles(first)), (QStringList{b, c}));
    first.close();
    QCOMPARE(Sorted(FilesOnDisk(first)), (QStringList{b, c}));
    QVERIFY(ui.Messages.isEmpty());
}

// Editors in processes of their own, recording uses at the same time.
void TstReopenDialog::concurrentEditorsKeepEveryEntry() {
    // Four processes with twenty uses each must leave all 80 entries in the file.
    constexpr int kEditors = 4;
    constexpr int kUses = 20;
    QTemporaryDir dir;
    QList<QStringList> editors;
    QStringList expected;
    for (int editor = 0; editor < kEditors; ++editor) {
        const QString prefix = QStringLiteral("editor%1-").arg(editor);
        // Arguments in the order RecordUsesAsChild reads them.
        editors.append({kRecordUses, dir.path(), prefix, QString::number(kUses)});
        for (int index = 0; index < kUses; ++index)
            expected.append(dir.filePath(prefix + QString::number(index) + QStringLiteral(".bwk")));
    }
    QCOMPARE(RunChildrenTogether(editors), QStringList());
    TScriptedUi ui;
    TReopenDialog dialog(dir.path());
    QCOMPARE(Sorted(FilesOnDisk(dialog)), Sorted(expected));
    // Afterwards the folder holds only the list file and no other file.
    QCOMPARE(FolderEntries(dir.path()), QStringList{kListFile});
}

void TstReopenDialog::listFolder_data() {
    QTest::addColumn<QString>("program"); // inside the temporary folder
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("programChosen");
    // A writable program folder holds the list; otherwise the config folder is chosen.
    QTest::newRow("writable program folder") << "bin" << false << true;
    QTest::newRow("read-only program folder") << "bin" << true << false;
    // "file" is a regular file, so no folder can be made below it and the config folder is used.
    QTest::newRow("program folder not a folder") << "file/bin" << false << false;
}

void TstReopenDialog::listFolder() {
    QFETCH(QString, program);
    QFETCH(bool, readOnly);
    QFETCH(bool, programChosen);
    QTemporaryDir dir;
    QVERIFY(WriteBytes(dir.filePath(QStringLiteral("file")), "not a folder"));
    const QString programFolder = dir.filePath(program);
    const QString configFolder = dir.filePath(QStringLiteral("config/brindlework"));
    // For the "file/bin" row this fails, which is the point of that row.
    QDir().mkpath(programFolder);
    if (readOnly) {
        QVERIFY(QFile::setPermissions(programFolder, QFile::ReadOwner | QFile::ExeOwner));
        // Some users, such as an administrator, may still write to the folder, which would make
        // the row meaningless.
        if (QFileInfo(programFolder).isWritable())
            QSKIP("this user may write into read-only folders");
    }
    const QString chosen = ReopenListFolder(programFolder, configFolder);
    QCOMPARE(chosen, programChosen ? programFolder : configFolder);
    // The test never creates the config folder, so when it is chosen ReopenListFolder must have
    // created it.
    QVERIFY(QFileInfo(chosen).isDir());

    TScriptedUi ui;
    TReopenDialog dialog(chosen);
    dialog.RecordUse(QStringLiteral("/a.bwk"));
    QCOMPARE(dialog.ListFileName(), QDir(chosen).filePath(kListFile));
    QCOMPARE(FilesOnDisk(dialog), QStringList{QStringLiteral("/a.bwk")});
    QVERIFY(ui.Messages.isEmpty());
}

void TstReopenDialog::mainWindowRecordsAndReopens_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("accept");
    QTest::newRow("toolbar Reopen, Open") << ObjectNames::ReopenButton << true;
    QTest::newRow("File menu Reopen, Open") << ObjectNames::FileReopenItem << true;
    QTest::newRow("Reopen cancelled") << ObjectNames::ReopenButton << false;
}

void TstReopenDialog::mainWindowRecordsAndReopens() {
    QFETCH(QString, command);
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("nightly.bwk"));
    TJobTable table;
    // Writes a valid script document so the main window can open it.
    table.CreateEmpty();
    WritePlainScriptDocument(table, script);
    TScriptedUi ui;
    TMainWindow window([] { return QDate(2026, 1, 1); });
    TReopenDialog& reopen = window.ReopenDialog();
    // Points the window's list at the temporary folder so the test does not touch any real list.
    reopen.SetListFolder(dir.path());
    QTabWidget& tabs = *window.findChild<QTabWidget*>(ObjectNames::ScriptTabs);

    // Queues the path the next file dialog returns.
    ui.AnswerFile(script);
    // Opening a script records its use at once.
    window.findChild<QAction*>(ObjectNames::OpenButton)->trigger();
    QCOMPARE(FilesOnDisk(reopen), QStringList{script});
    window.CloseTab();
    // Resets the title to a known base so the exact title after reopening can be compared.
    window.setWindowTitle(QStringLiteral("Brindlework"));

    // Answers the modal reopen dialog by choosing the only row and then Open or Cancel.
    AnswerModalOf<TReopenDialog>([accept](TReopenDialog& dialog) {
        Choose(dialog, 0);
        Click(dialog, accept ? ObjectNames::OpenFileButton : ObjectNames::CancelButton);
    });
    window.findChild<QAction*>(command)->trigger();
    // Cancelling opens no tab and leaves the title unchanged.
    QCOMPARE(tabs.count(), accept ? 1 : 0);
    QCOMPARE(window.windowTitle(), accept ? QStringLiteral("Brindlework - nightly") : QStringLiteral("Brindlework"));
    if (accept) {
        QCOMPARE(tabs.tabText(0), QStringLiteral("nightly"));
        QCOMPARE(reopen.ChosenFile(), script);
    }
    // Reopening the same file keeps a single entry.
    QCOMPARE(FilesOnDisk(reopen), QStringList{script});
    QVERIFY(ui.Messages.isEmpty());
    // Every queued file answer was used.
    QVERIFY(ui.AllAnswered());
}

// Save of a new script asks for a name (Save As); a later Save of it keeps one entry.
void TstReopenDialog::mainWindowSavesRecord() {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.bwk"));
    const QString second = dir.filePath(QStringLiteral("second.bwk"));
    TScriptedUi ui;
    TMainWindow window([] { return QDate(2026, 1, 1); });
    TReopenDialog& reopen = window.ReopenDialog();
    reopen.SetListFolder(dir.path());
    window.New();
    ui.AnswerFile(first);
    // The first save of a new script asks for a name and records it.
    window.Save();
    QCOMPARE(FilesOnDisk(reopen), QStringList{first});
    // Saving again under the same name does not add a second entry.
    window.Save();
    QCOMPARE(FilesOnDisk(reopen), QStringList{first});
    ui.AnswerFile(second);
    // Save As under a new name puts that name first and keeps the old one.
    window.SaveAs();
    QCOMPARE(ListedFiles(reopen), (QStringList{second, first}));
    QCOMPARE(int(OnDisk(reopen).size()), 2);
    QVERIFY(ui.Messages.isEmpty());
    QVERIFY(ui.AllAnswered());
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // When the process was started as a child with arguments, it records uses and exits instead of
    // running the tests.
    if (const std::optional<QStringList> child = ChildArguments(app.arguments()))
        return RecordUsesAsChild(*child);
    TstReopenDialog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_reopendialog.moc"
