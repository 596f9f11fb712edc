/*
 * Tests the list actions: creating, filling, printing, loading, saving and text-replacing list
 * variables, plus the layout of three setup pages. Each test puts a starting state into the
 * variable store, runs one action through Run so its output lands in a TPanes, then checks the
 * output lines, the action's Error, the store through ListLines and Described and, for file
 * actions, the bytes and entries in a QTemporaryDir. init clears the store before every test and
 * data row, so no setup carries over. Failing actions are checked by comparing Described before
 * and after, to show the store was left as it was.
 */
#include "actions/lists/CreateListVariable.h"
#include "actions/lists/ListLineReplace.h"
#include "actions/lists/ListLoad.h"
#include "actions/lists/ListSave.h"
#include "actions/lists/OutputList.h"
#include "actions/lists/PopulateList.h"
#include "engine/VariableManager.h"
#include "support/PageDescription.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Cannot be a list's only line in these tests, so it tells a missing list apart from an empty
// list, which ListLines returns as an empty QStringList.
const QString kNoList = QStringLiteral("<no list>");

// Panes are attached before Execute so every output line lands in panes.Output; the result is
// Execute's own success flag.
bool Run(TJobBase& action, TPanes& panes) {
    AttachPanes(action, panes);
    return action.Execute();
}

// The list's lines, or a marker line when the store holds no list of that name.
QStringList ListLines(const QString& name) {
    const QStringList* list = TheVariableManager().FindList(name);
    return list ? *list : QStringList{kNoList};
}

// Every variable in the store as one line each, e.g. "Items = [list] (0 items)"; comparing two
// results shows whether anything in the store changed.
QStringList Described() {
    QStringList lines;
    TheVariableManager().DescribeVariables(lines);
    return lines;
}

// The starting states a test can give a name: nothing stored, a two-line list, or a simple
// variable.
enum class TPrior { Absent, List, Simple };

// Absent stores nothing and relies on init having cleared the store.
void StorePrior(const QString& name, TPrior prior) {
    if (prior == TPrior::List)
        TRuntimeVarOwner::AssignList(name, {QStringLiteral("old 1"), QStringLiteral("old 2")});
    else if (prior == TPrior::Simple)
        TheVariableManager().SetValue(name, QStringLiteral("simple"));
}

// Must match the two lines StorePrior writes for TPrior::List; tests compare against it to show a
// list was left untouched.
const QStringList kOldLines{QStringLiteral("old 1"), QStringLiteral("old 2")};

} // namespace

// Needed so QTest::addColumn and QFETCH can carry these types.
Q_DECLARE_METATYPE(TPrior)
Q_DECLARE_METATYPE(TSetupProperties)

class TstListActions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pages_data();
    void pages();

    void createListVar_data();
    void createListVar();
    void populateList_data();
    void populateList();
    void populateListShowsTheExpandedName();
    void outputList_data();
    void outputList();

    void listLoad_data();
    void listLoad();
    void listLoadCreatesTheList_data();
    void listLoadCreatesTheList();
    void listLoadWithoutFile_data();
    void listLoadWithoutFile();
    void listLoadUnreadableFile_data();
    void listLoadUnreadableFile();
    void listLoadThenSaveKeepsEveryCharacter();

    void listSave_data();
    void listSave();
    void listSaveFailures_data();
    void listSaveFailures();
    void listSaveOntoFolder();
    void listSaveFullDiskKeepsTheFile();

    void listLineReplace_data();
    void listLineReplace();
    void listLineReplaceFailures_data();
    void listLineReplaceFailures();
};

void TstListActions::init() {
    TheVariableManager().Clear();
}

