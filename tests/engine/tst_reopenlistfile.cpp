/*
 * Tests the recent-files list, kept as an XML data packet with File and LastUsed fields. It covers
 * writing and reading back, reading lists from other writers, applying use, reopen and remove
 * changes, and updating the file on disk. Reading finds the fields by name and refuses a missing
 * or non-text File field, a path that is too long, and bytes that are not a packet.
 * UpdateReopenListFile applies changes to what it can read, writes the result, returns it and
 * replaces a file that is no usable list.
 */
#include "core/Error.h"
#include "engine/ReopenListFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using TKind = TReopenChange::TKind;

// Fixed times with milliseconds, so a round trip also shows that milliseconds are kept.
const QDateTime kEarlier(QDate(2024, 1, 2), QTime(3, 4, 5, 6));
const QDateTime kLater(QDate(2024, 6, 7), QTime(8, 9, 10, 11));
const QDateTime kNow(QDate(2025, 3, 4), QTime(5, 6, 7, 8));

QByteArray ListXml(const QByteArray& fields, const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
           "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

// The field layout the writer uses: File as text 255 wide, LastUsed as a date-time.
const QByteArray kOurFields = R"(<FIELD attrname="File" fieldtype="string" WIDTH="255"/>)"
                              R"(<FIELD attrname="LastUsed" fieldtype="dateTime"/>)";

} // namespace

// Lets QTest data columns and QFETCH hold these types.
Q_DECLARE_METATYPE(TReopenEntries)
Q_DECLARE_METATYPE(TReopenChange)

class TstReopenListFile : public QObject {
    Q_OBJECT
private slots:
    void writtenListReadsBack();
    void readListsOfOtherWriters_data();
    void readListsOfOtherWriters();
    void change_data();
    void change();
    void updateMakesOrReplacesTheFile_data();
    void updateMakesOrReplacesTheFile();
};

void TstReopenListFile::writtenListReadsBack() {
    // Covers characters XML must escape, an entry without a time and a path exactly as long as the
    // list stores; order must survive as well.
    const TReopenEntries entries{{QStringLiteral("/home/u/Grüße & \"q\" <x>.bwk"), kLater},
                                 {QStringLiteral("/no time.bwk"), QDateTime()},
                                 {QString(kReopenPathWidth, u'p'), kEarlier}};
    QCOMPARE(ReadReopenList(WriteReopenList(entries)), entries);
}

void TstReopenListFile::readListsOfOtherWriters_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TReopenEntries>("entries");
    QTest::addColumn<QString>("error");
    const TReopenEntries one{{QStringLiteral("/a.bwk"), kEarlier}};
    QTest::newRow("ours") << ListXml(kOurFields, R"(<ROW File="/a.bwk" LastUsed="2024-01-02T03:04:05.006"/>)") << one
                          << QString();
    // Field names match without regard to case or order, and other fields such as Note are
    // ignored.
    QTest::newRow("fields found by name, in any order and case, among others")
        << ListXml(R"(<FIELD attrname="Note" fieldtype="string" WIDTH="9"/>)"
                   R"(<FIELD attrname="lastused" fieldtype="dateTime"/><FIELD attrname="FILE" fieldtype="string"/>)",
                   R"(<ROW Note="n" lastused="2024-01-02T03:04:05.006" FILE="/a.bwk"/>)")
        << one << QString();
    // A row without LastUsed reads as a null time.
    QTest::newRow("no time") << ListXml(kOurFields, R"(<ROW File="/a.bwk"/>)")
                             << TReopenEntries{{QStringLiteral("/a.bwk"), QDateTime()}} << QString();
    QTest::newRow("no File field") << ListXml(R"(<FIELD attrname="LastUsed" fieldtype="dateTime"/>)", {})
                                   << TReopenEntries() << QStringLiteral("the list has no File field of its type");
    QTest::newRow("File field not text")
        << ListXml(R"(<FIELD attrname="File" fieldtype="i4"/><FIELD attrname="LastUsed" fieldtype="dateTime"/>)", {})
        << TReopenEntries() << QStringLiteral("the list has no File field of its type");
    // One character more than kReopenPathWidth is refused, not cut.
    QTest::newRow("path longer than the list stores")
        << ListXml(kOurFields, "<ROW File=\"" + QByteArray(kReopenPathWidth + 1, 'p') + "\"/>") << TReopenEntries()
        << QStringLiteral("a listed path is longer than 255 characters");
    QTest::newRow("not a packet") << QByteArray("/a.bwk\n") << TReopenEntries()
                                  << QStringLiteral("Unknown data packet format");
}

