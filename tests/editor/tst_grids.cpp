/*
 * Qt Test cases for the job grid (a TJobGridModel over a TJobTable, shown in a QTableView), the
 * action catalogue grid and the widget pane that writes text into a QPlainTextEdit. Edits to the
 * table reach the model in two ways: dataChanged for a row changed in place, and modelReset for
 * changes that reorder, remove or filter rows. With a TGridCursorLink attached, the view's current
 * row and the table's record number are expected to follow each other in both directions. Perform
 * turns short step strings into table edits, so data rows can describe a sequence of changes. Cell
 * colours are checked both through JobCellStyle directly and by grabbing the painted viewport.
 */
#include "Contrast.h"
#include "actions/flow/Comment.h"
#include "actions/flow/Section.h"
#include "actions/output/OutputMessage.h"
#include "editcore/EditDispatcher.h"
#include "editor/WidgetPane.h"
#include "editor/grids/CatalogueModel.h"
#include "editor/grids/GridCursor.h"
#include "editor/grids/JobGridDelegate.h"
#include "editor/grids/JobGridModel.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

// Rows 1 "OutputMessage", 2 "Comment", 3 "Section", ordered by JobID as a new script is.
void FillThreeRows(TJobTable& table) {
    // Only the OutputMessage row ends up with status "Ready"; jobModelShowsTheRows expects an
    // empty status for the Comment and Section rows. Each summary given here shows in the Property
    // Summary column.
    TOutputMessage output;
    output.OutString = QStringLiteral("hi");
    AddActionRow(table, QStringLiteral("OutputMessage"), QStringLiteral("say hi"), &output);
    TComment comment;
    comment.Comment = QStringLiteral("a note");
    AddActionRow(table, QStringLiteral("Comment"), QStringLiteral("a note"), &comment);
    TSection section;
    section.SectionName = QStringLiteral("Main");
    AddActionRow(table, QStringLiteral("Section"), QStringLiteral("<Main>"), &section);
}

// Names run from "Row 1" to "Row count" while record numbers start at 0, so "Row 4" is record 3.
// The rows have no action object and are used where only the count and the cursor matter.
void FillRows(TJobTable& table, int count) {
    for (int i = 1; i <= count; ++i)
        AddActionRow(table, QStringLiteral("Row %1").arg(i), QString(), nullptr);
}

// Asks the model, not a view, so the Class column is read too, even though SetupJobGrid hides it.
QStringList DisplayTexts(const QAbstractItemModel& model, int row) {
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

QStringList Headers(const QAbstractItemModel& model) {
    QStringList titles;
    for (int column = 0; column < model.columnCount(); ++column)
        titles.append(model.headerData(column, Qt::Horizontal).toString());
    return titles;
}

// "Line|Name|Status" of every row the model shows.
QStringList Shown(const TJobGridModel& model) {
    // Builds one "Line|Name|Status" string per row, for example "1|OutputMessage|Ready", so a data
    // row can state a whole expected grid as short strings.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QStringList texts = DisplayTexts(model, row);
        rows.append(QStringList{texts[TJobGridModel::LineColumn], texts[TJobGridModel::NameColumn],
                                texts[TJobGridModel::StatusColumn]}
                        .join(u'|'));
    }
    return rows;
}

// Edit and SetValue act on the current record, so the cursor is moved first. With post false the
// table stays in Edit state; this is how "pending" steps leave a change the model must show before
// any Post.
void SetField(TJobTable& table, int row, int field, const QVariant& value, bool post) {
    table.SetRecNo(row);
    table.Edit();
    table.SetValue(field, value);
    if (post)
        table.Post();
}

// Delete removes the current record, so SetRecNo must come first.
void DeleteRow(TJobTable& table, int row) {
    table.SetRecNo(row);
    table.Delete();
}

void ShowOnly(TJobTable& table, const QString& name) {
    // The lambda captures the Name field index and the wanted name by value, so it stays valid
    // after ShowOnly returns. Names must match exactly.
    table.SetFilter([field = table.F().Name, name](const TRecordValues& row) { return row[size_t(field)] == name; });
    table.SetFiltered(true);
}

