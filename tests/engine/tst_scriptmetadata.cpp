#include "engine/ScriptMetadata.h"

#include <QTest>

namespace {

QDateTime Moment(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The exact text written for the title "Nightly backup" at the time in buildExample, with SavedOn
// formatted as year-month-day hour:minute:second.
const QString kExample =
    QStringLiteral(R"({"Title":"Nightly backup","Description":"October export","SavedOn":"2025-12-28 14:05:09"})");

} // namespace

class TstScriptMetadata : public QObject {
    Q_OBJECT

private slots:
    void buildExample();
    void buildEscapes_data();
    void buildEscapes();
    void titleRoundTrips_data();
    void titleRoundTrips();
    void parseMetadata_data();
    void parseMetadata();
    void skipWhitespace_data();
    void skipWhitespace();
    void findKey_data();
    void findKey();
    void readStringLiteral_data();
    void readStringLiteral();
    void readString_data();
    void readString();
    void readStringArray_data();
    void readStringArray();
    void parseSavedOn_data();
    void parseSavedOn();
};

void TstScriptMetadata::buildExample() {
    const QString text = BuildScriptMetadata(QStringLiteral("Nightly backup"), Moment(2025, 12, 28, 14, 5, 9));
    QCOMPARE(text, kExample);
    // Pins the length, 89 characters, so any added or missing character in the output fails the
    // test.
    QCOMPARE(text.size(), 89);
}

void TstScriptMetadata::buildEscapes_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("written");
    // Only the double quote, the backslash, CR, LF and TAB are escaped; other characters,
    // including control character 1 and JSON punctuation, are written as they are.
    QTest::newRow("double quote") << QStringLiteral("say \"hi\"") << QStringLiteral(R"(say \"hi\")");
    QTest::newRow("backslash") << QStringLiteral(R"(C:\temp\)") << QStringLiteral(R"(C:\\temp\\)");
    QTest::newRow("line breaks and tab") << QStringLiteral("a\r\nb\tc") << QStringLiteral(R"(a\r\nb\tc)");
    QTest::newRow("others as they are") << QStringLiteral("/ é 東京 \x01 {}[]:,")
                                        << QStringLiteral("/ é 東京 \x01 {}[]:,");
    QTest::newRow("empty") << QString() << QString();
}

void TstScriptMetadata::buildEscapes() {
    QFETCH(QString, title);
    QFETCH(QString, written);
    QCOMPARE(BuildScriptMetadata(title, Moment(2025, 1, 2, 3, 4, 5)),
             QStringLiteral(R"({"Title":"%1","Description":"October export","SavedOn":"2025-01-02 03:04:05"})")
                 .arg(written));
}

void TstScriptMetadata::titleRoundTrips_data() {
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << QStringLiteral("Nightly backup");
    QTest::newRow("quote backslash tab") << QStringLiteral("a \"b\" \\c\\ \td");
    QTest::newRow("line breaks") << QStringLiteral("one\r\ntwo\nthree\r");
    QTest::newRow("backslash before quote") << QStringLiteral("end\\\"");
    QTest::newRow("trailing backslash") << QStringLiteral("ends in \\");
    // A title shaped like a key and value must come back as the title, not be found as SavedOn.
    QTest::newRow("looks like a key") << QStringLiteral("\"SavedOn\":\"1999-01-01 00:00:00\"");
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße aus 東京");
    QTest::newRow("empty") << QString();
}

void TstScriptMetadata::titleRoundTrips() {
    QFETCH(QString, title);
    const QDateTime savedOn = Moment(2024, 2, 29, 23, 59, 58);
    QString readTitle, description;
    QDateTime readSavedOn;
    // A stale category must be cleared, because the built text has no Categories key.
    QStringList categories{QStringLiteral("stale")};
    ParseScriptMetadata(BuildScriptMetadata(title, savedOn), readTitle, description, readSavedOn, categories);
    QCOMPARE(readTitle, title);
    QCOMPARE(description, QStringLiteral("October export"));
    QCOMPARE(readSavedOn, savedOn);
    QCOMPARE(categories, QStringList());
}

