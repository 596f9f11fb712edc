/*
 * End-to-end tests of the job list frame on a tab, driven as a user would: catalogue rows are
 * selected, menu actions are triggered by object name, grid cells are clicked, and the catalogue
 * filter controls are used. A TScriptedUi takes queued answers for the property dialogs that
 * actions open, so no real dialog waits for input. Each case builds a script, may Run it, and then
 * reads back grid columns, the output, log and error panes, cell colours and the tab caption. init
 * clears the global variable store before each case.
 */
#include "uJobList.h"

#include "FrameOnTab.h"
#include "JobGridModel.h"
#include "ScriptedUi.h"
#include "VariableManager.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// A frame on a tab, shown, with the means to act on it as a user would.
struct TShownFrame : TFrameOnTab {
    // The large size gives both grids room, and showing the frame makes clicks and viewport grabs
    // act on painted widgets.
    TShownFrame() {
        Tabs.resize(1200, 700);
        Tabs.show();
    }
    // Returns nullptr when no child has that name; the callers dereference the result directly.
    template <typename T> T* Find(const char* name) const { return Frame->findChild<T*>(QLatin1String(name)); }
    // Removes clock times such as "9:05:33" from each line, so "Started: 9:05:33" compares as
    // "Started: ".
    QStringList PaneLines(const char* name) const {
        QStringList lines = Find<QPlainTextEdit>(name)->toPlainText().split(u'\n');
        for (QString& line : lines)
            line.remove(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}")));
        return lines;
    }
    // Selects the catalogue row of `key` as a click would, then Use Action.
    void Use(const QString& key) {
        // "dbgrd" is the catalogue grid. Only column 0 is matched, and it must match exactly.
        QTableView* grid = Find<QTableView>("dbgrd");
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString() == key) {
                grid->setCurrentIndex(grid->model()->index(row, 0));
                // UseAction1 acts on the catalogue's current row, so setCurrentIndex must come
                // first.
                Frame->MenuItem(QStringLiteral("UseAction1"))->trigger();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no catalogue row ") + key));
    }
    QStringList Column(int column) const {
        // "dbgrid1" is the job grid, read through its model by column.
        QAbstractItemModel* model = Find<QTableView>("dbgrid1")->model();
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, column).data().toString());
        return values;
    }
    QColor CellColour(int row, int column) const {
        QTableView* grid = Find<QTableView>("dbgrid1");
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        // Samples 2 px inside the cell's top-left corner.
        return grid->viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
    }
    QStringList CatalogueShown() const {
        QAbstractItemModel* model = Find<QTableView>("dbgrd")->model();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    }
};

// Builds an accepted answer that fills the named fields with the given texts; the third member is
// left empty.
TScriptedUi::TPropertiesAnswer Ok(const QMap<QString, QString>& texts) {
    return {true, texts, {}};
}

} // namespace

class TstJobList : public QObject {
    Q_OBJECT
private slots:
    void init() { TheVariableManager().Clear(); }
    void composeRunAndSeeTheResult();
    void editJobActionCancelledChangesNothing();
    void unsavedMarker();
    void emptyTableCommandsDoNothing();
    void catalogueControls_data();
    void catalogueControls();
    void failedRowIsRedAndSectionsGrey();
    void loadingAPathWithoutFileLeavesTheFrameEmpty();
};

// The road of one request: CreateVariable, then OutputMessage with the reference, then Run.
void TstJobList::composeRunAndSeeTheResult() {
    TShownFrame tab;
    TScriptedUi ui;
    // Each answer is queued before the Use that opens its dialog and is taken by that dialog.
    ui.AnswerProperties(Ok({{"VarNameEdit", "name"}, {"VarValueEdit", "World"}}));
    tab.Use(QStringLiteral("CreateVariable"));
    ui.AnswerProperties(Ok({{"MsgEdit", "Hello, %name%!"}}));
    tab.Use(QStringLiteral("OutputMessage"));
    QCOMPARE(tab.Column(TJobGridModel::NameColumn), (QStringList{"CreateVariable", "OutputMessage"}));
    // Summaries keep the %name% reference unexpanded; the trailing space in "Hello, %name%! "
    // belongs to the summary.
    QCOMPARE(tab.Column(TJobGridModel::SummaryColumn), (QStringList{"%name% ;World", "Hello, %name%! "}));
    QCOMPARE(tab.Column(TJobGridModel::StatusColumn), (QStringList{"Ready", "Ready"}));

    // Statuses and panes are checked right after Run, so the run has finished by the time it
    // returns.
    tab.Frame->Run();
    QCOMPARE(tab.Column(TJobGridModel::StatusColumn), (QStringList{"Success", "Success"}));
    QCOMPARE(tab.PaneLines("memOutput"),
             (QStringList{"Started: ", "CreateVariable: name='World'", "OutputMessage: Hello, World!",
                          "Completed: "}));
    const QStringList log = tab.PaneLines("mLog");
    QCOMPARE(log.size(), 2); // one timed line per row
    QVERIFY(log.at(0).contains(QLatin1String("TCreateVariable")) && log.at(1).contains(QLatin1String("Success")));
    QVERIFY(!tab.Frame->IsRunning());
    // Clearing the current index leaves row 0 unselected, so its Status cell shows the success
    // colour rather than the highlight.
    tab.Find<QTableView>("dbgrid1")->setCurrentIndex({});
    QCOMPARE(tab.CellColour(0, TJobGridModel::StatusColumn), QColor(119, 171, 110));
}