// One change of the table: "status:ROW:TEXT", "pending:ROW:TEXT" (not posted), "line:ROW:N", "orderByLine",
// "delete:ROW", "filter:NAME", "moveDown".
void Perform(TJobTable& table, const QString& step) {
    // Splitting on ':' gives one part for "orderByLine" and "moveDown" and up to three for the
    // others. parts[1] and parts[2] are only read by the kinds that carry them, and any further
    // parts are ignored.
    const QStringList parts = step.split(u':');
    const TJobFields& f = table.F();
    // "status" and "pending" both set the Status field; only "status" posts, which is the whole
    // difference between them.
    if (parts[0] == u"status" || parts[0] == u"pending")
        SetField(table, parts[1].toInt(), f.Status, parts[2], parts[0] == u"status");
    else if (parts[0] == u"line")
        SetField(table, parts[1].toInt(), f.Line, parts[2].toInt(), true);
    else if (parts[0] == u"orderByLine")
        table.OrderByLine();
    else if (parts[0] == u"delete")
        DeleteRow(table, parts[1].toInt());
    else if (parts[0] == u"filter")
        ShowOnly(table, parts[1]);
    else if (parts[0] == u"moveDown")
        table.MoveRow(TMoveDirection::Down);
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

// A job grid shown on screen, linked to its table.
struct TJobGrid {
    // Model is built from the table in the initializer list, before the body hands it to the view.
    explicit TJobGrid(TJobTable& table, QSize size = {900, 200}) : Model(table) {
        SetupJobGrid(View, Model);
        new TGridCursorLink(View, table);
        // The default 900 by 200 shows only part of a 60-row table, so the cursor tests can check
        // that the view scrolls to the current row.
        View.resize(size);
        View.show();
    }
    // The result is -1 while the view has no current index.
    int CurrentRow() const { return View.currentIndex().row(); }
    QList<int> SelectedRows() const {
        QList<int> rows;
        for (const QModelIndex& index : View.selectionModel()->selectedRows())
            rows.append(index.row());
        return rows;
    }
    // visualRect is in viewport coordinates, so the click goes to the viewport, at the centre of
    // the row's Name cell.
    void Click(int row) {
        QTest::mouseClick(View.viewport(), Qt::LeftButton, {},
                          View.visualRect(Model.index(row, TJobGridModel::NameColumn)).center());
    }
    // A row counts as visible only when its whole Line cell is inside the viewport; a row cut off
    // at the edge counts as hidden.
    bool RowVisible(int row) const {
        return View.viewport()->rect().contains(View.visualRect(Model.index(row, TJobGridModel::LineColumn)));
    }
    // Grabs the painted viewport and reads the pixel 3 in from the cell's right edge and 2 below
    // its top. A short text such as "Failed" is unlikely to reach that corner, so the pixel shows
    // the background.
    QColor CellColour(int row, int column) {
        const QRect cell = View.visualRect(Model.index(row, column));
        return View.viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.top() + 2);
    }

    // Model is declared before View, so it is built first and destroyed after the view that shows
    // it.
    TJobGridModel Model;
    QTableView View;
};

// Turns a style into "grid", "highlight" or the colour's QColor::name(), for example "#ff0000", so
// one string column in cellStyle_data can hold every expected background. Any value outside the
// three cases gives an empty string.
QString BackgroundText(const TCellStyle& style) {
    switch (style.Background) {
    case TCellStyle::TBackground::Grid:
        return QStringLiteral("grid");
    case TCellStyle::TBackground::Highlight:
        return QStringLiteral("highlight");
    case TCellStyle::TBackground::Colour:
        return style.Colour.name();
    }
    return {};
}

} // namespace