// The pages that are more than a column of labelled edits, placed by hand.
void TstListActions::pages_data() {
    QTest::addColumn<TSetupProperties>("setup");
    QTest::addColumn<QStringList>("controls");
    // Shared by the ListLoad and ListSave rows, whose pickers use the same filter, extension and
    // start folder.
    const QString textFiles =
        QStringLiteral("filter 'Text files (*.txt)|*.txt|All files (*.*)|*.*' ext 'txt' start home");
    QTest::newRow("PopulateList") << &TPopulateList::SetupProperties
                                  << QStringList{QStringLiteral("label 'List Name' 5,10"),
                                                 QStringLiteral("edit ListNameEdit -> ListName 5,28 400x21"),
                                                 QStringLiteral("label 'List Values' 5,55"),
                                                 QStringLiteral("memo ListMemo -> ListValues (lines) 5,73 400x150")};
    QTest::newRow("ListLoad") << &TListLoad::SetupProperties
                              << QStringList{QStringLiteral("label 'List Text File' 5,10"),
                                             QStringLiteral("edit FileEdit -> ListFile 5,28 400x21"),
                                             QStringLiteral("picker FileEditPicker '...' for FileEdit 405,27 23x23 "
                                                            "open-file 'Select a file' ") +
                                                 textFiles,
                                             QStringLiteral("label 'List Variable' 5,68"),
                                             QStringLiteral("edit ListEdit -> ListVar 5,86 400x21")};
    QTest::newRow("ListSave") << &TListSave::SetupProperties
                              << QStringList{QStringLiteral("label 'Save to file' 5,10"),
                                             QStringLiteral("edit FileEdit -> ListFile 5,28 400x21"),
                                             QStringLiteral("picker FileEditPicker '...' for FileEdit 405,27 23x23 "
                                                            "save-file 'Save to file' ") +
                                                 textFiles,
                                             QStringLiteral("label 'List Variable' 5,68"),
                                             QStringLiteral("edit ListEdit -> ListVar 5,86 400x21")};
}

void TstListActions::pages() {
    QFETCH(TSetupProperties, setup);
    QFETCH(QStringList, controls);
    QCOMPARE(DescribedPage(setup), controls);
}

// Every row must end with exactly one empty list named Items, whatever stood under that name
// before.
void TstListActions::createListVar_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<TPrior>("prior");
    QTest::newRow("absent: created empty") << QStringLiteral("Items") << TPrior::Absent;
    QTest::newRow("existing list: emptied") << QStringLiteral("Items") << TPrior::List;
    QTest::newRow("simple variable: becomes an empty list") << QStringLiteral("Items") << TPrior::Simple;
    // Only one "Items" entry remains after running with " items ", so the trimmed name found the
    // existing variable despite the different case, while the output line still shows the name as
    // typed.
    QTest::newRow("name shown as typed, stored trimmed") << QStringLiteral(" items ") << TPrior::List;
}

void TstListActions::createListVar() {
    QFETCH(QString, name);
    QFETCH(TPrior, prior);
    StorePrior(QStringLiteral("Items"), prior);
    TCreateListVar action;
    action.VarName = name;
    TPanes panes;

    QVERIFY(Run(action, panes));
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("Create List Variable: ") + name});
    QCOMPARE(Described(), QStringList{QStringLiteral("Items = [list] (0 items)")});
    // Success leaves Error empty; failures in other tests report through Error or only through the
    // output.
    QVERIFY(action.Error.isEmpty());
}

void TstListActions::populateList_data() {
    QTest::addColumn<QString>("values");
    QTest::addColumn<TPrior>("prior");
    QTest::addColumn<QStringList>("lines");
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    // A trailing line break ends the last line without adding an empty line after it.
    QTest::newRow("as the editor writes it") << QStringLiteral("a\r\nb\r\n") << TPrior::Absent << ab;
    QTest::newRow("last line without a break") << QStringLiteral("a\r\nb") << TPrior::Absent << ab;
    // CR, LF and CR LF each end one line, and CR LF counts as one break, so the second CR LF
    // yields exactly one empty line before "d".
    QTest::newRow("CR, LF and CR LF") << QStringLiteral("a\rb\nc\r\n\r\nd") << TPrior::Absent
                                      << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                     QString(), QStringLiteral("d")};
    // An empty value gives an empty list, while "\r\n" alone gives one empty line.
    QTest::newRow("empty: an empty list") << QString() << TPrior::List << QStringList();
    QTest::newRow("one empty line") << QStringLiteral("\r\n") << TPrior::Absent << QStringList{QString()};
    QTest::newRow("replaces the old lines")
        << QStringLiteral("new\r\n") << TPrior::List << QStringList{QStringLiteral("new")};
    QTest::newRow("replaces a simple variable")
        << QStringLiteral("new\r\n") << TPrior::Simple << QStringList{QStringLiteral("new")};
    // References are stored unexpanded even though X and the list Other exist, as set in
    // populateList.
    QTest::newRow("references stored as typed")
        << QStringLiteral("%X%\r\n$X$\r\n[Other]\r\n") << TPrior::Absent
        << QStringList{QStringLiteral("%X%"), QStringLiteral("$X$"), QStringLiteral("[Other]")};
}

