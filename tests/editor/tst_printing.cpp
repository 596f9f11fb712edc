/*
 * Tests how a script's job table is printed. FitText fits one cell to a width, and
 * FormatTableAsText lays a table out as a fixed-width heading, a dash rule and one line per row.
 * PrintTableReport sends that layout, under a title, to a QPrinter. The text tests compare exact
 * strings. The PDF tests read the printed file back through PdfText and skip when it yields
 * nothing. The last test triggers the panel's Print menu item and answers the preview dialog that
 * opens. init clears the variable manager before each test.
 */
#include "ModalAnswer.h"
#include "editcore/TextTable.h"
#include "editor/ObjectNames.h"
#include "editor/PrintPreview.h"
#include "editor/ScriptPanel.h"
#include "engine/VariableManager.h"
#include "support/ScriptedUi.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The single character that FitText puts at the end of a cut cell, as the fitText rows show.
const QString kEllipsis(QChar(0x2026));

// One job row's values for AppendRow. Enabled defaults to true, so most rows give only the line,
// name and summary.
struct TRow {
    int Line = 0;
    QString Name;
    QString Summary;
    bool Enabled = true;
};

// Posts each row so it is committed before formatting. Rows stay in the order they are appended,
// not sorted by Line, which rowsFollowTheTablesOrder relies on.
void AppendRow(TJobTable& table, const TRow& row) {
    table.Append();
    table.SetValue(table.F().Line, row.Line);
    table.SetValue(table.F().Name, row.Name);
    table.SetValue(table.F().Summary, row.Summary);
    table.SetValue(table.F().Enabled, row.Enabled);
    table.Post();
}

// Splits on CRLF, the separator FormatTableAsText puts between lines. Element 0 is the heading, 1
// is the rule, and rows start at 2.
QStringList ScriptLines(const TMemTable& table) {
    return FormatTableAsText(table, kScriptPrintFields, kScriptPrintWidths).split(QStringLiteral("\r\n"));
}

const QString kHeading = QStringLiteral("Line  Name               Summary") + QString(113, u' ') +
                         QStringLiteral("Enabled") + QString(13, u' ');
// One dash for each of the heading's 165 columns.
const QString kRule(165, u'-');

// The output file is the given path, so a path inside a folder that does not exist makes printing
// fail, as reportErrors checks.
void PrintToPdf(const TMemTable* table, const QString& title, const QString& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    PrintTableReport(table, title, kScriptPrintFields, false, kScriptPrintWidths, printer);
}

} // namespace

class TstPrinting : public QObject {
    Q_OBJECT
private slots:
    void init() { TheVariableManager().Clear(); }
    void fitText_data();
    void fitText();
    void rowLines_data();
    void rowLines();
    void emptyScriptPrintsHeadingAndRule();
    void rowsFollowTheTablesOrder();
    void missingFieldGivesBlankColumn();
    void cursorAndPendingEditStay();
    void reportHoldsTitleAndRows();
    void longScriptFlowsOntoMorePages();
    void reportErrors();
    void panelShowsPreviewAndKeepsRow();
};

// A width of 0 or less gives an empty cell. Shorter text is padded with spaces. Longer text keeps
// width-1 characters plus the ellipsis, so "abcdef" at 4 gives "abc…". At width 1 there is no room
// for both, so only "a" is kept.
void TstPrinting::fitText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("fitted");
    QTest::newRow("width 0") << "abc" << 0 << "";
    QTest::newRow("width -1") << "abc" << -1 << "";
    QTest::newRow("exact") << "abc" << 3 << "abc";
    QTest::newRow("shorter") << "ab" << 5 << "ab   ";
    QTest::newRow("empty") << "" << 2 << "  ";
    QTest::newRow("longer, width 1") << "abc" << 1 << "a";
    QTest::newRow("longer, width 2") << "abc" << 2 << "a" + kEllipsis;
    QTest::newRow("longer") << "abcdef" << 4 << "abc" + kEllipsis;
}

void TstPrinting::fitText() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QTEST(FitText(text, width), "fitted");
}