class TstGrids : public QObject {
    Q_OBJECT
private slots:
    void jobModelShowsTheRows();
    void jobGridSetup();
    void jobModelFollowsTable_data();
    void jobModelFollowsTable();
    void gridFollowsTableCursor();
    void tableFollowsUserSelection();
    void resetsKeepTheTableRowSelected_data();
    void resetsKeepTheTableRowSelected();
    void userCannotMoveAwayFromPendingRow();
    void cellStyle_data();
    void cellStyle();
    void gridPaintsStatusAndSectionColours();
    void colouredCellsKeepTheirTextReadable_data();
    void colouredCellsKeepTheirTextReadable();
    void catalogueModelShowsItsColumns();
    void gridsFillTheirWidthAndShowWholeTitles_data();
    void gridsFillTheirWidthAndShowWholeTitles();
    void titleClickOrdersCatalogue_data();
    void titleClickOrdersCatalogue();
    void widgetPaneLines_data();
    void widgetPaneLines();
};

void TstGrids::jobModelShowsTheRows() {
    TJobTable table;
    FillThreeRows(table);
    // Row 1 is disabled and row 2 is set to continue. The display shows these flags as "False" and
    // "True" in the Enabled and Continue columns.
    SetField(table, 1, table.F().Enabled, false, true);
    SetField(table, 2, table.F().Continue, true, true);
    const TJobGridModel model(table);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(Headers(model),
             QStringList({"Line", "Job Action", "Property Summary", "Status", "Enabled", "Continue", "Class"}));
    QCOMPARE(DisplayTexts(model, 0),
             QStringList({"1", "OutputMessage", "say hi", "Ready", "True", "False", "TOutputMessage"}));
    QCOMPARE(DisplayTexts(model, 1), QStringList({"2", "Comment", "a note", "", "False", "False", "TComment"}));
    QCOMPARE(DisplayTexts(model, 2), QStringList({"3", "Section", "<Main>", "", "True", "True", "TSection"}));
    // The custom roles return a row's raw values whatever the column, so they are read here from
    // the Summary cell.
    const QModelIndex comment = model.index(1, TJobGridModel::SummaryColumn);
    QCOMPARE(comment.data(TJobGridModel::NameRole).toString(), QStringLiteral("Comment"));
    QCOMPARE(comment.data(TJobGridModel::StatusRole).toString(), QString());
    QCOMPARE(comment.data(TJobGridModel::EnabledRole).toBool(), false);
    // Cells are never editable in the model; scripts are changed through commands, and
    // jobGridSetup also turns off the view's edit triggers.
    QVERIFY(!model.flags(comment).testFlag(Qt::ItemIsEditable));
}

void TstGrids::jobGridSetup() {
    TJobTable table;
    TJobGridModel model(table);
    QTableView view;
    SetupJobGrid(view, model);
    // The design's widths, or wider where a title needs it; the summary takes what the others leave.
    const QList<int> design{30, 95, 0, 70, 52, 98};
    // The loop stops before ClassColumn, which is hidden and is checked separately below.
    for (int column = TJobGridModel::LineColumn; column < TJobGridModel::ClassColumn; ++column) {
        if (column == TJobGridModel::SummaryColumn)
            QCOMPARE(view.horizontalHeader()->sectionResizeMode(column), QHeaderView::Stretch);
        else
            QCOMPARE(view.columnWidth(column),
                     std::max(design[column], view.horizontalHeader()->sectionSizeHint(column)));
    }
    QVERIFY(view.isColumnHidden(TJobGridModel::ClassColumn));
    QVERIFY(view.verticalHeader()->isHidden());
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view.selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(qobject_cast<TJobGridDelegate*>(view.itemDelegate()));
    // The inactive highlight equals the active one, so the selected row looks the same when focus
    // is elsewhere.
    QCOMPARE(view.palette().color(QPalette::Inactive, QPalette::Highlight),
             view.palette().color(QPalette::Active, QPalette::Highlight));
}

