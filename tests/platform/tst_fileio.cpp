/*
 * Tests the file helpers: saving a whole file over an old one, a writer fed in pieces that
 * replaces its target only on commit, reading a whole file under a size limit, and the text for a
 * byte count. The full-disk cases hold a TFileSizeLimit in a scope so that writes fail with the
 * system's "File too large" reason. Every save test then lists the folder and requires that only
 * the target is there, so nothing the save made on the way may remain.
 */
#include "core/Error.h"
#include "platform/FileIo.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TstFileIo : public QObject {
    Q_OBJECT
private slots:
    void saveReplacesTheFile();
    void saveOnAFullDiskKeepsThePreviousFile_data();
    void saveOnAFullDiskKeepsThePreviousFile();
    void pieceByPieceWriteReplacesOnlyOnCommit_data();
    void pieceByPieceWriteReplacesOnlyOnCommit();
    void readRefusesWhatIsNotASmallRegularFile_data();
    void readRefusesWhatIsNotASmallRegularFile();
    void readTakesAFileOfTheLimitWhole();
    void byteCountText_data();
    void byteCountText();
};

// Besides the new bytes, the folder listing must show the target alone.
void TstFileIo::saveReplacesTheFile() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("script.bwk"));
    QVERIFY(WriteBytes(target, "previous"));
    SaveFileSafely(target, "new content");
    QCOMPARE(FileBytes(target), QByteArray("new content"));
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("script.bwk")});
}

// The disk fills while the new content is written: small contents sit in the write buffer until the flush, large
// ones fail while they are written. Either way the old bytes stay and the reason is the system's.
void TstFileIo::saveOnAFullDiskKeepsThePreviousFile_data() {
    QTest::addColumn<int>("size");
    QTest::newRow("10 bytes") << 10;
    QTest::newRow("8 KB") << 8 * 1024;
    QTest::newRow("20 KB") << 20 * 1024;
}

void TstFileIo::saveOnAFullDiskKeepsThePreviousFile() {
    QFETCH(int, size);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("script.bwk"));
    const QByteArray previous("the previous content");
    QVERIFY(WriteBytes(target, previous));
    QString error;
    {
        // The limit is half the content, so the write must fail partway: for the 20 KB row the
        // limit is 10240 bytes. The braces end the limit's lifetime before the checks below read
        // the file back.
        const TFileSizeLimit full(size / 2);
        // Active() false means no limit could be set here; the row is skipped rather than passing
        // without a full disk.
        if (!full.Active())
            QSKIP("needs a file size limit to fill the disk");
        error = ErrorOf([&] { SaveFileSafely(target, QByteArray(size, 'x')); });
    }
    // The message must begin with "Cannot write" and the quoted target and end with the system's
    // reason; the old bytes and a lone file in the folder are checked after.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot write \"") + target + u'"'), qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("File too large")), qPrintable(error));
    QCOMPARE(FileBytes(target), previous);
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("script.bwk")});
}

// A writer fed in pieces: the target changes only when the writer commits, and only when every piece got there.
void TstFileIo::pieceByPieceWriteReplacesOnlyOnCommit_data() {
    QTest::addColumn<bool>("commit");
    // With limit 0 the optional below stays empty and the writer runs unlimited.
    QTest::addColumn<qint64>("limit"); // 0: no limit
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("committed") << true << qint64(0) << QByteArray("first,second");
    QTest::newRow("abandoned") << false << qint64(0) << QByteArray("previous");
    // With a limit of 8 bytes, "first," (6 bytes) fits but "second" would take the file to 12, so
    // the failure comes at the second piece.
    QTest::newRow("disk full at the second piece") << true << qint64(8) << QByteArray("previous");
}