void TstScriptMetadata::parseMetadata_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QDateTime>("savedOn");
    QTest::addColumn<QStringList>("categories");
    // A default QDateTime is invalid and stands for a missing or rejected SavedOn.
    const QDateTime zero;
    const QDateTime example = Moment(2025, 12, 28, 14, 5, 9);
    const QString desc = QStringLiteral("October export");
    const QString t = QStringLiteral("T");
    // Takes the text as UTF-8 char data so raw literals stay short. It returns the row so the
    // remaining columns can be chained onto it.
    const auto row = [](const char* tag, const char* text) -> QTestData& {
        return QTest::newRow(tag) << QString::fromUtf8(text);
    };

    row("example", R"({"Title":"Nightly backup","Description":"October export","SavedOn":"2025-12-28 14:05:09"})")
        << QStringLiteral("Nightly backup") << desc << example << QStringList();
    row("empty text", "") << QString() << QString() << zero << QStringList();
    row("empty object", "{}") << QString() << QString() << zero << QStringList();
    row("no title", R"({"Description":"d","SavedOn":"2025-12-28 14:05:09"})")
        << QString() << QStringLiteral("d") << example << QStringList();
    // A Title holding a number gives an empty title, while the Description is still read.
    row("title not a string", R"({"Title":5,"Description":"d"})")
        << QString() << QStringLiteral("d") << zero << QStringList();
    // A SavedOn one character short of 19 is rejected as a whole.
    row("SavedOn of 18 characters", R"({"Title":"T","SavedOn":"2025-12-28 14:05:0"})")
        << t << QString() << zero << QStringList();
    row("SavedOn month 13", R"({"Title":"T","SavedOn":"2025-13-28 14:05:09"})")
        << t << QString() << zero << QStringList();
    row("SavedOn not a string", R"({"SavedOn":20251228,"Title":"T"})") << t << QString() << zero << QStringList();
    row("whitespace between tokens", "{ \"Title\" :\t\"T\" ,\r\n \"SavedOn\" : \"2025-12-28 14:05:09\" }")
        << t << QString() << example << QStringList();
    row("members in any order", R"({"SavedOn":"2025-12-28 14:05:09","Description":"d","Title":"T"})")
        << t << QStringLiteral("d") << example << QStringList();
    row("categories", R"({"Title":"T","Categories":["a", "b"]})")
        << t << QString() << zero << QStringList{QStringLiteral("a"), QStringLiteral("b")};
    row("categories with a number", R"({"Title":"T","Categories":["a", 5],"Description":"d"})")
        << t << QStringLiteral("d") << zero << QStringList{QStringLiteral("a")};
    row("categories not an array", R"({"Categories":"a","Title":"T"})") << t << QString() << zero << QStringList();
    // The search finds "Description" inside the nested Note object first, so the inner value wins.
    row("first occurrence of a key wins", R"({"Title":"T","Note":{"Description":"inner"},"Description":"outer"})")
        << t << QStringLiteral("inner") << zero << QStringList();
    row("keys are case-sensitive", R"({"title":"t","TITLE":"T2"})") << QString() << QString() << zero << QStringList();
    row("unicode escape is not decoded", R"({"Title":"caf\u00e9"})")
        << QStringLiteral("cafu00e9") << QString() << zero << QStringList();
    row("unclosed title ends the text", R"({"Title":"open)")
        << QStringLiteral("open") << QString() << zero << QStringList();
}

void TstScriptMetadata::parseMetadata() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QDateTime, savedOn);
    QFETCH(QStringList, categories);

    // Every output starts with a stale value, so each row also checks that missing fields are
    // cleared rather than left unchanged.
    QString readTitle = QStringLiteral("stale"), readDescription = QStringLiteral("stale");
    QDateTime readSavedOn = Moment(2000, 1, 1, 0, 0, 0);
    QStringList readCategories{QStringLiteral("stale")};
    ParseScriptMetadata(text, readTitle, readDescription, readSavedOn, readCategories);
    QCOMPARE(readTitle, title);
    QCOMPARE(readDescription, description);
    // Checked on its own so a failure shows whether only validity differs.
    QCOMPARE(readSavedOn.isValid(), savedOn.isValid());
    QCOMPARE(readSavedOn, savedOn);
    QCOMPARE(readCategories, categories);
}

