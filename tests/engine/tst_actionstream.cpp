/*
 * Tests the binary action stream, which holds a signature, the class name, an empty component
 * name, then named properties that each carry a type tag and a value, and ends with two zero
 * bytes. Writing an action and reading it back must give the same settings. Hand-built streams pin
 * down the byte layout and each string tag. Malformed or cut-short streams must fail with EBwError
 * and a fixed message. The last test goes through a job-table row, whose Class and Properties
 * fields hold the class name and the stream.
 */
#include "actions/AllActions.h"
#include "actions/flow/Comment.h"
#include "actions/flow/JumpEqual.h"
#include "actions/flow/Section.h"
#include "actions/output/OutputMessage.h"
#include "core/Error.h"
#include "engine/ActionStream.h"
#include "engine/JobTable.h"
#include "support/TestActions.h"
#include "support/TestSupport.h"

#include <QMetaProperty>
#include <QTest>

namespace {

// Casts a read action to the probe type and throws EBwError when the stream produced another
// class, so a wrong result fails the test with a message instead of a null pointer.
TProbeAction* Probe(const TJobPtr& action) {
    auto* probe = qobject_cast<TProbeAction*>(action.get());
    if (!probe)
        throw EBwError(QStringLiteral("not a probe"));
    return probe;
}

// Builds a length-prefixed string the way the stream stores names: one byte of length, then the
// bytes, so "end" becomes four bytes; the length must fit in one byte, which every name used here
// does.
QByteArray Short(const QByteArray& text) {
    return char(text.size()) + text;
}

} // namespace

class TstActionStream : public QObject {
    Q_OBJECT
private slots:
    // Both registries must be filled before any read, because reading looks the class name up
    // among registered actions (see the unknown-class row).
    void initTestCase() {
        RegisterAllActions();
        RegisterTestActions();
    }
    void everyValueKindRoundTrips_data();
    void everyValueKindRoundTrips();
    void emptySettingsAreLeftOutAndReadBackEmpty();
    void layoutOfASmallAction();
    void everyStringTagIsRead_data();
    void everyStringTagIsRead();
    void malformedStreamsAreRejected_data();
    void malformedStreamsAreRejected();
    void everyTruncationIsRejected();
    void rowConversions();
};

// Each row picks values at the edges of a number size: -128 and 127 still fit in one byte, 32767
// in two, while -32769 needs four; the long strings pass 255 characters, so a one-byte length
// can't hold them.
void TstActionStream::everyValueKindRoundTrips_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("short ascii, int8") << "hello" << -128 << true << QStringList{"a", "", "c"};
    QTest::newRow("long ascii, int16") << QString(300, u'x') << 32767 << false << QStringList{QString(256, u'y')};
    // The lowest int is written as -2147483647 - 1 because 2147483648 on its own is not an int
    // literal.
    QTest::newRow("non-ascii, int32") << QStringLiteral("Grüße 日本 \r\n\t\"") << -2147483647 - 1 << true
                                      << QStringList{"ü"};
    QTest::newRow("int8 edge") << "a" << 127 << false << QStringList{};
    QTest::newRow("int16 edge") << "b" << -32769 << true << QStringList{"x"};
}

void TstActionStream::everyValueKindRoundTrips() {
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(bool, flag);
    QFETCH(QStringList, lines);
    TProbeAction probe;
    probe.Text = text;
    probe.Number = number;
    probe.Flag = flag;
    probe.Lines = lines;
    // The read copy is a new object found by its class name, so every field compared below must
    // have survived the bytes.
    const TJobPtr copy = ReadActionStream(WriteActionStream(probe));
    TProbeAction* read = Probe(copy);
    QCOMPARE(read->Text, text);
    QCOMPARE(read->Number, number);
    QCOMPARE(read->Flag, flag);
    QCOMPARE(read->Lines, lines);
    // ActionName is never set on the probe, yet the copy reports "Probe", so reading sets it from
    // the class.
    QCOMPARE(read->ActionName, QStringLiteral("Probe"));
}