// Each expected line is built column by column so the padding can be traced; every case adds up to
// 165 characters.
void TstPrinting::rowLines_data() {
    QTest::addColumn<int>("lineNo");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("line");
    const QString ten = QStringLiteral("0123456789");
    const QString long130 = ten + QString(120, u'x');
    // "12" is padded to 6 and the name to 19. The summary is 10 characters plus 110 spaces = 120.
    // "True" plus 16 spaces = 20.
    QTest::newRow("one row") << 12 << "CreateVariable" << ten << true
                             << "12    CreateVariable     " + ten + QString(110, u' ') + "True" + QString(16, u' ');
    // A 130-character summary is cut to 119 characters plus the ellipsis, filling the 120-wide
    // column exactly.
    QTest::newRow("long summary") << 3 << "Comment" << long130 << true
                                  << "3     Comment            " + long130.left(119) + kEllipsis + "True" +
                                         QString(16, u' ');
    // Each CR and each LF becomes one space, so "\r\n" turns into two spaces: "one  two three" is
    // 14 characters, padded with 106 more.
    QTest::newRow("line breaks") << 4 << "OutputMessage"
                                 << "one\r\ntwo\nthree" << false
                                 << "4     OutputMessage      one  two three" + QString(106, u' ') + "False" +
                                        QString(15, u' ');
    // Seven digits in a 6-wide column give "12345…". The 19-character name fills its column
    // exactly, with no cut. The empty summary becomes 120 spaces.
    QTest::newRow("long line number, name of the width")
        << 1234567 << "CreateListVariableX"
        << "" << true << "12345" + kEllipsis + "CreateListVariableX" + QString(120, u' ') + "True" + QString(16, u' ');
}

// Checks the whole output of a one-row table, then that the row line is as wide as the heading.
void TstPrinting::rowLines() {
    QFETCH(int, lineNo);
    QFETCH(QString, name);
    QFETCH(QString, summary);
    QFETCH(bool, enabled);
    QFETCH(QString, line);
    TJobTable table;
    AppendRow(table, {lineNo, name, summary, enabled});
    const QStringList lines = ScriptLines(table);
    QCOMPARE(lines, QStringList({kHeading, kRule, line}));
    QCOMPARE(lines.last().size(), 165);
}

// With no rows, only the heading and the rule are printed, and no CRLF follows the rule.
void TstPrinting::emptyScriptPrintsHeadingAndRule() {
    TJobTable table;
    QCOMPARE(FormatTableAsText(table, kScriptPrintFields, kScriptPrintWidths), kHeading + "\r\n" + kRule);
}

// Rows are appended as 3, 1, 2. The Name column (offset 6, width 19) is read from each row line,
// once before OrderByLine and once after it, so the output follows the table's current order.
void TstPrinting::rowsFollowTheTablesOrder() {
    TJobTable table;
    for (int line : {3, 1, 2})
        AppendRow(table, {line, QStringLiteral("Row%1").arg(line), QString(), true});
    const auto names = [&] {
        QStringList found;
        for (const QString& line : ScriptLines(table).mid(2))
            found.append(line.mid(6, 19).trimmed());
        return found;
    };
    QCOMPARE(names(), QStringList({"Row3", "Row1", "Row2"}));
    table.OrderByLine();
    QCOMPARE(names(), QStringList({"Row1", "Row2", "Row3"}));
}

// The requested "Name" finds the field "name", and the heading shows the field's own spelling.
// "Colour" has no field: its heading is cut to "Co…" and its cell is 3 blanks. The total width is
// 6 + 3 = 9, so the rule is 9 dashes.
void TstPrinting::missingFieldGivesBlankColumn() {
    TMemTable table;
    table.CreateDataSet({{QStringLiteral("name"), TFieldType::String, 20}});
    table.Append();
    table.SetValue(0, QStringLiteral("Beep"));
    table.Post();
    QCOMPARE(FormatTableAsText(table, {QStringLiteral("Name"), QStringLiteral("Colour")}, {6, 3}),
             "name  Co" + kEllipsis + "\r\n---------\r\nBeep     ");
}

// A run holds its row in an edit while it works: printing must neither move nor post it.
void TstPrinting::cursorAndPendingEditStay() {
    TJobTable table;
    for (int line : {1, 2, 3})
        AppendRow(table, {line, QStringLiteral("Row%1").arg(line), QString(), true});
    // RecNo is zero-based here. Record 1 is the second row, which prints at lines[3] after the
    // heading and the rule.
    table.SetRecNo(1);
    table.Edit();
    table.SetValue(table.F().Summary, QStringLiteral("pending"));
    // A signal from any of these spies during formatting would mean printing moved the cursor,
    // reset the view or touched the row.
    QSignalSpy moved(&table, &TMemTable::CurrentChanged), reset(&table, &TMemTable::ViewReset),
        changed(&table, &TMemTable::RowChanged);

    const QStringList lines = ScriptLines(table);
    QVERIFY(lines.at(3).contains(QStringLiteral("pending")));
    QCOMPARE(table.RecNo(), 1);
    QCOMPARE(table.State(), TMemTable::TState::Edit);
    QCOMPARE(moved.count() + reset.count() + changed.count(), 0);
}

