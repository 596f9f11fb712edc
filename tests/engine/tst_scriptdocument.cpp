/*
 * Tests for reading and writing script documents. A document is a data packet followed by an
 * optional trailer: UTF-8 metadata, its byte length as a 32-bit little-endian number, and an
 * 8-byte mark. WriteScriptDocument writes a binary packet and WritePlainScriptDocument writes XML;
 * either adds the trailer only when the metadata is not empty. Loads from a file and from bytes
 * must agree on the metadata or the error, and a failed load must leave the table as it was. A
 * failed save must leave the previous file and the folder's entries unchanged.
 */
#include "core/Error.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptMetadata.h"
#include "support/ScriptFixture.h"
#include "support/TestSupport.h"
#include "table/DataPacket.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <functional>

namespace {

// The trailer ends in these 8 bytes, so the smallest possible trailer is 12 bytes: a 4-byte length
// plus this mark.
const QByteArray kMark = QByteArrayLiteral("CDSMETA1");

// Writes the value as exactly 4 little-endian bytes, the byte order of the trailer's length field.
QByteArray U32(quint32 value) {
    char raw[4];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 4);
}

// Builds the layout packet, metadata, metadata size and mark, so a reader can find the metadata by
// counting back from the end.
QByteArray WithTrailer(const QByteArray& packet, const QByteArray& metadata) {
    return packet + metadata + U32(quint32(metadata.size())) + kMark;
}

QByteArray RichBinaryPacket() {
    TJobTable table;
    FillRichTable(table);
    return WriteBinaryPacket(table);
}

QByteArray RichXmlPacket() {
    TJobTable table;
    FillRichTable(table);
    return WriteXmlPacket(table);
}

// What a load gives back, or why it failed.
QString Outcome(TJobTable& table, const std::function<QString(TJobTable&)>& load) {
    // Turns success and EBwError into comparable strings. Any other exception still propagates and
    // fails the test.
    try {
        return QStringLiteral("metadata: ") + load(table);
    } catch (const EBwError& error) {
        return QStringLiteral("error: ") + error.Message();
    }
}

QStringList Entries(const QString& folder) {
    // Hidden entries are included so that leftover temporary files from a save are counted too.
    // Sorting by name makes the lists comparable.
    return QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden, QDir::Name);
}

// A table whose last stored bytes read like a trailer: a text field ending in a zero length and the mark.
void FillTrailerLikeTable(TJobTable& table) {
    // Takes the job table's columns plus one extra text column. The single row leaves every field
    // empty except the new one, whose 12 characters are four zero characters and the mark.
    QList<TFieldDef> fields = TJobTable::FieldDefs();
    fields.append({QStringLiteral("Tail"), TFieldType::String, 0});
    TRecordValues row(static_cast<size_t>(fields.size()));
    row.back() = QString(QLatin1StringView("\0\0\0\0CDSMETA1", 12));
    TMemTable source;
    source.LoadData(fields, {row});
    // Loading the written packet gives the table that extra column, so writing it again reproduces
    // the trailer-like ending.
    table.LoadScriptPacket(WriteBinaryPacket(source));
}

} // namespace

class TstScriptDocument : public QObject {
    Q_OBJECT

private slots:
    void bothFormsRoundTrip_data();
    void bothFormsRoundTrip();
    void trailer_data();
    void trailer();
    void plainDocumentSavedAgainGetsATrailer();
    void emptyMetadataWritesABarePacket_data();
    void emptyMetadataWritesABarePacket();
    void missingFileNamesTheFile();
    void failedSaveKeepsThePreviousFile_data();
    void failedSaveKeepsThePreviousFile();
};

void TstScriptDocument::bothFormsRoundTrip_data() {
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("metadata");
    // A title with quotes, a backslash, a tab and non-ASCII text checks that the metadata survives
    // both writers and the reader unchanged.
    const QString titled =
        BuildScriptMetadata(QStringLiteral("Grüße \"aus\" \\ 東京\t"), QDateTime(QDate(2025, 12, 28), QTime(14, 5, 9)));
    QTest::newRow("trailer form") << false << titled;
    QTest::newRow("plain packet form") << true << QString();
    QTest::newRow("plain packet form with a title") << true << titled;
}

void TstScriptDocument::bothFormsRoundTrip() {
    QFETCH(bool, plain);
    QFETCH(QString, metadata);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("script.bwk"));
    TJobTable before, rich, loaded;
    FillBeforeTable(before);
    FillRichTable(rich);
    // The file already exists before the write under test, so the test checks replacing a file
    // rather than creating one.
    WriteScriptDocument(before, fileName, QStringLiteral("{}"));

    if (plain)
        WritePlainScriptDocument(rich, fileName, metadata);
    else
        WriteScriptDocument(rich, fileName, metadata);

    const QByteArray bytes = FileBytes(fileName);
    // The plain form writes an XML packet and the trailer form a binary one. Either gets the mark
    // at its end only when the metadata is not empty.
    QCOMPARE(bytes.startsWith("<?xml"), plain);
    QCOMPARE(bytes.endsWith(kMark), !metadata.isEmpty());
    QCOMPARE(ReadScriptDocument(loaded, fileName), metadata);
    QCOMPARE(Dump(loaded), Dump(rich));
    QVERIFY(loaded.Active());
    // The folder must hold only the document afterwards, with no temporary or backup files left
    // behind.
    QCOMPARE(Entries(dir.path()), QStringList{QStringLiteral("script.bwk")});
}