void TstListActions::populateList() {
    QFETCH(QString, values);
    QFETCH(TPrior, prior);
    QFETCH(QStringList, lines);
    TheVariableManager().SetValue(QStringLiteral("X"), QStringLiteral("value of X"));
    TRuntimeVarOwner::AssignList(QStringLiteral("Other"), {QStringLiteral("o")});
    StorePrior(QStringLiteral("L"), prior);
    TPopulateList action;
    action.ListName = QStringLiteral("L");
    action.ListValues = values;
    TPanes panes;

    QVERIFY(Run(action, panes));
    // The name appears twice: as typed in brackets, then expanded after ":-"; the values are not
    // echoed.
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("PopulateList: [L] :-L")});
    QCOMPARE(ListLines(QStringLiteral("L")), lines);
}

// The shown name expands %X% to its value and [Pair] to the list's lines joined by "; ", while the
// unknown %Nope% stays as written, unlike the message box, which drops an unresolved reference.
void TstListActions::populateListShowsTheExpandedName() {
    TheVariableManager().SetValue(QStringLiteral("X"), QStringLiteral("1"));
    TRuntimeVarOwner::AssignList(QStringLiteral("Pair"), {QStringLiteral("a"), QStringLiteral("b")});
    const QString name = QStringLiteral("Out%X%[Pair]%Nope%");
    TPopulateList action;
    action.ListName = name;
    action.ListValues = QStringLiteral("line\r\n");
    TPanes panes;

    QVERIFY(Run(action, panes));
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("PopulateList: [Out%X%[Pair]%Nope%] :-Out1a; b%Nope%")});
    // The list is stored under the name as typed, not under the expanded name shown in the output.
    QCOMPARE(ListLines(name), QStringList{QStringLiteral("line")});
}

// Only a list prints its lines after the header; a missing list or a simple variable prints the
// header alone.
void TstListActions::outputList_data() {
    QTest::addColumn<TPrior>("prior");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("list") << TPrior::List << kOldLines;
    QTest::newRow("missing list: only the first line") << TPrior::Absent << QStringList();
    QTest::newRow("simple variable: only the first line") << TPrior::Simple << QStringList();
}

void TstListActions::outputList() {
    QFETCH(TPrior, prior);
    QFETCH(QStringList, lines);
    StorePrior(QStringLiteral("L"), prior);
    const QStringList before = Described();
    TOutputList action;
    // The padded, lower-case " l " still finds the list "L"; ListValues is ignored by this action.
    action.ListName = QStringLiteral(" l ");
    action.ListValues = QStringLiteral("ignored\r\n");
    TPanes panes;

    QVERIFY(Run(action, panes));
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("OutputList: [ l ] :-")} + lines);
    // Printing leaves the store exactly as it was.
    QCOMPARE(Described(), before);
}