// Columns: the steps, how many modelReset signals they cause, the rows that got dataChanged in
// first-seen order, and the rows shown at the end.
void TstGrids::jobModelFollowsTable_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("resets");
    QTest::addColumn<QList<int>>("changedRows");
    QTest::addColumn<QStringList>("shown");
    const QString comment = QStringLiteral("2|Comment|"), section = QStringLiteral("3|Section|");
    QTest::newRow("posted status repaints its row") << QStringList{"status:0:Failed"} << 0 << QList<int>{0}
                                                    << QStringList{"1|OutputMessage|Failed", comment, section};
    QTest::newRow("pending status shows before the post") << QStringList{"pending:0:Running"} << 0 << QList<int>{0}
                                                          << QStringList{"1|OutputMessage|Running", comment, section};
    QTest::newRow("line change outside the order repaints")
        << QStringList{"line:2:0"} << 0 << QList<int>{2} << QStringList{"1|OutputMessage|Ready", comment, "0|Section|"};
    QTest::newRow("new order resets") << QStringList{"line:2:0", "orderByLine"} << 1 << QList<int>{2}
                                      << QStringList{"0|Section|", "1|OutputMessage|Ready", comment};
    QTest::newRow("post that moves the row resets") << QStringList{"orderByLine", "line:0:9"} << 2 << QList<int>{0}
                                                    << QStringList{comment, section, "9|OutputMessage|Ready"};
    // Delete and filter change the set of rows, so they reset the model and send no dataChanged.
    QTest::newRow("delete resets") << QStringList{"delete:1"} << 1 << QList<int>{}
                                   << QStringList{"1|OutputMessage|Ready", section};
    QTest::newRow("filter resets") << QStringList{"filter:Section"} << 1 << QList<int>{} << QStringList{section};
}

void TstGrids::jobModelFollowsTable() {
    QFETCH(QStringList, steps);
    QFETCH(int, resets);
    QFETCH(QList<int>, changedRows);
    QFETCH(QStringList, shown);
    TJobTable table;
    FillThreeRows(table);
    const TJobGridModel model(table);
    // The spies connect before any step, so they see every signal the steps cause.
    QSignalSpy resetSpy(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changeSpy(&model, &QAbstractItemModel::dataChanged);
    // std::as_const keeps the range-for from detaching the fetched QStringList.
    for (const QString& step : std::as_const(steps))
        Perform(table, step);
    QCOMPARE(resetSpy.count(), resets);
    QList<int> changed;
    // Every dataChanged must cover one whole row, from column 0 to the last column. The row is
    // recorded only once however many signals name it.
    for (const QList<QVariant>& change : std::as_const(changeSpy)) {
        const auto topLeft = change[0].value<QModelIndex>(), bottomRight = change[1].value<QModelIndex>();
        QCOMPARE(topLeft.row(), bottomRight.row());
        QCOMPARE(topLeft.column(), 0);
        QCOMPARE(bottomRight.column(), model.columnCount() - 1);
        if (!changed.contains(topLeft.row()))
            changed.append(topLeft.row());
    }
    QCOMPARE(changed, changedRows);
    QCOMPARE(Shown(model), shown);
}

void TstGrids::gridFollowsTableCursor() {
    TJobTable table;
    // With 60 rows the 200-pixel grid must scroll. After the inserts the table cursor is on record
    // 59.
    FillRows(table, 60);
    TJobGrid grid(table);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.View));
    QCOMPARE(grid.CurrentRow(), 59); // where the last insert left the cursor
    QVERIFY(grid.RowVisible(59));
    for (const int pos : {3, 45}) {
        table.SetRecNo(pos);
        // The grid follows the table through the event loop, so QTRY waits for it. The selection
        // and the scroll position must follow as well.
        QTRY_COMPARE(grid.CurrentRow(), pos);
        QCOMPARE(grid.SelectedRows(), QList<int>{pos});
        QVERIFY(grid.RowVisible(pos));
    }
    // A run moves the cursor many times between two passes of the event loop; the grid catches up once.
    for (table.First(); !table.Eof(); table.Next())
        QCOMPARE(grid.CurrentRow(), 45);
    // Eof stops the loop with the cursor on the last record, 59, which the grid then reaches after
    // one pass.
    QCOMPARE(table.RecNo(), 59);
    QTRY_COMPARE(grid.CurrentRow(), 59);
    QVERIFY(grid.RowVisible(59));
}

void TstGrids::tableFollowsUserSelection() {
    TJobTable table;
    FillRows(table, 5);
    TJobGrid grid(table);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.View));
    // The user's click and the Down key move the table's record at once, so plain QCOMPARE is
    // enough here, with no waiting.
    grid.Click(2);
    QCOMPARE(table.RecNo(), 2);
    QTest::keyClick(&grid.View, Qt::Key_Down);
    QCOMPARE(table.RecNo(), 3);
    QCOMPARE(grid.SelectedRows(), QList<int>{3});
}

