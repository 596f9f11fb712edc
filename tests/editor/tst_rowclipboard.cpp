/*
 * Tests copying the current job-table row to the system clipboard under the row format and pasting
 * it back. Two paths are covered: the free functions CopyRowToClipboard and PasteRowFromClipboard,
 * and the script panel's menu items together with the main window's Edit menu. Helpers build a
 * three-row script, put raw MIME data on the clipboard, or make packets from a valid row or from a
 * table with other fields. init empties the clipboard before each test, so no test sees a row
 * another one copied. Paste returns false when there is no row data to read, and raises an error
 * when the row data cannot be read.
 */
#include "ClipboardRows.h"
#include "editor/MainWindow.h"
#include "editor/RowClipboard.h"
#include "engine/VariableManager.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"
#include "table/DataPacket.h"

#include "PanelOnTab.h"
#include "editor/ObjectNames.h"
#include "editor/ScriptPanel.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>

namespace {

// The clipboard belongs to the application object that QTEST_MAIN creates, so this may only be
// called once that object exists.
QClipboard& Clipboard() {
    return *QGuiApplication::clipboard();
}

void PutOnClipboard(const QString& format, const QByteArray& bytes) {
    // The clipboard takes ownership of the QMimeData, and only this one format is set, so the
    // clipboard then offers exactly these bytes under this format.
    auto* data = new QMimeData;
    data->setData(format, bytes);
    Clipboard().setMimeData(data);
}

// Three rows with the lines 1 to 3; the sample row is the second.
void FillScript(TJobTable& table) {
    for (int line = 1; line <= 3; ++line) {
        if (line == 2) {
            AppendSampleRow(table, line);
            continue;
        }
        // Append opens a new record and Post commits it; the values are set in between, while the
        // record is being edited.
        table.Append();
        table.SetValue(table.F().Name, QStringLiteral("Row %1").arg(line));
        table.SetValue(table.F().Line, line);
        table.Post();
    }
}

// As a side effect this leaves the packet on the clipboard, which Fill relies on when it discards
// the result.
QByteArray ValidRowPacket() {
    TJobTable table;
    AppendSampleRow(table, 1);
    CopyRowToClipboard(table);
    return Clipboard().mimeData()->data(RowClipboardFormat());
}

// A one-row packet of a table unlike the job table.
QByteArray ForeignPacket(const QList<TFieldDef>& fields, const TRecordValues& values) {
    // LoadData takes the field list and one record, so the packet written next holds exactly one
    // row with these fields.
    TMemTable table;
    table.LoadData(fields, {values});
    return WriteBinaryPacket(table);
}

// Rows are read through ViewRow in view order, so the order set on the table (by line or by
// identity) decides the order of the list.
QStringList NamesInView(const TMemTable& table, int field) {
    QStringList names;
    for (int pos = 0; pos < table.RecordCount(); ++pos)
        names.append(table.ViewRow(pos)[size_t(field)].toString());
    return names;
}

// A panel on a tab with a new script of three rows.
struct TScriptOnTab : TPanelOnTab {
    // The three rows are added at construction, so every test that makes a TScriptOnTab starts
    // with the same script.
    TScriptOnTab() { FillScript(Panel->JobTable()); }
    void Click(const QString& item) const { Panel->MenuItem(item)->trigger(); }
};

// Selects what Fill puts on the clipboard before panelPaste clicks Paste from Clipboard.
enum class TClipboardHolds { Row, Text, UnreadableRow };

void Fill(TClipboardHolds holds) {
    switch (holds) {
    case TClipboardHolds::Row:
        ValidRowPacket();
        break;
    case TClipboardHolds::Text:
        Clipboard().setText(QStringLiteral("just text"));
        break;
    case TClipboardHolds::UnreadableRow:
        // These few bytes sit under the row format but do not make a readable packet, so pasting
        // them must show one error box.
        PutOnClipboard(RowClipboardFormat(), "BWDP\x40");
        break;
    }
}

} // namespace

class TstRowClipboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    // Copying and pasting on a table.
    void copyThenPasteAddsTheSameRow_data();
    void copyThenPasteAddsTheSameRow();
    void copyReplacesWhatTheClipboardHeld();
    void copyOnAnEmptyTableLeavesTheClipboard();
    void pasteIgnoresOtherContents_data();
    void pasteIgnoresOtherContents();
    void unreadableRowIsRefused_data();
    void unreadableRowIsRefused();
    void foreignRowTakesTheFieldsItShares();
    // The commands of the panel and the main window.
    void panelMenuOffersBothCommands();
    void panelPaste_data();
    void panelPaste();
    void panelCopyLeavesTheScriptSaved();
    void editMenuCarriesARowToAnotherTab();
};

void TstRowClipboard::init() {
    // Qt runs a data function before init, so this also clears whatever ValidRowPacket left on the
    // clipboard while the rows were being built.
    TheVariableManager().Clear();
    Clipboard().clear();
}

// The copied row is the second one. Ordered by line, the copy lands beside it at view position 2;
// ordered by identity, it gets the next identity (4) and comes last, at position 3.
void TstRowClipboard::copyThenPasteAddsTheSameRow_data() {
    QTest::addColumn<bool>("byLine");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("pastedAt");
    QTest::newRow("ordered by line: next to the original")
        << true << QStringList{"Row 1", "MessageBox", "MessageBox", "Row 3"} << 2;
    QTest::newRow("ordered by identity: at the end")
        << false << QStringList{"Row 1", "MessageBox", "Row 3", "MessageBox"} << 3;
}

void TstRowClipboard::copyThenPasteAddsTheSameRow() {
    QFETCH(bool, byLine);
    QFETCH(QStringList, names);
    QFETCH(int, pastedAt);
    TJobTable table;
    FillScript(table);
    if (byLine)
        table.OrderByLine();
    // Record numbers count from 0, so 1 is the sample row "MessageBox".
    table.SetRecNo(1);
    const QStringList copied = RowText(table);

    CopyRowToClipboard(table);
    // After the paste the new row is current, the table is back in Browse, and every field but the
    // identity matches the copied row, since RowText leaves out JobID.
    QVERIFY(PasteRowFromClipboard(table));

    QCOMPARE(NamesInView(table, table.F().Name), names);
    QCOMPARE(table.RecNo(), pastedAt);
    QCOMPARE(table.State(), TMemTable::TState::Browse);
    QCOMPARE(RowText(table), copied);
    QCOMPARE(table.AsInteger(table.F().JobID), 4);
}

// The copy replaces the clipboard's contents with the row format alone, so the earlier text is
// gone and text() is empty.
void TstRowClipboard::copyReplacesWhatTheClipboardHeld() {
    Clipboard().setText(QStringLiteral("earlier text"));
    TJobTable table;
    AppendSampleRow(table, 1);
    CopyRowToClipboard(table);
    QCOMPARE(Clipboard().text(), QString());
    QCOMPARE(Clipboard().mimeData()->formats(), QStringList{RowClipboardFormat()});
}

// With no row to copy, the clipboard keeps what it held.
void TstRowClipboard::copyOnAnEmptyTableLeavesTheClipboard() {
    Clipboard().setText(QStringLiteral("kept"));
    TJobTable table;
    CopyRowToClipboard(table);
    QCOMPARE(Clipboard().text(), QStringLiteral("kept"));
}

// Only the row format counts: a packet offered as text/plain is ignored, and the row format with
// no bytes is treated as nothing to paste, not as an error.
void TstRowClipboard::pasteIgnoresOtherContents_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("text") << QStringLiteral("text/plain") << QByteArray("Name=MessageBox");
    QTest::newRow("a packet as text") << QStringLiteral("text/plain") << ValidRowPacket();
    QTest::newRow("a row format without data") << RowClipboardFormat() << QByteArray();
}

