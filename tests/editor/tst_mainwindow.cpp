/*
 * Drives the editor's main window through its named commands and checks its tabs, captions, saved
 * file forms, prompts and script runs. Each test first builds a TScriptedUi, which answers file
 * dialogs and yes/no questions from a queue and records the messages, questions and dialog options
 * it saw. It then builds a TTestWindow with a fixed today. Answers must be queued before the
 * command that asks for them, in the order the questions come. The anonymous-namespace helpers
 * find widgets by object name, make edits the way the panel's commands do, and classify a saved
 * file by its bytes. init routes file and https URL openings to RecordUrl, so folder and web links
 * end up in m_opened instead of another program, and cleanup removes those routes.
 */
#include "ModalAnswer.h"
#include "actions/AllActions.h"
#include "actions/output/OutputMessage.h"
#include "editor/MainWindow.h"
#include "editor/ObjectNames.h"
#include "editor/ReopenDialog.h"
#include "editor/ScriptPanel.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptMetadata.h"
#include "engine/VariableManager.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace {

// Default day for TTestWindow, so the version reminder adds no warning to tests that count every
// message in ui.Messages.
const QDate kQuietDay(2026, 12, 1); // within a year of the release: no reminder
// Marker that DocumentForm looks for at the end of a file to spot a metadata trailer; it is
// compared as Latin-1 bytes.
const QString kTrailerMagic = QStringLiteral("CDSMETA1");

// Declared ahead because TTestWindow's constructor calls it before its definition below.
TMainWindow::TToday On(const QDate& day);

// A main window whose reopen list lives in a temporary folder, not beside the test program.
struct TTestWindow {
    // ListFolder is declared before Window, so it is built first and its path exists when the body
    // points the reopen dialog at it. Members are destroyed in reverse order, so the window goes
    // before its folder is removed.
    explicit TTestWindow(const QDate& today = kQuietDay) : Window(On(today)) {
        Window.ReopenDialog().SetListFolder(ListFolder.path());
    }
    QTemporaryDir ListFolder;
    TMainWindow Window;
};

// Captures the day by value, so the returned clock keeps answering after the caller's QDate is
// gone and always gives that same day.
TMainWindow::TToday On(const QDate& day) {
    return [day] { return day; };
}

// Dereferences the lookup unchecked, so every TMainWindow must carry a tab widget named
// ScriptTabs.
QTabWidget& Tabs(TMainWindow& window) {
    return *window.findChild<QTabWidget*>(ObjectNames::ScriptTabs);
}

// qobject_cast gives null when widget(index) is out of range or the page is not a TScriptPanel;
// callers dereference the result, so they must pass an existing tab index.
TScriptPanel* Panel(TMainWindow& window, int index) {
    return qobject_cast<TScriptPanel*>(Tabs(window).widget(index));
}

// Captions in tab order. Unsaved scripts show a trailing " *", as in "New *" in the expectations
// below.
QStringList TabCaptions(TMainWindow& window) {
    QStringList captions;
    for (int index = 0; index < Tabs(window).count(); ++index)
        captions.append(Tabs(window).tabText(index));
    return captions;
}

// A missing name ends the whole test run through qFatal at once, instead of a null dereference
// somewhere later.
QAction& Command(TMainWindow& window, const QString& objectName) {
    auto* command = window.findChild<QAction*>(objectName);
    if (!command)
        qFatal("no command %s", qPrintable(objectName));
    return *command;
}

// The checks right after each call rely on the command, including any question or dialog it asks,
// having finished within trigger().
void Trigger(TMainWindow& window, const QString& objectName) {
    Command(window, objectName).trigger();
}

// An edit as the panel's commands make it: a row more, and the script marked unsaved.
void AddRow(TScriptPanel& panel, const QString& text) {
    // The text is both the action's setting and the row's summary;
    // saveNewScriptThenSaveAgainThenOpen reads that summary back through the Summary field.
    TOutputMessage action;
    action.OutString = text;
    AddActionRow(panel.JobTable(), QStringLiteral("OutputMessage"), text, &action);
    // Gives the state that makes later closes ask "Save changes ?" and makes the caption gain "
    // *".
    panel.MarkUnsaved();
}

void SetTitle(TScriptPanel& panel, const QString& title) {
    // setText changes the title without key events; saveAsKeepsTheTitle uses keyClicks instead to
    // check that typing itself marks the script unsaved.
    panel.findChild<QLineEdit*>(ObjectNames::TitleEdit)->setText(title);
}

// Runs append lines here that begin "Started: ", "Completed: " or "Stopped: ", which the run tests
// look for.
QString OutputOf(TScriptPanel& panel) {
    return panel.findChild<QPlainTextEdit*>(ObjectNames::OutputPane)->toPlainText();
}

// A script of one row in the plain form, as other tools write it.
QString WritePlainScript(const QString& path) {
    // CreateEmpty readies the table before AddActionRow can add to it.
    TJobTable table;
    table.CreateEmpty();
    TOutputMessage action;
    action.OutString = QStringLiteral("stored");
    AddActionRow(table, QStringLiteral("OutputMessage"), QStringLiteral("stored"), &action);
    // Written without a panel, so there is no title trailer: tests expect "xml" for this file
    // until the editor saves it again.
    WritePlainScriptDocument(table, path);
    return path;
}