void TstScriptMetadata::skipWhitespace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("inside");
    // SkipJsonWhitespace moves a 1-based position past spaces, TABs, CR and LF. It returns whether
    // the position is still inside the text: "a  " from 2 ends at 4, one past its 3 characters,
    // and returns false.
    QTest::newRow("all four blanks") << QStringLiteral(" \t\r\nx") << 1 << 5 << true;
    QTest::newRow("no blank") << QStringLiteral("x") << 1 << 1 << true;
    QTest::newRow("from the middle") << QStringLiteral("a  b") << 2 << 4 << true;
    QTest::newRow("blanks to the end") << QStringLiteral("a  ") << 2 << 4 << false;
    QTest::newRow("empty text") << QString() << 1 << 1 << false;
    // A position already past the end is left as it is.
    QTest::newRow("past the end") << QStringLiteral("ab") << 3 << 3 << false;
    // Form feed and no-break space are not treated as blanks.
    QTest::newRow("other blanks are not skipped") << QStringLiteral("\f\u00a0x") << 1 << 1 << true;
}

void TstScriptMetadata::skipWhitespace() {
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(int, after);
    QFETCH(bool, inside);
    QCOMPARE(SkipJsonWhitespace(text, pos), inside);
    QCOMPARE(pos, after);
}

void TstScriptMetadata::findKey_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("pos");
    // The result is the 1-based position of the value after the colon and any blanks. In {"a":"b"}
    // the value's opening quote is the 6th character.
    QTest::newRow("compact") << QStringLiteral(R"({"a":"b"})") << QStringLiteral("a") << 6;
    QTest::newRow("blanks around the colon") << QStringLiteral("{\"a\" \t:\r\n \"b\"}") << QStringLiteral("a") << 11;
    QTest::newRow("absent") << QStringLiteral(R"({"a":"b"})") << QStringLiteral("b") << 0;
    QTest::newRow("other case") << QStringLiteral(R"({"A":"b"})") << QStringLiteral("a") << 0;
    QTest::newRow("no colon") << QStringLiteral(R"(["a","b"])") << QStringLiteral("a") << 0;
    // Only the first occurrence of the quoted key is checked. Here it is a value with no colon
    // after it, so the search gives 0 without looking at the later key.
    QTest::newRow("only the first occurrence") << QStringLiteral(R"({"x":"a","a":1})") << QStringLiteral("a") << 0;
    // A colon followed by nothing, or only by blanks, gives 0.
    QTest::newRow("colon at the end") << QStringLiteral(R"({"a":)") << QStringLiteral("a") << 0;
    QTest::newRow("blanks after the colon at the end") << QStringLiteral("{\"a\":  ") << QStringLiteral("a") << 0;
    QTest::newRow("empty text") << QString() << QStringLiteral("a") << 0;
}

void TstScriptMetadata::findKey() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(int, pos);
    QCOMPARE(FindJsonKey(text, key), pos);
}

