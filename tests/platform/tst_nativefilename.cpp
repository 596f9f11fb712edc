/*
 * Tests the round trip of file names given as the system's bytes: turning bytes into a name and
 * back must give the same bytes, and each row also fixes the text PrintableFileName shows and
 * whether QtCanOpen accepts the name. Valid UTF-8 rows show their characters, invalid ones show
 * escapes.
 */
#include "platform/NativeFileName.h"

#include <QTest>

class TstNativeFileName : public QObject {
    Q_OBJECT
private slots:
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
};

// A name as the system gives it: the bytes come back unchanged, those outside valid UTF-8 show as \xHH, and only
// names without such bytes are left to Qt's file classes.
void TstNativeFileName::namesKeepTheirBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("printable");
    QTest::addColumn<bool>("qtCanOpen");
    QTest::newRow("plain") << QByteArray("/tmp/script.bwk") << "/tmp/script.bwk" << true;
    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.bwk") << "café.bwk" << true;
    QTest::newRow("Latin-1") << QByteArray("caf\xE9.bwk") << "caf\\xE9.bwk" << false;
    // U+10080 is held in the name as the surrogate pair D800 DC80; this valid character must print
    // as itself and still count as openable.
    QTest::newRow("character whose low half looks like a byte")
        << QByteArray("\xF0\x90\x82\x80") << QString::fromUtf8("\xF0\x90\x82\x80") << true;
    QTest::newRow("cut sequence") << QByteArray("a\xE2\x82") << "a\\xE2\\x82" << false;
    // An overlong slash and an encoded surrogate are not valid UTF-8, so every one of their bytes
    // is shown as an escape.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << "\\xC0\\xAF" << false;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xB2\x80") << "\\xED\\xB2\\x80" << false;
    // Line feed and escape are valid UTF-8: PrintableFileName still shows them as \n and \x1B, yet
    // QtCanOpen holds.
    QTest::newRow("control character") << QByteArray("a\nb\x1B") << "a\\nb\\x1B" << true;
}

void TstNativeFileName::namesKeepTheirBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, printable);
    QFETCH(bool, qtCanOpen);
    // If a lone 0xE9 byte already gives a name Qt can open, names here are not raw bytes and the
    // rows' expectations do not apply.
    if (QtCanOpen(FileNameFromNative("\xE9")))
        QSKIP("file names are not bytes here");
    const QString name = FileNameFromNative(bytes);
    QCOMPARE(NativeFileName(name), bytes);
    QCOMPARE(PrintableFileName(name), printable);
    QCOMPARE(QtCanOpen(name), qtCanOpen);
}

QTEST_GUILESS_MAIN(TstNativeFileName)
#include "tst_nativefilename.moc"