// A missing or unreadable file gives an empty array, the same as an empty file, and DocumentForm
// reports both as "none".
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "xml", "xml+title" (with a metadata trailer), "trailer", "none" or "other": which form of script document
// the file holds.
QString DocumentForm(const QString& path) {
    // Only the start is tested for the XML prolog and only the end for the marker. A file that
    // begins "<?xml" and ends with the marker is "xml+title"; the bytes "keep me" give "other".
    const QByteArray bytes = ReadAll(path);
    if (bytes.isEmpty())
        return QStringLiteral("none");
    const bool xml = bytes.startsWith("<?xml");
    if (bytes.endsWith(kTrailerMagic.toLatin1()))
        return xml ? QStringLiteral("xml+title") : QStringLiteral("trailer");
    return xml ? QStringLiteral("xml") : QStringLiteral("other");
}

// The statuses of a panel's rows.
QStringList Statuses(TScriptPanel& panel) {
    // One entry per row, in row order; oneRunPerWindow expects three "Ready" entries for a tab
    // that never ran.
    QStringList statuses;
    TJobTable& table = panel.JobTable();
    for (int row = 0; row < table.RecordCount(); ++row)
        statuses.append(table.ViewRow(row)[size_t(table.F().Status)].toString());
    return statuses;
}

// Queues the answers: "yes", "no", "cancel" (a file dialog) or a file name in `dir`.
void Answer(TScriptedUi& ui, const QStringList& answers, const QTemporaryDir& dir) {
    // Answers are queued in the order the commands will ask. For example {"yes", "script.bwk"}
    // answers "Save changes ?" with yes and then the save dialog with dir/script.bwk. Any string
    // other than the three keywords is taken as a file name.
    for (const QString& answer : answers) {
        if (answer == u"yes" || answer == u"no")
            ui.AnswerYesNo(answer == u"yes");
        else if (answer == u"cancel")
            ui.AnswerFile(std::nullopt);
        else
            ui.AnswerFile(dir.filePath(answer));
    }
}

// Keeps only messages of the given kind, in the order shown; versionReminder uses it to pick out
// warnings.
QStringList MessageTexts(const TScriptedUi& ui, TMessageKind kind) {
    QStringList texts;
    for (const TScriptedUi::TMessage& message : ui.Messages)
        if (message.Kind == kind)
            texts.append(message.Text);
    return texts;
}

} // namespace

// Each slot named *_data fills a table of rows, and QtTest runs the slot of the same name once per
// row, reading the columns with QFETCH and QTEST.
class TstMainWindow : public QObject {
    Q_OBJECT
public slots:
    // Public slot, so QDesktopServices can call it by name. Each URL the window asks the desktop
    // to open is appended here instead of being launched.
    void RecordUrl(const QUrl& url) { m_opened.append(url); }

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newScriptOpensTab();
    void saveNewScriptThenSaveAgainThenOpen();
    void saveAsOntoExistingFile_data();
    void saveAsOntoExistingFile();
    void openUnreadableScriptKeepsEmptyTab();
    void saveAsKeepsTheTitle_data();
    void saveAsKeepsTheTitle();
    void failedSaveKeepsScriptUnsaved();
    void closeTab_data();
    void closeTab();
    void closeTabActivatesLeftNeighbour();
    void closeApplication_data();
    void closeApplication();
    void closingWaitsForRunToEnd_data();
    void closingWaitsForRunToEnd();
    void oneRunPerWindow_data();
    void oneRunPerWindow();
    void runButtonBecomesStopWhileRunning();
    void commandsWithNothingOpen_data();
    void commandsWithNothingOpen();
    void shortcutReachesOneCommand_data();
    void shortcutReachesOneCommand();
    void printPreviewsTheActiveScript_data();
    void printPreviewsTheActiveScript();
    void toolbarIconsAreOneSize();
    void gridsFitTheWindow_data();
    void gridsFitTheWindow();
    void helpDialogs_data();
    void helpDialogs();
    void explorerPath_data();
    void explorerPath();
    void webSiteLink();
    void baseFileName_data();
    void baseFileName();
    void versionReminder_data();
    void versionReminder();
    void editorEntryWithoutDisplay_data();
    void editorEntryWithoutDisplay();

private:
    // URLs opened during the current test only; init clears it before each test.
    QList<QUrl> m_opened;
};

void TstMainWindow::initTestCase() {
    // Registered once before any test, so action names such as "OutputMessage" in AddRow are known
    // to the tables and to opened scripts.
    RegisterAllActions();
    // newScriptOpensTab expects VersionText to match this value.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.8"));
}

