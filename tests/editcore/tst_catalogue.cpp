/*
 * Checks TActionCatalogue, the table of job actions filled by TExecAction::FillCatalogue, as the
 * picker's controls drive it. These controls are the category combo, the text filter with Apply,
 * the Show All menu, a title click that sorts, and export to a text file. The helpers read one
 * field from each visible row in view order and replay named user steps, so each filter row lists
 * its steps and the JobAction column expected afterwards. Filter and sort state persist in the
 * catalogue between calls, and refillKeepsFilterButNotOrder relies on that.
 */
#include "editcore/ActionCatalogue.h"
#include "editcore/EditDispatcher.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every kind of action the program knows of, offered or not yet.
constexpr int kRowCount = 66;
// JobActions of the Files category in append order, which is the expected view after filtering
// before any sort.
const QStringList kFilesRows{"FileCopy",   "CreateZipFile", "DeleteFile", "OpenFile",    "CreateTextFile",
                             "GetFileVer", "INIGetValue",   "Directory",  "INISetValue", "UnzipFile"};
// Every JobAction containing "list" in any letter case, in append order; there are more of them
// than the four rows in the Lists category.
const QStringList kListRows{"CreateListVariable", "ADOTablesToList", "ADOSelectToList", "PopulateList",
                            "OutputList",         "ListLoad",        "ListSave",        "ListLineReplace"};

// Reads through ViewRow for positions 0 to RecordCount()-1, so the result follows the current
// filter and sort rather than the append order.
QStringList Column(const TActionCatalogue& catalogue, TActionCatalogue::TFieldNo field) {
    QStringList texts;
    for (int pos = 0; pos < catalogue.RecordCount(); ++pos)
        texts.append(catalogue.ViewRow(pos)[size_t(field)].toString());
    return texts;
}

// Every JobAction in the order the rows are appended.
QStringList AllJobActions() {
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    // Gives the unfiltered expectation, so rows that show everything need not spell out all 66
    // names.
    return Column(catalogue, TActionCatalogue::JobActionField);
}

// One user step on the controls: "category:NAME" (combo box), "text:TEXT" (Apply), "showAll" (menu),
// "order" (title click).
void Perform(TActionCatalogue& catalogue, const QString& step) {
    // section(':', 1) keeps everything after the first colon, so "text:" gives an empty filter and
    // "category:Show All" keeps its space.
    const QString argument = step.section(u':', 1);
    if (step.startsWith(u"category:"))
        catalogue.FilterByCategory(argument);
    else if (step.startsWith(u"text:"))
        catalogue.FilterByText(argument);
    else if (step == u"showAll")
        catalogue.ShowAll();
    else if (step == u"order")
        catalogue.OrderByJobAction();
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

QByteArray ReadAll(const QString& fileName) {
    QFile file(fileName);
    // An unreadable file yields a marker text, so the comparison fails with a visible value rather
    // than an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

} // namespace

class TstCatalogue : public QObject {
    Q_OBJECT
private slots:
    void rowsStandInAppendOrder();
    void rowsHoldTheirTexts_data();
    void rowsHoldTheirTexts();
    void categoriesHoldTheirRows_data();
    void categoriesHoldTheirRows();
    void comboListsFifteenCategories();
    void filtersFollowTheControls_data();
    void filtersFollowTheControls();
    void refillKeepsFilterButNotOrder();
    void exportWritesShownRowsInViewOrder();
};

void TstCatalogue::rowsStandInAppendOrder() {
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    QCOMPARE(catalogue.RecordCount(), kRowCount);
    QStringList ids;
    for (int id = 1; id <= kRowCount; ++id)
        ids.append(QString::number(id));
    QCOMPARE(Column(catalogue, TActionCatalogue::IdField), ids);
    // After filling, the cursor is on the first row and no filter is in force.
    QCOMPARE(catalogue.RecNo(), 0);
    QVERIFY(!catalogue.Filtered());
}

void TstCatalogue::rowsHoldTheirTexts_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("jobAction");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("details");
    QTest::newRow("first") << 1 << "MessageBox"
                           << "Dialogs"
                           << "Shows a message box with text";
    QTest::newRow("wording kept") << 2 << "CreateVariable"
                                  << "Variables"
                                  << "Create a variable for use is most other task actions";
    QTest::newRow("folder check") << 9 << "DoesFolderExist"
                                  << "Checking"
                                  << "Does Folder Exist";
    // Ids 9 and 22 share DoesFolderExist but have different details, which is why rows are located
    // by Id and not by JobAction.
    QTest::newRow("folder check again") << 22 << "DoesFolderExist"
                                        << "Checking"
                                        << "Check Folder Exists";
    QTest::newRow("apostrophe") << 38 << "OpenFile"
                                << "Files"
                                << "Open a file with it's associated application";
    // Alert is not among the combo's categories, yet its one row exists and the category filter
    // still finds it.
    QTest::newRow("no combo item") << 35 << "Beep"
                                   << "Alert"
                                   << "Audio sound alert";
    QTest::newRow("spelling kept") << 59 << "ListLineReplace"
                                   << "Lists"
                                   << "Search and replace occurances in all lines in a list";
    QTest::newRow("longest details") << 60 << "Directory"
                                     << "Files"
                                     << "Retrieve files from a specified directory (folder) to a list variable";
    QTest::newRow("last") << 66 << "UnzipFile"
                          << "Files"
                          << "Extract files from a zip file to a specified folder";
}

