/*
 * Tests the shared variable store reached through TheVariableManager and the TRuntimeVarOwner
 * helpers built on it. Names are trimmed of blanks and control characters and compared without
 * case, and the first spelling stored is the one kept. A name holds either a simple value or a
 * list, and assigning the other kind replaces it. init clears the store before each test, so the
 * entry counts taken through DescribeVariables start from nothing. Further tests cover list
 * operations, copying a list into a pane, environment reads, and saving a list to a file,
 * including the errors raised and the files left when saving fails.
 */
#include "core/Error.h"
#include "engine/TextPane.h"
#include "engine/VariableAction.h"
#include "engine/VariableManager.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// ErrorOf runs the lookup and returns the text of the error it raised, which the tests compare
// with the expected message.
QString FindListFailure(const QString& name) {
    return ErrorOf([&] { TRuntimeVarOwner::FindList(name); });
}

QStringList Described() {
    // Starts with a stale line so the tests show that DescribeVariables replaces the list's
    // contents: an empty store yields an empty list.
    QStringList lines{QStringLiteral("stale line")};
    TheVariableManager().DescribeVariables(lines);
    return lines;
}

} // namespace

class TstVariableStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void normalizeName_data();
    void normalizeName();
    void namesAreTrimmedAndCaseInsensitive_data();
    void namesAreTrimmedAndCaseInsensitive();
    void firstSpellingIsKept();
    void valuesComeBackUnchanged();
    void simpleValueReplacesList();
    void listReplacesSimpleValue();
    void getValueClearsItsOutput();
    void findListFailure_data();
    void findListFailure();
    void describeVariables();
    void describeEmptyStore();
    void listOperations();
    void appendListToPane();
    void readEnvironmentVariable();
    void saveListToFile();
    void saveListReplacesTheFile();
    void saveListIntoMissingFolder();
    void saveMissingList();
};

void TstVariableStore::init() {
    TheVariableManager().Clear();
}

void TstVariableStore::normalizeName_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QStringLiteral("Count") << QStringLiteral("Count");
    QTest::newRow("blanks") << QStringLiteral("  Count  ") << QStringLiteral("Count");
    // Control characters at the ends are trimmed like blanks, while row 422 shows that a no-break
    // space is kept.
    QTest::newRow("control characters") << QStringLiteral("\t\r\nCount\x01\x1f") << QStringLiteral("Count");
    QTest::newRow("inner blanks kept") << QStringLiteral(" my  var ") << QStringLiteral("my  var");
    QTest::newRow("only blanks") << QStringLiteral(" \t ") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("no-break space is no blank") << QStringLiteral("\u00a0x\u00a0") << QStringLiteral("\u00a0x\u00a0");
}

void TstVariableStore::normalizeName() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(TVariableManager::NormalizeName(name), expected);
}

void TstVariableStore::namesAreTrimmedAndCaseInsensitive_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::newRow("other case") << QStringLiteral("Count") << QStringLiteral("cOUNT");
    QTest::newRow("blanks when stored") << QStringLiteral(" \tCount ") << QStringLiteral("Count");
    QTest::newRow("blanks when asked") << QStringLiteral("Count") << QStringLiteral("\r\n count \t");
    // Case folding also covers non-ASCII letters.
    QTest::newRow("non-ASCII letters") << QStringLiteral("Ärger") << QStringLiteral("äRGER");
}

void TstVariableStore::namesAreTrimmedAndCaseInsensitive() {
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    TVariableManager& store = TheVariableManager();
    // Entries on both sides of the tested name in alphabetical order, so the lookup must pick it
    // out from among neighbours.
    store.SetValue(QStringLiteral("Aardvark"), QStringLiteral("first"));
    store.SetValue(stored, QStringLiteral("value"));
    store.SetValue(QStringLiteral("Zebra"), QStringLiteral("last"));

    QString value;
    QVERIFY(store.GetValue(asked, value));
    QCOMPARE(value, QStringLiteral("value"));

    store.SetValue(asked, QStringLiteral("changed"));
    // Still three entries: setting the value under another spelling updated the existing one
    // instead of adding a fourth.
    QCOMPARE(Described().size(), 3);
    QVERIFY(store.GetValue(stored, value));
    QCOMPARE(value, QStringLiteral("changed"));
}

void TstVariableStore::firstSpellingIsKept() {
    TVariableManager& store = TheVariableManager();
    store.SetValue(QStringLiteral(" Count "), QStringLiteral("1"));
    // The value changes, but DescribeVariables still shows "Count" as first stored, without its
    // blanks.
    store.SetValue(QStringLiteral("count"), QStringLiteral("2"));
    store.GetOrCreateList(QStringLiteral("ITEMS")) = QStringList{QStringLiteral("x")};
    store.SetValue(QStringLiteral("items"), QStringLiteral("now simple"));
    QCOMPARE(Described(), (QStringList{QStringLiteral("Count = 2"), QStringLiteral("ITEMS = now simple")}));
}