void TstScriptDocument::trailer_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error"); // empty: the load succeeds with the rich table
    QTest::addColumn<QString>("metadata");

    const QByteArray packet = RichBinaryPacket();
    const quint32 p = quint32(packet.size());
    const QByteArray metadata = QStringLiteral(R"({"Title":"Grüße"})").toUtf8();
    const QString tooSmall = QStringLiteral("File too small"), corrupt = QStringLiteral("Corrupt metadata trailer");
    const QString emptyPacket = QStringLiteral("Empty data packet");

    // Anything shorter than 12 bytes is too small, even 3 bytes followed by the mark (11 bytes).
    QTest::newRow("empty file") << QByteArray() << tooSmall << QString();
    QTest::newRow("11 bytes") << QByteArray(11, 'x') << tooSmall << QString();
    QTest::newRow("11 bytes ending in the mark") << QByteArray("abc" + kMark) << tooSmall << QString();
    // At 12 bytes without the mark, all the bytes go to the packet reader, whose error compares
    // the length the packet claims with the 12 bytes it was given.
    QTest::newRow("12 bytes without the mark go whole to the packet reader")
        << QByteArray("BWDP" + U32(13) + QByteArray("\x01\x00\x00\x00", 4))
        << QStringLiteral("Data packet length 13 does not fit the 12 bytes given") << QString();
    QTest::newRow("12 bytes of text") << QByteArray("abcdefghijkl") << QStringLiteral("Unknown data packet format")
                                      << QString();
    // A zero length plus the mark leaves no packet bytes at all.
    QTest::newRow("12 bytes: a trailer alone") << QByteArray(U32(0) + kMark) << emptyPacket << QString();
    QTest::newRow("bare binary packet") << packet << QString() << QString();
    // A trailer with stored length 0 loads the packet and returns empty metadata.
    QTest::newRow("stored length 0") << WithTrailer(packet, {}) << QString() << QString();
    QTest::newRow("metadata") << WithTrailer(packet, metadata) << QString() << QString::fromUtf8(metadata);
    QTest::newRow("XML packet with a trailer")
        << WithTrailer(RichXmlPacket(), metadata) << QString() << QString::fromUtf8(metadata);
    // The packet is cut by one byte, so after the trailer is removed the packet reader gets p - 1
    // bytes where it expects p.
    QTest::newRow("packet ends where the metadata starts")
        << WithTrailer(packet.first(p - 1), metadata)
        << QStringLiteral("Data packet length %1 does not fit the %2 bytes given").arg(p).arg(p - 1) << QString();
    // The file is p + 12 bytes, so a stored length of p claims every byte before the trailer as
    // metadata and leaves an empty packet.
    QTest::newRow("stored length size - 12") << QByteArray(packet + U32(p) + kMark) << emptyPacket << QString();
    // A length of p + 1 reaches past the start of the file, so the trailer is corrupt. The largest
    // 32-bit length is rejected the same way.
    QTest::newRow("stored length size - 11") << QByteArray(packet + U32(p + 1) + kMark) << corrupt << QString();
    QTest::newRow("largest stored length") << QByteArray(packet + U32(0xffffffffu) + kMark) << corrupt << QString();
    QTest::newRow("unreadable packet with a trailer")
        << WithTrailer("garbage!", metadata) << QStringLiteral("Unknown data packet format") << QString();
}

void TstScriptDocument::trailer() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, metadata);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("script.bwk"));
    QVERIFY(WriteBytes(fileName, bytes));
    TJobTable fromFile, fromMemory, expected;
    FillBeforeTable(fromFile);
    // Both tables start with the before content. On error they must still match it, which shows a
    // failed load changes nothing.
    FillBeforeTable(fromMemory);
    if (error.isEmpty())
        FillRichTable(expected);
    else
        FillBeforeTable(expected);
    const QString outcome =
        error.isEmpty() ? QStringLiteral("metadata: ") + metadata : QStringLiteral("error: ") + error;

    // The file path and the in-memory path must give the same outcome and the same table for every
    // row.
    QCOMPARE(Outcome(fromFile, [&](TJobTable& table) { return ReadScriptDocument(table, fileName); }), outcome);
    QCOMPARE(Dump(fromFile), Dump(expected));
    QCOMPARE(Outcome(fromMemory, [&](TJobTable& table) { return LoadScriptDocument(table, bytes); }), outcome);
    QCOMPARE(Dump(fromMemory), Dump(expected));
}