void TstScriptMetadata::readStringLiteral_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pos");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("after");
    // The position must point at the opening quote, and afterwards it stands just past the closing
    // one: "abc" read from 1 ends at 6.
    QTest::newRow("whole text") << QStringLiteral(R"("abc")") << 1 << true << QStringLiteral("abc") << 6;
    QTest::newRow("in the middle") << QStringLiteral(R"(x:"v",y)") << 3 << true << QStringLiteral("v") << 6;
    QTest::newRow("empty string") << QStringLiteral(R"("")") << 1 << true << QString() << 3;
    // The five known escapes decode to a quote, a backslash, LF, CR and TAB.
    QTest::newRow("known escapes") << QStringLiteral(R"("\"\\\n\r\t")") << 1 << true << QStringLiteral("\"\\\n\r\t")
                                   << 13;
    QTest::newRow("unknown escapes give the letter")
        << QStringLiteral(R"("\/\u0041\x")") << 1 << true << QStringLiteral("/u0041x") << 13;
    // An unclosed string still succeeds with what was read, and the position ends one past the
    // text.
    QTest::newRow("not closed") << QStringLiteral(R"("abc)") << 1 << true << QStringLiteral("abc") << 5;
    QTest::newRow("not closed after a backslash")
        << QStringLiteral(R"("ab\)") << 1 << true << QStringLiteral("ab") << 5;
    // An escaped quote is part of the value, so this string never closes.
    QTest::newRow("escaped quote does not close")
        << QStringLiteral(R"("a\")") << 1 << true << QStringLiteral("a\"") << 5;
    // On failure the value is cleared and the position is left unchanged.
    QTest::newRow("no quote") << QStringLiteral("abc") << 1 << false << QString() << 1;
    QTest::newRow("blank before the quote") << QStringLiteral(R"( "a")") << 1 << false << QString() << 1;
    QTest::newRow("past the end") << QStringLiteral(R"("a")") << 4 << false << QString() << 4;
    // Position 0 lies before the text and fails, because positions start at 1.
    QTest::newRow("position zero") << QStringLiteral(R"("a")") << 0 << false << QString() << 0;
}

void TstScriptMetadata::readStringLiteral() {
    QFETCH(QString, text);
    QFETCH(int, pos);
    QFETCH(bool, ok);
    QFETCH(QString, value);
    QFETCH(int, after);
    QString read = QStringLiteral("stale");
    QCOMPARE(ReadJsonStringLiteral(text, pos, read), ok);
    QCOMPARE(read, value);
    QCOMPARE(pos, after);
}

void TstScriptMetadata::readString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("value");
    // The key is "k". Only a string value counts as found, and the output is cleared for numbers,
    // null, arrays and missing keys.
    QTest::newRow("string") << QStringLiteral(R"({"k" : "v"})") << true << QStringLiteral("v");
    QTest::newRow("empty string") << QStringLiteral(R"({"k":""})") << true << QString();
    QTest::newRow("missing") << QStringLiteral(R"({"j":"v"})") << false << QString();
    QTest::newRow("number") << QStringLiteral(R"({"k":1})") << false << QString();
    QTest::newRow("null") << QStringLiteral(R"({"k":null})") << false << QString();
    QTest::newRow("array") << QStringLiteral(R"({"k":["v"]})") << false << QString();
}

void TstScriptMetadata::readString() {
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, value);
    QString read = QStringLiteral("stale");
    QCOMPARE(ReadJsonString(text, QStringLiteral("k"), read), found);
    QCOMPARE(read, value);
}

void TstScriptMetadata::readStringArray_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("items");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    QTest::newRow("two strings") << QStringLiteral(R"({"k":["a", "b"]})") << true << QStringList{a, b};
    // Reading stops at the first item that is not a string. Items read so far are kept, and the
    // result is false.
    QTest::newRow("a number stops") << QStringLiteral(R"({"k":["a", 5, "b"]})") << false << QStringList{a};
    QTest::newRow("empty") << QStringLiteral(R"({"k":[]})") << true << QStringList();
    QTest::newRow("blanks everywhere") << QStringLiteral("{\"k\": [ \r\n\"a\" ,\t\"b\" \n] }") << true
                                       << QStringList{a, b};
    // The result is true only when the closing bracket is reached, even though every item was read
    // here.
    QTest::newRow("not closed") << QStringLiteral(R"({"k":["a","b")") << false << QStringList{a, b};
    QTest::newRow("string not closed") << QStringLiteral(R"({"k":["a","b)") << false << QStringList{a, b};
    // Commas are optional between items, and a trailing comma is accepted, but a leading comma
    // fails at once.
    QTest::newRow("no comma") << QStringLiteral(R"({"k":["a" "b"]})") << true << QStringList{a, b};
    QTest::newRow("trailing comma") << QStringLiteral(R"({"k":["a",]})") << true << QStringList{a};
    QTest::newRow("leading comma") << QStringLiteral(R"({"k":[,"a"]})") << false << QStringList();
    // Escapes work inside items, so a "]" inside a string does not end the array.
    QTest::newRow("escapes in items") << QStringLiteral(R"({"k":["a\"]", "\\"]})") << true
                                      << QStringList{QStringLiteral("a\"]"), QStringLiteral("\\")};
    QTest::newRow("a string, not an array") << QStringLiteral(R"({"k":"a"})") << false << QStringList();
    QTest::newRow("missing") << QStringLiteral(R"({"j":["a"]})") << false << QStringList();
}