void TstVariableStore::valuesComeBackUnchanged() {
    // Outer blanks, a line break, a tab, non-ASCII text and a reference: values, unlike names, are
    // stored and returned untouched.
    const QString value = QStringLiteral("  two\r\nlines, tab\t, 東京, %Name%  ");
    TheVariableManager().SetValue(QStringLiteral("Raw"), value);
    QString read;
    QVERIFY(TheVariableManager().GetValue(QStringLiteral("Raw"), read));
    QCOMPARE(read, value);
}

void TstVariableStore::simpleValueReplacesList() {
    TVariableManager& store = TheVariableManager();
    store.GetOrCreateList(QStringLiteral("Files")) = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    // Differs in case and has a trailing blank yet names the same entry. The list goes away, and
    // the name now holds the simple value.
    store.SetValue(QStringLiteral("files "), QStringLiteral("one"));

    QCOMPARE(Described().size(), 1);
    QVERIFY(!store.FindList(QStringLiteral("Files")));
    QString value;
    QVERIFY(store.GetValue(QStringLiteral("Files"), value));
    QCOMPARE(value, QStringLiteral("one"));
    QCOMPARE(FindListFailure(QStringLiteral("Files")), QStringLiteral("List variable \"Files\" not found."));
}

void TstVariableStore::listReplacesSimpleValue() {
    TVariableManager& store = TheVariableManager();
    store.SetValue(QStringLiteral("Files"), QStringLiteral("one"));
    // Turning a simple value into a list starts the list empty, and GetValue then fails and clears
    // its output.
    QStringList& list = store.GetOrCreateList(QStringLiteral("FILES"));

    QVERIFY(list.isEmpty());
    QCOMPARE(Described().size(), 1);
    QString value = QStringLiteral("junk");
    QVERIFY(!store.GetValue(QStringLiteral("Files"), value));
    QVERIFY(value.isEmpty());
    list.append(QStringLiteral("added through the reference"));
    QCOMPARE(TRuntimeVarOwner::FindList(QStringLiteral("files")),
             QStringList{QStringLiteral("added through the reference")});
    // GetOrCreateList returns the same object for an existing list, so lines added through an
    // earlier reference are what FindList sees.
    QCOMPARE(&store.GetOrCreateList(QStringLiteral("Files")), &list);
}

void TstVariableStore::getValueClearsItsOutput() {
    QString value = QStringLiteral("junk");
    // A failed lookup clears the output and creates no entry.
    QVERIFY(!TheVariableManager().GetValue(QStringLiteral("Absent"), value));
    QVERIFY(value.isEmpty());
    QCOMPARE(Described(), QStringList()); // asking added nothing
}

void TstVariableStore::findListFailure_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("absent") << QStringLiteral("x");
    QTest::newRow("simple") << QStringLiteral("Simple");
    // The error names the text as passed, blanks and case included. The count of 1 after each row
    // shows that a failed lookup adds nothing.
    QTest::newRow("name as given, with blanks") << QStringLiteral(" simple ");
    QTest::newRow("empty") << QString();
}

void TstVariableStore::findListFailure() {
    QFETCH(QString, name);
    TheVariableManager().SetValue(QStringLiteral("Simple"), QStringLiteral("v"));
    QCOMPARE(FindListFailure(name), QStringLiteral("List variable \"%1\" not found.").arg(name));
    QCOMPARE(Described().size(), 1);
}

void TstVariableStore::describeVariables() {
    TVariableManager& store = TheVariableManager();
    store.SetValue(QStringLiteral("gamma"), QStringLiteral("x = y"));
    store.GetOrCreateList(QStringLiteral("Beta")) =
        QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    store.SetValue(QStringLiteral("alpha"), QString());
    store.GetOrCreateList(QStringLiteral("delta"));
    // Entries come out sorted by name without regard to case. Lists show their item count, and
    // simple values appear verbatim even when they contain " = ".
    QCOMPARE(Described(), (QStringList{QStringLiteral("alpha = "), QStringLiteral("Beta = [list] (3 items)"),
                                       QStringLiteral("delta = [list] (0 items)"), QStringLiteral("gamma = x = y")}));
}

void TstVariableStore::describeEmptyStore() {
    QCOMPARE(Described(), QStringList());
}

void TstVariableStore::listOperations() {
    const QStringList lines{QStringLiteral("one"), QString(), QStringLiteral("three")};
    // Empty lines survive assignment. FindList and ListVariable both return the stored lines,
    // FindList under a different case.
    TRuntimeVarOwner::AssignList(QStringLiteral("L"), lines);
    QCOMPARE(TRuntimeVarOwner::FindList(QStringLiteral("l")), lines);
    QCOMPARE(TRuntimeVarOwner::ListVariable(QStringLiteral("L")), lines);

    TRuntimeVarOwner::ClearList(QStringLiteral("L"));
    QVERIFY(TRuntimeVarOwner::FindList(QStringLiteral("L")).isEmpty());
    // ClearList empties an existing list and creates an empty one for a new name, as the
    // description shows.
    TRuntimeVarOwner::ClearList(QStringLiteral("Fresh"));
    QCOMPARE(Described(),
             (QStringList{QStringLiteral("Fresh = [list] (0 items)"), QStringLiteral("L = [list] (0 items)")}));
}