void TstJobList::editJobActionCancelledChangesNothing() {
    TShownFrame tab;
    TScriptedUi ui;
    ui.AnswerProperties(Ok({{"MsgEdit", "first"}}));
    tab.Use(QStringLiteral("OutputMessage"));
    // The refused answer is queued first; LastPage then shows that the dialog opened with the
    // row's current text "first", and the summary stays as it was.
    ui.AnswerProperties({false, {{"MsgEdit", "changed"}}, {}});
    tab.Frame->MenuItem(QStringLiteral("EditJobAction1"))->trigger();
    QCOMPARE(ui.LastPage.Text(QStringLiteral("MsgEdit")), QStringLiteral("first"));
    QCOMPARE(tab.Column(TJobGridModel::SummaryColumn), QStringList{"first "});
    ui.AnswerProperties(Ok({{"MsgEdit", "second"}}));
    auto* grid = tab.Find<QTableView>("dbgrid1");
    const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
    // A click and then a double click on the summary cell open the editor again, this time
    // accepted with "second".
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(tab.Column(TJobGridModel::SummaryColumn), QStringList{"second "});
    // AllAnswered confirms that every queued answer was taken, so no dialog was left unopened.
    QVERIFY(ui.AllAnswered());
}

// Every editing command marks the tab once; moving a row and running do not; saving restores the caption.
void TstJobList::unsavedMarker() {
    TShownFrame tab;
    TScriptedUi ui;
    QVERIFY(!tab.Frame->Unsaved());
    ui.CancelProperties();
    tab.Use(QStringLiteral("Comment")); // cancelled, yet marked
    QCOMPARE(tab.Caption(), QStringLiteral("New *"));
    tab.Frame->MenuItem(QStringLiteral("Createexamplescript1"))->trigger();
    // Running the example-script command twice marks the tab only once, and adds MessageBox rows
    // numbered 2 and 3.
    tab.Frame->MenuItem(QStringLiteral("Createexamplescript1"))->trigger();
    QCOMPARE(tab.Caption(), QStringLiteral("New *"));
    QCOMPARE(tab.Column(TJobGridModel::NameColumn), (QStringList{"MessageBox", "MessageBox"}));
    QCOMPARE(tab.Column(TJobGridModel::LineColumn), (QStringList{"2", "3"}));
    tab.Frame->MarkSaved();
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    // Moving a row and running the script leave the saved state alone; the caption stays "New".
    tab.Frame->MenuItem(QStringLiteral("Moveup1"))->trigger();
    tab.Frame->Run();
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    QVERIFY(!tab.Frame->Unsaved());
    // The current row is deleted, which marks the tab again and leaves one record.
    tab.Frame->MenuItem(QStringLiteral("DeleteJobAction1"))->trigger();
    QCOMPARE(tab.Caption(), QStringLiteral("New *"));
    QCOMPARE(tab.Frame->JobTable().RecordCount(), 1);
}

void TstJobList::emptyTableCommandsDoNothing() {
    TShownFrame tab;
    TScriptedUi ui; // no answers: a dialog would fail the test
    // Each command runs on an empty table; none may add a row, mark the tab or show a message.
    for (const char* item : {"EditJobAction1", "DeleteJobAction1", "DisableJobAction1", "EnableJobAction1",
                             "ContinueonError1", "HaltonError1", "Moveup1", "MoveDown1", "SetLineNumber1"})
        tab.Frame->MenuItem(QLatin1String(item))->trigger();
    QCOMPARE(tab.Frame->JobTable().RecordCount(), 0);
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    QVERIFY(ui.Messages.isEmpty());
}

