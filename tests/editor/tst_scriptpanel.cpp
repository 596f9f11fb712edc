/*
 * Tests the script panel as a user drives it. TShownPanel shows a panel on a tab and offers
 * helpers to pick catalogue rows, trigger menu items, double-click grid cells, and read back grid
 * columns, pane text and pixel colours. TScriptedUi supplies queued answers to property dialogs in
 * order and records shown messages, so each test queues its answers before the command that opens
 * a dialog. initTestCase registers all actions once, and init clears the variable manager before
 * each test. The tests cover composing and running a script, the unsaved marker, commands on an
 * empty table or during a run, function keys, catalogue filtering and export, grid colours, and
 * loading a path with no file behind it.
 */
#include "editor/ScriptPanel.h"

#include "PanelOnTab.h"
#include "actions/AllActions.h"
#include "actions/output/OutputMessage.h"
#include "editor/ObjectNames.h"
#include "editor/grids/JobGridModel.h"
#include "engine/VariableManager.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A panel on a tab, shown, with the means to act on it as a user would.
struct TShownPanel : TPanelOnTab {
    // The tab widget is sized and shown because cell rectangles, pixel grabs, focus and key clicks
    // all need a laid-out, visible window.
    TShownPanel() {
        Tabs.resize(1200, 700);
        Tabs.show();
    }
    // Looks up a child of the panel by object name and type; the result is null when there is
    // none.
    template <typename T> T* Find(const QString& name) const { return Panel->findChild<T*>(name); }
    QStringList PaneLines(const QString& name) const {
        QStringList lines = Find<QPlainTextEdit>(name)->toPlainText().split(u'\n');
        for (QString& line : lines)
            line.remove(QRegularExpression(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}")));
        return lines;
    }
    // Selects the catalogue row of `key` as a click would.
    void Pick(const QString& key) {
        // The first row whose column 0 equals the key becomes current. QFAIL returns only from
        // this helper, so the calling test goes on after the failure is recorded.
        QTableView* grid = Find<QTableView>(ObjectNames::CatalogueGrid);
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            if (grid->model()->index(row, 0).data().toString() == key) {
                grid->setCurrentIndex(grid->model()->index(row, 0));
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no catalogue row ") + key));
    }
    // Picks the catalogue row of `key`, then Use Action.
    void Use(const QString& key) {
        Pick(key);
        Panel->MenuItem(ObjectNames::UseActionItem)->trigger();
    }
    // The single click first makes the row current, then the double-click on column 1 acts on it,
    // the same sequence a user would produce.
    void DoubleClick(const QString& grid, int row) {
        auto* view = Find<QTableView>(grid);
        const QPoint cell = view->visualRect(view->model()->index(row, 1)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    }
    // Every row as "Line|Name|Summary|Enabled|Continue": what the script holds, its statuses apart.
    QStringList Rows() const {
        QStringList rows;
        // The row count comes from the Line column. Status is left out, so a run that only changes
        // statuses leaves Rows() unchanged.
        for (int row = 0; row < Column(TJobGridModel::LineColumn).size(); ++row) {
            QStringList fields;
            for (int column : {TJobGridModel::LineColumn, TJobGridModel::NameColumn, TJobGridModel::SummaryColumn,
                               TJobGridModel::EnabledColumn, TJobGridModel::ContinueColumn})
                fields.append(Column(column).at(row));
            rows.append(fields.join(u'|'));
        }
        return rows;
    }
    // Each text becomes one OutputMessage row whose summary is the text, through a real
    // TOutputMessage with OutString set.
    void AddMessages(const QStringList& texts) {
        for (const QString& text : texts) {
            TOutputMessage action;
            action.OutString = text;
            AddActionRow(Panel->JobTable(), QStringLiteral("OutputMessage"), text, &action);
        }
    }
    QStringList Column(int column) const {
        QAbstractItemModel* model = Find<QTableView>(ObjectNames::JobGrid)->model();
        QStringList values;
        for (int row = 0; row < model->rowCount(); ++row)
            values.append(model->index(row, column).data().toString());
        return values;
    }
    // The pixel 2,2 inside the cell's top-left corner avoids the grid lines. grab() renders the
    // viewport, so the panel must be shown.
    QColor CellColour(int row, int column) const {
        QTableView* grid = Find<QTableView>(ObjectNames::JobGrid);
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        return grid->viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
    }
    QStringList CatalogueShown() const {
        QAbstractItemModel* model = Find<QTableView>(ObjectNames::CatalogueGrid)->model();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names.append(model->index(row, 0).data().toString());
        return names;
    }
};

// The job menu's items that change the current row or all rows.
QStringList RowCommandItems() {
    // Used both to show these commands do nothing on an empty table and to show they wait while a
    // run is going on.
    return {ObjectNames::EditJobActionItem,   ObjectNames::DeleteJobActionItem, ObjectNames::DisableJobActionItem,
            ObjectNames::EnableJobActionItem, ObjectNames::ContinueOnErrorItem, ObjectNames::HaltOnErrorItem,
            ObjectNames::MoveUpItem,          ObjectNames::MoveDownItem,        ObjectNames::SetLineNumberItem,
            ObjectNames::RenumberItem};
}

// An accepted dialog answer with the given control texts and an empty third member.
TScriptedUi::TPropertiesAnswer Ok(const QMap<QString, QString>& texts) {
    return {true, texts, {}};
}

QStringList Texts(const QList<TScriptedUi::TMessage>& messages) {
    QStringList texts;
    for (const TScriptedUi::TMessage& message : messages)
        texts.append(message.Text);
    return texts;
}

// Each item of a menu as "caption|shortcut", hidden ones in brackets.
QStringList MenuShown(const QMenu& menu) {
    QStringList items;
    for (const QAction* item : menu.actions()) {
        const QString shown = item->text() + u'|' + item->shortcut().toString();
        items.append(item->isVisible() ? shown : u'[' + shown + u']');
    }
    return items;
}

} // namespace

class TstScriptPanel : public QObject {
    Q_OBJECT
private slots:
    // Registered once for the whole class, because the catalogue and the editors look actions up
    // by name.
    void initTestCase() { RegisterAllActions(); }
    void init() { TheVariableManager().Clear(); }
    void composeRunAndSeeTheResult();
    void editJobActionCancelledChangesNothing();
    void unsavedMarker();
    void emptyTableCommandsDoNothing();
    void editingCommandsWaitForTheRun_data();
    void editingCommandsWaitForTheRun();
    void actionWithoutEditorSaysSo_data();
    void actionWithoutEditorSaysSo();
    void keysWorkWhereverTheFocusIs_data();
    void keysWorkWhereverTheFocusIs();
    void catalogueMenuExportsTheShownRows_data();
    void catalogueMenuExportsTheShownRows();
    void catalogueControls_data();
    void catalogueControls();
    void failedRowIsRedAndSectionsGrey();
    void loadingAPathWithoutFileLeavesThePanelEmpty();
};

// The road of one request: CreateVariable, then OutputMessage with the reference, then Run.
void TstScriptPanel::composeRunAndSeeTheResult() {
    // Queued answers are used in order, one per Use Action. Run returns only when the run is over,
    // and it keeps handling events meanwhile, which editingCommandsWaitForTheRun relies on.
    TShownPanel tab;
    TScriptedUi ui;
    ui.AnswerProperties(Ok({{"VarNameEdit", "name"}, {"VarValueEdit", "World"}}));
    tab.Use(QStringLiteral("CreateVariable"));
    ui.AnswerProperties(Ok({{"MsgEdit", "Hello, %name%!"}}));
    tab.Use(QStringLiteral("OutputMessage"));
    QCOMPARE(tab.Column(TJobGridModel::NameColumn), (QStringList{"CreateVariable", "OutputMessage"}));
    QCOMPARE(tab.Column(TJobGridModel::SummaryColumn), (QStringList{"%name% ;World", "Hello, %name%! "}));
    QCOMPARE(tab.Column(TJobGridModel::StatusColumn), (QStringList{"Ready", "Ready"}));

    tab.Panel->Run();
    QCOMPARE(tab.Column(TJobGridModel::StatusColumn), (QStringList{"Success", "Success"}));
    QCOMPARE(tab.PaneLines(ObjectNames::OutputPane),
             (QStringList{"Started: ", "CreateVariable: name='World'", "OutputMessage: Hello, World!", "Completed: "}));
    const QStringList log = tab.PaneLines(ObjectNames::LogPane);
    // One timed log line per row: the first names the action class and the second reports Success.
    QCOMPARE(log.size(), 2); // one timed line per row
    QVERIFY(log.at(0).contains(QLatin1String("TCreateVariable")) && log.at(1).contains(QLatin1String("Success")));
    QVERIFY(!tab.Panel->IsRunning());
    // With no current index, no selection colour paints over the status cell that is sampled next.
    tab.Find<QTableView>(ObjectNames::JobGrid)->setCurrentIndex({});
    QCOMPARE(tab.CellColour(0, TJobGridModel::StatusColumn), QColor(119, 171, 110));
}

void TstScriptPanel::editJobActionCancelledChangesNothing() {
    TShownPanel tab;
    TScriptedUi ui;
    ui.AnswerProperties(Ok({{"MsgEdit", "first"}}));
    tab.Use(QStringLiteral("OutputMessage"));
    // The dialog is cancelled with a changed text: it must have opened with the stored "first",
    // and the summary keeps "first".
    ui.AnswerProperties({false, {{"MsgEdit", "changed"}}, {}});
    tab.Panel->MenuItem(ObjectNames::EditJobActionItem)->trigger();
    QCOMPARE(ui.LastPage.Control(QStringLiteral("MsgEdit")).Text, QStringLiteral("first"));
    QCOMPARE(tab.Column(TJobGridModel::SummaryColumn), QStringList{"first "});
    ui.AnswerProperties(Ok({{"MsgEdit", "second"}}));
    auto* grid = tab.Find<QTableView>(ObjectNames::JobGrid);
    const QPoint cell = grid->visualRect(grid->model()->index(0, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
    QCOMPARE(tab.Column(TJobGridModel::SummaryColumn), QStringList{"second "});
    // Every queued answer has been used, including the one the double-click's dialog took.
    QVERIFY(ui.AllAnswered());
}

// Every editing command marks the tab once; moving a row and running do not; saving restores the caption.
void TstScriptPanel::unsavedMarker() {
    TShownPanel tab;
    TScriptedUi ui;
    QVERIFY(!tab.Panel->Unsaved());
    ui.CancelProperties();
    // The Comment dialog is cancelled, yet the tab is already marked as changed.
    tab.Use(QStringLiteral("Comment")); // cancelled, yet marked
    QCOMPARE(tab.Caption(), QStringLiteral("New *"));
    tab.Panel->MenuItem(ObjectNames::CreateExampleScriptItem)->trigger();
    tab.Panel->MenuItem(ObjectNames::CreateExampleScriptItem)->trigger();
    QCOMPARE(tab.Caption(), QStringLiteral("New *"));
    QCOMPARE(tab.Column(TJobGridModel::NameColumn), (QStringList{"MessageBox", "MessageBox"}));
    QCOMPARE(tab.Column(TJobGridModel::LineColumn), (QStringList{"2", "3"}));
    // MarkSaved clears the marker. Moving a row and running leave it cleared, and deleting sets it
    // again, leaving one row.
    tab.Panel->MarkSaved();
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    tab.Panel->MenuItem(ObjectNames::MoveUpItem)->trigger();
    tab.Panel->Run();
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    QVERIFY(!tab.Panel->Unsaved());
    tab.Panel->MenuItem(ObjectNames::DeleteJobActionItem)->trigger();
    QCOMPARE(tab.Caption(), QStringLiteral("New *"));
    QCOMPARE(tab.Panel->JobTable().RecordCount(), 1);
}

void TstScriptPanel::emptyTableCommandsDoNothing() {
    TShownPanel tab;
    TScriptedUi ui; // no answers: a dialog would fail the test
    // Each row command, then Reset, runs with no rows; none may open a dialog, add a row, mark the
    // tab or show a message.
    for (const QString& item : RowCommandItems())
        tab.Panel->MenuItem(item)->trigger();
    tab.Panel->Reset();
    QCOMPARE(tab.Panel->JobTable().RecordCount(), 0);
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    QVERIFY(ui.Messages.isEmpty());
}

// While the run holds its first row, the user picks the last one and gives a command: nothing changes, rather
// than the running row. The menu items are greyed while the run goes on.
void TstScriptPanel::editingCommandsWaitForTheRun_data() {
    // One row per row command plus paste, example script and Use Action, then Reset and a
    // double-click on each grid.
    QTest::addColumn<QString>("command"); // a menu item, "Reset", or a grid that is double-clicked
    const QStringList otherItems{ObjectNames::PasteFromClipboardItem, ObjectNames::CreateExampleScriptItem,
                                 ObjectNames::UseActionItem};
    for (const QString& item : RowCommandItems() + otherItems)
        QTest::newRow(qPrintable(item)) << item;
    QTest::newRow("Reset (toolbar)") << "Reset";
    QTest::newRow("double-click on the job grid") << ObjectNames::JobGrid;
    QTest::newRow("double-click on the catalogue") << ObjectNames::CatalogueGrid;
}

void TstScriptPanel::editingCommandsWaitForTheRun() {
    QFETCH(QString, command);
    TShownPanel tab;
    TScriptedUi ui; // no answers: a dialog would fail the test
    tab.AddMessages({"one", "two", "three"});
    // The first row is copied so Paste has a row, OutputMessage is picked so Use Action has a
    // target, and the script is marked saved so any change would show in the caption.
    tab.Panel->MenuItem(ObjectNames::CopyToClipboardItem)->trigger(); // something to paste
    tab.Pick(QStringLiteral("OutputMessage"));
    tab.Panel->MarkSaved();
    const QStringList before = tab.Rows();
    // MenuItem returns null for "Reset" and for the grid names, which send those cases down the
    // other branches.
    QAction* item = tab.Panel->MenuItem(command);
    bool greyed = false;
    // The zero-delay timer fires while Run handles events during the first row. It selects row 2,
    // records whether the item is disabled at that moment, then gives the command.
    QTimer::singleShot(0, tab.Panel, [&] {
        tab.Find<QTableView>(ObjectNames::JobGrid)->selectRow(2);
        if (item) {
            greyed = !item->isEnabled();
            item->trigger();
        } else if (command == u"Reset") {
            tab.Panel->Reset();
        } else {
            tab.DoubleClick(command, command == ObjectNames::JobGrid ? 2 : 0);
        }
    });
    tab.Panel->Run();
    QVERIFY(tab.PaneLines(ObjectNames::OutputPane).contains(QStringLiteral("Completed: ")));
    // After the run the rows, the caption, the messages and the dialog count are all unchanged,
    // and the item is enabled again.
    QCOMPARE(tab.Rows(), before);
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    QCOMPARE(Texts(ui.Messages), QStringList());
    QCOMPARE(ui.PropertiesCalls, 0);
    if (item) {
        QVERIFY(greyed);
        QVERIFY(item->isEnabled());
    }
}

// An action of the catalogue that has no editor in this version says so and changes nothing; a row whose
// name no editor knows changes nothing either.
void TstScriptPanel::actionWithoutEditorSaysSo_data() {
    // "use" picks the catalogue row named by `name`, while "edit" edits the job row added with
    // that name. FileCopy has no editor, and OutVariable is not known to any editor.
    QTest::addColumn<QString>("command"); // "use" the catalogue row, or "edit" a job row
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("Use Action") << "use"
                                << "FileCopy" << QStringList{"FileCopy is not available yet in this version"};
    QTest::newRow("Edit Job Action") << "edit"
                                     << "FileCopy" << QStringList{"FileCopy is not available yet in this version"};
    QTest::newRow("Edit Job Action, no such action") << "edit"
                                                     << "OutVariable" << QStringList{};
}

void TstScriptPanel::actionWithoutEditorSaysSo() {
    QFETCH(QString, command);
    QFETCH(QString, name);
    TShownPanel tab;
    TScriptedUi ui;
    // The row is stored with no action object and the summary "stored", so both commands find a
    // job row to act on.
    AddActionRow(tab.Panel->JobTable(), name, QStringLiteral("stored"), nullptr);
    const QStringList before = tab.Rows();
    if (command == u"use")
        tab.Use(name);
    else
        tab.Panel->MenuItem(ObjectNames::EditJobActionItem)->trigger();
    QTEST(Texts(ui.Messages), "messages");
    QCOMPARE(tab.Rows(), before);
    QCOMPARE(tab.Caption(), QStringLiteral("New"));
    QCOMPARE(ui.PropertiesCalls, 0);
}

// F6 (Edit Job Action), F9 (Use Action) and F12 (Show All) from every place of the panel that takes the focus.
void TstScriptPanel::keysWorkWhereverTheFocusIs_data() {
    // Three keys times eight focus places give 24 rows; each row's effect is what that key must
    // cause.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("effect");
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_F6, "edit dialog"}, {Qt::Key_F9, "insert dialog"}, {Qt::Key_F12, "66 actions"}};
    for (const auto& [key, effect] : keys) {
        for (const QString& place :
             {ObjectNames::TitleEdit, ObjectNames::CategoryCombo, ObjectNames::FilterEdit, ObjectNames::JobGrid,
              ObjectNames::CatalogueGrid, ObjectNames::OutputPane, ObjectNames::LogPane, ObjectNames::ErrorsPane})
            QTest::newRow(qPrintable(QKeySequence(key).toString() + QStringLiteral(" from ") + place))
                << int(key) << place << QString::fromLatin1(effect);
    }
}

void TstScriptPanel::keysWorkWhereverTheFocusIs() {
    QFETCH(int, key);
    QFETCH(QString, focus);
    TShownPanel tab;
    TScriptedUi ui;
    tab.AddMessages({"one"});
    // The filter narrows the catalogue to OutputMessage and one job row exists, so F6 and F9 each
    // have a target. Cancelled answers then keep the dialogs from changing anything.
    tab.Find<QLineEdit>(ObjectNames::FilterEdit)->setText(QStringLiteral("OutputMessage"));
    QTest::keyClick(tab.Find<QLineEdit>(ObjectNames::FilterEdit), Qt::Key_Return);
    ui.CancelProperties();
    // The window is made active first, otherwise setFocus on a child may not take effect.
    tab.Tabs.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&tab.Tabs));
    auto* place = tab.Panel->findChild<QWidget*>(focus);
    // The panes live on tabs, so a pane's tab is made current before it can take the focus.
    if (auto* pane = qobject_cast<QPlainTextEdit*>(place))
        tab.Find<QTabWidget>(ObjectNames::PaneTabs)->setCurrentWidget(pane);
    place->setFocus();
    QTRY_VERIFY(place->hasFocus());