void TstFileIo::pieceByPieceWriteReplacesOnlyOnCommit() {
    QFETCH(bool, commit);
    QFETCH(qint64, limit);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("archive.zip"));
    QVERIFY(WriteBytes(target, "previous"));
    const QString error = ErrorOf([&] {
        // The limit is made inside the lambda, so it is in force only while the writer runs;
        // std::in_place builds it inside the optional, and rows without a limit get nullopt.
        const std::optional<TFileSizeLimit> full =
            limit > 0 ? std::optional<TFileSizeLimit>(std::in_place, limit) : std::nullopt;
        // The writer goes out of scope as the lambda returns; in the abandoned row that happens
        // without Commit, and the target must still hold "previous".
        TSafeFileWriter writer(target);
        writer.Write("first,");
        writer.Write("second");
        if (commit)
            writer.Commit();
    });
    QCOMPARE(FileBytes(target), expected);
    QCOMPARE(FolderEntries(dir.path()), QStringList{QStringLiteral("archive.zip")});
    // Only the row with a limit may report the over-limit reason; the other two must end without
    // it.
    QCOMPARE(error.endsWith(QStringLiteral("File too large")), limit > 0);
}

void TstFileIo::readRefusesWhatIsNotASmallRegularFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "not a regular file";
    QTest::newRow("pipe without a writer") << "fifo"
                                           << "not a regular file";
    // 1024 bytes against a limit of 1023: the reason shows the size as "1 KB".
    QTest::newRow("one byte over") << "over"
                                   << "the file is 1 KB, more than the 1023 bytes a test file may have";
    // The 3 GB length handed to MakeFileOfKind is what the reason must name, so a sparse file of
    // that length is refused by its size.
    QTest::newRow("3 GB sparse file") << "sparse"
                                      << "the file is 3 GB, more than the 1023 bytes a test file may have";
}

void TstFileIo::readRefusesWhatIsNotASmallRegularFile() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // kind is the file's name inside the temporary folder; for "missing" nothing is made, so the
    // path stays absent.
    QString path = dir.filePath(kind);
    if (kind == u"over")
        QVERIFY(WriteBytes(path, QByteArray(1024, 'x')));
    else if (kind != u"missing")
        path = MakeFileOfKind(dir.path(), kind, 3LL * 1024 * 1024 * 1024);
    // An empty path from MakeFileOfKind means this system cannot make that kind of file, and the
    // row is skipped.
    if (path.isEmpty())
        QSKIP("cannot make such a file here");
    const QString error = ErrorOf([&] { ReadWholeFile(path, 1023, QStringLiteral("a test file")); });
    // Whatever the reason, the message must name the path in double quotes.
    QVERIFY2(error.contains(u'"' + path + u'"'), qPrintable(error));
    QVERIFY2(error.endsWith(reason), qPrintable(error));
}

// The limit counts as allowed: exactly 1023 bytes are read whole, and an empty file gives empty
// bytes rather than an error.
void TstFileIo::readTakesAFileOfTheLimitWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.txt"));
    QVERIFY(WriteBytes(path, QByteArray(1023, 'x')));
    QCOMPARE(ReadWholeFile(path, 1023, QStringLiteral("a test file")), QByteArray(1023, 'x'));
    QVERIFY(WriteBytes(path, QByteArray()));
    QCOMPARE(ReadWholeFile(path, 1023, QStringLiteral("a test file")), QByteArray());
}

// Units step by 1024: 20480 bytes gives "20 KB", 1536 KB gives "1.5 MB" with one decimal, and 512
// MB stays whole.
void TstFileIo::byteCountText_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("bytes") << qint64(10) << "10 bytes";
    QTest::newRow("whole kilobytes") << qint64(20 * 1024) << "20 KB";
    QTest::newRow("part of a megabyte") << qint64(1536 * 1024) << "1.5 MB";
    QTest::newRow("whole megabytes") << qint64(512) * 1024 * 1024 << "512 MB";
}

void TstFileIo::byteCountText() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(ByteCountText(bytes), text);
}

QTEST_GUILESS_MAIN(TstFileIo)
#include "tst_fileio.moc"