void TstListActions::listLoad_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("lines");
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    // An empty file gives an empty list, not one empty line.
    QTest::newRow("empty file: empty list") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << ab;
    QTest::newRow("last line without a break") << QByteArray("a\r\nb") << ab;
    // In "d\r\r\ne" the lone CR ends "d" and the following CR LF ends an empty line, so one empty
    // line sits between "d" and "e".
    QTest::newRow("mixed breaks") << QByteArray("a\r\nb\rc\nd\r\r\ne")
                                  << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                 QStringLiteral("d"), QString(),           QStringLiteral("e")};
    QTest::newRow("empty lines kept") << QByteArray("\r\n\r\nx\n")
                                      << QStringList{QString(), QString(), QStringLiteral("x")};
    QTest::newRow("byte-order mark dropped") << QByteArray("\xef\xbb\xbf"
                                                           "a\r\nb\r\n")
                                             << ab;
    QTest::newRow("UTF-8") << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                         "e\n\xe6\x9d\xb1\xe4\xba\xac")
                           << QStringList{QStringLiteral("Grüße"), QStringLiteral("東京")};
    QTest::newRow("references kept as text") << QByteArray("%X% [L]\n") << QStringList{QStringLiteral("%X% [L]")};
    // Not UTF-8: the system's 8-bit code page, Windows-1252 in the tests' UTF-8 locale.
    QTest::newRow("Latin-1") << QByteArray("caf\xe9\r\nna\xefve")
                             << QStringList{QStringLiteral("café"), QStringLiteral("naïve")};
    QTest::newRow("Windows-1252 euro and quote")
        << QByteArray("\x80 5\r\nit\x92s") << QStringList{QStringLiteral("€ 5"), QStringLiteral("it’s")};
    QTest::newRow("Windows-1252 undefined bytes are C1 controls")
        << QByteArray("\x81\x8d\x8f\x90\x9d") << QStringList{QStringLiteral("\u0081\u008d\u008f\u0090\u009d")};
    // One byte that is not valid UTF-8 switches the whole file to the 8-bit code page, so even the
    // valid UTF-8 sequence earlier in it is read byte by byte.
    QTest::newRow("one stray byte makes the whole file 8-bit")
        << QByteArray("caf\xc3\xa9 \xe9") << QStringList{QStringLiteral("cafÃ© é")};
    QTest::newRow("UTF-16 LE with its mark") << QByteArray("\xff\xfe"
                                                           "c\0a\0f\0\xe9\0\r\0\n\0\xac\x20",
                                                           16)
                                             << QStringList{QStringLiteral("café"), QStringLiteral("€")};
    QTest::newRow("UTF-16 BE with its mark") << QByteArray("\xfe\xff\0c\0a\0f\0\xe9\0\n\x20\xac", 14)
                                             << QStringList{QStringLiteral("café"), QStringLiteral("€")};
    // A UTF-16 mark is trusted only on an even length with no lone surrogate; otherwise the file
    // is read as 8-bit and the mark bytes become ordinary characters.
    QTest::newRow("UTF-16 mark on an odd length is 8-bit") << QByteArray("\xff\xfe"
                                                                         "a")
                                                           << QStringList{QStringLiteral("ÿþa")};
    QTest::newRow("UTF-16 with a lone surrogate is 8-bit")
        << QByteArray("\xff\xfe\x00\xd8", 4) << QStringList{QStringLiteral("ÿþ\u0000Ø")};
}

void TstListActions::listLoad() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    QVERIFY(WriteBytes(fileName, content));
    // A prior list shows that loading replaces the old lines instead of adding to them.
    StorePrior(QStringLiteral("L"), TPrior::List);
    TListLoad action;
    action.ListFile = fileName;
    action.ListVar = QStringLiteral("L");
    TPanes panes;

    QVERIFY(Run(action, panes));
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("ListLoad: ") + fileName});
    QCOMPARE(ListLines(QStringLiteral("L")), lines);
    QVERIFY(action.Error.isEmpty());
}

void TstListActions::listLoadCreatesTheList_data() {
    QTest::addColumn<TPrior>("prior");
    QTest::newRow("absent") << TPrior::Absent;
    QTest::newRow("simple variable") << TPrior::Simple;
}