void TstMainWindow::init() {
    // The variable manager is shared by every test, so values left by one test are cleared before
    // the next.
    TheVariableManager().Clear();
    m_opened.clear();
    // After this, a QDesktopServices::openUrl call for either scheme invokes RecordUrl on this
    // object.
    for (const char* scheme : {"file", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "RecordUrl");
}

void TstMainWindow::cleanup() {
    // Removed after each test, so openUrl never keeps a route into the test object between tests.
    for (const char* scheme : {"file", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

void TstMainWindow::newScriptOpensTab() {
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Brindlework"));
    QCOMPARE(window.VersionText(), QStringLiteral("1.0.8"));
    // With no script open, the tab widget is expected hidden rather than showing an empty strip.
    QVERIFY(Tabs(window).isHidden());

    Trigger(window, ObjectNames::NewButton);
    QCOMPARE(TabCaptions(window), QStringList{QStringLiteral("New")});
    QCOMPARE(window.windowTitle(), QStringLiteral("Brindlework - New"));
    QVERIFY(!Tabs(window).isHidden());
    QVERIFY(Panel(window, 0)->IsNewDocument());
    QCOMPARE(Tabs(window).currentIndex(), 0);
    QVERIFY(ui.Messages.isEmpty());
}

void TstMainWindow::saveNewScriptThenSaveAgainThenOpen() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("nightly.bwk"));
    // Quote, backslash and tab characters check that the title is written and read back unchanged
    // in both file forms.
    const QString title = QStringLiteral("Nightly \"copy\"\\\tall");
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    TScriptPanel& made = *Panel(window, 0);
    AddRow(made, QStringLiteral("one"));
    SetTitle(made, title);

    ui.AnswerFile(path);
    // Also checks that no "Nothing open!" warning or question comes up: ui.Messages stays empty to
    // the end.
    Trigger(window, ObjectNames::SaveButton); // a new script has no path yet: Save As
    QCOMPARE(ui.FileDialogs.size(), 1);
    const TFileDialogOptions saveDialog = ui.FileDialogs.constLast();
    QVERIFY(saveDialog.Save);
    // The filter lists name|pattern pairs; FilterIndex 2 selects the second pair, the script
    // pattern, as the starting choice.
    QCOMPARE(saveDialog.Filter, QStringLiteral("All Files (*.*)|*.*|Brindlework|*.BWK"));
    QCOMPARE(saveDialog.FilterIndex, 2);
    QCOMPARE(saveDialog.DefaultExt, QStringLiteral("bwk"));
    QCOMPARE(DocumentForm(path), QStringLiteral("xml+title")); // the first save keeps the title too
    QCOMPARE(made.DocumentPath(), path);
    QVERIFY(!made.Unsaved());
    QCOMPARE(TabCaptions(window), QStringList{QStringLiteral("nightly")});
    // Expects the window title to stay as it was, even though the tab caption now shows the file's
    // base name.
    QCOMPARE(window.windowTitle(), QStringLiteral("Brindlework - New"));
    // This copy keeps the first save's "xml+title" form, so the third tab opens that form and the
    // second tab the "trailer" form.
    const QString plainCopy = dir.filePath(QStringLiteral("plain.bwk"));
    QVERIFY(QFile::copy(path, plainCopy));

    // The path is now known, so no dialog comes (the count stays 1), and this save writes the
    // "trailer" form instead of "xml+title".
    Trigger(window, ObjectNames::FileSaveItem);
    QCOMPARE(ui.FileDialogs.size(), 1);
    QCOMPARE(DocumentForm(path), QStringLiteral("trailer"));
    QCOMPARE(TabCaptions(window), QStringList{QStringLiteral("nightly")});

    ui.AnswerFile(path);
    // Opening the same path again adds a second tab instead of switching to the first.
    Trigger(window, ObjectNames::OpenButton);
    const TFileDialogOptions openDialog = ui.FileDialogs.constLast();
    QVERIFY(!openDialog.Save);
    QCOMPARE(openDialog.Filter, QStringLiteral("All Files (*.*)|*.*|Brindlework|*.bwk"));
    QCOMPARE(openDialog.FilterIndex, 2);
    QCOMPARE(openDialog.DefaultExt, QStringLiteral("bwk"));
    QCOMPARE(openDialog.StartFolder, QCoreApplication::applicationDirPath());
    ui.AnswerFile(plainCopy);
    Trigger(window, ObjectNames::FileOpenItem);

    // Captions come from the file base names; the window title follows the newest tab, which is
    // the current one at index 2.
    QCOMPARE(TabCaptions(window), (QStringList{"nightly", "nightly", "plain"}));
    QCOMPARE(window.windowTitle(), QStringLiteral("Brindlework - plain"));
    QCOMPARE(Tabs(window).currentIndex(), 2);
    // Each of the two forms must give back the same title, the single row and a saved state.
    for (const int index : {1, 2}) {
        TScriptPanel& opened = *Panel(window, index);
        QCOMPARE(opened.Title(), title);
        QCOMPARE(opened.JobTable().RecordCount(), 1);
        QCOMPARE(opened.JobTable().AsString(opened.JobTable().F().Summary), QStringLiteral("one"));
        QVERIFY(!opened.Unsaved());
    }
    QVERIFY(ui.Messages.isEmpty());
    QVERIFY(ui.AllAnswered());
}

void TstMainWindow::saveAsOntoExistingFile_data() {
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("caption");
    // No keeps the bytes, which match no script form ("other"), and the tab stays unsaved; Yes
    // writes the XML form and renames the tab after the file.
    QTest::newRow("No keeps the file") << false << "other"
                                       << "New *";
    QTest::newRow("Yes replaces it") << true << "xml"
                                     << "taken";
}

void TstMainWindow::saveAsOntoExistingFile() {
    QFETCH(bool, overwrite);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("taken.bwk"));
    QVERIFY(WriteBytes(path, "keep me"));
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    AddRow(*Panel(window, 0), QStringLiteral("one"));

    // The file answer comes first and the yes/no one second, because the dialog is shown before
    // the overwrite question.
    ui.AnswerFile(path);
    ui.AnswerYesNo(overwrite);
    Trigger(window, ObjectNames::SaveAsButton);
    QCOMPARE(ui.Questions, QStringList{QStringLiteral("File already exists! Overwrite ?")});
    QTEST(DocumentForm(path), "form");
    QTEST(TabCaptions(window).value(0), "caption");
    QCOMPARE(Panel(window, 0)->Unsaved(), !overwrite);
}

// The error names the file; the empty tab has no file name, so Save asks for one instead of emptying the file.
void TstMainWindow::openUnreadableScriptKeepsEmptyTab() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.bwk"));
    // Eleven bytes are too few for the reader, which produces the "File too small" error checked
    // below.
    QVERIFY(WriteBytes(path, "eleven byte"));
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;

    // Even a failed open adds a tab named after the file, with an empty job table.
    window.OpenDocument(path);
    QCOMPARE(ui.Messages.size(), 1);
    QCOMPARE(ui.Messages.constFirst().Kind, TMessageKind::Error);
    QCOMPARE(ui.Messages.constFirst().Text, QStringLiteral("Cannot open \"%1\": File too small").arg(path));
    QCOMPARE(TabCaptions(window), QStringList{QStringLiteral("broken")});
    QVERIFY(Panel(window, 0)->JobTable().IsEmpty());
    QVERIFY(!Tabs(window).isHidden());
    // The open must not leave a busy cursor behind after its error path.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // The dialog is cancelled, so nothing is written and the file keeps its original eleven bytes.
    ui.AnswerFile(std::nullopt);
    Trigger(window, ObjectNames::FileSaveItem);
    QCOMPARE(ui.FileDialogs.size(), 1);
    QCOMPARE(FileBytes(path), QByteArray("eleven byte"));
    QVERIFY(ui.AllAnswered());
}