void TstActionStream::emptySettingsAreLeftOutAndReadBackEmpty() {
    TProbeAction probe;
    // DecodeActionStream parses class, component and property list without building an action,
    // which shows which properties were written.
    const TStreamedObject stored = DecodeActionStream(WriteActionStream(probe));
    QCOMPARE(stored.ClassName, QStringLiteral("TProbeAction"));
    QVERIFY(stored.ComponentName.isEmpty());
    QStringList names;
    for (const auto& property : stored.Properties)
        names.append(property.Name);
    // The default Text and Lines are empty and left out, while Number and Flag are written even at
    // their default values.
    QCOMPARE(names, QStringList({"Number", "Flag"}));
    probe.Lines = {QStringLiteral("l")};
    // A string list is stored under its name with ".Strings" added, after the other properties.
    QCOMPARE(DecodeActionStream(WriteActionStream(probe)).Properties.last().Name, QStringLiteral("Lines.Strings"));

    TOutputMessage empty;
    const TJobPtr copy = ReadActionStream(WriteActionStream(empty));
    QVERIFY(static_cast<TOutputMessage*>(copy.get())->OutString.isEmpty());
    QCOMPARE(copy->ActionName, QStringLiteral("OutputMessage"));
}

void TstActionStream::layoutOfASmallAction() {
    TSection section;
    section.SectionName = QStringLiteral("end");
    // Expected bytes: signature, class name, empty component name, property name, the tag for a
    // short string, the value, then one zero byte closing the property list and one closing the
    // child list, as the "children" row below shows.
    const QByteArray expected =
        "TPF0" + Short("TSection") + Short("") + Short("SectionName") + "\x06" + Short("end") + QByteArray(2, '\0');
    QCOMPARE(WriteActionStream(section), expected);
}

void TstActionStream::everyStringTagIsRead_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("text");
    // One row for each string tag the reader accepts; the long forms carry a four-byte length, low
    // byte first, so "\x02\0\0\0" is 2; for utf-8 it counts bytes (two for ü), for wide strings
    // two-byte units.
    QTest::newRow("short string") << QByteArray("\x06\x02hi", 4) << "hi";
    QTest::newRow("long string") << QByteArray("\x0c\x02\0\0\0hi", 7) << "hi";
    QTest::newRow("utf-8 string") << QByteArray("\x14\x02\0\0\0\xc3\xbc", 7) << QStringLiteral("ü");
    QTest::newRow("wide string") << QByteArray("\x12\x02\0\0\0h\0\xfc\0", 9) << QStringLiteral("hü");
    // A leading byte-order mark is read as a character, not dropped.
    QTest::newRow("leading byte-order mark kept")
        << QByteArray("\x12\x02\0\0\0\xff\xfeh\0", 9) << QStringLiteral("\uFEFFh");
    // The single unit has no partner and is read as the replacement character U+FFFD.
    QTest::newRow("lone surrogate") << QByteArray("\x12\x01\0\0\0\x00\xd8", 7) << QStringLiteral("\uFFFD");
}

void TstActionStream::everyStringTagIsRead() {
    QFETCH(QByteArray, value);
    QFETCH(QString, text);
    // Each value is wrapped in a one-property TComment stream, so a row only supplies the tag and
    // its bytes.
    const QByteArray stream = "TPF0" + Short("TComment") + Short("") + Short("Comment") + value + QByteArray(2, '\0');
    const TJobPtr action = ReadActionStream(stream);
    QCOMPARE(static_cast<TComment*>(action.get())->Comment, text);
}

void TstActionStream::malformedStreamsAreRejected_data() {
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("error");
    // A valid TComment header shared by the rows, each of which adds a faulty property or ending.
    const QByteArray comment = "TPF0" + Short("TComment") + Short("");
    const QByteArray end(2, '\0');
    QTest::newRow("signature") << QByteArray("TPF1") + Short("TComment") + Short("") + end
                               << "Action stream: invalid signature";
    QTest::newRow("empty class") << QByteArray("TPF0") + Short("") + Short("") + end
                                 << "Action stream: empty class name";
    QTest::newRow("unknown class") << "TPF0" + Short("TNoSuchAction") + Short("") + end
                                   << "Class TNoSuchAction not found";
    QTest::newRow("unknown property") << comment + Short("Colour") + "\x06\x01x" + end
                                      << "Error reading TComment.Colour: Property Colour does not exist";
    // This tag is known but doesn't fit a text property, unlike tag 5 below, which the reader
    // doesn't support at all.
    QTest::newRow("wrong value kind") << comment + Short("Comment") + "\x09" + end
                                      << "Error reading TComment.Comment: Invalid property value";
    // "Comment.Strings" reaches the Comment property, but a list is refused for a text.
    QTest::newRow("list for a text") << comment + Short("Comment.Strings") + QByteArray("\x01\x06\x01x\0", 5) + end
                                     << "Error reading TComment.Comment: Invalid property value";
    QTest::newRow("unsupported tag") << comment + Short("Comment") + "\x05" + end
                                     << "Action stream: unsupported value type 5 for property Comment";
    // After the zero that closes the properties, a non-zero byte starts a child object, which an
    // action may not hold.
    QTest::newRow("children") << comment + QByteArray("\0\x01", 2) << "Action stream: TComment holds child objects";
    QTest::newRow("trailing bytes") << comment + end + "x"
                                    << "Action stream: unexpected bytes after the end of TComment";
    // The length claims far more bytes than remain, and reading stops at byte 27, where the text
    // would begin: 4 signature + 9 "TComment" + 1 empty name + 8 "Comment" + 1 tag + 4 length.
    QTest::newRow("huge length") << comment + Short("Comment") + "\x0c\xff\xff\xff\xff" + end
                                 << "Action stream truncated at byte 27";
}