void TstScriptMetadata::readStringArray() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QStringList, items);
    QStringList list;
    QCOMPARE(ReadJsonStringArray(text, QStringLiteral("k"), list), ok);
    QCOMPARE(list, items);
}

void TstScriptMetadata::parseSavedOn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime zero;
    // ParseSavedOn reads the digits at fixed places in the first 19 characters. The characters
    // between the fields are never checked, and text after the 19th is ignored.
    QTest::newRow("example") << QStringLiteral("2025-12-28 14:05:09") << Moment(2025, 12, 28, 14, 5, 9);
    QTest::newRow("separators not looked at")
        << QStringLiteral("2025x12y28T14.05.09") << Moment(2025, 12, 28, 14, 5, 9);
    QTest::newRow("longer text") << QStringLiteral("2025-12-28 14:05:09.999Z") << Moment(2025, 12, 28, 14, 5, 9);
    QTest::newRow("leap day") << QStringLiteral("2024-02-29 23:59:59") << Moment(2024, 2, 29, 23, 59, 59);
    // Fewer than 19 characters fails, and so does an empty text.
    QTest::newRow("18 characters") << QStringLiteral("2025-12-28 14:05:0") << zero;
    QTest::newRow("empty") << QString() << zero;
    // Each field must form a real date and time, so a month of 13 or 0, an hour of 24, a minute or
    // second of 60, or February 29 in a year that is not a leap year is rejected.
    QTest::newRow("month 13") << QStringLiteral("2025-13-28 14:05:09") << zero;
    QTest::newRow("month 00") << QStringLiteral("2025-00-28 14:05:09") << zero;
    QTest::newRow("no leap day") << QStringLiteral("2023-02-29 10:00:00") << zero;
    QTest::newRow("hour 24") << QStringLiteral("2025-12-28 24:00:00") << zero;
    QTest::newRow("minute 60") << QStringLiteral("2025-12-28 14:60:09") << zero;
    QTest::newRow("second 60") << QStringLiteral("2025-12-28 14:05:60") << zero;
    // Every field position must hold a digit; a letter, a sign or a blank fails.
    QTest::newRow("letter in the year") << QStringLiteral("20x5-12-28 14:05:09") << zero;
    QTest::newRow("sign in the month") << QStringLiteral("2025--1-28 14:05:09") << zero;
    QTest::newRow("blank in the second") << QStringLiteral("2025-12-28 14:05: 9") << zero;
    // A leading blank shifts every field by one, so the digit checks fail.
    QTest::newRow("shifted by a blank") << QStringLiteral(" 2025-12-28 14:05:09") << zero;
}

void TstScriptMetadata::parseSavedOn() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    // The value starts valid so each row also checks that a rejected text resets it to an invalid
    // QDateTime.
    QDateTime value = Moment(2000, 1, 1, 0, 0, 0);
    QCOMPARE(ParseSavedOn(text, value), expected.isValid());
    QCOMPARE(value.isValid(), expected.isValid());
    QCOMPARE(value, expected);
}

QTEST_GUILESS_MAIN(TstScriptMetadata)
#include "tst_scriptmetadata.moc"