void TstScriptDocument::plainDocumentSavedAgainGetsATrailer() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("script.bwk"));
    TJobTable rich, loaded, reloaded;
    FillRichTable(rich);
    // Writes XML without metadata, so reading it returns empty metadata.
    WritePlainScriptDocument(rich, fileName);
    QCOMPARE(ReadScriptDocument(loaded, fileName), QString());

    const QString metadata = BuildScriptMetadata(QStringLiteral("Saved again"), QDateTime::currentDateTime());
    WriteScriptDocument(loaded, fileName, metadata);

    const QByteArray bytes = FileBytes(fileName);
    // Saving again with metadata gives a binary packet with a trailer. The length field counts
    // UTF-8 bytes, not characters.
    QVERIFY(bytes.endsWith(U32(quint32(metadata.toUtf8().size())) + kMark));
    QVERIFY(!bytes.startsWith("<?xml"));
    QCOMPARE(ReadScriptDocument(reloaded, fileName), metadata);
    QCOMPARE(Dump(reloaded), Dump(rich));
}

void TstScriptDocument::emptyMetadataWritesABarePacket_data() {
    QTest::addColumn<bool>("endsLikeATrailer");
    QTest::newRow("bare packet") << false;
    QTest::newRow("packet ending like a trailer keeps an empty one") << true;
}

void TstScriptDocument::emptyMetadataWritesABarePacket() {
    QFETCH(bool, endsLikeATrailer);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("script.bwk"));
    TJobTable table, loaded;
    if (endsLikeATrailer)
        FillTrailerLikeTable(table);
    else
        FillRichTable(table);
    WriteScriptDocument(table, fileName, QString());
    // With an ordinary packet, empty metadata adds nothing, so the file is exactly the binary
    // packet.
    if (!endsLikeATrailer)
        QCOMPARE(FileBytes(fileName), WriteBinaryPacket(table));
    QCOMPARE(ReadScriptDocument(loaded, fileName), QString());
    QCOMPARE(Dump(loaded), Dump(table));
}

void TstScriptDocument::missingFileNamesTheFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString fileName = dir.filePath(QStringLiteral("absent.bwk"));
    TJobTable table, before;
    FillBeforeTable(table);
    FillBeforeTable(before);
    // Reading a file that does not exist must raise an error that names the file and leave the
    // table as filled before.
    const QString failure = Outcome(table, [&](TJobTable& t) { return ReadScriptDocument(t, fileName); });
    QVERIFY2(failure.startsWith(QStringLiteral("error: ")) && failure.contains(fileName), qPrintable(failure));
    QCOMPARE(Dump(table), Dump(before));
}

void TstScriptDocument::failedSaveKeepsThePreviousFile_data() {
    QTest::addColumn<bool>("plain");
    // If not read-only, a directory stands at the target path, with a file inside it.
    QTest::addColumn<bool>("readOnlyFolder"); // else a folder stands at the target path
    QTest::newRow("trailer form, folder at the target") << false << false;
    QTest::newRow("plain form, folder at the target") << true << false;
    QTest::newRow("trailer form, read-only folder") << false << true;
    QTest::newRow("plain form, read-only folder") << true << true;
}

void TstScriptDocument::failedSaveKeepsThePreviousFile() {
    QFETCH(bool, plain);
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("scripts"));
    QVERIFY(QDir().mkpath(folder));
    const QString fileName = folder + QStringLiteral("/script.bwk");
    TJobTable before, rich;
    FillBeforeTable(before);
    FillRichTable(rich);
    if (readOnlyFolder) {
        // In the read-only case an earlier document exists, so the test can check that its bytes
        // survive the failed save.
        WriteScriptDocument(before, fileName, QStringLiteral("{}"));
    } else {
        QVERIFY(QDir().mkpath(fileName));
        QVERIFY(WriteBytes(fileName + QStringLiteral("/inside.txt"), "kept"));
    }
    const QByteArray previous = FileBytes(fileName);
    const QStringList previousEntries = Entries(folder);
    const auto writable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // Restores write permission on every exit, including an early return from a failed check, so
    // QTemporaryDir can remove the folder.
    const auto restore = qScopeGuard([&] { QFile::setPermissions(folder, writable); });
    if (readOnlyFolder) {
        // Some users can write into folders without write permission. The probe detects that, and
        // the test is skipped because the save would not fail.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QSKIP("this user may write into read-only folders");
        }
    }

    const QString error = ErrorOf([&] {
        if (plain)
            WritePlainScriptDocument(rich, fileName);
        else
            WriteScriptDocument(rich, fileName, QStringLiteral("{}"));
    });
    // The error text must contain the target file name.
    QVERIFY2(error.contains(fileName), qPrintable(error));

    // The folder must show exactly the entries it had before, with no partial or temporary file
    // left behind.
    QCOMPARE(Entries(folder), previousEntries);
    if (readOnlyFolder) {
        QCOMPARE(FileBytes(fileName), previous);
    } else {
        // When a directory blocked the save, the directory and its file must still be there,
        // untouched.
        QVERIFY(QFileInfo(fileName).isDir());
        QCOMPARE(FileBytes(fileName + QStringLiteral("/inside.txt")), QByteArray("kept"));
    }
}

QTEST_GUILESS_MAIN(TstScriptDocument)
#include "tst_scriptdocument.moc"