void TstGrids::resetsKeepTheTableRowSelected_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("delete") << "delete:2";
    // Deleting record 4 removes the last row, so the table's cursor has to land on a row that
    // still exists.
    QTest::newRow("delete last row") << "delete:4";
    // The filter leaves only "Row 4". The test compares the grid with whatever RecNo the table
    // reports, not with a fixed number.
    QTest::newRow("filter") << "filter:Row 4";
    QTest::newRow("move down") << "moveDown";
    QTest::newRow("order") << "orderByLine";
}

void TstGrids::resetsKeepTheTableRowSelected() {
    QFETCH(QString, step);
    TJobTable table;
    FillRows(table, 5);
    TJobGrid grid(table);
    table.SetRecNo(2);
    // The step runs before the grid has caught up with SetRecNo(2). The reset must still end with
    // the grid on the table's record.
    Perform(table, step);
    QTRY_COMPARE(grid.CurrentRow(), table.RecNo());
    QCOMPARE(grid.SelectedRows(), QList<int>{table.RecNo()});
}

void TstGrids::userCannotMoveAwayFromPendingRow() {
    TJobTable table;
    FillRows(table, 5);
    TJobGrid grid(table);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.View));
    // Row 1 is left in Edit with status "Running" not posted.
    Perform(table, QStringLiteral("pending:1:Running"));
    // The click on row 3 must be refused: the grid goes back to row 1, and the table stays in Edit
    // on record 1 with the unposted status kept.
    grid.Click(3);
    QTRY_COMPARE(grid.CurrentRow(), 1);
    QCOMPARE(grid.SelectedRows(), QList<int>{1});
    QCOMPARE(table.RecNo(), 1);
    QCOMPARE(table.State(), TMemTable::TState::Edit);
    QCOMPARE(table.AsString(table.F().Status), JobStatus::Running);
}

// Each row gives a cell's job name, status, enabled flag, whether it is in the Status column and
// whether its row is selected, followed by the expected background, strike-out and italic.
void TstGrids::cellStyle_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("statusColumn");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("background");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<bool>("italic");
    const QString grid = QStringLiteral("grid"), section = QStringLiteral("#d0d0d8");
    QTest::newRow("success") << "Beep"
                             << "Success" << true << true << false << "#77ab6e" << false << false;
    QTest::newRow("running") << "Beep"
                             << "Running" << true << true << false << "highlight" << false << false;
    QTest::newRow("failed") << "Beep"
                            << "Failed" << true << true << false << "#ff0000" << false << false;
    QTest::newRow("skipped") << "Beep"
                             << "Skipped" << true << true << false << "#ffff00" << false << false;
    QTest::newRow("ready") << "Beep"
                           << "Ready" << true << true << false << grid << false << false;
    // Statuses compare case-sensitively, so "success" gets the plain grid background.
    QTest::newRow("status of another case") << "Beep"
                                            << "success" << true << true << false << grid << false << false;
    // A status colour is used only in the Status column and only while the row is not selected.
    QTest::newRow("failed, other column") << "Beep"
                                          << "Failed" << true << false << false << grid << false << false;
    QTest::newRow("failed, selected") << "Beep"
                                      << "Failed" << true << true << true << grid << false << false;
    QTest::newRow("disabled") << "Beep"
                              << "Ready" << false << false << false << grid << true << false;
    // Comment rows are italic whether enabled or not, and a disabled comment is not struck out.
    // Other disabled rows are struck out.
    QTest::newRow("disabled comment") << "Comment"
                                      << "" << false << false << false << grid << false << true;
    QTest::newRow("enabled comment") << "Comment"
                                     << "" << true << false << true << grid << false << true;
    // Section rows keep the section colour even when selected, and even in the Status column with
    // a Failed or Skipped status. Section takes precedence over both status and selection.
    QTest::newRow("section") << "Section"
                             << "" << true << false << false << section << false << false;
    QTest::newRow("section, selected") << "Section"
                                       << "" << true << false << true << section << false << false;
    QTest::newRow("failed section, selected status") << "Section"
                                                     << "Failed" << true << true << true << section << false << false;
    QTest::newRow("skipped section, status") << "Section"
                                             << "Skipped" << true << true << false << section << false << false;
    QTest::newRow("disabled section") << "Section"
                                      << "" << false << false << false << section << true << false;
}

