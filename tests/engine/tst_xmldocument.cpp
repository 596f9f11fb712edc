/*
 * Writes a filled job table as a plain script document into a temporary directory once, then
 * checks that file two ways. The first test compares the raw XML text against the expected layout,
 * field list and rows. The second has the external xmllint tool parse the file and read back one
 * escaped attribute. Both tests depend on initTestCase having run first, because it sets the time
 * zone and writes the file they read.
 */
#include "engine/ScriptDocument.h"
#include "support/ScriptFixture.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Collects each self-closing element with this tag, in document order. The \b keeps FIELD from
// also matching FIELDS. A match ends at the first '>', which the expected rows show written as
// &gt; inside values.
QStringList Elements(const QString& text, const QString& tag) {
    QStringList found;
    const QRegularExpression element(QStringLiteral("<%1\\b[^>]*/>").arg(tag));
    for (const QRegularExpressionMatch& match : element.globalMatch(text))
        found.append(match.captured());
    return found;
}

// The document without its FIELD and ROW elements and without the whitespace between elements.
QString Skeleton(QString text) {
    // FIELD and ROW elements are removed before the whitespace is collapsed, so the whitespace
    // around them goes too.
    text.remove(QRegularExpression(QStringLiteral("<(FIELD|ROW)\\b[^>]*/>")));
    return text.replace(QRegularExpression(QStringLiteral(">\\s+")), QStringLiteral(">")).trimmed();
}

} // namespace

class TstXmlDocument : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void layoutIsThePublishedOne();
    // Needs xmllint on the PATH and is skipped without it.
    void xmllintAcceptsTheDocument();

private:
    // Lives as long as the test object, so the written file stays in place for every test slot.
    QTemporaryDir m_dir;
    QString m_fileName;
};

void TstXmlDocument::initTestCase() {
    // Three hours east of UTC, so that a date-time written in UTC instead of local time shows.
    qputenv("TZ", "BWT-3");
    // Proves the TZ setting took effect: 14:05:09 local time is 11:05:09 in UTC, so a SavedAt
    // written in UTC would read 11:05:09 instead of the 14:05:09 the first row expects.
    QCOMPARE(QDateTime(QDate(2025, 12, 28), QTime(14, 5, 9)).toUTC().time(), QTime(11, 5, 9));
    QVERIFY(m_dir.isValid());
    m_fileName = m_dir.filePath(QStringLiteral("plain.bwk"));
    TJobTable rich;
    FillRichTable(rich);
    WritePlainScriptDocument(rich, m_fileName);
}

void TstXmlDocument::layoutIsThePublishedOne() {
    const QString text = QString::fromUtf8(FileBytes(m_fileName));

    // Everything except the FIELD and ROW elements must match exactly, including the XML
    // declaration and the empty PARAMS element.
    QCOMPARE(Skeleton(text), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                                            R"(<DATAPACKET Version="2.0"><METADATA><FIELDS></FIELDS><PARAMS/>)"
                                            R"(</METADATA><ROWDATA></ROWDATA></DATAPACKET>)"));
    // Field order matters here, because QStringList comparison is positional.
    QCOMPARE(Elements(text, QStringLiteral("FIELD")),
             (QStringList{
                 R"(<FIELD attrname="Name" fieldtype="string" WIDTH="50"/>)",
                 R"(<FIELD attrname="Summary" fieldtype="string" WIDTH="255"/>)",
                 R"(<FIELD attrname="Status" fieldtype="string" WIDTH="20"/>)",
                 R"(<FIELD attrname="Enabled" fieldtype="boolean"/>)",
                 R"(<FIELD attrname="Continue" fieldtype="boolean"/>)",
                 R"(<FIELD attrname="Properties" fieldtype="bin.hex" SUBTYPE="Binary"/>)",
                 R"(<FIELD attrname="Class" fieldtype="string" WIDTH="15"/>)",
                 R"(<FIELD attrname="JobID" fieldtype="i4" SUBTYPE="Autoinc"/>)",
                 R"(<FIELD attrname="Error" fieldtype="string" WIDTH="255"/>)",
                 R"(<FIELD attrname="Line" fieldtype="i4"/>)",
                 R"(<FIELD attrname="SavedAt" fieldtype="dateTime"/>)",
             }));
    // A null field leaves its attribute out, while an empty one is written as an empty attribute
    // (Status=""). Quotes, <, >, &, CR, LF and tab are escaped, while the apostrophe and non-ASCII
    // text stay literal.
    QCOMPARE(
        Elements(text, QStringLiteral("ROW")),
        (QStringList{
            R"(<ROW Name="CreateVariable" Summary="%Count% ;3" Status="Ready" Enabled="TRUE" Continue="FALSE" )"
            R"(Properties="VFBGMAD/DQoiPCY=" Class="TOutputMessage" JobID="7" Line="0" )"
            R"(SavedAt="2025-12-28T14:05:09.123"/>)",
            QStringLiteral(R"(<ROW Name="Comment" Summary="Say &quot;hi&quot;&#13;&#10;&#9;&lt;b&gt; &amp; 'x' )"
                           R"(Grüße 東京" Status="" Enabled="FALSE" Continue="TRUE" Properties="" Class="TComment" )"
                           R"(JobID="3" Error="line1&#10;line2" Line="1"/>)"),
            R"(<ROW Name="ClearOutput" Enabled="TRUE" JobID="12" Line="-5"/>)",
        }));
}

void TstXmlDocument::xmllintAcceptsTheDocument() {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed");

    QProcess check;
    check.start(xmllint, {QStringLiteral("--noout"), m_fileName});
    QVERIFY(check.waitForFinished());
    // With --noout, xmllint prints nothing on a well-formed file, so any output on stderr means a
    // warning or error.
    QCOMPARE(check.readAllStandardError(), QByteArray());
    QCOMPARE(check.exitCode(), 0);

    // An independent reader decodes the escaped summary to the text that was stored.
    QProcess read;
    read.start(xmllint,
               {QStringLiteral("--xpath"), QStringLiteral("string(/DATAPACKET/ROWDATA/ROW[2]/@Summary)"), m_fileName});
    QVERIFY(read.waitForFinished());
    QCOMPARE(read.exitCode(), 0);
    QString summary = QString::fromUtf8(read.readAllStandardOutput());
    if (summary.endsWith(u'\n')) // xmllint ends its answer with a line feed
        summary.chop(1);
    QCOMPARE(summary, RichSummary());
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstXmlDocument)
#include "tst_xmldocument.moc"