// Expects five non-blank lines in the extracted text: the title, the heading, the rule and two
// rows. simplified() collapses the column padding.
void TstPrinting::reportHoldsTitleAndRows() {
    QTemporaryDir dir;
    TJobTable table;
    AppendRow(table, {1, QStringLiteral("CreateVariable"), QStringLiteral("%who% ;World"), true});
    AppendRow(table, {2, QStringLiteral("OutputMessage"), QStringLiteral("Hello, %who%!"), false});
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    PrintToPdf(&table, QStringLiteral("/scripts/hello.bwk"), pdf);
    const QString text = PdfText(pdf);
    // Empty extracted text is taken to mean pdftotext is absent, so the test skips instead of
    // failing.
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    const QStringList lines = text.split(u'\n');
    QCOMPARE(lines.first().trimmed(), QStringLiteral("/scripts/hello.bwk"));
    const QStringList shown = lines.filter(QRegularExpression(QStringLiteral("\\S")));
    QCOMPARE(shown.size(), 5);
    QCOMPARE(shown.at(1).simplified(), QStringLiteral("Line Name Summary Enabled"));
    QVERIFY(shown.at(2).trimmed().startsWith(QStringLiteral("------")));
    QCOMPARE(shown.at(3).simplified(), QStringLiteral("1 CreateVariable %who% ;World True"));
    QCOMPARE(shown.at(4).simplified(), QStringLiteral("2 OutputMessage Hello, %who%! False"));
}

// 400 rows need several pages. pdftotext separates pages with form feeds, so more than one form
// feed means the report flowed on. The title appears once, so it is printed only at the top of the
// report.
void TstPrinting::longScriptFlowsOntoMorePages() {
    QTemporaryDir dir;
    TJobTable table;
    constexpr int kRows = 400;
    for (int line = 1; line <= kRows; ++line)
        AppendRow(table, {line, QStringLiteral("Row%1").arg(line), QString(), true});
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    PrintToPdf(&table, QStringLiteral("long.bwk"), pdf);
    const QString text = PdfText(pdf);
    if (text.isEmpty())
        QSKIP("pdftotext is not installed");
    QVERIFY(text.count(u'\f') > 1);
    QCOMPARE(text.count(QStringLiteral("long.bwk")), 1);
    QStringList rows;
    for (const QString& shown : text.split(u'\n'))
        if (shown.contains(QStringLiteral("Row")))
            rows.append(shown.simplified());
    QCOMPARE(rows.size(), kRows);
    QCOMPARE(rows.first(), QStringLiteral("1 Row1 True"));
    QCOMPARE(rows.last(), QStringLiteral("400 Row400 True"));
}

// A null table and an output folder that does not exist each give their own error text. QPainter's
// warning from the failed begin is expected, not reported as a failure.
void TstPrinting::reportErrors() {
    QCOMPARE(ErrorOf([] { PrintToPdf(nullptr, QStringLiteral("t"), QStringLiteral("t.pdf")); }),
             QStringLiteral("Grid/DataSource/DataSet not assigned."));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("missing/report.pdf"));
    TJobTable table;
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QCOMPARE(ErrorOf([&] { PrintToPdf(&table, QStringLiteral("t"), pdf); }),
             QStringLiteral("Cannot print to \"%1\"").arg(pdf));
}

// Checks that Print sits between the delete-job item and a separator in the job menu. Triggering
// it opens a preview on one page at fit-to-width zoom, leaves the current record at 1, and shows
// no message through the scripted UI.
void TstPrinting::panelShowsPreviewAndKeepsRow() {
    TScriptedUi ui;
    TScriptPanel panel;
    panel.LoadDocument(QString(), true);
    panel.SetDocumentPath(QStringLiteral("/scripts/print.bwk"));
    for (int line : {1, 2, 3})
        AppendRow(panel.JobTable(), {line, QStringLiteral("Row%1").arg(line), QString(), true});
    panel.JobTable().SetRecNo(1);

    const QList<QAction*> items = panel.findChild<QMenu*>(ObjectNames::JobMenu)->actions();
    const qsizetype print = items.indexOf(panel.MenuItem(ObjectNames::PrintItem));
    QCOMPARE(items.at(print - 1)->objectName(), ObjectNames::DeleteJobActionItem);
    QVERIFY(items.at(print + 1)->isSeparator());
    QCOMPARE(items.at(print)->text(), QStringLiteral("Print"));

    int pages = 0;
    QPrintPreviewWidget::ZoomMode zoom = QPrintPreviewWidget::CustomZoom;
    // The answer is set up before the trigger. It reads the page count and zoom from the open
    // preview, then rejects so nothing is printed.
    AnswerModalOf<QPrintPreviewDialog>([&](QPrintPreviewDialog& dialog) {
        pages = dialog.findChild<QPrintPreviewWidget*>()->pageCount();
        zoom = dialog.findChild<QPrintPreviewWidget*>()->zoomMode();
        dialog.reject();
    });
    panel.MenuItem(ObjectNames::PrintItem)->trigger();
    QCOMPARE(pages, 1);
    QCOMPARE(zoom, QPrintPreviewWidget::FitToWidth); // the lines at a readable size
    QCOMPARE(panel.JobTable().RecNo(), 1);
    QVERIFY(ui.Messages.isEmpty());
}

QTEST_MAIN(TstPrinting)
#include "tst_printing.moc"