    QTest::keyClick(place, Qt::Key(key));
    const QString shown = tab.CatalogueShown().size() == 66 ? QStringLiteral("66 actions") : QString();
    // The dialog's mode tells an insert from an edit; the result joins that with the catalogue
    // size, giving for example "" plus "66 actions" for F12.
    const QString asked = ui.PropertiesCalls == 0                    ? QString()
                          : ui.LastContext.Mode == TEditMode::Insert ? QStringLiteral("insert dialog")
                                                                     : QStringLiteral("edit dialog");
    QTEST(asked + shown, "effect");
}

// The catalogue menu: Use Action, Info (no command), Show All, and the hidden Export, which writes the rows
// shown, "JobAction;Details" a line, into the user's documents folder.
void TstScriptPanel::catalogueMenuExportsTheShownRows_data() {
    QTest::addColumn<bool>("documentsFolder");
    QTest::newRow("written") << true;
    QTest::newRow("no documents folder: the error names the file") << false;
}

void TstScriptPanel::catalogueMenuExportsTheShownRows() {
    QFETCH(bool, documentsFolder);
    // HOME points at a temporary folder, and XDG_CONFIG_HOME at a config folder there with no
    // user-dirs file, so the documents folder resolves to HOME/Documents. The scope guard restores
    // both variables even when a check returns early.
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME"), savedConfig = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        qputenv("XDG_CONFIG_HOME", savedConfig);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    if (documentsFolder)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    const QString file = home.filePath(QStringLiteral("Documents/brindlework-actions.txt"));
    TShownPanel tab;
    TScriptedUi ui;
    // Export is hidden, yet triggering it below still writes the file.
    QCOMPARE(MenuShown(*tab.Panel->findChild<QMenu*>(ObjectNames::CatalogueMenu)),
             (QStringList{"Use Action|F9", "Info|", "Show All|F12", "[Export|]"}));
    // Info has no command, so it shows no message.
    tab.Panel->MenuItem(ObjectNames::InfoItem)->trigger();
    QVERIFY(ui.Messages.isEmpty());

    // The filter "ftp" leaves the five FTP rows, and Export writes one "name;details" line for
    // each shown row.
    tab.Find<QLineEdit>(ObjectNames::FilterEdit)->setText(QStringLiteral("ftp"));
    QTest::keyClick(tab.Find<QLineEdit>(ObjectNames::FilterEdit), Qt::Key_Return);
    tab.Panel->MenuItem(ObjectNames::ExportItem)->trigger();
    if (documentsFolder) {
        QVERIFY(ui.Messages.isEmpty());
        QCOMPARE(QString::fromUtf8(FileBytes(file)).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{"FTPConnect;Make basic FTP Server Connection", "FTPChangeDir;Change remote FTP folder",
                              "FTPUpload;Upload file to FTP server", "FTPDownload;Download file from FTP server",
                              "FTPDisconnect;Disconnect FTP server connection"}));
    } else {
        // Without a Documents folder the export fails with one error box, whose text contains the
        // full path of the file.
        QCOMPARE(ui.Messages.size(), 1);
        QCOMPARE(ui.Messages.constFirst().Kind, TMessageKind::Error);
        QVERIFY2(ui.Messages.constFirst().Text.contains(file), qPrintable(ui.Messages.constFirst().Text));
    }
}