void TstGrids::cellStyle() {
    QFETCH(QString, name);
    QFETCH(QString, status);
    QFETCH(bool, enabled);
    QFETCH(bool, statusColumn);
    QFETCH(bool, selected);
    QFETCH(QString, background);
    QFETCH(bool, strikeOut);
    QFETCH(bool, italic);
    // The aggregate's fields are given in data-column order: name, status, enabled, status column,
    // selected.
    const TCellStyle style = JobCellStyle({name, status, enabled, statusColumn, selected});
    QCOMPARE(BackgroundText(style), background);
    QCOMPARE(style.StrikeOut, strikeOut);
    QCOMPARE(style.Italic, italic);
}

void TstGrids::gridPaintsStatusAndSectionColours() {
    TJobTable table;
    FillThreeRows(table);
    // Rows 0 (OutputMessage) and 2 (Section) both get "Failed", so the checks below show which of
    // status colour, section colour and selection wins in each cell.
    Perform(table, QStringLiteral("status:0:Failed"));
    Perform(table, QStringLiteral("status:2:Failed"));
    TJobGrid grid(table);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.View));
    table.SetRecNo(2);
    QTRY_COMPARE(grid.CurrentRow(), 2);
    QCOMPARE(grid.CellColour(0, TJobGridModel::StatusColumn), QColor(255, 0, 0));
    // With row 2 current, both its Name and its Status cell show the section colour rather than
    // the highlight or red.
    QCOMPARE(grid.CellColour(2, TJobGridModel::NameColumn), QColor(208, 208, 216));
    QCOMPARE(grid.CellColour(2, TJobGridModel::StatusColumn), QColor(208, 208, 216));
    table.SetRecNo(0);
    QTRY_COMPARE(grid.CurrentRow(), 0);
    // Once row 0 is current its Status cell shows the highlight instead of red, and the Comment
    // row's empty status shows the plain Base colour.
    QCOMPARE(grid.CellColour(0, TJobGridModel::StatusColumn), grid.View.palette().color(QPalette::Highlight));
    QCOMPARE(grid.CellColour(1, TJobGridModel::StatusColumn), grid.View.palette().color(QPalette::Base));
}

// Rows 0 Failed, 1 Success, 2 a Section, the cell's row selected or not.
void TstGrids::colouredCellsKeepTheirTextReadable_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("selected");
    QTest::newRow("failed status") << 0 << int(TJobGridModel::StatusColumn) << false;
    QTest::newRow("success status") << 1 << int(TJobGridModel::StatusColumn) << false;
    QTest::newRow("section") << 2 << int(TJobGridModel::NameColumn) << false;
    QTest::newRow("selected section") << 2 << int(TJobGridModel::NameColumn) << true;
    QTest::newRow("selected section, its status") << 2 << int(TJobGridModel::StatusColumn) << true;
}

void TstGrids::colouredCellsKeepTheirTextReadable() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, selected);
    TJobTable table;
    FillThreeRows(table);
    for (const char* step : {"status:0:Failed", "status:1:Success", "status:2:Skipped"})
        Perform(table, QString::fromLatin1(step));
    TJobGrid grid(table);
    QVERIFY(QTest::qWaitForWindowExposed(&grid.View));
    // When the cell's row is not meant to be selected, the next row becomes current instead; for
    // example row 2 gives current row 0. This way the checked row is never current.
    const int current = selected ? row : (row + 1) % 3;
    table.SetRecNo(current);
    QTRY_COMPARE(grid.CurrentRow(), current);
    // Shrinking by 2 px on each side keeps grid lines and cell borders out of the area measured.
    const QRect cell = grid.View.visualRect(grid.Model.index(row, column)).adjusted(2, 2, -2, -2);
    const double contrast = TextContrast(grid.View.viewport()->grab().toImage(), cell);
    // The measured contrast is printed on failure, so a near miss shows by how much it missed.
    QVERIFY2(contrast >= kReadableTextContrast, qPrintable(QString::number(contrast)));
}