void TstCatalogue::rowsHoldTheirTexts() {
    QFETCH(int, id);
    QFETCH(QString, jobAction);
    QFETCH(QString, category);
    QFETCH(QString, details);
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    // Locate moves the cursor to the matching row, and AsString then reads the fields of that row.
    QVERIFY(catalogue.Locate(TActionCatalogue::IdField, id));
    QCOMPARE(catalogue.AsString(TActionCatalogue::JobActionField), jobAction);
    QCOMPARE(catalogue.AsString(TActionCatalogue::CategoryField), category);
    QCOMPARE(catalogue.AsString(TActionCatalogue::DetailsField), details);
}

void TstCatalogue::categoriesHoldTheirRows_data() {
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("rows");
    const QList<QPair<QString, int>> counts{
        {"Files", 10}, {"Variables", 9}, {"Database", 6}, {"System", 6},  {"Dialogs", 5}, {"FTP", 5},
        {"Lists", 4},  {"Flow", 4},      {"Checking", 3}, {"Folders", 3}, {"Output", 3},  {"XML", 2},
        {"Script", 2}, {"Network", 2},   {"Programs", 1}, {"Alert", 1},
    };
    int total = 0;
    // A sum equal to kRowCount shows that these sixteen categories between them cover every row.
    for (const auto& [category, rows] : counts) {
        QTest::newRow(qPrintable(category)) << category << rows;
        total += rows;
    }
    QCOMPARE(total, kRowCount);
}

void TstCatalogue::categoriesHoldTheirRows() {
    QFETCH(QString, category);
    QFETCH(int, rows);
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    catalogue.FilterByCategory(category);
    QCOMPARE(catalogue.RecordCount(), rows);
}

void TstCatalogue::comboListsFifteenCategories() {
    // Show All plus fourteen categories; Script and Alert hold rows but are not offered here.
    QCOMPARE(TActionCatalogue::Categories(),
             QStringList({"Show All", "Checking", "Database", "Dialogs", "Files", "FTP", "Flow", "Folders", "Lists",
                          "Network", "Output", "Programs", "System", "Variables", "XML"}));
}