void TstScriptPanel::catalogueControls_data() {
    // "cat:" selecting Files shows its ten actions. A text filter is applied with Enter. A
    // category chosen after text keeps the text in the edit yet lists the category. Show All, from
    // the combo or the menu, empties the text; an empty `shown` stands for all 66 rows.
    QTest::addColumn<QStringList>("steps"); // "cat:X", "text:X" (typed, then Enter), "showall", "title"
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("filterText");
    const QStringList files{"FileCopy",   "CreateZipFile", "DeleteFile", "OpenFile",    "CreateTextFile",
                            "GetFileVer", "INIGetValue",   "Directory",  "INISetValue", "UnzipFile"};
    QTest::newRow("category") << QStringList{"cat:Files"} << files << "";
    QTest::newRow("text with Enter") << QStringList{"text:LIST"}
                                     << QStringList{"CreateListVariable", "ADOTablesToList", "ADOSelectToList",
                                                    "PopulateList",       "OutputList",      "ListLoad",
                                                    "ListSave",           "ListLineReplace"}
                                     << "LIST";
    QTest::newRow("category after text") << QStringList{"text:ftp", "cat:Files"} << files << "ftp";
    QTest::newRow("Show All in the combo empties the text")
        << QStringList{"text:ftp", "cat:Show All"} << QStringList{} << "";
    QTest::newRow("Show All from the menu") << QStringList{"cat:Files", "text:x", "showall"} << QStringList{} << "";
    // A click on the catalogue's header orders the rows by name, after which the filter shows two
    // rows both named DoesFolderExist.
    QTest::newRow("title click orders by name")
        << QStringList{"title", "text:DoesFolder"} << QStringList{"DoesFolderExist", "DoesFolderExist"} << "DoesFolder";
}

