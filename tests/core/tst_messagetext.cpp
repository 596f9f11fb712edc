/*
 * Checks that Printable and Quoted escape characters that could act on a terminal or break a
 * message line. It also checks that PrintableBytes and QuotedBytes do the same for raw bytes,
 * escaping every byte that is not part of valid UTF-8. Each row gives the input and the expected
 * escaped text, and the quoted forms must equal the printable form wrapped in double quotes.
 */
#include "core/MessageText.h"

#include <QTest>

class TstMessageText : public QObject {
    Q_OBJECT
private slots:
    void printable_data();
    void printable();
    void printableBytes_data();
    void printableBytes();
};

void TstMessageText::printable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Non-ASCII letters and backslashes pass through unchanged, because only control characters
    // and separators are escaped.
    QTest::newRow("plain text stays") << QStringLiteral("C:\\data\\café.bwk") << QStringLiteral("C:\\data\\café.bwk");
    QTest::newRow("line breaks") << QStringLiteral("a\r\nb\nc") << QStringLiteral("a\\r\\nb\\nc");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a\\tb");
    // ESC and BEL become \x1B and \x07, written in upper-case hex, so the sequence shows as plain
    // text and cannot act on the terminal.
    QTest::newRow("terminal escape") << QStringLiteral("\x1b]0;owned\x07x") << QStringLiteral("\\x1B]0;owned\\x07x");
    QTest::newRow("NUL") << QString(QChar(0)) + u'z' << QStringLiteral("\\x00z");
    QTest::newRow("DEL and C1 controls") << QStringLiteral("\x7f\u0085\u009b") << QStringLiteral("\\x7F\\x85\\x9B");
    QTest::newRow("line and paragraph separators")
        << QStringLiteral("a\u2028b\u2029") << QStringLiteral("a\\u2028b\\u2029");
    // A null QString gives back an empty result, and the quoted form is then just two quotes.
    QTest::newRow("empty") << QString() << QString();
}

void TstMessageText::printable() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Printable(text), shown);
    QCOMPARE(Quoted(text), u'"' + shown + u'"');
}

void TstMessageText::printableBytes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("valid UTF-8") << QByteArray("caf\xc3\xa9.bwk") << QStringLiteral("café.bwk");
    QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.bwk") << QStringLiteral("caf\\xE9.bwk");
    QTest::newRow("cut sequence at the end") << QByteArray("a\xe2\x82") << QStringLiteral("a\\xE2\\x82");
    // Overlong and surrogate encodings are escaped byte by byte even though each byte has the
    // shape of UTF-8.
    QTest::newRow("overlong encoding") << QByteArray("\xc0\xaf") << QStringLiteral("\\xC0\\xAF");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QStringLiteral("\\xED\\xA0\\x80");
    // Bytes that decode correctly still go through the same control-character escaping as QString
    // input.
    QTest::newRow("control inside valid text") << QByteArray("a\nb") << QStringLiteral("a\\nb");
}

void TstMessageText::printableBytes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QCOMPARE(PrintableBytes(bytes), shown);
    QCOMPARE(QuotedBytes(bytes), u'"' + shown + u'"');
}

QTEST_GUILESS_MAIN(TstMessageText)
#include "tst_messagetext.moc"