void TstCatalogue::filtersFollowTheControls_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("filtered");
    const QStringList all = AllJobActions();
    QTest::newRow("category") << QStringList{"category:Files"} << kFilesRows << true;
    QTest::newRow("typed text ignores case") << QStringList{"text:LIST"} << kListRows << true;
    // Applying an empty text shows every row yet leaves Filtered() true, unlike both kinds of Show
    // All, which clear it.
    QTest::newRow("empty text shows all, filtering on") << QStringList{"text:"} << all << true;
    QTest::newRow("category replaces text") << QStringList{"text:LIST", "category:Files"} << kFilesRows << true;
    QTest::newRow("text replaces category") << QStringList{"category:Files", "text:LIST"} << kListRows << true;
    QTest::newRow("combo Show All") << QStringList{"category:Files", "category:Show All"} << all << false;
    QTest::newRow("menu Show All") << QStringList{"text:LIST", "showAll"} << all << false;
    // A quote is matched as itself, and no JobAction contains one, so nothing is shown.
    QTest::newRow("single quote is a plain character") << QStringList{"text:it's"} << QStringList{} << true;
    // % in the text matches any run of characters, as in SQL LIKE, while _ is matched literally.
    QTest::newRow("percent matches any run")
        << QStringList{"text:ado%list"} << QStringList{"ADOTablesToList", "ADOSelectToList"} << true;
    QTest::newRow("percent alone") << QStringList{"text:%"} << all << true;
    QTest::newRow("underscore is literal") << QStringList{"text:_"} << QStringList{} << true;
    // Before any Apply a category must match in exact case, so "files" shows nothing; after one
    // Apply, even when followed by Show All, case is ignored.
    QTest::newRow("category exact case before Apply") << QStringList{"category:files"} << QStringList{} << true;
    QTest::newRow("category ignores case after Apply")
        << QStringList{"text:x", "showAll", "category:files"} << kFilesRows << true;
    QTest::newRow("title click sorts filtered rows")
        << QStringList{"text:Folder", "order"} << QStringList{"CopyFolder",      "CreateFolder", "DoesFolderExist",
                                                              "DoesFolderExist", "OpenFolder",   "SelectFolderDialog"}
        << true;
    // The sort chosen by the title click stays in force when the filter changes afterwards.
    QTest::newRow("sorting survives a filter change")
        << QStringList{"order", "category:Files"}
        << QStringList{"CreateTextFile", "CreateZipFile", "DeleteFile",  "Directory", "FileCopy",
                       "GetFileVer",     "INIGetValue",   "INISetValue", "OpenFile",  "UnzipFile"}
        << true;
}

void TstCatalogue::filtersFollowTheControls() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, shown);
    QFETCH(bool, filtered);
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    for (const QString& step : steps)
        Perform(catalogue, step);
    QCOMPARE(Column(catalogue, TActionCatalogue::JobActionField), shown);
    QCOMPARE(catalogue.Filtered(), filtered);
}

void TstCatalogue::refillKeepsFilterButNotOrder() {
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    catalogue.FilterByText(QStringLiteral("folder"));
    catalogue.OrderByJobAction();
    // Sorted by JobAction, the Ids are 11 CopyFolder, 8 CreateFolder, 9 and 22 DoesFolderExist, 10
    // OpenFolder and 21 SelectFolderDialog.
    QCOMPARE(Column(catalogue, TActionCatalogue::IdField), QStringList({"11", "8", "9", "22", "10", "21"}));

    // Refilling goes back to append order and puts the cursor on the first row, but keeps the text
    // filter in force.
    TExecAction::FillCatalogue(catalogue);
    QCOMPARE(Column(catalogue, TActionCatalogue::IdField), QStringList({"8", "9", "10", "11", "21", "22"}));
    QCOMPARE(catalogue.RecNo(), 0);
    QVERIFY(catalogue.Filtered());
    catalogue.FilterByCategory(QStringLiteral("folders")); // still ignoring case, as after Apply
    QCOMPARE(catalogue.RecordCount(), 3);
}

void TstCatalogue::exportWritesShownRowsInViewOrder() {
    QTemporaryDir dir;
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    // Each export line is JobAction and Details joined by a semicolon, one line per shown row.
    QCOMPARE(catalogue.ExportLines().size(), kRowCount);
    QCOMPARE(catalogue.ExportLines().constFirst(), QStringLiteral("MessageBox;Shows a message box with text"));

    catalogue.FilterByCategory(QStringLiteral("Folders"));
    catalogue.OrderByJobAction();
    const QString fileName = dir.filePath(QStringLiteral("catalogue.txt"));
    catalogue.Export(fileName);
    // The file holds only the rows in view, in sorted order, each ending in a newline.
    QCOMPARE(ReadAll(fileName), QByteArray("CopyFolder;Copy Folder\n"
                                           "CreateFolder;Create a specified folder\n"
                                           "OpenFolder;Open specified folder in Explorer\n"));

    const QString unwritable = dir.filePath(QStringLiteral("missing/catalogue.txt"));
    // A failed export raises an error whose message names the file, and ErrorOf captures that
    // text.
    QVERIFY(ErrorOf([&] { catalogue.Export(unwritable); }).contains(unwritable));
}

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