// Typing a title is a change to save; Save As keeps a title in a trailer after the plain form.
void TstMainWindow::saveAsKeepsTheTitle_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("written");
    QTest::newRow("Save As") << "Nightly" << ObjectNames::SaveAsButton << QStringList{"script.bwk"} << "xml+title";
    // Close Tab first asks "Save changes ?", then, for a new script, asks for a file name, so the
    // answers come in that order.
    QTest::newRow("Close Tab asks") << "Nightly" << ObjectNames::CloseTabButton << QStringList{"yes", "script.bwk"}
                                    << "xml+title";
    // An empty title must not add a trailer: the file is plain "xml", and reopening it gives an
    // empty title.
    QTest::newRow("Save As, no title") << "" << ObjectNames::SaveAsButton << QStringList{"script.bwk"} << "xml";
}

void TstMainWindow::saveAsKeepsTheTitle() {
    QFETCH(QString, typed);
    QFETCH(QString, command);
    QFETCH(QStringList, answers);
    QTemporaryDir dir;
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    // keyClicks sends one key per character, as typing would; with an empty string no key is sent
    // and the panel stays saved.
    QTest::keyClicks(Panel(window, 0)->findChild<QLineEdit*>(ObjectNames::TitleEdit), typed);
    QCOMPARE(Panel(window, 0)->Unsaved(), !typed.isEmpty());

    Answer(ui, answers, dir);
    Trigger(window, command);
    const QString path = dir.filePath(QStringLiteral("script.bwk"));
    QTEST(DocumentForm(path), "written");
    QVERIFY(ui.AllAnswered());
    // OpenDocument appends a tab, so the reopened file is the last one, and its title must match
    // what was typed.
    window.OpenDocument(path);
    QCOMPARE(Panel(window, Tabs(window).count() - 1)->Title(), typed);
    QVERIFY(ui.Messages.isEmpty());
}

void TstMainWindow::failedSaveKeepsScriptUnsaved() {
    QTemporaryDir dir;
    // The "missing" subfolder is never created, so the write fails.
    const QString path = dir.filePath(QStringLiteral("missing/script.bwk"));
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    TScriptPanel& panel = *Panel(window, 0);
    AddRow(panel, QStringLiteral("one"));

    ui.AnswerFile(path);
    Trigger(window, ObjectNames::SaveAsButton);
    QCOMPARE(ui.Messages.size(), 1);
    QCOMPARE(ui.Messages.constFirst().Kind, TMessageKind::Error);
    QVERIFY2(ui.Messages.constFirst().Text.contains(QStringLiteral("script.bwk")),
             qPrintable(ui.Messages.constFirst().Text));
    QVERIFY(panel.Unsaved());
    // After a failed Save As, the path is not kept, so the next save asks for a file name again.
    QVERIFY(panel.DocumentPath().isEmpty());
    QCOMPARE(TabCaptions(window), QStringList{QStringLiteral("New *")});

    // Close Tab asks to save, then asks for a file name again. The second failure must keep the
    // tab open and add a second error message.
    ui.AnswerYesNo(true);
    ui.AnswerFile(path);
    Trigger(window, ObjectNames::CloseTabButton); // the save fails: the tab stays
    QCOMPARE(Tabs(window).count(), 1);
    QCOMPARE(ui.Messages.size(), 2);
    QVERIFY(ui.AllAnswered());
}

void TstMainWindow::closeTab_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("tabsLeft");
    QTest::addColumn<QString>("written"); // the form of the script's file afterwards
    const QStringList none;
    QTest::newRow("new, unedited") << false << false << none << false << 0 << "none";
    QTest::newRow("new, edited, No") << false << true << QStringList{"no"} << true << 0 << "none";
    // Answering Yes for a new script needs a file name, and the file is then written in the "xml"
    // form.
    QTest::newRow("new, edited, Yes") << false << true << QStringList{"yes", "script.bwk"} << true << 0 << "xml";
    // Cancelling the save dialog cancels the close: one tab is left and nothing is written.
    QTest::newRow("new, edited, Yes, dialog cancelled")
        << false << true << QStringList{"yes", "cancel"} << true << 1 << "none";
    QTest::newRow("loaded, unedited") << true << false << none << false << 0 << "xml";
    // Answering No discards the edit, so the file keeps the "xml" form WritePlainScript gave it.
    QTest::newRow("loaded, edited, No") << true << true << QStringList{"no"} << true << 0 << "xml";
    // A loaded script saves to its own path without a dialog and writes the "trailer" form.
    QTest::newRow("loaded, edited, Yes") << true << true << QStringList{"yes"} << true << 0 << "trailer";
}