void TstActionStream::malformedStreamsAreRejected() {
    QFETCH(QByteArray, stream);
    QFETCH(QString, error);
    // ErrorOf runs the read and returns the text of the error it throws.
    QCOMPARE(ErrorOf([&] { ReadActionStream(stream); }), error);
}

void TstActionStream::everyTruncationIsRejected() {
    TProbeAction probe;
    // 300 characters need a long string, 70000 is beyond two bytes, and the lines add a list, so
    // the cut points fall inside each kind of value.
    probe.Text = QString(300, u'q');
    probe.Number = 70000;
    probe.Lines = {QStringLiteral("one"), QStringLiteral("zwei ü")};
    const QByteArray stream = WriteActionStream(probe);
    // Every proper prefix, from zero bytes to one short of the end, must throw EBwError rather
    // than yield a partial action.
    for (qsizetype size = 0; size < stream.size(); ++size)
        QVERIFY_THROWS_EXCEPTION(EBwError, ReadActionStream(stream.first(size)));
}

void TstActionStream::rowConversions() {
    TJobTable table;
    TJumpIfEqual jump;
    jump.Variable = QStringLiteral("%x%");
    jump.Value = QStringLiteral("1");
    jump.Section = QStringLiteral("top");
    // The row name "JumpEquals" differs from the class, and the row stores the action's class name
    // and stream beside it.
    table.InsertActionRow(QStringLiteral("JumpEquals"), QStringLiteral("s"), &jump, 2);
    const TJobPtr read = ReadActionFromRow(table);
    auto* copy = qobject_cast<TJumpIfEqual*>(read.get());
    QVERIFY(copy);
    QCOMPARE(copy->Variable, jump.Variable);
    QCOMPARE(copy->Section, jump.Section);
    // ActionName comes from the stored class, not from the row's Name field.
    QCOMPARE(copy->ActionName, QStringLiteral("JumpIfEqual"));

    table.Edit();
    // The Class field keeps at most 15 characters, so the 17-character name is cut to
    // "TABCDEFGHIJKLMN" when posted.
    table.SetValue(table.F().Class, QStringLiteral("TABCDEFGHIJKLMNOP"));
    table.Post();
    QCOMPARE(table.AsString(table.F().Class), QStringLiteral("TABCDEFGHIJKLMN"));
    // ReadActionFromRow throws for an unregistered class, while RowToAction returns false and
    // reports the reason through its out string.
    QVERIFY_THROWS_EXCEPTION(EBwError, ReadActionFromRow(table));
    QString failure;
    QVERIFY(!RowToAction(table, failure));
    QCOMPARE(failure, QStringLiteral("Class TABCDEFGHIJKLMN not registered!"));

    table.Edit();
    // The lower-case class name is still found, since the failure that follows comes from the
    // stream, which holds only the signature.
    table.SetValue(table.F().Class, QStringLiteral("tjumpifequal"));
    table.SetValue(table.F().Properties, QByteArray("TPF0"));
    table.Post();
    QVERIFY(!RowToAction(table, failure));
    QVERIFY(failure.startsWith(QStringLiteral("Action stream truncated")));
}

QTEST_GUILESS_MAIN(TstActionStream)
#include "tst_actionstream.moc"