void TstVariableStore::appendListToPane() {
    TheVariableManager().GetOrCreateList(QStringLiteral("L")) = QStringList{QStringLiteral("a"), QStringLiteral("b")};
    TheVariableManager().SetValue(QStringLiteral("S"), QStringLiteral("simple"));
    TMemoryPane pane;
    pane.AddLine(QStringLiteral("before"));

    // Only " l " matches a list. A simple value, an absent name and a null pane each add nothing,
    // and the count of 2 shows that the absent name was not created.
    TRuntimeVarOwner::AppendListToPane(QStringLiteral(" l "), &pane);
    TRuntimeVarOwner::AppendListToPane(QStringLiteral("S"), &pane);
    TRuntimeVarOwner::AppendListToPane(QStringLiteral("Absent"), &pane);
    TRuntimeVarOwner::AppendListToPane(QStringLiteral("L"), nullptr);

    QCOMPARE(pane.Lines(), (QStringList{QStringLiteral("before"), QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(Described().size(), 2);
}

void TstVariableStore::readEnvironmentVariable() {
    qputenv("BW_STORE_ENV", "value with blanks ");
    qunsetenv("BW_STORE_UNSET");
    // The value comes back untrimmed, while an unset name and an empty name both give an empty
    // string.
    QCOMPARE(TRuntimeVarOwner::ReadEnvironmentVariable(QStringLiteral("BW_STORE_ENV")),
             QStringLiteral("value with blanks "));
    QCOMPARE(TRuntimeVarOwner::ReadEnvironmentVariable(QStringLiteral("BW_STORE_UNSET")), QString());
    QCOMPARE(TRuntimeVarOwner::ReadEnvironmentVariable(QString()), QString());
}

void TstVariableStore::saveListToFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    TRuntimeVarOwner::AssignList(QStringLiteral("L"), {QStringLiteral("a"), QString(), QStringLiteral("Grüße")});
    TRuntimeVarOwner::AssignList(QStringLiteral("NoLines"), {});

    TRuntimeVarOwner::SaveListToFile(QStringLiteral("l"), fileName);
    // Each line, the last included, ends in CR LF and is written as UTF-8. The empty line becomes
    // a bare CR LF.
    QCOMPARE(FileBytes(fileName), QByteArray("a\r\n\r\nGr\xc3\xbc\xc3\x9f"
                                             "e\r\n"));

    const QString emptyName = dir.filePath(QStringLiteral("empty.txt"));
    // An empty list still creates the file, with zero bytes.
    TRuntimeVarOwner::SaveListToFile(QStringLiteral("NoLines"), emptyName);
    QVERIFY(QFile::exists(emptyName));
    QCOMPARE(FileBytes(emptyName), QByteArray());
}

void TstVariableStore::saveListReplacesTheFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    QFile old(fileName);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The earlier content is longer than the new one, so matching bytes prove that the file is
    // truncated rather than overwritten in place.
    old.write("a much longer previous content\r\nwith two lines\r\n");
    old.close();

    TRuntimeVarOwner::AssignList(QStringLiteral("L"), {QStringLiteral("new")});
    TRuntimeVarOwner::SaveListToFile(QStringLiteral("L"), fileName);
    QCOMPARE(FileBytes(fileName), QByteArray("new\r\n"));
}

void TstVariableStore::saveListIntoMissingFolder() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("missing/list.txt"));
    TRuntimeVarOwner::AssignList(QStringLiteral("L"), {QStringLiteral("a")});
    // The folder "missing" is not created: the error must name the path, and the temporary
    // directory, hidden entries included, must stay empty, so no folder or partial file is left.
    const QString error = ErrorOf([&] { TRuntimeVarOwner::SaveListToFile(QStringLiteral("L"), fileName); });
    QVERIFY2(error.contains(fileName), qPrintable(error));
    QVERIFY(!QFile::exists(fileName));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList());
}

void TstVariableStore::saveMissingList() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    TheVariableManager().SetValue(QStringLiteral("S"), QStringLiteral("simple"));
    // Saving a name that holds a simple value raises EBwError and leaves no file behind.
    QVERIFY_THROWS_EXCEPTION(EBwError, TRuntimeVarOwner::SaveListToFile(QStringLiteral("S"), fileName));
    QVERIFY(!QFile::exists(fileName));
}

QTEST_GUILESS_MAIN(TstVariableStore)
#include "tst_variablestore.moc"