void TstMainWindow::closeTab() {
    QFETCH(bool, loaded);
    QFETCH(bool, edited);
    QFETCH(QStringList, answers);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("script.bwk"));
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    if (loaded)
        window.OpenDocument(WritePlainScript(path));
    else
        window.New();
    if (edited)
        AddRow(*Panel(window, 0), QStringLiteral("added"));

    Answer(ui, answers, dir);
    Trigger(window, ObjectNames::CloseTabButton);
    QTEST(!ui.Questions.isEmpty(), "asked");
    // Close Tab asks without the caption; closeApplication expects its questions prefixed with the
    // tab caption.
    QVERIFY(ui.Questions.isEmpty() || ui.Questions == QStringList{QStringLiteral("Save changes ?")});
    QTEST(int(Tabs(window).count()), "tabsLeft");
    // The tab widget is hidden exactly when no tab remains.
    QCOMPARE(Tabs(window).isHidden(), Tabs(window).count() == 0);
    QTEST(DocumentForm(path), "written");
    QVERIFY(ui.AllAnswered());
    QVERIFY(ui.Messages.isEmpty());
}

void TstMainWindow::closeTabActivatesLeftNeighbour() {
    QTemporaryDir dir;
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    for (const char* name : {"a.bwk", "b.bwk", "c.bwk"}) // no such files: empty scripts
        window.OpenDocument(dir.filePath(QString::fromLatin1(name)));

    // Closing the middle tab b activates a, its left neighbour. Three different commands close the
    // tabs, and each must close the current one.
    Tabs(window).setCurrentIndex(1);
    Trigger(window, ObjectNames::TabCloseItem);
    QCOMPARE(Tabs(window).tabText(Tabs(window).currentIndex()), QStringLiteral("a"));
    Trigger(window, ObjectNames::FileCloseTabItem); // the first: the next one becomes active
    QCOMPARE(TabCaptions(window), QStringList{QStringLiteral("c")});
    QCOMPARE(Tabs(window).currentIndex(), 0);
    Trigger(window, ObjectNames::CloseTabButton);
    QVERIFY(Tabs(window).isHidden());
    QVERIFY(ui.Messages.isEmpty());
}

// Tab 1 is a new script, tab 2 a loaded one ("second.bwk"); both are edited.
void TstMainWindow::closeApplication_data() {
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("newForm");
    QTest::addColumn<QString>("loadedForm");
    // "questions" counts the prompts shown. With a cancelled dialog the close stops after the
    // first prompt, so the second tab is never asked about and the window stays visible.
    QTest::newRow("No to both") << QStringList{"no", "no"} << 2 << true << "none"
                                << "xml";
    // Yes for the new script takes the file name first.bwk; Yes for the loaded one saves in place,
    // in the "trailer" form.
    QTest::newRow("Yes to both") << QStringList{"yes", "first.bwk", "yes"} << 2 << true << "xml"
                                 << "trailer";
    QTest::newRow("No, then Yes") << QStringList{"no", "yes"} << 2 << true << "none"
                                  << "trailer";
    QTest::newRow("cancelled dialog stops at once") << QStringList{"yes", "cancel"} << 1 << false << "none"
                                                    << "xml";
}

void TstMainWindow::closeApplication() {
    QFETCH(QStringList, answers);
    QFETCH(int, questions);
    QTemporaryDir dir;
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    window.OpenDocument(WritePlainScript(dir.filePath(QStringLiteral("second.bwk"))));
    AddRow(*Panel(window, 0), QStringLiteral("one"));
    AddRow(*Panel(window, 1), QStringLiteral("two"));
    // The window is shown so that isVisible tells whether the close went through.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Answer(ui, answers, dir);
    Trigger(window, ObjectNames::CloseWindowButton);
    // Questions on window close carry the caption with its " *"; first(questions) keeps as many as
    // the row expects.
    const QStringList asked{QStringLiteral("New * - Save changes ?"), QStringLiteral("second * - Save changes ?")};
    QCOMPARE(ui.Questions, asked.first(questions));
    QTEST(!window.isVisible(), "closed");
    QTEST(DocumentForm(dir.filePath(QStringLiteral("first.bwk"))), "newForm");
    QTEST(DocumentForm(dir.filePath(QStringLiteral("second.bwk"))), "loadedForm");
    QVERIFY(ui.AllAnswered());
}

void TstMainWindow::closingWaitsForRunToEnd_data() {
    QTest::addColumn<bool>("wholeWindow"); // else the tab
    QTest::newRow("tab") << false;
    QTest::newRow("window") << true;
}

void TstMainWindow::closingWaitsForRunToEnd() {
    QFETCH(bool, wholeWindow);
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    TScriptPanel& panel = *Panel(window, 0);
    for (const char* text : {"one", "two", "three"})
        AddRow(panel, QString::fromLatin1(text));
    // Marked saved so the close asks nothing, and only its wait for the run is tested.
    panel.MarkSaved();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Asked while the run pumps events before its first row.
    QTimer::singleShot(0, &window, [&] {
        if (wholeWindow)
            window.close();
        else
            Trigger(window, ObjectNames::CloseTabButton);
    });
    Trigger(window, ObjectNames::RunButton);
    // The run must end as stopped, and the close completes afterwards; QTRY_VERIFY polls the event
    // loop until it does.
    QVERIFY(OutputOf(panel).contains(QStringLiteral("Stopped: ")));
    if (wholeWindow)
        QTRY_VERIFY(!window.isVisible());
    else
        QTRY_VERIFY(Tabs(window).isHidden());
    QVERIFY(ui.Messages.isEmpty());
}