void TstListActions::listLoadCreatesTheList() {
    QFETCH(TPrior, prior);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    // One line, so the stored list must hold exactly one item.
    QVERIFY(WriteBytes(fileName, "x\r\n"));
    StorePrior(QStringLiteral("L"), prior);
    TListLoad action;
    action.ListFile = fileName;
    // The padded name is trimmed: the store ends with one list named "L", replacing a simple
    // variable of that name.
    action.ListVar = QStringLiteral(" L ");
    TPanes panes;

    QVERIFY(Run(action, panes));
    QCOMPARE(Described(), QStringList{QStringLiteral("L = [list] (1 items)")});
    QCOMPARE(ListLines(QStringLiteral("L")), QStringList{QStringLiteral("x")});
}

void TstListActions::listLoadWithoutFile_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << QStringLiteral("missing.txt");
    QTest::newRow("missing folder") << QStringLiteral("missing/list.txt");
    QTest::newRow("a folder is no file") << QStringLiteral("folder");
    // Stays empty instead of being joined to the folder, so the action gets an empty ListFile.
    QTest::newRow("empty path") << QString();
}

void TstListActions::listLoadWithoutFile() {
    QFETCH(QString, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    StorePrior(QStringLiteral("L"), TPrior::List);
    TListLoad action;
    // Relative names from the data are placed in the temporary folder.
    action.ListFile = file.isEmpty() ? QString() : dir.filePath(file);
    action.ListVar = QStringLiteral("L");
    TPanes panes;

    QVERIFY(!Run(action, panes));
    // All four cases give the same single line and fail without setting Error, and the old list is
    // kept.
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("ListLoad: File does not exists!")});
    QVERIFY(action.Error.isEmpty());
    QCOMPARE(ListLines(QStringLiteral("L")), kOldLines);
}

void TstListActions::listLoadUnreadableFile_data() {
    QTest::addColumn<bool>("oversized"); // else without read permission
    QTest::addColumn<QString>("reason");
    // An empty reason is contained in any text, so this row checks only that the error names the
    // file.
    QTest::newRow("no read permission") << false << QString();
    // A sparse file: its size is refused before a byte is read.
    QTest::newRow("larger than 512 MB") << true << QStringLiteral("512 MB a list file");
}

void TstListActions::listLoadUnreadableFile() {
    QFETCH(bool, oversized);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("secret.txt"));
    QVERIFY(WriteBytes(fileName, "hidden\r\n"));
    if (oversized) {
        // One byte past 512 MB, the smallest size that must be refused.
        QVERIFY(QFile(fileName).resize(qint64(512) * 1024 * 1024 + 1));
    } else {
        QVERIFY(QFile::setPermissions(fileName, QFileDevice::WriteOwner));
        // Some users can open the file despite the permission change; the test cannot fail the
        // action for them and skips.
        if (QFile(fileName).open(QIODevice::ReadOnly))
            QSKIP("this user may read files without read permission");
    }
    TListLoad action;
    action.ListFile = fileName;
    action.ListVar = QStringLiteral("Fresh");
    TPanes panes;

    QVERIFY(!Run(action, panes));
    // Unlike a missing file, an unreadable file prints its path and reports the cause through
    // Error.
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("ListLoad: ") + fileName});
    QVERIFY2(action.Error.contains(fileName) && action.Error.contains(reason), qPrintable(action.Error));
    // A failed load must not create the list.
    QCOMPARE(ListLines(QStringLiteral("Fresh")), QStringList{kNoList});
}