void TstGrids::catalogueModelShowsItsColumns() {
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    TCatalogueModel model(catalogue);
    QTableView view;
    SetupCatalogueGrid(view, model);
    QCOMPARE(Headers(model), QStringList({"Job Action", "Category", "Details", "ID"}));
    // The catalogue holds 66 actions. Filtering by "Files" leaves 10, the last of which has ID 66.
    QCOMPARE(model.rowCount(), 66);
    QCOMPARE(DisplayTexts(model, 0), QStringList({"MessageBox", "Dialogs", "Shows a message box with text", "1"}));
    QCOMPARE(view.columnWidth(TCatalogueModel::JobActionColumn), 110);
    QCOMPARE(view.columnWidth(TCatalogueModel::CategoryColumn), 80);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    catalogue.FilterByCategory(QStringLiteral("Files"));
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(DisplayTexts(model, 9),
             QStringList({"UnzipFile", "Files", "Extract files from a zip file to a specified folder", "66"}));
}

// Each grid in its own font and width: the stretching column takes the free width, no title is cut, and a
// larger font (the grid moved into a window) widens the columns again.
void TstGrids::gridsFillTheirWidthAndShowWholeTitles_data() {
    QTest::addColumn<bool>("catalogue");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("stretching");
    QTest::newRow("job grid") << false << 1100 << 8 << int(TJobGridModel::SummaryColumn);
    QTest::newRow("job grid, large font") << false << 1300 << 14 << int(TJobGridModel::SummaryColumn);
    QTest::newRow("catalogue") << true << 520 << 8 << int(TCatalogueModel::DetailsColumn);
    QTest::newRow("catalogue, large font") << true << 700 << 14 << int(TCatalogueModel::DetailsColumn);
}

// Both models are built but only the one chosen is attached, so the two grids share one setup
// path.
void TstGrids::gridsFillTheirWidthAndShowWholeTitles() {
    QFETCH(bool, catalogue);
    QFETCH(int, width);
    QFETCH(int, pointSize);
    QFETCH(int, stretching);
    TJobTable jobs;
    FillThreeRows(jobs);
    TActionCatalogue actions;
    TExecAction::FillCatalogue(actions);
    TJobGridModel jobModel(jobs);
    TCatalogueModel catalogueModel(actions);
    QWidget window;
    auto* view = new QTableView(&window);
    if (catalogue)
        SetupCatalogueGrid(*view, catalogueModel);
    else
        SetupJobGrid(*view, jobModel);
    QFont font = window.font();
    font.setPointSize(pointSize);
    // The font is set on the window, so the child view inherits it as a grid moved into a window
    // would.
    window.setFont(font);
    view->resize(width, 300);
    window.resize(width, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QHeaderView& header = *view->horizontalHeader();
    // Header length equal to viewport width means no horizontal scrolling and no gap at the right.
    QCOMPARE(header.length(), view->viewport()->width());
    int others = 0;
    for (int column = 0; column < header.count(); ++column) {
        // Hidden sections, such as the job grid's Class column, are left out of both the title
        // check and the sum.
        if (header.isSectionHidden(column))
            continue;
        QVERIFY2(header.sectionSize(column) >= header.sectionSizeHint(column),
                 qPrintable(header.model()->headerData(column, Qt::Horizontal).toString()));
        if (column != stretching)
            others += header.sectionSize(column);
    }
    // The stretching column gets exactly the width the visible others leave; for example 1100
    // minus 400 gives 700.
    QCOMPARE(header.sectionSize(stretching), view->viewport()->width() - others);
}

void TstGrids::titleClickOrdersCatalogue_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("Job Action") << int(TCatalogueModel::JobActionColumn);
    QTest::newRow("Category") << int(TCatalogueModel::CategoryColumn);
    QTest::newRow("Details") << int(TCatalogueModel::DetailsColumn);
    QTest::newRow("ID") << int(TCatalogueModel::IdColumn);
}