void TstRowClipboard::pasteIgnoresOtherContents() {
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    TJobTable table;
    FillScript(table);
    PutOnClipboard(format, bytes);
    QVERIFY(!PasteRowFromClipboard(table));
    QCOMPARE(table.RecordCount(), 3);

    // An empty clipboard also gives false and leaves the three rows.
    Clipboard().clear();
    QVERIFY(!PasteRowFromClipboard(table));
    QCOMPARE(table.RecordCount(), 3);
}

// Each error is the reader's message after the fixed prefix. For "cut short", the first 40 bytes
// of a valid packet still state the full packet length, so the message names that length and 40.
void TstRowClipboard::unreadableRowIsRefused_data() {
    const TFieldDef line{QStringLiteral("Line"), TFieldType::String, 0};
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("not a packet") << QByteArray("Name=MessageBox")
                                  << "Cannot paste the clipboard's row: Unknown data packet format";
    const QByteArray packet = ValidRowPacket();
    QTest::newRow("cut short")
        << packet.left(40)
        << QStringLiteral("Cannot paste the clipboard's row: Data packet length %1 does not fit the 40 bytes given")
               .arg(packet.size());
    // The job table's Line field holds numbers, so a packet whose Line field is the string "third"
    // fails when its value is stored.
    QTest::newRow("a value the field cannot hold")
        << ForeignPacket({line}, {QStringLiteral("third")})
        << "Cannot paste the clipboard's row: Invalid value for field \"Line\"";
}

// The packet is read before the row is appended, and a value that fails cancels the appended row.
void TstRowClipboard::unreadableRowIsRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    TJobTable table;
    FillScript(table);
    table.SetRecNo(1);
    PutOnClipboard(RowClipboardFormat(), bytes);

    // The table stays in Browse with its three rows, and the second row stays current, so a failed
    // value leaves no half-appended row behind.
    QCOMPARE(ErrorOf([&] { PasteRowFromClipboard(table); }), error);
    QCOMPARE(table.State(), TMemTable::TState::Browse);
    QCOMPARE(NamesInView(table, table.F().Name), (QStringList{"Row 1", "MessageBox", "Row 3"}));
    QCOMPARE(table.RecNo(), 1);
}

// A carried identity is not taken over: it would repeat one in use.
void TstRowClipboard::foreignRowTakesTheFieldsItShares() {
    // The foreign table's lower-case "name" is taken as Name, Colour has no match and is dropped,
    // and its JobID of 1 is replaced by the next free identity, 4; fields it lacks stay null.
    const QList<TFieldDef> fields{{QStringLiteral("JobID"), TFieldType::Integer, 0},
                                  {QStringLiteral("name"), TFieldType::String, 0},
                                  {QStringLiteral("Colour"), TFieldType::String, 0}};
    TJobTable table;
    FillScript(table);
    PutOnClipboard(RowClipboardFormat(), ForeignPacket(fields, {1, QStringLiteral("Foreign"), QStringLiteral("red")}));

    QVERIFY(PasteRowFromClipboard(table));
    QCOMPARE(table.AsInteger(table.F().JobID), 4);
    QCOMPARE(RowText(table),
             (QStringList{"Name=Foreign", "Summary=(null)", "Status=(null)", "Enabled=(null)", "Continue=(null)",
                          "Properties=(null)", "Class=(null)", "Error=(null)", "Line=(null)"}));
}

// The first four items of the job menu, each as "objectName=caption"; the two clipboard commands
// sit between Edit Job Action and Delete Job Action.
void TstRowClipboard::panelMenuOffersBothCommands() {
    TScriptOnTab tab;
    QStringList items;
    for (const QAction* item : tab.Panel->findChild<QMenu*>(ObjectNames::JobMenu)->actions().mid(0, 4))
        items.append(item->objectName() + u'=' + item->text());
    QCOMPARE(items, (QStringList{ObjectNames::EditJobActionItem + QStringLiteral("=Edit Job Action"),
                                 ObjectNames::CopyToClipboardItem + QStringLiteral("=Copy to Clipboard"),
                                 ObjectNames::PasteFromClipboardItem + QStringLiteral("=Paste from Clipboard"),
                                 ObjectNames::DeleteJobActionItem + QStringLiteral("=Delete Job Action")}));
}

