/*
 * Checks TByteReader, a cursor over a byte array that reads little-endian numbers and
 * length-prefixed byte runs. When the data runs short, it throws an EBwError that names its
 * source. The local Read helper turns a list of step names into reader calls and flattens the
 * outcome into one string. Each data row therefore states the input in hex, the steps, and either
 * the values read or the error with the cursor position and the bytes left.
 */
#include "core/ByteReader.h"

#include <QTest>

namespace {

// Runs the reads named by `steps` (u8, u16, i16, u32, i64: numbers; text8, text32: counted bytes; bytes2: two
// bytes) and gives back what they read, comma-separated, or the message of the read that failed, with the
// position the cursor stayed at.
QString Read(const QByteArray& data, const QStringList& steps) {
    TByteReader in(data, QLatin1StringView("Sample"));
    QStringList values;
    try {
        for (const QString& step : steps) {
            if (step == u"u8")
                values.append(QString::number(in.Byte()));
            else if (step == u"u16")
                values.append(QString::number(in.Number<quint16>()));
            else if (step == u"i16")
                values.append(QString::number(in.Number<qint16>()));
            else if (step == u"u32")
                values.append(QString::number(in.Number<quint32>()));
            else if (step == u"i64")
                values.append(QString::number(in.Number<qint64>()));
            else if (step == u"text8")
                values.append(QString::fromLatin1(in.Counted<quint8>()));
            else if (step == u"text32")
                values.append(QString::fromLatin1(in.Counted<quint32>()));
            else if (step == u"bytes2")
                values.append(QString::fromLatin1(in.Bytes(2)));
            else
                return QStringLiteral("unknown step ") + step;
        }
    } catch (const EBwError& error) {
        // Position and remaining count are read after the throw, so the rows show where the cursor
        // stays when a read fails.
        return error.Message() + QStringLiteral(" (at %1, %2 left)").arg(in.Pos()).arg(in.Remaining());
    }
    // On success, unread bytes are reported so that a row can show data the steps did not consume;
    // when nothing is left, nothing is appended.
    return values.join(u',') + (in.AtEnd() ? QString() : QStringLiteral(" (%1 left)").arg(in.Remaining()));
}

} // namespace

class TstByteReader : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
};

void TstByteReader::reads_data() {
    QTest::addColumn<QString>("hex"); // blanks only for the eye
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("result");
    QTest::newRow("little-endian numbers")
        << "01 0203 04050607" << QStringList{"u8", "u16", "u32"} << "1,770,117835012";
    // Read as a signed 16-bit number, feff is 0xfffe = -2, and eight ff bytes read as a signed
    // 64-bit number give -1.
    QTest::newRow("signed numbers") << "feff ffffffffffffffff" << QStringList{"i16", "i64"} << "-2,-1";
    // The count byte 02 takes the next two bytes and the four-byte count 03000000 = 3 takes three,
    // so the final byte stays unread.
    QTest::newRow("counted bytes") << "02 6162 03000000 78797a 21" << QStringList{"text8", "text32"}
                                   << "ab,xyz (1 left)";
    // A zero count reads nothing and succeeds, giving an empty value with no bytes left over.
    QTest::newRow("empty counted bytes") << "00" << QStringList{"text8"} << "";
    QTest::newRow("nothing to read") << "" << QStringList{"u8"} << "Sample truncated at byte 0 (at 0, 0 left)";
    QTest::newRow("number past the end") << "0102 03" << QStringList{"u16", "u16"}
                                         << "Sample truncated at byte 2 (at 2, 1 left)";
    // A four-byte count with only two bytes present fails before any count is known, so the error
    // is at byte 0.
    QTest::newRow("length cut short") << "0100" << QStringList{"text32"} << "Sample truncated at byte 0 (at 0, 2 left)";
    QTest::newRow("count past the end") << "05 6162" << QStringList{"text8"}
                                        << "Sample truncated at byte 1 (at 1, 2 left)";
    QTest::newRow("largest count") << "ffffffff 616263" << QStringList{"text32"}
                                   << "Sample truncated at byte 4 (at 4, 3 left)";
    QTest::newRow("bytes past the end") << "61" << QStringList{"bytes2"} << "Sample truncated at byte 0 (at 0, 1 left)";
}

void TstByteReader::reads() {
    QFETCH(QString, hex);
    QFETCH(QStringList, steps);
    QFETCH(QString, result);
    QCOMPARE(Read(QByteArray::fromHex(hex.toLatin1()), steps), result);
}

QTEST_GUILESS_MAIN(TstByteReader)
#include "tst_bytereader.moc"
