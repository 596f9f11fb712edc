/*
 * Tests the data packet readers and writers in both forms, binary and XML, through memory tables.
 * Tables written and read back must match value for value, null for null, and a reloaded table
 * must write the same bytes again. The XML writer must give one exact layout. The readers must
 * reject every truncated binary packet and ill-formed XML with a precise message, and must accept
 * XML with extra content around the known elements. ReadPacket tells the two forms apart by
 * content alone.
 */
#include "core/Error.h"
#include "support/TestSupport.h"
#include "table/DataPacket.h"

#include <QTest>

namespace {

// One field of each of the six field types, so every value encoding is exercised.
const QList<TFieldDef> kAllKinds = {
    {QStringLiteral("Text"), TFieldType::String, 40},   {QStringLiteral("Flag"), TFieldType::Boolean, 0},
    {QStringLiteral("Number"), TFieldType::Integer, 0}, {QStringLiteral("Id"), TFieldType::AutoInc, 0},
    {QStringLiteral("Blob"), TFieldType::Blob, 0},      {QStringLiteral("When"), TFieldType::DateTime, 0},
};

// The milliseconds part checks that sub-second time survives both forms.
const QDateTime kWhen(QDate(2025, 12, 28), QTime(14, 5, 9, 123));

// Row 1 holds quotes, markup characters, CR LF, a tab, a non-ASCII letter, and a blob with zero
// and 0xff bytes. Row 2 has a null text and date-time, and an empty blob. Row 3 has an empty but
// non-null text, a null boolean, the largest int, and a 1000-byte blob. Row 4 has a text with an
// embedded NUL, which its explicit length of 13 keeps.
std::vector<TRecordValues> SampleRows() {
    return {
        {QStringLiteral("a \"quoted\" <b> & c\r\nnext\tline ü"), true, -5, 1, QByteArray("\0\x01\xff", 3), kWhen},
        {QVariant(), false, 0, 2, QByteArray(), QVariant()},
        {QStringLiteral(""), QVariant(), 2147483647, 7, QByteArray(1000, 'z'), kWhen.addYears(-30)},
        {QString(QLatin1StringView("nul\0inside \x01\x1f", 13)), true, 1, 8, QByteArray("x"), kWhen},
    };
}

void FillSample(TMemTable& table) {
    table.LoadData(kAllKinds, SampleRows());
}

// The fields and the row count are compared first, so the per-value loop never indexes past the
// table.
void CompareTables(const TPacket& packet, const TMemTable& table) {
    QCOMPARE(packet.Fields, table.Fields());
    QCOMPARE(packet.Rows.size(), size_t(table.PhysicalCount()));
    for (size_t r = 0; r < packet.Rows.size(); ++r) {
        for (size_t f = 0; f < packet.Rows[r].size(); ++f) {
            const QVariant& read = packet.Rows[r][f];
            const QVariant& written = table.PhysicalRow(int(r))[f];
            // Nullness is compared on its own, so a null read back as an empty value fails the
            // test, even where the QVariant comparison alone might not tell them apart.
            QCOMPARE(read.isNull(), written.isNull());
            QCOMPARE(read, written);
        }
    }
}

// Wraps FIELD and ROW markup in the smallest full packet. The byte offsets in the error cases
// below are counted in this exact text.
QByteArray XmlWithRows(const QByteArray& fields, const QByteArray& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields +
           "</FIELDS><PARAMS/></METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

} // namespace

class TstDataPacket : public QObject {
    Q_OBJECT
private slots:
    void bothFormsRoundTripEveryKind_data();
    void bothFormsRoundTripEveryKind();
    void xmlLayoutIsThePublishedOne();
    void binaryIgnoresBytesAfterItsLength();
    void everyBinaryTruncationIsRejected();
    void xmlFromOtherWritersIsAccepted();
    void badXmlIsRejectedWithItsReason_data();
    void badXmlIsRejectedWithItsReason();
    void writersRefuseWhatTheOtherFormCannotHold();
    void formsAreToldApartByContent_data();
    void formsAreToldApartByContent();
};

void TstDataPacket::bothFormsRoundTripEveryKind_data() {
    QTest::addColumn<bool>("binary");
    QTest::newRow("binary") << true;
    QTest::newRow("xml") << false;
}

void TstDataPacket::bothFormsRoundTripEveryKind() {
    QFETCH(bool, binary);
    TMemTable table;
    FillSample(table);
    // Each form is written explicitly but read through the same ReadPacket, which must recognise
    // the form by itself.
    const QByteArray packet = binary ? WriteBinaryPacket(table) : WriteXmlPacket(table);
    CompareTables(ReadPacket(packet), table);

    TMemTable reloaded;
    // Loading into a fresh table and writing again must give identical bytes. This proves the load
    // loses nothing and the writer gives the same output each time.
    LoadPacket(reloaded, packet);
    QCOMPARE(binary ? WriteBinaryPacket(reloaded) : WriteXmlPacket(reloaded), packet);
}

void TstDataPacket::xmlLayoutIsThePublishedOne() {
    TMemTable table;
    table.LoadData({{QStringLiteral("Name"), TFieldType::String, 50},
                    {QStringLiteral("Enabled"), TFieldType::Boolean, 0},
                    {QStringLiteral("Properties"), TFieldType::Blob, 0},
                    {QStringLiteral("JobID"), TFieldType::AutoInc, 0},
                    {QStringLiteral("Line"), TFieldType::Integer, 0}},
                   {{QStringLiteral("a&b\r\n"), true, QByteArray("TPF0"), 1, QVariant()}});
    // The blob is written as base64 even though its fieldtype is bin.hex. The AutoInc field is i4
    // with SUBTYPE Autoinc, the boolean is TRUE, and CR LF become character references. The null
    // Line is left out of the ROW entirely.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n"
        "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"50\"/>\n"
        "<FIELD attrname=\"Enabled\" fieldtype=\"boolean\"/>\n"
        "<FIELD attrname=\"Properties\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>\n"
        "<FIELD attrname=\"JobID\" fieldtype=\"i4\" SUBTYPE=\"Autoinc\"/>\n"
        "<FIELD attrname=\"Line\" fieldtype=\"i4\"/>\n"
        "</FIELDS><PARAMS/></METADATA>\n<ROWDATA>\n"
        "<ROW Name=\"a&amp;b&#13;&#10;\" Enabled=\"TRUE\" Properties=\"VFBGMA==\" JobID=\"1\"/>\n"
        "</ROWDATA></DATAPACKET>\n";
    QCOMPARE(WriteXmlPacket(table), expected);
}

void TstDataPacket::binaryIgnoresBytesAfterItsLength() {
    TMemTable table;
    FillSample(table);
    // 37 extra 0x7f bytes follow the packet, and the table must still read back unchanged.
    CompareTables(ReadPacket(WriteBinaryPacket(table) + QByteArray(37, '\x7f')), table);
}

void TstDataPacket::everyBinaryTruncationIsRejected() {
    TMemTable table;
    FillSample(table);
    const QByteArray packet = WriteBinaryPacket(table);
    // Every proper prefix, the empty one included, must throw EBwError rather than return a
    // partial table.
    for (qsizetype size = 0; size < packet.size(); ++size)
        QVERIFY_THROWS_EXCEPTION(EBwError, ReadPacket(packet.first(size)));
    QByteArray lying = packet;
    lying[4] = char(lying[4] - 1); // a length one byte short leaves the last value cut
    QVERIFY_THROWS_EXCEPTION(EBwError, ReadPacket(lying));
}

void TstDataPacket::xmlFromOtherWritersIsAccepted() {
    // Around the known elements this XML adds a byte order mark, leading spaces, comments,
    // processing instructions, CR LF, unknown attributes and elements, and a NOTAROW element. It
    // also writes lowercase "true" and a date without a time zone.
    const QByteArray xml =
        "\xEF\xBB\xBF  <?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<!-- written by hand -->\n"
        "<DATAPACKET Version=\"2.0\">\n  <METADATA>\n    <FIELDS>\n"
        "      <FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"5\"/>\n"
        "      <FIELD attrname=\"On\" fieldtype=\"boolean\" extra=\"1\"/>\n"
        "      <FIELD attrname=\"When\" fieldtype=\"dateTime\"/>\n"
        "    </FIELDS>\n    <PARAMS LCID=\"1033\"/>\n    <UNKNOWN/>\n  </METADATA>\n"
        "  <ROWDATA>\n    <ROW RowState=\"4\" Name=\"tooLong\" On=\"true\" When=\"2025-01-02T03:04:05\"/>\n"
        "    <NOTAROW/>\n    <ROW/>\n  </ROWDATA>\n</DATAPACKET>\n<!-- the end -->\n"
        "<?tool done?>\r\n\t \n";
    const TPacket packet = ReadPacket(xml);
    QCOMPARE(packet.Fields.size(), 3);
    // The ROW element and the empty ROW count as rows; NOTAROW does not.
    QCOMPARE(packet.Rows.size(), size_t(2));
    QCOMPARE(packet.Rows[0][1], QVariant(true));
    QCOMPARE(packet.Rows[0][2].toDateTime(), QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)));
    // The empty ROW reads back with every field null.
    QVERIFY(packet.Rows[1][0].isNull());
    TMemTable table;
    LoadPacket(table, xml);
    // ReadPacket keeps "tooLong"; only loading into a table cuts it to the declared WIDTH of 5.
    QCOMPARE(table.PhysicalRow(0)[0].toString(), QStringLiteral("tooLo"));
}