void TstJobList::catalogueControls_data() {
    QTest::addColumn<QStringList>("steps"); // "cat:X", "text:X" (typed, then Enter), "showall", "title"
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("filterText");
    const QStringList files{"FileCopy",   "CreateZipFile", "DeleteFile", "OpenFile",    "CreateTextFile",
                            "GetFileVer", "INIGetValue",   "Directory",  "INISetValue", "UnzipFile"};
    // Choosing a category shows its actions and leaves the text box as it was.
    QTest::newRow("category") << QStringList{"cat:Files"} << files << "";
    QTest::newRow("text with Enter") << QStringList{"text:LIST"}
                                     << QStringList{"CreateListVariable", "ADOTablesToList", "ADOSelectToList",
                                                    "PopulateList",       "OutputList",      "ListLoad",
                                                    "ListSave",           "ListLineReplace"}
                                     << "LIST";
    // A category picked after typed text wins: Files is shown while the box still holds "ftp".
    QTest::newRow("category after text") << QStringList{"text:ftp", "cat:Files"} << files << "ftp";
    // An empty expected list means every action is shown; the last assertions then check that all
    // 66 rows appear.
    QTest::newRow("Show All in the combo empties the text")
        << QStringList{"text:ftp", "cat:Show All"} << QStringList{} << "";
    QTest::newRow("Show All from the menu") << QStringList{"cat:Files", "text:x", "showall"} << QStringList{} << "";
    // A title click orders by name, so the two rows of the same name sit side by side once
    // filtered.
    QTest::newRow("title click orders by name") << QStringList{"title", "text:DoesFolder"}
                                                << QStringList{"DoesFolderExist", "DoesFolderExist"} << "DoesFolder";
}

void TstJobList::catalogueControls() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QString, filterText);
    TShownFrame tab;
    auto* combo = tab.Find<QComboBox>("cbCat");
    auto* text = tab.Find<QLineEdit>("edt1");
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("cat:"))) {
            combo->setCurrentText(step.mid(4));
            // setCurrentText does not emit textActivated, which Qt sends only on user choice, so
            // the signal is emitted by hand.
            emit combo->textActivated(step.mid(4));
        } else if (step.startsWith(QLatin1String("text:"))) {
            text->setText(step.mid(5));
            // Enter applies the typed filter; setText alone is not relied on.
            QTest::keyClick(text, Qt::Key_Return);
        } else if (step == QLatin1String("showall")) {
            tab.Frame->MenuItem(QStringLiteral("ShowAll1"))->trigger();
            QCOMPARE(combo->currentText(), QStringLiteral("Show All"));
        } else {
            // With no position given, the click hits the middle of the header viewport; any title
            // orders by name.
            QTest::mouseClick(tab.Find<QTableView>("dbgrd")->horizontalHeader()->viewport(), Qt::LeftButton);
        }
    }
    QCOMPARE(text->text(), filterText);
    // When shown is empty both sides compare the catalogue size with 66; otherwise both sides are
    // 0 and the next line compares the names.
    QCOMPARE(shown.isEmpty() ? tab.CatalogueShown().size() : 0, shown.isEmpty() ? 66 : 0);
    if (!shown.isEmpty())
        QCOMPARE(tab.CatalogueShown(), shown);
}

// The run halts on the failed row; the grid draws its status red and a section row grey.
void TstJobList::failedRowIsRedAndSectionsGrey() {
    TShownFrame tab;
    TScriptedUi ui;
    ui.AnswerProperties(Ok({{"SectionEdit", "start"}}));
    tab.Use(QStringLiteral("Section"));
    // The jump names section "missing" while the script holds only "start", and the run records
    // this row as Failed.
    ui.AnswerProperties(Ok({{"VarEdit", "a"}, {"ValEdit", "a"}, {"SecEdit", "missing"}}));
    tab.Use(QStringLiteral("JumpEqual"));
    tab.Frame->Run();
    QCOMPARE(tab.Column(TJobGridModel::StatusColumn), (QStringList{"Success", "Failed"}));
    QVERIFY(tab.PaneLines("memErrors").contains(QStringLiteral("FAILED - Action: TJumpIfEqual   ")));
    // Selecting row 0 leaves row 1 unselected, so its Status cell shows red. Row 0 is the Section
    // row and keeps its grey even though selected.
    tab.Find<QTableView>("dbgrid1")->selectRow(0);
    QCOMPARE(tab.CellColour(1, TJobGridModel::StatusColumn), QColor(255, 0, 0));
    QCOMPARE(tab.CellColour(0, TJobGridModel::SummaryColumn), QColor(208, 208, 216));
}

void TstJobList::loadingAPathWithoutFileLeavesTheFrameEmpty() {
    QTabWidget tabs;
    // A plain frame on a tab, not shown, is enough here: the test only reads the table and the
    // output pane.
    auto* frame = new TfrJobList;
    tabs.addTab(frame, QStringLiteral("gone"));
    // A path with no file behind it must leave no rows and write nothing to the output pane.
    frame->LoadDocument(QStringLiteral("/nonexistent/gone.bwk"), false);
    QCOMPARE(frame->JobTable().RecordCount(), 0);
    QCOMPARE(frame->findChild<QPlainTextEdit*>(QStringLiteral("memOutput"))->toPlainText(), QString());
}

QTEST_MAIN(TstJobList)
#include "tst_joblist.moc"