// Every byte of a Windows-1252 file becomes its own character, and ListSave writes each one as UTF-8.
void TstListActions::listLoadThenSaveKeepsEveryCharacter() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // All 128 byte values from 0x80 to 0xFF, one line in the loaded file.
    QByteArray highBytes;
    for (int byte = 0x80; byte <= 0xff; ++byte)
        highBytes += char(byte);
    const QString loadedFile = dir.filePath(QStringLiteral("cp1252.txt"));
    const QString savedFile = dir.filePath(QStringLiteral("utf8.txt"));
    QVERIFY(WriteBytes(loadedFile, "caf\xe9 \x80 \x92\r\n" + highBytes + "\r\n"));
    TPanes panes;
    TListLoad load;
    load.ListFile = loadedFile;
    load.ListVar = QStringLiteral("L");
    TListSave save;
    save.ListFile = savedFile;
    save.ListVar = QStringLiteral("L");

    QVERIFY(Run(load, panes));
    QVERIFY(Run(save, panes));
    const QByteArray saved = FileBytes(savedFile);
    QVERIFY(QUtf8StringView(saved).isValidUtf8());
    // The saved file ends with CR LF, so splitting yields the two lines plus an empty third part.
    const QStringList lines = QString::fromUtf8(saved).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("café € ’"));
    const QString high = lines[1];
    QCOMPARE(high.size(), highBytes.size());
    // As many distinct characters as bytes: no two bytes turned into the same character.
    QCOMPARE(QSet<QChar>(high.begin(), high.end()).size(), high.size());
    QVERIFY(!high.contains(QChar::ReplacementCharacter));
    QCOMPARE(high.right(96), QString::fromLatin1(highBytes.right(96))); // 0xA0-0xFF are Latin-1
    // The list holds only the two lines; the final break adds no empty one.
    QCOMPARE(ListLines(QStringLiteral("L")), lines.first(2));
}

void TstListActions::listSave_data() {
    QTest::addColumn<QStringList>("lines");
    // A null array means no file is written before the save; an empty array would write an empty
    // file.
    QTest::addColumn<QByteArray>("previous"); // null: no file before
    QTest::addColumn<QByteArray>("bytes");
    // Every line, the last and empty ones included, ends with CR LF, the text is written as UTF-8
    // and references stay as text.
    QTest::newRow("each line and CR LF") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("Grüße"),
                                                        QStringLiteral("%X% [L]")}
                                         << QByteArray()
                                         << QByteArray("a\r\n\r\nGr\xc3\xbc\xc3\x9f"
                                                       "e\r\n%X% [L]\r\n");
    // An empty list yields a file of zero bytes.
    QTest::newRow("empty list: empty file") << QStringList() << QByteArray() << QByteArray("");
    QTest::newRow("replaces a longer file")
        << QStringList{QStringLiteral("new")} << QByteArray("much longer previous content\r\nin two lines\r\n")
        << QByteArray("new\r\n");
}

void TstListActions::listSave() {
    QFETCH(QStringList, lines);
    QFETCH(QByteArray, previous);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    if (!previous.isNull())
        QVERIFY(WriteBytes(fileName, previous));
    TRuntimeVarOwner::AssignList(QStringLiteral("L"), lines);
    TListSave action;
    action.ListFile = fileName;
    // The lower-case "l" finds the list stored as "L".
    action.ListVar = QStringLiteral("l");
    TPanes panes;

    QVERIFY(Run(action, panes));
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("ListSave: ") + fileName});
    QCOMPARE(FileBytes(fileName), bytes);
    // Only list.txt may remain in the folder, so the save leaves no other file behind.
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("list.txt")});
    // Saving does not change the list.
    QCOMPARE(ListLines(QStringLiteral("L")), lines);
}

void TstListActions::listSaveFailures_data() {
    QTest::addColumn<QString>("file"); // "{dir}" stands for the temporary folder
    QTest::addColumn<QString>("listVar");
    // Whether the action gets past the folder check; it decides which first output line the test
    // expects.
    QTest::addColumn<bool>("folderFound");
    QTest::addColumn<QString>("error");
    const QString noError;
    QTest::newRow("missing folder") << QStringLiteral("{dir}/missing/list.txt") << QStringLiteral("L") << false
                                    << noError;
    // A bare name counts as having no folder, and nothing may be created in the working directory,
    // as checked at the end.
    QTest::newRow("bare file name") << QStringLiteral("list.txt") << QStringLiteral("L") << false << noError;
    QTest::newRow("empty path") << QString() << QStringLiteral("L") << false << noError;
    // The error quotes the name as typed, spaces included, and the simple variable S does not
    // count as a list.
    QTest::newRow("missing list") << QStringLiteral("{dir}/list.txt") << QStringLiteral(" Nope ") << true
                                  << QStringLiteral("List variable \" Nope \" not found.");
    QTest::newRow("simple variable") << QStringLiteral("{dir}/list.txt") << QStringLiteral("S") << true
                                     << QStringLiteral("List variable \"S\" not found.");
}