void TstScriptPanel::catalogueControls() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(QString, filterText);
    TShownPanel tab;
    auto* combo = tab.Find<QComboBox>(ObjectNames::CategoryCombo);
    auto* text = tab.Find<QLineEdit>(ObjectNames::FilterEdit);
    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("cat:"))) {
            combo->setCurrentText(step.mid(4));
            // setCurrentText does not emit textActivated, which Qt sends only on user interaction,
            // so the signal is emitted by hand as a user's choice would.
            emit combo->textActivated(step.mid(4));
        } else if (step.startsWith(QLatin1String("text:"))) {
            text->setText(step.mid(5));
            QTest::keyClick(text, Qt::Key_Return);
        } else if (step == QLatin1String("showall")) {
            tab.Panel->MenuItem(ObjectNames::ShowAllItem)->trigger();
            QCOMPARE(combo->currentText(), QStringLiteral("Show All"));
        } else {
            QTest::mouseClick(tab.Find<QTableView>(ObjectNames::CatalogueGrid)->horizontalHeader()->viewport(),
                              Qt::LeftButton);
        }
    }
    QCOMPARE(text->text(), filterText);
    // When `shown` is empty this checks that all 66 rows are listed; otherwise both sides are 0
    // and the exact list is compared below.
    QCOMPARE(shown.isEmpty() ? tab.CatalogueShown().size() : 0, shown.isEmpty() ? 66 : 0);
    if (!shown.isEmpty())
        QCOMPARE(tab.CatalogueShown(), shown);
}