// Tab 0 runs; from tab 1 the user presses Run (it reads Stop), Escape or the hidden Run selected. Tab 1 never
// runs, and only the running tab's editing commands are greyed.
void TstMainWindow::oneRunPerWindow_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("firstEnds");
    QTest::newRow("Run reads Stop") << ObjectNames::RunButton << "Stopped: ";
    QTest::newRow("Escape") << "Escape"
                            << "Stopped: ";
    // Run selected from the other tab starts nothing, so tab 0's run goes on to "Completed: ".
    QTest::newRow("Run selected") << ObjectNames::RunSelectedButton << "Completed: ";
}

void TstMainWindow::oneRunPerWindow() {
    QFETCH(QString, command);
    QFETCH(QString, firstEnds);
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    // Each New appends a tab, so tabs 0 and 1 each get three unsaved rows.
    for (const int tab : {0, 1}) {
        window.New();
        for (const char* text : {"one", "two", "three"})
            AddRow(*Panel(window, tab), QString::fromLatin1(text));
    }
    window.show();
    window.activateWindow();
    // The window must be active so that QApplication::focusWidget has a widget to send Escape to.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Tabs(window).setCurrentIndex(0);
    QString runCaption;
    bool editableInRunningTab = true, editableInOtherTab = false;
    // Runs while tab 0 is running. It records the edit command's state in each tab and the Run
    // caption, then gives the row's command from tab 1.
    QTimer::singleShot(0, &window, [&] {
        editableInRunningTab = Command(window, ObjectNames::EditActionButton).isEnabled();
        Tabs(window).setCurrentIndex(1);
        editableInOtherTab = Command(window, ObjectNames::EditActionButton).isEnabled();
        runCaption = Command(window, ObjectNames::RunButton).text();
        if (command == u"Escape")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            Trigger(window, command);
    });
    Trigger(window, ObjectNames::RunButton);
    QCOMPARE(runCaption, QStringLiteral("Stop"));
    QVERIFY(!editableInRunningTab);
    QVERIFY(editableInOtherTab);
    // Compares the start of tab 0's last output line with the way its run was expected to end.
    QTEST(OutputOf(*Panel(window, 0)).split(u'\n').constLast().left(firstEnds.size()), "firstEnds");
    // Every row of tab 1 is still "Ready" and it logged no "Started: ", so it never ran.
    QCOMPARE(Statuses(*Panel(window, 1)), QStringList(3, QStringLiteral("Ready")));
    QVERIFY(!OutputOf(*Panel(window, 1)).contains(QStringLiteral("Started: ")));
    // Once the run ends, the edit command is enabled again.
    QVERIFY(Command(window, ObjectNames::EditActionButton).isEnabled());
    QVERIFY(ui.Messages.isEmpty());
}

void TstMainWindow::runButtonBecomesStopWhileRunning() {
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    TScriptPanel& panel = *Panel(window, 0);
    AddRow(panel, QStringLiteral("one"));
    AddRow(panel, QStringLiteral("two"));
    QAction& run = Command(window, ObjectNames::RunButton);
    QString captionWhileRunning;
    QKeySequence keyWhileRunning;
    // Reads the Run command while the run pumps events, to catch its caption and key during the
    // run.
    QTimer::singleShot(0, &window, [&] {
        captionWhileRunning = run.text();
        keyWhileRunning = run.shortcut();
    });

    // The run starts from the menu item, yet the toolbar's Run command is the one expected to
    // switch to Stop.
    Trigger(window, ObjectNames::RunScriptItem);
    QCOMPARE(captionWhileRunning, QStringLiteral("Stop"));
    QCOMPARE(keyWhileRunning, QKeySequence(Qt::Key_Escape));
    QCOMPARE(run.text(), QStringLiteral("Run"));
    // The Escape shortcut is bound only during the run and removed after it.
    QVERIFY(run.shortcut().isEmpty());
    QVERIFY(OutputOf(panel).contains(QStringLiteral("OutputMessage: two")));
    QVERIFY(OutputOf(panel).contains(QStringLiteral("Completed: ")));

    // The timer triggers the same command while it reads Stop, which ends this second run as
    // stopped.
    QTimer::singleShot(0, &window, [&] { run.trigger(); }); // Stop
    run.trigger();
    QVERIFY(OutputOf(panel).contains(QStringLiteral("Stopped: ")));
    QVERIFY(ui.Messages.isEmpty());
}

void TstMainWindow::commandsWithNothingOpen_data() {
    QTest::addColumn<QString>("command");
    for (const QString& command :
         {ObjectNames::SaveButton, ObjectNames::FileSaveItem, ObjectNames::SaveAsButton, ObjectNames::CloseTabButton,
          ObjectNames::TabCloseItem, ObjectNames::RunButton, ObjectNames::RunSelectedButton, ObjectNames::ResetButton,
          ObjectNames::RenumberButton, ObjectNames::ScriptRenumberItem, ObjectNames::EditActionButton,
          ObjectNames::ScriptUseActionItem, ObjectNames::TabShowFolderItem, ObjectNames::PrintButton,
          ObjectNames::FilePrintItem})
        QTest::newRow(qPrintable(command)) << command;
}