void TstGrids::titleClickOrdersCatalogue() {
    QFETCH(int, column);
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    TCatalogueModel model(catalogue);
    QTableView view;
    SetupCatalogueGrid(view, model);
    // Every title click is connected to OrderByJobAction whatever the column, so all four data
    // rows expect the same first row.
    QObject::connect(view.horizontalHeader(), &QHeaderView::sectionClicked, &catalogue,
                     &TActionCatalogue::OrderByJobAction);
    view.resize(800, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView& header = *view.horizontalHeader();
    // The click lands 5 px inside the section's left edge at half the header height, on the
    // section's title.
    QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                      {header.sectionViewportPosition(column) + 5, header.height() / 2});
    QCOMPARE(DisplayTexts(model, 0).first(), QStringLiteral("AccessRepComp"));
    // The order comes from the catalogue, not from the view's sorting, and no sort indicator is
    // shown.
    QVERIFY(!view.isSortingEnabled());
    QVERIFY(!header.isSortIndicatorShown());
}

void TstGrids::widgetPaneLines_data() {
    // Steps are "line:TEXT", "append:TEXT" or "clear", passed to WriteToPane. The expected lines
    // are joined with '\n' to match the edit's plain text.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("line") << QStringList{"line:a", "line:b"} << QStringList{"a", "b"};
    // CR LF, a lone CR and a lone LF each end a line. A break at the end of a line's text adds an
    // empty line, as the "line ending in a break" row shows.
    QTest::newRow("line with CR LF") << QStringList{"line:a\r\nb", "line:c"} << QStringList{"a", "b", "c"};
    QTest::newRow("line with CR and LF") << QStringList{"line:a\rb\nc"} << QStringList{"a", "b", "c"};
    QTest::newRow("line ending in a break") << QStringList{"line:a\r\n", "line:b"} << QStringList{"a", "", "b"};
    QTest::newRow("empty first line") << QStringList{"line:", "line:x"} << QStringList{"", "x"};
    QTest::newRow("append continues") << QStringList{"append:ab", "append:cd"} << QStringList{"abcd"};
    // append continues the current line only when the last write was an append; after line it
    // starts a new one.
    QTest::newRow("append after a line starts a line") << QStringList{"line:a", "append:b"} << QStringList{"a", "b"};
    QTest::newRow("append with a break") << QStringList{"append:ab", "append:c\r\nd", "line:e"}
                                         << QStringList{"abc", "d", "e"};
    QTest::newRow("append ending in a break") << QStringList{"append:ab\n", "append:c"} << QStringList{"ab", "c"};
    QTest::newRow("append of a break alone") << QStringList{"append:\n", "append:x"} << QStringList{"", "x"};
    QTest::newRow("append after an empty first line") << QStringList{"line:", "append:x"} << QStringList{"", "x"};
    QTest::newRow("clear") << QStringList{"line:a", "append:b", "clear", "append:c"} << QStringList{"c"};
    QTest::newRow("empty line after clear")
        << QStringList{"line:a", "clear", "line:", "line:b"} << QStringList{"", "b"};
    QTest::newRow("clear after an empty line") << QStringList{"line:", "clear", "line:a"} << QStringList{"a"};
    // clear discards both the written lines and a half-built appended line, so "c" starts fresh.
    QTest::newRow("clear mid-line") << QStringList{"append:ab", "clear", "append:c", "line:d"} << QStringList{"c", "d"};
}

void TstGrids::widgetPaneLines() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);
    // Written in one batch, and with the box brought up to date after every step.
    for (const bool flushEachStep : {false, true}) {
        QPlainTextEdit edit;
        TWidgetPane pane(edit);
        for (const QString& step : std::as_const(steps)) {
            WriteToPane(pane, step);
            if (flushEachStep)
                pane.Flush();
        }
        pane.Flush();
        QCOMPARE(edit.toPlainText(), lines.join(u'\n'));
    }
}

QTEST_MAIN(TstGrids)
#include "tst_grids.moc"