void TstDataPacket::badXmlIsRejectedWithItsReason_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    const QByteArray name = "<FIELD attrname=\"N\" fieldtype=\"i4\"/>";
    // Each case pairs an input with the exact message that ReadPacket must throw. Rows and fields
    // in the messages are numbered from 1.
    QTest::newRow("not well formed") << QByteArray("<DATAPACKET><METADATA>")
                                     << "XML data packet: Start-end tags mismatch at byte 21";
    QTest::newRow("other root") << QByteArray("<TABLE/>")
                                << "XML data packet: the root element is <TABLE>, not <DATAPACKET>";
    QTest::newRow("no fields") << QByteArray("<DATAPACKET><METADATA/></DATAPACKET>")
                               << "XML data packet: <METADATA><FIELDS> is missing";
    QTest::newRow("zero fields") << XmlWithRows("", "") << "XML data packet: no FIELD is declared";
    QTest::newRow("nameless") << XmlWithRows("<FIELD fieldtype=\"i4\"/>", "")
                              << "XML data packet: FIELD 1 has no attrname";
    QTest::newRow("unknown type") << XmlWithRows("<FIELD attrname=\"N\" fieldtype=\"r8\"/>", "")
                                  << "XML data packet: field \"N\" has the unsupported type \"r8\"";
    // "N" and "n" differ only in case, yet they are reported as one field declared twice.
    QTest::newRow("twice") << XmlWithRows(name + "<FIELD attrname=\"n\" fieldtype=\"boolean\"/>", "")
                           << "XML data packet: field \"n\" is declared twice";
    // The empty first ROW still counts, so the bad value is in row 2.
    QTest::newRow("bad integer") << XmlWithRows(name, "<ROW/><ROW N=\"12x\"/>")
                                 << "XML data packet: row 2, field \"N\": \"12x\" is not an integer";
    QTest::newRow("bad boolean") << XmlWithRows("<FIELD attrname=\"B\" fieldtype=\"boolean\"/>", "<ROW B=\"yes\"/>")
                                 << "XML data packet: row 1, field \"B\": \"yes\" is not TRUE or FALSE";
    QTest::newRow("bad base64") << XmlWithRows("<FIELD attrname=\"P\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>",
                                               "<ROW P=\"@@\"/>")
                                << "XML data packet: row 1, field \"P\": \"@@\" is not base64";
    // A well-formed document has one root: joined packets and stray text are not one packet.
    const QByteArray packet = XmlWithRows(name, "<ROW N=\"1\"/>");
    QTest::newRow("two packets joined") << packet + "\n" + packet
                                        << "XML data packet: a second root element <DATAPACKET> at byte 233, after "
                                           "</DATAPACKET>";
    QTest::newRow("text after") << packet + "\n\x01garbage\n"
                                << "XML data packet: text \"\\x01garbage\" at byte 193, after </DATAPACKET>";
    QTest::newRow("CDATA after") << packet + "<![CDATA[x]]>"
                                 << "XML data packet: text \"x\" at byte 201, after </DATAPACKET>";
    QTest::newRow("document type after") << packet + "<!DOCTYPE DATAPACKET>"
                                         << "XML data packet: a document type declaration at byte 202, after "
                                            "</DATAPACKET>";
    // The comment "<!-- rows -->" is 13 bytes, so the stray text starts at byte 13, and the
    // trailing space is trimmed from the quoted text.
    QTest::newRow("text before") << "<!-- rows -->rows: " + packet
                                 << "XML data packet: text \"rows:\" at byte 13, before <DATAPACKET>";
    // The packet is 192 bytes, so the z's start at byte 192. Only the first 40 z's are quoted,
    // followed by an ellipsis.
    QTest::newRow("long text after") << packet + QByteArray(100, 'z')
                                     << "XML data packet: text \"" + QString(40, u'z') +
                                            "…\" at byte 192, after </DATAPACKET>";
    QTest::newRow("bad date") << XmlWithRows("<FIELD attrname=\"D\" fieldtype=\"dateTime\"/>",
                                             "<ROW D=\"2025-13-01T00:00:00\"/>")
                              << "XML data packet: row 1, field \"D\": \"2025-13-01T00:00:00\" is not a date and time";
}