void TstListActions::listSaveFailures() {
    QFETCH(QString, file);
    QFETCH(QString, listVar);
    QFETCH(bool, folderFound);
    QFETCH(QString, error);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    file.replace(QStringLiteral("{dir}"), dir.path());
    StorePrior(QStringLiteral("L"), TPrior::List);
    StorePrior(QStringLiteral("S"), TPrior::Simple);
    const QStringList before = Described();
    TListSave action;
    action.ListFile = file;
    action.ListVar = listVar;
    TPanes panes;

    QVERIFY(!Run(action, panes));
    // When the folder is not found the action prints a fixed message and leaves Error empty; when
    // it is found, it prints the path and fails with Error.
    const QString firstLine =
        folderFound ? QStringLiteral("ListSave: ") + file : QStringLiteral("ListSave: File path not exists!");
    QCOMPARE(panes.Output.Lines(), QStringList{firstLine});
    QCOMPARE(action.Error, error);
    QCOMPARE(Described(), before);
    QCOMPARE(FolderEntries(dir.path()), QStringList());
    // A bare file name must not have produced a file relative to the working directory.
    QVERIFY(!QFile::exists(QStringLiteral("list.txt")));
}

// A folder at the target path makes the save fail with the path in Error, and the folder stays in
// place with nothing beside it.
void TstListActions::listSaveOntoFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    StorePrior(QStringLiteral("L"), TPrior::List);
    TListSave action;
    action.ListFile = target;
    action.ListVar = QStringLiteral("L");
    TPanes panes;

    QVERIFY(!Run(action, panes));
    QCOMPARE(panes.Output.Lines(), QStringList{QStringLiteral("ListSave: ") + target});
    QVERIFY2(action.Error.contains(target), qPrintable(action.Error));
    QVERIFY(QFileInfo(target).isDir());
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("folder")});
}

// A disk that fills up in the middle of the save: the previous file must survive whole.
void TstListActions::listSaveFullDiskKeepsTheFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    const QByteArray previous("previous content\r\n");
    QVERIFY(WriteBytes(fileName, previous));
    // 5000 lines of 100 characters, about 500 KB with breaks, well over the 64 KB limit set below.
    TRuntimeVarOwner::AssignList(QStringLiteral("L"), QStringList(5000, QString(100, u'x')));
    TListSave action;
    action.ListFile = fileName;
    action.ListVar = QStringLiteral("L");
    TPanes panes;

    bool saved = true;
    {
        // The run happens inside this block while `full` exists; the checks after it read the file
        // once the block has ended.
        const TFileSizeLimit full(64 * 1024);
        if (!full.Active())
            QSKIP("needs a file size limit to fill the disk");
        saved = Run(action, panes);
    }

    QVERIFY(!saved);
    QVERIFY2(action.Error.contains(fileName), qPrintable(action.Error));
    QCOMPARE(FileBytes(fileName), previous);
    // No partly written file may be left beside the old one.
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("list.txt")});
}