void TstMainWindow::commandsWithNothingOpen() {
    QFETCH(QString, command);
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    // No tab is open, so each command must give exactly one warning and no dialog, question or
    // opened URL.
    Trigger(window, command);
    QCOMPARE(ui.Messages.size(), 1);
    QCOMPARE(ui.Messages.constFirst().Kind, TMessageKind::Warning);
    QCOMPARE(ui.Messages.constFirst().Text, QStringLiteral("Nothing open!"));
    QVERIFY(ui.FileDialogs.isEmpty());
    QVERIFY(ui.Questions.isEmpty());
    QVERIFY(m_opened.isEmpty());
}

// The window's keys do one thing each, whichever grid of a panel has the focus.
void TstMainWindow::shortcutReachesOneCommand_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<QString>("command");
    QTest::newRow("F2") << QKeySequence(Qt::Key_F2) << ObjectNames::FileSaveItem;
    QTest::newRow("F8") << QKeySequence(Qt::Key_F8) << ObjectNames::ScriptEditActionItem;
    QTest::newRow("Ctrl+Insert") << QKeySequence(Qt::CTRL | Qt::Key_Insert) << ObjectNames::ScriptUseActionItem;
    QTest::newRow("Ctrl+P") << QKeySequence(Qt::CTRL | Qt::Key_P) << ObjectNames::FilePrintItem;
}

// Gathers every action in the window bound to the key. If two share it, join gives "a,b" and the
// comparison with one name fails.
void TstMainWindow::shortcutReachesOneCommand() {
    QFETCH(QKeySequence, key);
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    // A panel is opened first, so any actions it adds are among the descendants that findChildren
    // searches.
    window.New();
    QStringList bound;
    for (const QAction* action : window.findChildren<QAction*>())
        if (action->shortcuts().contains(key))
            bound.append(action->objectName());
    QTEST(bound.join(u','), "command");
}

void TstMainWindow::printPreviewsTheActiveScript_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("toolbar") << ObjectNames::PrintButton;
    QTest::newRow("File menu") << ObjectNames::FilePrintItem;
}

void TstMainWindow::printPreviewsTheActiveScript() {
    QFETCH(QString, command);
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    QString title;
    // The handler is set before Trigger, reads the preview's title and rejects it, so Trigger can
    // return; a non-empty title shows that the preview did open.
    AnswerModalOf<QPrintPreviewDialog>([&](QPrintPreviewDialog& preview) {
        title = preview.windowTitle();
        preview.reject();
    });
    Trigger(window, command);
    QVERIFY(!title.isEmpty());
    QVERIFY(ui.Messages.isEmpty());
}

// Every toolbar picture at the toolbar's size, however large the theme's or the style's own picture is.
void TstMainWindow::toolbarIconsAreOneSize() {
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    const QToolBar& bar = *window.findChild<QToolBar*>(ObjectNames::ToolBar);
    QStringList sizes;
    for (const QAction* tool : bar.actions()) {
        if (tool->isSeparator())
            continue;
        // actualSize can return a smaller size but never a larger one, so oversized pictures
        // report the bar's size; a smaller picture is the case this catches.
        const QSize size = tool->icon().actualSize(bar.iconSize());
        sizes.append(tool->objectName() + u' ' + QString::number(size.width()) + u'x' + QString::number(size.height()));
    }
    // Each check prints the whole list, so one failing run names every tool with a wrong size.
    for (const QString& size : std::as_const(sizes))
        QVERIFY2(size.endsWith(QStringLiteral(" 32x32")), qPrintable(sizes.join(QStringLiteral(", "))));
}

// In the window's own font, at its first size and on a larger screen: both grids fill their width with the
// column that stretches, and every column title shows whole.
void TstMainWindow::gridsFitTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("first size") << QSize(1389, 703);
    QTest::newRow("1600x900") << QSize(1600, 900);
}

void TstMainWindow::gridsFitTheWindow() {
    QFETCH(QSize, size);
    QTemporaryDir dir;
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    // A loaded script, so the job grid holds a row while the columns are measured.
    window.OpenDocument(WritePlainScript(dir.filePath(QStringLiteral("script.bwk"))));
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& name : {ObjectNames::JobGrid, ObjectNames::CatalogueGrid}) {
        const QTableView& grid = *Panel(window, 0)->findChild<QTableView*>(name);
        const QHeaderView& header = *grid.horizontalHeader();
        // Header length equal to viewport width means the sections fill the grid exactly, with no
        // gap and no horizontal scroll.
        QCOMPARE(header.length(), grid.viewport()->width());
        for (int column = 0; column < header.count(); ++column) {
            const QString title = header.model()->headerData(column, Qt::Horizontal).toString();
            // Hidden columns are skipped. A visible column narrower than its size hint would cut
            // its title, and the failure names that title.
            if (!header.isSectionHidden(column))
                QVERIFY2(header.sectionSize(column) >= header.sectionSizeHint(column), qPrintable(title));
        }
    }
}

void TstMainWindow::helpDialogs_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("About") << ObjectNames::HelpAboutItem << ObjectNames::AboutDialog;
    QTest::newRow("Variables") << ObjectNames::ViewVariablesItem << ObjectNames::VariablesDialog;
    QTest::newRow("Reopen (toolbar)") << ObjectNames::ReopenButton << ObjectNames::ReopenDialog;
    QTest::newRow("Reopen (menu)") << ObjectNames::FileReopenItem << ObjectNames::ReopenDialog;
}