void TstDataPacket::badXmlIsRejectedWithItsReason() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    // ErrorOf gives "(no error)" when the packet parses, so an input that is wrongly accepted
    // fails the comparison.
    QCOMPARE(ErrorOf([&] { ReadPacket(xml); }), error);
}

void TstDataPacket::writersRefuseWhatTheOtherFormCannotHold() {
    TMemTable table;
    table.LoadData({{QStringLiteral("Name"), TFieldType::String, 10}}, {{QStringLiteral("a")}});
    QByteArray binary = WriteBinaryPacket(table);
    // The new name has the same length as "Name", so every length in the binary packet stays
    // valid, and only the name check can reject it.
    binary.replace("Name", "Na&e");
    QCOMPARE(ErrorOf([&] { ReadPacket(binary); }),
             QStringLiteral("Data packet field 1 has the name \"Na&e\", which is not an XML name"));

    table.LoadData({{QStringLiteral("When"), TFieldType::DateTime, 0}}, {{kWhen}});
    // A binary packet is able to carry these values, yet ReadPacket rejects them when it reads
    // them.
    binary = WriteBinaryPacket(table);
    binary.replace(binary.size() - 8, 8, QByteArray(7, '\x7f') + '\0'); // some 300 million years on
    QVERIFY(
        ErrorOf([&] { ReadPacket(binary); }).startsWith(QStringLiteral("Data packet has a date-time out of range")));

    // A WIDTH of 70000 is rejected as invalid rather than used.
    const QByteArray wide = XmlWithRows("<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"70000\"/>", "");
    QCOMPARE(ErrorOf([&] { ReadPacket(wide); }), QStringLiteral("XML data packet: field \"T\" has an invalid WIDTH"));
}

void TstDataPacket::formsAreToldApartByContent_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    // The empty, text and blank cases are rejected before any parsing. Whitespace alone is not
    // taken as XML, and the four bytes "BWDP" mark the binary form.
    QTest::newRow("empty") << QByteArray() << "Empty data packet";
    QTest::newRow("text") << QByteArray("hello") << "Unknown data packet format";
    QTest::newRow("blank") << QByteArray(" \r\n") << "Unknown data packet format";
    QTest::newRow("magic only") << QByteArray("BWDP") << "Data packet truncated at byte 4";
    QTest::newRow("future version") << QByteArray("BWDP\x0c\0\0\0\x02\0\0\0", 12)
                                    << "Unsupported data packet version 2";
}

void TstDataPacket::formsAreToldApartByContent() {
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    QCOMPARE(ErrorOf([&] { ReadPacket(data); }), error);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstDataPacket)
#include "tst_datapacket.moc"