// The run halts on the failed row; the grid draws its status red and a section row grey.
void TstScriptPanel::failedRowIsRedAndSectionsGrey() {
    TShownPanel tab;
    TScriptedUi ui;
    // The JumpEqual row compares a with a and jumps to a section named "missing", which no row
    // defines, so the second row fails and the run halts there.
    ui.AnswerProperties(Ok({{"SectionEdit", "start"}}));
    tab.Use(QStringLiteral("Section"));
    ui.AnswerProperties(Ok({{"VarEdit", "a"}, {"ValEdit", "a"}, {"SecEdit", "missing"}}));
    tab.Use(QStringLiteral("JumpEqual"));
    tab.Panel->Run();
    QCOMPARE(tab.Column(TJobGridModel::StatusColumn), (QStringList{"Success", "Failed"}));
    QVERIFY(tab.PaneLines(ObjectNames::ErrorsPane).contains(QStringLiteral("FAILED - Action: TJumpIfEqual   ")));
    // Selecting row 0 moves the selection off row 1, so the sampled status pixel shows the status
    // colour.
    tab.Find<QTableView>(ObjectNames::JobGrid)->selectRow(0);
    QCOMPARE(tab.CellColour(1, TJobGridModel::StatusColumn), QColor(255, 0, 0));
    QCOMPARE(tab.CellColour(0, TJobGridModel::SummaryColumn), QColor(208, 208, 216));
}

void TstScriptPanel::loadingAPathWithoutFileLeavesThePanelEmpty() {
    // The panel is put on a tab and then loads a path that has no file behind it; the table stays
    // empty and nothing is written to the output pane.
    QTabWidget tabs;
    auto* panel = new TScriptPanel;
    tabs.addTab(panel, QStringLiteral("gone"));
    panel->LoadDocument(QStringLiteral("/nonexistent/gone.bwk"), false);
    QCOMPARE(panel->JobTable().RecordCount(), 0);
    QCOMPARE(panel->findChild<QPlainTextEdit*>(ObjectNames::OutputPane)->toPlainText(), QString());
}

QTEST_MAIN(TstScriptPanel)
#include "tst_scriptpanel.moc"