void TstRowClipboard::panelPaste_data() {
    QTest::addColumn<TClipboardHolds>("holds");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("errorBoxes");
    // Only a readable row adds a fourth row and marks the tab unsaved ("New *"); an unreadable row
    // shows exactly one error box, and every box must be of kind Error.
    QTest::newRow("a row: added, script unsaved") << TClipboardHolds::Row << 4 << "New *" << 0;
    QTest::newRow("text: nothing changes") << TClipboardHolds::Text << 3 << "New" << 0;
    QTest::newRow("an unreadable row: shown, nothing changes") << TClipboardHolds::UnreadableRow << 3 << "New" << 1;
}

void TstRowClipboard::panelPaste() {
    QFETCH(TClipboardHolds, holds);
    QFETCH(int, rows);
    QFETCH(QString, caption);
    QFETCH(int, errorBoxes);
    TScriptOnTab tab;
    // The messages the panel shows are collected in ui.Messages and counted after the click.
    TScriptedUi ui;
    Fill(holds);
    tab.Click(ObjectNames::PasteFromClipboardItem);
    QCOMPARE(tab.Panel->JobTable().RecordCount(), rows);
    QCOMPARE(tab.Caption(), caption);
    QCOMPARE(ui.Messages.size(), errorBoxes);
    for (const TScriptedUi::TMessage& message : ui.Messages)
        QVERIFY(message.Kind == TMessageKind::Error);
}

// Copying does not change the script, so the caption stays "New" while the row format appears on
// the clipboard.
void TstRowClipboard::panelCopyLeavesTheScriptSaved() {
    TScriptOnTab tab;
    tab.Panel->JobTable().SetRecNo(1);
    tab.Click(ObjectNames::CopyToClipboardItem);
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    QVERIFY(Clipboard().mimeData()->hasFormat(RowClipboardFormat()));
}

// Copy Action and Paste Action work on the active tab, so a row goes from one script to another.
void TstRowClipboard::editMenuCarriesARowToAnotherTab() {
    TScriptedUi ui;
    // The main window is given a function that returns a fixed date.
    TMainWindow window([] { return QDate(2026, 1, 1); });
    QStringList menus;
    // The first three menu-bar entries must be File, Edit and Script, which confirms the Edit menu
    // is present before its actions are used.
    for (const QAction* menu : window.menuBar()->actions().mid(0, 3))
        menus.append(menu->text());
    QCOMPARE(menus, (QStringList{"File", "Edit", "Script"}));

    // Two new scripts give tabs 0 and 1. Copy runs while tab 0 is current and Paste while tab 1 is
    // current, so only the target gains the row and the "*" marker, and no message appears.
    window.New();
    window.New();
    auto& tabs = *window.findChild<QTabWidget*>(ObjectNames::ScriptTabs);
    auto* source = qobject_cast<TScriptPanel*>(tabs.widget(0));
    auto* target = qobject_cast<TScriptPanel*>(tabs.widget(1));
    AppendSampleRow(source->JobTable(), 1);
    tabs.setCurrentIndex(0);
    window.findChild<QAction*>(ObjectNames::EditCopyActionItem)->trigger();
    tabs.setCurrentIndex(1);
    window.findChild<QAction*>(ObjectNames::EditPasteActionItem)->trigger();

    QCOMPARE(target->JobTable().RecordCount(), 1);
    QCOMPARE(RowText(target->JobTable()), RowText(source->JobTable()));
    QCOMPARE(tabs.tabText(0), QStringLiteral("New"));
    QCOMPARE(tabs.tabText(1), QStringLiteral("New *"));
    QVERIFY(ui.Messages.isEmpty());
}

QTEST_MAIN(TstRowClipboard)
#include "tst_rowclipboard.moc"