void TstMainWindow::helpDialogs() {
    QFETCH(QString, command);
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QString shown;
    // The handler receives the next modal widget to open. Closing it lets Trigger return, and its
    // object name shows which dialog the command opened.
    AnswerModal([&shown](QWidget& dialog) {
        shown = dialog.objectName();
        dialog.close();
    });
    Trigger(window, command);
    QTEST(shown, "dialog");
}

void TstMainWindow::explorerPath_data() {
    QTest::addColumn<bool>("saved");
    QTest::newRow("after Save As: the chosen folder") << true;
    QTest::newRow("never saved: nothing") << false;
}

void TstMainWindow::explorerPath() {
    QFETCH(bool, saved);
    QTemporaryDir dir;
    // The subfolder is created first so that Save As writes a real file in it; the command must
    // then open that folder, not the file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("jobs")));
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.New();
    if (saved) {
        ui.AnswerFile(dir.filePath(QStringLiteral("jobs/backup.bwk")));
        window.SaveAs();
    }
    Trigger(window, ObjectNames::TabShowFolderItem);
    const QList<QUrl> expected{QUrl::fromLocalFile(dir.filePath(QStringLiteral("jobs")))};
    // A script that was never saved has no folder, so nothing is opened.
    QCOMPARE(m_opened, saved ? expected : QList<QUrl>());
}

void TstMainWindow::webSiteLink() {
    TScriptedUi ui;
    TTestWindow test;
    TMainWindow& window = test.Window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* link = window.findChild<QLabel*>(ObjectNames::WebSiteLink);
    QCOMPARE(link->text(), QStringLiteral("https://brindlework.example"));
    // Expects the label disabled, and the click below still to reach the https handler.
    QVERIFY(!link->isEnabled());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_opened, QList<QUrl>{QUrl(QStringLiteral("https://brindlework.example"))});
}

void TstMainWindow::baseFileName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("base");
    QTest::newRow("script") << "/jobs/backup.bwk"
                            << "backup";
    // Only the last extension is dropped, so "archive.tar.gz" gives "archive.tar".
    QTest::newRow("last extension only") << "/jobs/archive.tar.gz"
                                         << "archive.tar";
    // A dot in a folder name does not count; only the last path part is looked at.
    QTest::newRow("no extension") << "/jobs.d/plain"
                                  << "plain";
    QTest::newRow("trailing dot") << "/jobs/name."
                                  << "name";
    // A name that is only an extension gives an empty base, as do a folder path and an empty path.
    QTest::newRow("extension only") << "/jobs/.bwk"
                                    << "";
    QTest::newRow("folder") << "/jobs/"
                            << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TstMainWindow::baseFileName() {
    QFETCH(QString, path);
    QTEST(TMainWindow::BaseFileName(path), "base");
}

void TstMainWindow::versionReminder_data() {
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("reminded");
    // The rows pair the last day without a reminder with the first day with one, on each side of
    // the release: one day too late or too early reminds.
    QTest::newRow("a year after release") << QDate(2026, 12, 28) << false;
    QTest::newRow("a year and a day after") << QDate(2026, 12, 29) << true;
    QTest::newRow("a year before") << QDate(2024, 12, 28) << false;
    QTest::newRow("a year and a day before") << QDate(2024, 12, 27) << true;
}

void TstMainWindow::versionReminder() {
    QFETCH(QDate, today);
    QFETCH(bool, reminded);
    TScriptedUi ui;
    TTestWindow test(today);
    TMainWindow& window = test.Window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The short waits let a reminder posted after the window appears reach the ui before the
    // checks.
    QTest::qWait(20);
    window.hide();
    window.show(); // only the first showing reminds
    QTest::qWait(20);
    const QStringList reminder{
        QStringLiteral("This version of Brindlework is over a year old.\rCheck website for the latest version.")};
    QCOMPARE(MessageTexts(ui, TMessageKind::Warning), reminded ? reminder : QStringList());
    // The count is 0 or 1, so the reminder comes at most once and is the only message.
    QCOMPARE(ui.Messages.size(), int(reminded));
}

void TstMainWindow::editorEntryWithoutDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");
    // Without a display, the editor and the editor with a script both fail with exit code 2 and a
    // hint on standard error.
    QTest::newRow("editor") << QStringList() << 2 << ""
                            << "brindlework: no display to open the editor on; see --help\n";
    QTest::newRow("editor with a script") << QStringList{"script.bwk"} << 2 << ""
                                          << "brindlework: no display to open the editor on; see --help\n";
    // --version needs no display: it prints the program name and version and exits with 0.
    QTest::newRow("--version") << QStringList{"--version"} << 0 << "brindlework 1.0.8\n"
                               << "";
}

void TstMainWindow::editorEntryWithoutDisplay() {
    QFETCH(QStringList, arguments);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these variables leaves the child process with no display and no forced platform
    // plugin.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    // BW_BRINDLEWORK has to expand to a string literal, because QStringLiteral only accepts
    // literals; it names the program to start.
    program.start(QStringLiteral(BW_BRINDLEWORK), arguments);
    // waitForFinished uses its default timeout and returns false if the program is still running
    // then, failing the test.
    QVERIFY(program.waitForFinished());
    QTEST(program.exitCode(), "exitCode");
    QTEST(QString::fromUtf8(program.readAllStandardOutput()), "output");
    QTEST(QString::fromUtf8(program.readAllStandardError()), "errors");
}

// QTEST_MAIN creates the application and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
