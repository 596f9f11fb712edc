/*
 * Runs the same steps against a TMemoryPane, which keeps lines, and a TStreamPane writing to a
 * TWriteLog device. It then compares the pane's lines and each separate write the stream made.
 * Steps such as "line:a", "append:b" or "clear" are applied by WriteToPane. The rows fix how CR,
 * LF and CR LF split lines and how appends continue an open line. A stream ends its open line only
 * when the next line starts or when FinishLine is called.
 */
#include "engine/TextPane.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QTest>

namespace {

// Keeps each write apart, to show what a device gets in one piece.
class TWriteLog : public QBuffer {
public:
    // Opened at construction so the stream pane can write to it straight away.
    TWriteLog() { open(QIODevice::WriteOnly); }
    QStringList Writes;

protected:
    // Each write call becomes its own entry instead of being merged into the buffer. Returning
    // size reports every byte as written.
    qint64 writeData(const char* data, qint64 size) override {
        Writes.append(QString::fromUtf8(data, size));
        return size;
    }
};

} // namespace

class TstTextPane : public QObject {
    Q_OBJECT
private slots:
    void linesOfEachPane_data();
    void linesOfEachPane();
};

// `lines`: what a pane that keeps its lines holds; `written`: each piece a streaming pane hands its devices, the
// end of an open line last. A stream cannot take back what it wrote, so after a clear it only starts a new line.
void TstTextPane::linesOfEachPane_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("lines") << QStringList{"line:a", "line:b"} << QStringList{"a", "b"} << QStringList{"a\n", "b\n"};
    QTest::newRow("line with CR LF") << QStringList{"line:a\r\nb", "line:c"} << QStringList{"a", "b", "c"}
                                     << QStringList{"a\nb\n", "c\n"};
    QTest::newRow("line with CR and LF") << QStringList{"line:a\rb\nc"} << QStringList{"a", "b", "c"}
                                         << QStringList{"a\nb\nc\n"};
    QTest::newRow("line ending in a break")
        << QStringList{"line:a\r\n", "line:b"} << QStringList{"a", "", "b"} << QStringList{"a\n\n", "b\n"};
    QTest::newRow("line starting with a break")
        << QStringList{"line:\nb"} << QStringList{"", "b"} << QStringList{"\nb\n"};
    QTest::newRow("empty line") << QStringList{"line:", "line:x"} << QStringList{"", "x"} << QStringList{"\n", "x\n"};
    QTest::newRow("append continues") << QStringList{"append:ab", "append:cd"} << QStringList{"abcd"}
                                      << QStringList{"ab", "cd", "\n"};
    QTest::newRow("append after a line starts a line")
        << QStringList{"line:a", "append:b"} << QStringList{"a", "b"} << QStringList{"a\n", "b", "\n"};
    QTest::newRow("append with a break") << QStringList{"append:ab", "append:c\r\nd", "line:e"}
                                         << QStringList{"abc", "d", "e"} << QStringList{"ab", "c\nd", "\ne\n"};
    QTest::newRow("append ending in a break")
        << QStringList{"append:ab\n", "append:c"} << QStringList{"ab", "c"} << QStringList{"ab\n", "c", "\n"};
    QTest::newRow("append of a break alone")
        << QStringList{"append:\n", "append:x"} << QStringList{"", "x"} << QStringList{"\n", "x", "\n"};
    QTest::newRow("append of a break ends the open line")
        << QStringList{"append:a", "append:\r\n", "line:b"} << QStringList{"a", "b"} << QStringList{"a", "\n", "b\n"};
    QTest::newRow("empty append writes nothing")
        << QStringList{"append:a", "append:", "line:b"} << QStringList{"a", "b"} << QStringList{"a", "\nb\n"};
    QTest::newRow("clear") << QStringList{"line:a", "append:b", "clear", "append:c"} << QStringList{"c"}
                           << QStringList{"a\n", "b", "\nc", "\n"};
    QTest::newRow("clear mid-line") << QStringList{"append:ab", "clear", "append:c", "line:d"} << QStringList{"c", "d"}
                                    << QStringList{"ab", "\nc", "\nd\n"};
}

void TstTextPane::linesOfEachPane() {
    QFETCH(QStringList, steps);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, written);
    TMemoryPane memory;
    TWriteLog device;
    TStreamPane stream({&device});
    for (const QString& step : std::as_const(steps)) {
        WriteToPane(memory, step);
        WriteToPane(stream, step);
    }
    // Ends the stream's open line. Without this call, rows that finish with an append would lack
    // their last "\n".
    stream.FinishLine();
    QCOMPARE(memory.Lines(), lines);
    QCOMPARE(device.Writes, written);
}

QTEST_GUILESS_MAIN(TstTextPane)
#include "tst_textpane.moc"