void TstReopenListFile::readListsOfOtherWriters() {
    QFETCH(QByteArray, bytes);
    QFETCH(TReopenEntries, entries);
    QFETCH(QString, error);
    // Rows without an error must read to the given entries; the others must throw the given
    // message.
    if (error.isEmpty())
        QCOMPARE(ReadReopenList(bytes), entries);
    else
        QCOMPARE(ErrorOf([&] { ReadReopenList(bytes); }), error);
}

void TstReopenListFile::change_data() {
    QTest::addColumn<TReopenEntries>("before");
    QTest::addColumn<TReopenChange>("change");
    QTest::addColumn<TReopenEntries>("after");
    const QString a = QStringLiteral("/a.bwk");
    const QString b = QStringLiteral("/b.bwk");
    // a is listed twice, so the rows can show which entry a change touches.
    const TReopenEntries listed{{a, kEarlier}, {b, kLater}, {a, kLater}};
    // A new path goes in front with the given time.
    QTest::newRow("use of a new path comes first")
        << listed << TReopenChange{TKind::Use, QStringLiteral("/c.bwk"), kNow}
        << TReopenEntries{{QStringLiteral("/c.bwk"), kNow}, {a, kEarlier}, {b, kLater}, {a, kLater}};
    // Use of a listed path changes nothing, not even its time.
    QTest::newRow("use of a listed path keeps its time") << listed << TReopenChange{TKind::Use, b, kNow} << listed;
    QTest::newRow("letter case makes another path")
        << TReopenEntries{{b, kLater}} << TReopenChange{TKind::Use, QStringLiteral("/B.bwk"), kNow}
        << TReopenEntries{{QStringLiteral("/B.bwk"), kNow}, {b, kLater}};
    // Reopen gives the entry its new time without moving it, and the entries for a keep theirs.
    QTest::newRow("reopen renews the time in place")
        << listed << TReopenChange{TKind::Reopen, b, kNow} << TReopenEntries{{a, kEarlier}, {b, kNow}, {a, kLater}};
    // Reopen of a path no longer listed puts it in front, like a new use.
    QTest::newRow("reopen of a path removed meanwhile lists it again")
        << TReopenEntries{{b, kLater}} << TReopenChange{TKind::Reopen, a, kNow}
        << TReopenEntries{{a, kNow}, {b, kLater}};
    // Remove drops both entries for a; removing an unlisted path leaves the list as it is.
    QTest::newRow("remove takes every entry of the path")
        << listed << TReopenChange{TKind::Remove, a, {}} << TReopenEntries{{b, kLater}};
    QTest::newRow("remove of a path not listed")
        << listed << TReopenChange{TKind::Remove, QStringLiteral("/c.bwk"), {}} << listed;
}

void TstReopenListFile::change() {
    QFETCH(TReopenEntries, before);
    QFETCH(TReopenChange, change);
    QFETCH(TReopenEntries, after);
    ApplyReopenChange(before, change);
    QCOMPARE(before, after);
}

void TstReopenListFile::updateMakesOrReplacesTheFile_data() {
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QStringList>("files");
    QTest::newRow("no file yet") << QByteArray() << QStringList{QStringLiteral("/new.bwk")};
    QTest::newRow("a list") << WriteReopenList({{QStringLiteral("/old.bwk"), kEarlier}})
                            << QStringList{QStringLiteral("/new.bwk"), QStringLiteral("/old.bwk")};
    QTest::newRow("a file that is no list")
        << QByteArray("recent:\n/old.bwk\n") << QStringList{QStringLiteral("/new.bwk")};
    // A list above kMaxReopenListBytes is not read and is replaced by a new one, just like a file
    // that is no list.
    QTest::newRow("a list larger than 4 MB")
        << WriteReopenList({{QStringLiteral("/old.bwk"), kEarlier}}) + QByteArray(kMaxReopenListBytes, ' ')
        << QStringList{QStringLiteral("/new.bwk")};
}

void TstReopenListFile::updateMakesOrReplacesTheFile() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, files);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("Recent.XML"));
    // Null content means no file is written before the update.
    if (!content.isNull())
        QVERIFY(WriteBytes(fileName, content));
    const TReopenEntries written = UpdateReopenListFile(fileName, {{TKind::Use, QStringLiteral("/new.bwk"), kNow}});
    const TReopenEntries onDisk = LoadReopenListFile(fileName);
    // The entries returned equal what a fresh load finds on disk.
    QCOMPARE(onDisk, written);
    QStringList listed;
    for (const TReopenEntry& entry : onDisk)
        listed.append(entry.File);
    QCOMPARE(listed, files);
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("Recent.XML")}); // the lock file is gone
}

QTEST_GUILESS_MAIN(TstReopenListFile)
#include "tst_reopenlistfile.moc"