void TstListActions::listLineReplace_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("newValue");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("twice in a line") << QStringList{QStringLiteral("a-b-c"), QStringLiteral("none")}
                                     << QStringLiteral("-") << QStringLiteral("+")
                                     << QStringList{QStringLiteral("a+b+c"), QStringLiteral("none")};
    // Matching is case-sensitive: only the lower-case "abc" is replaced.
    QTest::newRow("letter case counts") << QStringList{QStringLiteral("Abc abc ABC")} << QStringLiteral("abc")
                                        << QStringLiteral("x") << QStringList{QStringLiteral("Abc x ABC")};
    // An empty target changes no line and still succeeds.
    QTest::newRow("empty target changes nothing")
        << QStringList{QStringLiteral("ab"), QString()} << QString() << QStringLiteral("x")
        << QStringList{QStringLiteral("ab"), QString()};
    QTest::newRow("empty new value removes") << QStringList{QStringLiteral("a b c")} << QStringLiteral(" ") << QString()
                                             << QStringList{QStringLiteral("abc")};
    // Replaced text is not searched again: each of the two "a" becomes "aa", giving four, with no
    // endless growth.
    QTest::newRow("replacement not searched again") << QStringList{QStringLiteral("aa")} << QStringLiteral("a")
                                                    << QStringLiteral("aa") << QStringList{QStringLiteral("aaaa")};
    // Brackets, percent signs, dots, stars and backslashes are plain characters in both target and
    // new value.
    QTest::newRow("special characters are plain text")
        << QStringList{QStringLiteral("[x]%y%.*")} << QStringLiteral("[x]") << QStringLiteral("%1\\0")
        << QStringList{QStringLiteral("%1\\0%y%.*")};
}

void TstListActions::listLineReplace() {
    QFETCH(QStringList, lines);
    QFETCH(QString, target);
    QFETCH(QString, newValue);
    QFETCH(QStringList, expected);
    // Set so that %y% in the list would be expanded if the action expanded lines; the expected
    // lines keep it as written.
    TheVariableManager().SetValue(QStringLiteral("y"), QStringLiteral("not substituted"));
    TRuntimeVarOwner::AssignList(QStringLiteral("L"), lines);
    TListLineRep action;
    action.ListVar = QStringLiteral("L");
    action.Target = target;
    action.NewValue = newValue;
    TPanes panes;

    QVERIFY(Run(action, panes));
    const QString first =
        QStringLiteral("ListLineReplace: [L] \"") + target + QStringLiteral("\" --> \"") + newValue + u'"';
    // Output is the header, "Lines" with the line count, then every resulting line.
    QCOMPARE(panes.Output.Lines(), QStringList({first, QStringLiteral("Lines %1").arg(lines.size())}) + expected);
    QCOMPARE(ListLines(QStringLiteral("L")), expected);
    QVERIFY(action.Error.isEmpty());
}

void TstListActions::listLineReplaceFailures_data() {
    QTest::addColumn<QString>("listVar");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("error");
    const QString first = QStringLiteral("ListLineReplace: [%1] \"a\" --> \"b\"");
    // A missing list and a simple variable both fail after the header alone, with the same "not
    // found" wording.
    QTest::newRow("missing list") << QStringLiteral("Nope") << QStringList{first.arg(QStringLiteral("Nope"))}
                                  << QStringLiteral("List variable \"Nope\" not found.");
    QTest::newRow("simple variable") << QStringLiteral("S") << QStringList{first.arg(QStringLiteral("S"))}
                                     << QStringLiteral("List variable \"S\" not found.");
    QTest::newRow("empty list") << QStringLiteral("Empty")
                                << QStringList{first.arg(QStringLiteral("Empty")), QStringLiteral("Lines 0")}
                                << QStringLiteral("List has no content");
}

void TstListActions::listLineReplaceFailures() {
    QFETCH(QString, listVar);
    QFETCH(QStringList, output);
    QFETCH(QString, error);
    StorePrior(QStringLiteral("S"), TPrior::Simple);
    // Gives "Empty" a list with no lines, which the empty-list row expects.
    TRuntimeVarOwner::ClearList(QStringLiteral("Empty"));
    const QStringList before = Described();
    TListLineRep action;
    action.ListVar = listVar;
    action.Target = QStringLiteral("a");
    action.NewValue = QStringLiteral("b");
    TPanes panes;

    QVERIFY(!Run(action, panes));
    QCOMPARE(panes.Output.Lines(), output);
    QCOMPARE(action.Error, error);
    // Every failure leaves the store as it was.
    QCOMPARE(Described(), before);
}

// Runs the tests with a core application, without a GUI.
QTEST_GUILESS_MAIN(TstListActions)
#include "tst_listactions.moc"
