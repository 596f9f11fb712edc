/*
 * Tests reading and writing the user's environment.d variables: the reader's value for a name
 * against expected rows and, where systemd's environment.d generator is installed, against what
 * that generator prints, and the writer's edits to the single file kOwnFile. Each test starts in
 * init(), which clears the script variables, points XDG_CONFIG_HOME at a new temporary folder and
 * creates environment.d inside it, so tests that need no folder remove it first. The same
 * executable also runs as a child process: main hands arguments that ChildArguments recognises to
 * RunAsChild, which the concurrency and lock tests start through RunChildrenTogether. The
 * GetUserEnvVar and SetUserEnvVar actions are tested last, on the same folder.
 */
#include "actions/variables/GetUserEnvVar.h"
#include "actions/variables/SetUserEnvVar.h"
#include "core/FileLock.h"
#include "engine/VariableManager.h"
#include "platform/UserEnvironment.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// The one file the writer edits; "60-" sorts it after files such as "50-theirs.conf" in the
// reader's byte order, so its assignments are read later and win.
const QString kOwnFile = QStringLiteral("60-brindlework.conf");
// The name the round-trip tests write and read back.
const QString kName = QStringLiteral("BW_UE_VALUE");

// The text goes out as UTF-8 without line-end conversion, so CR LF rows reach the reader as
// written; a failed open is recorded by QVERIFY2 and returns only from this helper.
void WriteFile(const QString& fileName, const QString& text) {
    QFile file(fileName);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(fileName));
    file.write(text.toUtf8());
}

// "(absent)" for a file that cannot be opened, so a comparison with expected text fails visibly
// instead of matching an empty file.
QString FileText(const QString& fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(absent)");
}

// Looks under /usr/lib, then /lib; an empty result makes every comparison with systemd skip.
QString SystemdGenerator() {
    for (const char* folder : {"/usr/lib", "/lib"}) {
        const QString path = QString::fromLatin1(folder) +
                             QStringLiteral("/systemd/user-environment-generators/30-systemd-environment-d-generator");
        if (QFileInfo(path).isExecutable())
            return path;
    }
    return {};
}

// The generator prints a value shell-quoted, control characters as C escapes.
QString Unquoted(const QByteArray& printed) {
    // A value printed without a leading double quote is taken as it stands.
    if (!printed.startsWith('"'))
        return QString::fromUtf8(printed);
    // Drops the first and last byte, the opening and closing quotes.
    const QByteArray inner = printed.mid(1, printed.size() - 2);
    const QByteArray escapeNames = "abfnrtv";
    const QByteArray escaped = "\a\b\f\n\r\t\v";
    QByteArray bytes;
    for (qsizetype at = 0; at < inner.size(); ++at) {
        const char c = inner[at];
        // A backslash as the last byte is kept as a plain byte.
        if (c != '\\' || at + 1 == inner.size()) {
            bytes += c;
            continue;
        }
        const char next = inner[++at];
        if (escapeNames.contains(next)) {
            // escapeNames and escaped line up position for position, so "n" after a backslash
            // gives a line feed byte.
            bytes += escaped[escapeNames.indexOf(next)];
        } else if (next >= '0' && next <= '7') {
            bytes += char(inner.mid(at, 3).toInt(nullptr, 8));
            at += 2;
        } else {
            // Any other escaped byte, such as a quote or a backslash, stands for itself.
            bytes += next;
        }
    }
    // Bytes are gathered before decoding so that escaped bytes and their neighbours form one UTF-8
    // sequence.
    return QString::fromUtf8(bytes);
}

// What systemd gives the next login for the name: empty text when it sets nothing.
QString SystemdValue(const QString& generator, const QString& name) {
    // QProcess passes on this process's environment, XDG_CONFIG_HOME and the BW_UE_ variables
    // included, and the wait lasts up to 10 seconds.
    QProcess process;
    process.start(generator, {});
    // A generator that hangs gives a text no expected value equals, so the comparison fails
    // instead of the test stalling.
    if (!process.waitForFinished(10000))
        return QStringLiteral("(generator did not finish)");
    // Matching "NAME=" with the equals sign keeps BW_X from matching a line for BW_XY; the first
    // matching line is taken.
    const QByteArray prefix = name.toUtf8() + '=';
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.startsWith(prefix))
            return Unquoted(line.mid(prefix.size()));
    }
    // Empty when the generator sets nothing for the name, which the rows expecting "" rely on.
    return {};
}

// Values for roundTrip and systemdReadsWhatWeWrite, each holding something the file syntax treats
// specially: quotes, backslashes, $ references, comment marks, line breaks or surrounding blanks.
// Each must come back exactly as given, with no expansion.
void AddValueRows() {
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << QStringLiteral("hello");
    QTest::newRow("blanks kept") << QStringLiteral("  two  blanks  ");
    QTest::newRow("only blanks") << QStringLiteral("   ");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    QTest::newRow("double quotes") << QStringLiteral("say \"hi\" \"");
    QTest::newRow("single quotes") << QStringLiteral("it's 'quoted'");
    QTest::newRow("backslashes") << QStringLiteral("C:\\Temp\\new\\");
    QTest::newRow("escapes stay text") << QStringLiteral("\\n \\t \\$ \\\" \\\\");
    QTest::newRow("references stay text") << QStringLiteral("$HOME ${HOME} ${X:-y} ${X:+y} $$ $");
    QTest::newRow("backtick") << QStringLiteral("`id`");
    QTest::newRow("comment characters") << QStringLiteral("# not ; a comment");
    QTest::newRow("equals signs") << QStringLiteral("a=b=c");
    QTest::newRow("line feed") << QStringLiteral("one\ntwo");
    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo\r\n");
    // Written without quoting, this would put a comment and an assignment of BW_UE_OTHER on lines
    // of their own; roundTrip checks that BW_UE_OTHER stays unset.
    QTest::newRow("leading line break") << QStringLiteral("\n# x\nBW_UE_OTHER=1");
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße ✓ 𝄞 日本");
    // The literal is split because a hex escape takes every hex digit after it: "\x01b" would be
    // the one character 0x1B.
    QTest::newRow("control character") << QStringLiteral("a\x01"
                                                         "b");
    // An empty value is how the writer removes a name, so it reads back as empty.
    QTest::newRow("empty") << QString();
}

} // namespace

class TstUserEnvironment : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void read_data();
    void read();
    void readAgreesWithSystemd_data();
    void readAgreesWithSystemd();
    void readWithoutFolderCreatesNothing();
    void readSkipsFilesItCannotRead_data();
    void readSkipsFilesItCannotRead();
    void deepNesting_data();
    void deepNesting();
    void expansionBounded();
    void folderLocation_data();
    void folderLocation();
    void roundTrip_data();
    void roundTrip();
    void systemdReadsWhatWeWrite_data();
    void systemdReadsWhatWeWrite();
    void writeEditsOnlyOurFile_data();
    void writeEditsOnlyOurFile();
    void writeAfterAnOpenEnd_data();
    void writeAfterAnOpenEnd();
    void writeCreatesOurFileOnlyWhenNeeded();
    void writeWithoutFolderFails();
    void concurrentWritersKeepEveryVariable();
    void lockOfAnEndedRunIsTakenOver();
    void writeRejected_data();
    void writeRejected();
    void writeFailureNamesTheFile_data();
    void writeFailureNamesTheFile();
    void getUserEnvVar_data();
    void getUserEnvVar();
    void setUserEnvVar_data();
    void setUserEnvVar();

private:
    // environment.d under the config home of the running test; init() creates it.
    QString FolderPath() const { return m_configHome->path() + QStringLiteral("/environment.d"); }
    QString OwnFilePath() const { return FolderPath() + u'/' + kOwnFile; }
    // The exact message the writer gives when the folder is missing; SetUserEnvVar reports the
    // same text in its Error.
    QString MissingFolderError() const {
        return QStringLiteral("The user environment folder \"%1\" does not exist; create it to keep user variables.")
            .arg(FolderPath());
    }

    // Made in initTestCase and released in cleanupTestCase, around every change the tests make to
    // XDG_CONFIG_HOME.
    std::unique_ptr<TSavedVariable> m_savedConfigHome;
    // Replaced in each init(); replacing it destroys the previous test's QTemporaryDir, which
    // removes that folder with its files.
    std::unique_ptr<QTemporaryDir> m_configHome;
};

void TstUserEnvironment::initTestCase() {
    m_savedConfigHome = std::make_unique<TSavedVariable>("XDG_CONFIG_HOME");
    // Process variables the rows refer to: one with text and one set to empty, which ${...:-} and
    // ${...:+} must treat as set.
    qputenv("BW_UE_PROCESS", "from process");
    qputenv("BW_UE_EMPTY", "");
}

void TstUserEnvironment::cleanupTestCase() {
    m_savedConfigHome.reset();
    qunsetenv("BW_UE_PROCESS");
    qunsetenv("BW_UE_EMPTY");
}

void TstUserEnvironment::init() {
    // Clears the script variables so the action tests never see values an earlier test stored.
    TheVariableManager().Clear();
    m_configHome = std::make_unique<QTemporaryDir>();
    QVERIFY(m_configHome->isValid());
    // QFile::encodeName gives the path as the system's file-name bytes.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome->path()));
    // mkdir rather than mkpath: the temporary folder exists already, and creating environment.d
    // inside it must succeed for each test.
    QVERIFY(QDir().mkdir(FolderPath()));
}

void TstUserEnvironment::read_data() {
    // Name and content alternate, and read() takes them two at a time.
    QTest::addColumn<QStringList>("files"); // (file name, content) pairs
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    const QString x = QStringLiteral("BW_X");
    // Every row made through row() reads BW_X; only the last row asks for another name.
    const auto row = [&](const char* title, const QStringList& files, const QString& expected) {
        QTest::newRow(title) << files << x << expected;
    };
    row("plain", {"a.conf", "BW_X=hello\n"}, "hello");
    row("no final line end", {"a.conf", "BW_X=hello"}, "hello");
    row("later line wins", {"a.conf", "BW_X=first\nBW_X=second\n"}, "second");
    row("later file wins", {"50-a.conf", "BW_X=first\n", "60-b.conf", "BW_X=second\n"}, "second");
    // Files are read in byte order of their names: "10-b.conf" sorts before "9-a.conf" because '1'
    // is below '9', so the 9- file comes later and wins.
    row("names compare bytewise", {"9-a.conf", "BW_X=nine\n", "10-b.conf", "BW_X=ten\n"}, "nine");
    // Capitals come before small letters in bytes ('B' is 0x42, 'a' 0x61), so a.conf is read last.
    row("capitals sort first", {"a.conf", "BW_X=small\n", "B.conf", "BW_X=capital\n"}, "small");
    row("only .conf files", {"a.conf", "BW_X=conf\n", "b.txt", "BW_X=txt\n", "c.CONF", "BW_X=caps\n"}, "conf");
    row("hidden files left out", {"a.conf", "BW_X=seen\n", ".b.conf", "BW_X=hidden\n"}, "seen");
    row("comments and blank lines", {"a.conf", "# BW_X=1\n\n  ; BW_X=2\nBW_X=value\n\t#BW_X=3\n"}, "value");
    // A backslash ending a comment line carries the comment onto the next line, which hides the
    // second assignment.
    row("comment continued by a backslash", {"a.conf", "BW_X=kept\n# note \\\nBW_X=comment\n"}, "kept");
    row("escaped backslash ends a comment", {"a.conf", "# note \\\\\nBW_X=value\n"}, "value");
    row("comment mark inside a value", {"a.conf", "BW_X=a # b ; c\n"}, "a # b ; c");
    // Blanks around the name, around '=' and at the value's ends go; the two blanks inside the
    // value stay.
    row("blanks around", {"a.conf", "  BW_X \t=   a  b \t \n"}, "a  b");
    row("double quotes", {"a.conf", "BW_X=\"  a 'b' \\\"c\\\"  \"\n"}, "  a 'b' \"c\"  ");
    // Inside double quotes a backslash escapes the backslash, the quote and the backtick; before q
    // or n it stays as text.
    row("double-quote escapes", {"a.conf", "BW_X=\"a\\\\b\\`c\\qd\\n\"\n"}, "a\\b`c\\qd\\n");
    row("single quotes are literal", {"a.conf", "BW_X='a\\nb \"c\"'\n"}, "a\\nb \"c\"");
    row("unquoted escapes", {"a.conf", "BW_X=a\\ \\ b\\\\c\\\"\\n\n"}, "a  b\\c\"n");
    row("escaped trailing blank", {"a.conf", "BW_X=a\\ \n"}, "a ");
    // Blanks between the pieces go, and quotes after an unquoted character stay as text, so c"d"
    // gives c"d".
    row("quoted pieces join", {"a.conf", "BW_X=\"a\" 'b' c\"d\"\n"}, "abc\"d\"");
    row("line break inside quotes", {"a.conf", "BW_X=\"one\ntwo\"\nBW_Y=3\n"}, "one\ntwo");
    row("continued line", {"a.conf", "BW_X=one\\\ntwo\n"}, "onetwo");
    row("continued line in quotes", {"a.conf", "BW_X=\"one\\\ntwo\"\n"}, "onetwo");
    // The CR before each LF is not part of the value.
    row("CR LF line ends", {"a.conf", "BW_X=a\r\nBW_Y=b\r\n"}, "a");
    row("unterminated quote", {"a.conf", "BW_X=\"abc"}, "abc");
    // An empty value, with or without quotes, does not replace "kept" from the earlier file.
    row("empty assignments ignored", {"a.conf", "BW_X=kept\n", "b.conf", "BW_X=\nBW_X=\"\"\nBW_X=''\n"}, "kept");
    row("line without '=' ignored", {"a.conf", "BW_X=a\nBW_X\nBW_X b\n"}, "a");
    row("names are case-sensitive", {"a.conf", "bw_x=small\n"}, "");
    row("missing name", {"a.conf", "BW_Y=1\n"}, "");
    row("no files", {}, "");
    row("reference to an earlier line", {"a.conf", "BW_A=one\nBW_X=$BW_A/${BW_A}x\n"}, "one/onex");
    row("reference to an earlier file", {"a.conf", "BW_A=one\n", "b.conf", "BW_X=[$BW_A]\n"}, "[one]");
    // Assignments are read in order, so a reference sees only what came before it; BW_A is still
    // unset when BW_X is read.
    row("later assignments not yet seen", {"a.conf", "BW_X=[$BW_A]\nBW_A=one\n"}, "[]");
    row("process environment", {"a.conf", "BW_X=$BW_UE_PROCESS\n"}, "from process");
    row("files before process", {"a.conf", "BW_UE_PROCESS=file\nBW_X=$BW_UE_PROCESS\n"}, "file");
    row("unset reference", {"a.conf", "BW_X=[$BW_UNSET][${BW_UNSET}]\n"}, "[][]");
    // Neither single quotes nor an escaped dollar in double quotes stop the reference: both pieces
    // give "a".
    row("expansion inside quotes", {"a.conf", "BW_A=a\nBW_X='$BW_A' \"\\$BW_A\"\n"}, "aa");
    row("dollar dollar", {"a.conf", "BW_X=a$$b\n"}, "a$b");
    row("lone dollars stay", {"a.conf", "BW_X=5$ $/ $-\n"}, "5$ $/ $-");
    row("unterminated brace stays", {"a.conf", "BW_X=a${BW_A\n"}, "a${BW_A");
    row("unknown operator stays", {"a.conf", "BW_A=a\nBW_X=${BW_A:=x}\n"}, "${BW_A:=x}");
    row("default when unset", {"a.conf", "BW_X=${BW_UNSET:-fall back}\n"}, "fall back");
    row("no default when set", {"a.conf", "BW_A=set\nBW_X=${BW_A:-default}\n"}, "set");
    row("no default when set empty", {"a.conf", "BW_X=[${BW_UE_EMPTY:-default}]\n"}, "[]");
    row("alternative when set", {"a.conf", "BW_A=set\nBW_X=${BW_A:+alt}\n"}, "alt");
    row("alternative when set empty", {"a.conf", "BW_X=${BW_UE_EMPTY:+alt}\n"}, "alt");
    row("no alternative when unset", {"a.conf", "BW_X=[${BW_UNSET:+alt}]\n"}, "[]");
    row("nested default", {"a.conf", "BW_A=a\nBW_X=${BW_UNSET:-${BW_A}{b}}c\n"}, "a{b}c");
    row("braces inside a default", {"a.conf", "BW_X=${BW_UNSET:-a{b}c}\n"}, "a{b}c");
    row("alternative inside a default", {"a.conf", "BW_A=a\nBW_X=${BW_UNSET:-${BW_A:+<$BW_A>}}\n"}, "<a>");
    row("default not taken skips its references", {"a.conf", "BW_A=a\nBW_X=${BW_A:-${BW_UNSET:-x}}!\n"}, "a!");
    // Without its last closing brace the outer default never closes, and the whole text stays as
    // written.
    row("unterminated outer default", {"a.conf", "BW_X=${BW_UNSET:-${BW_UNSET:-x}\n"}, "${BW_UNSET:-${BW_UNSET:-x}");
    // systemd counts the brace of an unknown operator as open, so the next default or alternative needs one
    // more closing brace.
    row("unknown operator leaves a brace open", {"a.conf", "BW_X=${BW_U:=x}${BW_UNSET:-d}\n"},
        "${BW_U:=x}${BW_UNSET:-d}");
    // The unknown operator leaves the brace count at 1, so the default's own brace raises it to 2;
    // the first "}" only brings it to 1 and becomes part of the default, which thus reads "d}".
    row("the next default takes one more brace", {"a.conf", "BW_X=${BW_U:=x}${BW_UNSET:-d}}e\n"}, "${BW_U:=x}d}e");
    // After that default the count is back at zero, so the next default closes with a single brace
    // and gives "e".
    row("the open brace is used up by a default", {"a.conf", "BW_X=${BW_U:=x}${BW_UNSET:-d}}${BW_UNSET:-e}\n"},
        "${BW_U:=x}d}e");
    // A plain ${BW_A} raises and lowers the count by one, so the default after it still needs two
    // closing braces and its text is "d}".
    row("a plain reference leaves it open", {"a.conf", "BW_A=a\nBW_X=${BW_U:=x}${BW_A}${BW_UNSET:-d}}\n"},
        "${BW_U:=x}ad}");
    // The outer default closes by brace count, but its text is expanded afresh from a count of
    // zero, where the inner unknown operator leaves the inner default unclosed and kept as
    // written.
    row("unknown operator inside a default", {"a.conf", "BW_X=${BW_UNSET:-${BW_U:=q}${BW_UNSET:-z}}\n"},
        "${BW_U:=q}${BW_UNSET:-z}");
    // The name runs to the first "}", so "BW_{A" is looked up, unset and empty, and the second "}"
    // stays as text.
    row("brace in a name", {"a.conf", "BW_X=[${BW_{A}}]\n"}, "[}]");
    // A NUL anywhere in b.conf makes that whole file skipped, so a.conf's value stays.
    row("a NUL byte hides the whole file",
        {"a.conf", "BW_X=kept\n", "b.conf", QStringLiteral("BW_X=hidden\n") + QChar(0) + QStringLiteral("\n")}, "kept");
    // A hyphen cannot be part of a name, so the line sets nothing even for the name as written.
    QTest::newRow("invalid name ignored") << QStringList{"a.conf", "BW-X=1\n"} << QStringLiteral("BW-X") << QString();
}

void TstUserEnvironment::read() {
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // i + 1 < size leaves out a last name without content.
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
        WriteFile(FolderPath() + u'/' + files[i], files[i + 1]);
    QCOMPARE(ReadUserEnvironment(name), expected);
}

void TstUserEnvironment::readAgreesWithSystemd_data() {
    // The same rows, so systemd's generator must give every value the reader is expected to give.
    read_data();
}

void TstUserEnvironment::readAgreesWithSystemd() {
    const QString generator = SystemdGenerator();
    if (generator.isEmpty())
        QSKIP("systemd's environment.d generator is not installed");
    QFETCH(QStringList, files);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    for (qsizetype i = 0; i + 1 < files.size(); i += 2)
        WriteFile(FolderPath() + u'/' + files[i], files[i + 1]);
    QCOMPARE(SystemdValue(generator, name), expected);
}

void TstUserEnvironment::readWithoutFolderCreatesNothing() {
    // Points the config home at a folder that does not exist; reading must give empty and must not
    // create it.
    const QString missingHome = m_configHome->path() + QStringLiteral("/missing");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(missingHome));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), QString());
    QVERIFY(!QFileInfo::exists(missingHome));
}

// As systemd skips a file it cannot read; a file larger than any environment needs is not read either.
void TstUserEnvironment::readSkipsFilesItCannotRead_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    // The comment after the assignment only makes the file exceed 4 MB; the whole file is skipped,
    // and a.conf's "small" stays.
    QTest::newRow("larger than 4 MB") << QStringLiteral("BW_X=big\n# ") + QString(4 * 1024 * 1024, u'x') << true;
    QTest::newRow("no permission to read") << QStringLiteral("BW_X=unreadable\n") << false;
}

void TstUserEnvironment::readSkipsFilesItCannotRead() {
    QFETCH(QString, text);
    QFETCH(bool, readable);
    WriteFile(FolderPath() + QStringLiteral("/a.conf"), QStringLiteral("BW_X=small\n"));
    const QString fileName = FolderPath() + QStringLiteral("/b.conf");
    WriteFile(fileName, text);
    if (!readable) {
        // Leaves the owner only write permission; if the open still succeeds for this user, the
        // row cannot test anything and is skipped.
        QVERIFY(QFile::setPermissions(fileName, QFile::WriteOwner));
        if (QFile(fileName).open(QIODevice::ReadOnly))
            QSKIP("this user may read files without read permission");
    }
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), QStringLiteral("small"));
}

// Each level costs a few bytes of input and nothing more: no copy of the rest, no recursion.
void TstUserEnvironment::deepNesting_data() {
    // At 12 characters an opener such as "${BW_UNSET:-", 100000 levels make a value of about 1.2
    // million characters.
    constexpr int kLevels = 100000;
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    const auto nested = [](const char* open, const QString& inner, int closing) {
        return QString::fromLatin1(open).repeated(kLevels) + inner + QString(closing, u'}');
    };
    QTest::newRow("defaults taken") << nested("${BW_UNSET:-", QStringLiteral("deep"), kLevels)
                                    << QStringLiteral("deep");
    // BW_UE_PROCESS is set, so every alternative is taken down to the innermost text.
    QTest::newRow("alternatives taken") << nested("${BW_UE_PROCESS:+", QStringLiteral("deep"), kLevels)
                                        << QStringLiteral("deep");
    // Each opener puts an "a" before the next level, so the result is 100000 a's.
    QTest::newRow("each level adds text") << nested("${BW_UNSET:-a", QString(), kLevels) << QString(kLevels, u'a');
    // The outermost default is not taken, so its whole nested text is skipped and the result is
    // the process value.
    QTest::newRow("default not taken") << nested("${BW_UE_PROCESS:-", QStringLiteral("deep"), kLevels)
                                       << QStringLiteral("from process");
    // With one closing brace short, the outermost default never closes and the value comes back as
    // written.
    const QString unclosed = nested("${BW_UNSET:-", QStringLiteral("deep"), kLevels - 1);
    QTest::newRow("one brace missing") << unclosed << unclosed;
}

void TstUserEnvironment::deepNesting() {
    QFETCH(QString, value);
    QFETCH(QString, expected);
    WriteFile(FolderPath() + QStringLiteral("/a.conf"), QStringLiteral("BW_X=") + value + u'\n');
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), expected);
}

// Every line doubling a value would take the reader's memory within a few dozen lines.
void TstUserEnvironment::expansionBounded() {
    const QString fileName = FolderPath() + QStringLiteral("/a.conf");
    const QString doubling = QStringLiteral("BW_X=$BW_X$BW_X\n");
    // 1000 characters doubled on each of 16 lines would reach 65,536,000 characters, far past the
    // 16,777,216 (2^24) the reader allows, so the read must fail with that message instead of
    // growing.
    WriteFile(fileName, QStringLiteral("BW_X=%1\n").arg(QString(1000, u'x')) + doubling.repeated(16));
    QCOMPARE(ErrorOf([] { ReadUserEnvironment(QStringLiteral("BW_X")); }),
             QStringLiteral("Cannot read the user environment: the values set in \"%1\" grow beyond 16777216 "
                            "characters when expanded.")
                 .arg(fileName));
}

void TstUserEnvironment::folderLocation_data() {
    QTest::addColumn<std::optional<QString>>("configHome"); // "{tmp}" stands for the temporary folder
    QTest::addColumn<QString>("folder");
    // An empty or relative XDG_CONFIG_HOME is treated like an unset one, falling back to
    // $HOME/.config.
    QTest::newRow("configured") << std::optional(QStringLiteral("{tmp}/cfg")) << QStringLiteral("cfg/environment.d");
    QTest::newRow("unset") << std::optional<QString>() << QStringLiteral("home/.config/environment.d");
    QTest::newRow("empty") << std::optional(QString()) << QStringLiteral("home/.config/environment.d");
    QTest::newRow("relative") << std::optional(QStringLiteral("cfg")) << QStringLiteral("home/.config/environment.d");
}

void TstUserEnvironment::folderLocation() {
    QFETCH(std::optional<QString>, configHome);
    QFETCH(QString, folder);
    // HOME is saved and pointed at a home folder inside the temporary folder for the unset, empty
    // and relative rows.
    const TSavedVariable savedHome("HOME");
    const QString tmp = m_configHome->path();
    qputenv("HOME", QFile::encodeName(tmp + QStringLiteral("/home")));
    if (configHome)
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QString(*configHome).replace(QStringLiteral("{tmp}"), tmp)));
    else
        qunsetenv("XDG_CONFIG_HOME");
    // The expected folder is made first, since the writer does not create it (see
    // writeWithoutFolderFails).
    QVERIFY(QDir(tmp).mkpath(folder));

    WriteUserEnvironment(QStringLiteral("BW_X"), QStringLiteral("found"));
    // The writer puts the value in double quotes followed by a line feed.
    QCOMPARE(FileText(tmp + u'/' + folder + u'/' + kOwnFile), QStringLiteral("BW_X=\"found\"\n"));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), QStringLiteral("found"));
}

void TstUserEnvironment::roundTrip_data() {
    AddValueRows();
}

void TstUserEnvironment::roundTrip() {
    QFETCH(QString, value);
    // Our file starts with an assignment of its own and a second write follows, so the value must
    // survive the writer reading the file back and rewriting it.
    WriteFile(OwnFilePath(), QStringLiteral("BW_UE_BEFORE=1\n"));
    WriteUserEnvironment(kName, value);
    WriteUserEnvironment(QStringLiteral("BW_UE_AFTER"), QStringLiteral("2"));
    QCOMPARE(ReadUserEnvironment(kName), value);
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_UE_BEFORE")), QStringLiteral("1"));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_UE_AFTER")), QStringLiteral("2"));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_UE_OTHER")), QString());
}

void TstUserEnvironment::systemdReadsWhatWeWrite_data() {
    AddValueRows();
}

void TstUserEnvironment::systemdReadsWhatWeWrite() {
    const QString generator = SystemdGenerator();
    if (generator.isEmpty())
        QSKIP("systemd's environment.d generator is not installed");
    QFETCH(QString, value);
    // A second write follows the value, so systemd must also find the line after it.
    WriteUserEnvironment(kName, value);
    WriteUserEnvironment(QStringLiteral("BW_UE_AFTER"), QStringLiteral("2"));
    QCOMPARE(SystemdValue(generator, kName), value);
    QCOMPARE(SystemdValue(generator, QStringLiteral("BW_UE_AFTER")), QStringLiteral("2"));
}

void TstUserEnvironment::writeEditsOnlyOurFile_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("reads"); // another file assigns "theirs" before ours
    const QString v = QStringLiteral("v");
    // Each row gives our file before, the value written, our file after, and what the reader then
    // gives for BW_X.
    QTest::newRow("into an empty file") << QString() << v << QStringLiteral("BW_X=\"v\"\n") << v;
    QTest::newRow("after the other lines")
        << QStringLiteral("# mine\nBW_A=1\n") << v << QStringLiteral("# mine\nBW_A=1\nBW_X=\"v\"\n") << v;
    QTest::newRow("after a last line without line end")
        << QStringLiteral("BW_A=1") << v << QStringLiteral("BW_A=1\nBW_X=\"v\"\n") << v;
    QTest::newRow("in place") << QStringLiteral("BW_A=1\nBW_X=old\n# note\nBW_B=2\n") << v
                              << QStringLiteral("BW_A=1\nBW_X=\"v\"\n# note\nBW_B=2\n") << v;
    QTest::newRow("in place of a value over lines")
        << QStringLiteral("BW_X=\"one\ntwo\"\nBW_B=2\n") << v << QStringLiteral("BW_X=\"v\"\nBW_B=2\n") << v;
    QTest::newRow("in place of a continued line")
        << QStringLiteral("BW_X=one\\\ntwo\nBW_B=2\n") << v << QStringLiteral("BW_X=\"v\"\nBW_B=2\n") << v;
    // The indentation stays; the blanks around '=' and the old value go, and the last line keeps
    // its missing line end.
    QTest::newRow("in place, indentation kept")
        << QStringLiteral("  BW_X  =  old  \nBW_B=2") << v << QStringLiteral("  BW_X=\"v\"\nBW_B=2") << v;
    QTest::newRow("in place of an empty assignment")
        << QStringLiteral("BW_X=\nBW_B=2\n") << v << QStringLiteral("BW_X=\"v\"\nBW_B=2\n") << v;
    // Later assignments of the name are dropped, so the first, now holding v, is also the last.
    QTest::newRow("later duplicates go") << QStringLiteral("BW_X=1\nBW_A=a\nBW_X=2\n") << v
                                         << QStringLiteral("BW_X=\"v\"\nBW_A=a\n") << v;
    // Only the exact name counts: BW_XY, bw_x and the commented #BW_X stay, and the new line goes
    // at the end.
    QTest::newRow("similar names stay") << QStringLiteral("BW_XY=1\nbw_x=2\n#BW_X=3\n") << v
                                        << QStringLiteral("BW_XY=1\nbw_x=2\n#BW_X=3\nBW_X=\"v\"\n") << v;
    // An empty value deletes every line for the name, the last one without a line end included, so
    // the reader falls back to "theirs" from 50-theirs.conf.
    QTest::newRow("empty value removes the name") << QStringLiteral("BW_A=1\nBW_X=old\nBW_B=2\nBW_X=dup") << QString()
                                                  << QStringLiteral("BW_A=1\nBW_B=2\n") << QStringLiteral("theirs");
    QTest::newRow("empty value for a name not there")
        << QStringLiteral("BW_A=1\n") << QString() << QStringLiteral("BW_A=1\n") << QStringLiteral("theirs");
}

void TstUserEnvironment::writeEditsOnlyOurFile() {
    QFETCH(QString, before);
    QFETCH(QString, value);
    QFETCH(QString, after);
    QFETCH(QString, reads);
    const QString theirFile = FolderPath() + QStringLiteral("/50-theirs.conf");
    const QString theirs = QStringLiteral("BW_X=theirs\nBW_A=0\n");
    // The other file is read before ours and must keep its bytes unchanged.
    WriteFile(theirFile, theirs);
    WriteFile(OwnFilePath(), before);

    WriteUserEnvironment(QStringLiteral("BW_X"), value);
    QCOMPARE(FileText(OwnFilePath()), after);
    QCOMPARE(FileText(theirFile), theirs);
    // Afterwards the folder must hold just the two files, hidden entries included, so no lock or
    // other file may remain.
    QCOMPARE(QDir(FolderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({QStringLiteral("50-theirs.conf"), kOwnFile}));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), reads);
}

// Our file may end inside a quote, an escape or a continued comment; the new line must not become part of it.
void TstUserEnvironment::writeAfterAnOpenEnd_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("closing"); // what ends the open construct before our line
    QTest::addColumn<QString>("a");       // BW_A's value, before and after
    QTest::newRow("open double quote") << QStringLiteral("BW_A=\"one") << QStringLiteral("\"\n")
                                       << QStringLiteral("one");
    QTest::newRow("open double quote over lines")
        << QStringLiteral("BW_A=\"one\ntwo") << QStringLiteral("\"\n") << QStringLiteral("one\ntwo");
    QTest::newRow("open single quote") << QStringLiteral("BW_A='one") << QStringLiteral("'\n") << QStringLiteral("one");
    // The first line feed is taken by the backslash as a continuation that adds nothing to "one";
    // the second ends BW_A's line.
    QTest::newRow("trailing backslash") << QStringLiteral("BW_A=one\\") << QStringLiteral("\n\n")
                                        << QStringLiteral("one");
    // Inside the open quote, backslash and line feed continue the value, then the quote is closed
    // on the next line.
    QTest::newRow("backslash in an open quote")
        << QStringLiteral("BW_A=\"one\\") << QStringLiteral("\n\"\n") << QStringLiteral("one");
    QTest::newRow("comment ending in a backslash")
        << QStringLiteral("BW_A=one\n# note \\") << QStringLiteral("\n\n") << QStringLiteral("one");
    // The file already ends in backslash and line feed, a continuation waiting for a line, so one
    // more line feed ends it.
    QTest::newRow("value continued past the last line end")
        << QStringLiteral("BW_A=one\\\n") << QStringLiteral("\n") << QStringLiteral("one");
    QTest::newRow("comment continued past the last line end")
        << QStringLiteral("BW_A=one\n# note \\\n") << QStringLiteral("\n") << QStringLiteral("one");
    // Without a line end our text would join "note", a line without '=', so that line is ended
    // first.
    QTest::newRow("line without '='") << QStringLiteral("BW_A=one\nnote") << QStringLiteral("\n")
                                      << QStringLiteral("one");
    QTest::newRow("comment without line end")
        << QStringLiteral("BW_A=one\n# note") << QStringLiteral("\n") << QStringLiteral("one");
}

void TstUserEnvironment::writeAfterAnOpenEnd() {
    QFETCH(QString, before);
    QFETCH(QString, closing);
    QFETCH(QString, a);
    WriteFile(OwnFilePath(), before);
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_A")), a);

    WriteUserEnvironment(QStringLiteral("BW_X"), QStringLiteral("v"));
    // The writer appends here: the earlier text is kept byte for byte, followed by the closing and
    // our line, and BW_A keeps its value.
    QCOMPARE(FileText(OwnFilePath()), before + closing + QStringLiteral("BW_X=\"v\"\n"));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), QStringLiteral("v"));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_A")), a);
    // The checks against systemd come last so that a missing generator skips only them.
    const QString generator = SystemdGenerator();
    if (generator.isEmpty())
        QSKIP("systemd's environment.d generator is not installed");
    QCOMPARE(SystemdValue(generator, QStringLiteral("BW_X")), QStringLiteral("v"));
    QCOMPARE(SystemdValue(generator, QStringLiteral("BW_A")), a);
}

void TstUserEnvironment::writeCreatesOurFileOnlyWhenNeeded() {
    // An empty value with no file makes nothing, not even an empty file.
    WriteUserEnvironment(QStringLiteral("BW_X"), QString());
    QVERIFY(QDir(FolderPath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    WriteUserEnvironment(QStringLiteral("BW_X"), QStringLiteral("v"));
    QCOMPARE(QDir(FolderPath()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{kOwnFile});
    QCOMPARE(FileText(OwnFilePath()), QStringLiteral("BW_X=\"v\"\n"));
}

void TstUserEnvironment::writeWithoutFolderFails() {
    QVERIFY(QDir(FolderPath()).removeRecursively());
    // Without the folder the write fails with the exact message, creates no folder, and reading
    // still gives empty.
    QCOMPARE(ErrorOf([] { WriteUserEnvironment(QStringLiteral("BW_X"), QStringLiteral("v")); }), MissingFolderError());
    QVERIFY(!QFileInfo::exists(FolderPath()));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), QString());
}

// The first argument of a child run, choosing its job in RunAsChild.
const QString kSetVariables = QStringLiteral("set-variables");
const QString kLeaveLock = QStringLiteral("leave-lock");

// Runs in a child process: sets PREFIX_0 to PREFIX_<count - 1> through the action, as a script's rows would.
int SetVariablesAsChild(const QString& prefix, int count) {
    WaitForTheStart();
    for (int index = 0; index < count; ++index) {
        // Fresh panes and action for each variable, as each script row would have; an Execute that
        // fails ends the child with status 1 and the action's Error on stderr.
        TPanes panes;
        TSetUserEnvVar action;
        AttachPanes(action, panes);
        action.Variable = prefix + QString::number(index);
        action.Value = action.Variable + QStringLiteral(" value");
        if (!action.Execute()) {
            std::fprintf(stderr, "%s\n", qPrintable(action.Error));
            return 1;
        }
    }
    return 0;
}

// Runs in a child process: ends while it holds the lock of the file, as a run that crashed would.
int LeaveLockAsChild(const QString& fileName) {
    WaitForTheStart();
    // The lock is never destroyed: std::_Exit ends the process at once without running
    // destructors, so what TFileLock holds is left behind.
    const TFileLock lock(fileName);
    std::_Exit(0);
}

// An unknown job returns 2.
int RunAsChild(const QStringList& arguments) {
    if (arguments.value(0) == kSetVariables)
        return SetVariablesAsChild(arguments.value(1), arguments.value(2).toInt());
    if (arguments.value(0) == kLeaveLock)
        return LeaveLockAsChild(arguments.value(1));
    return 2;
}

// Several runs setting variables at once each change the file under its lock, from what the file holds then.
void TstUserEnvironment::concurrentWritersKeepEveryVariable() {
    // 4 writers of 25 variables each give 100 names, all to be read back.
    constexpr int kWriters = 4;
    constexpr int kVariables = 25;
    QList<QStringList> writers;
    for (int writer = 0; writer < kWriters; ++writer)
        writers.append({kSetVariables, QStringLiteral("BW_W%1_").arg(writer), QString::number(kVariables)});
    // The test requires an empty list from RunChildrenTogether.
    QCOMPARE(RunChildrenTogether(writers), QStringList());
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int index = 0; index < kVariables; ++index) {
            const QString name = QStringLiteral("BW_W%1_%2").arg(writer).arg(index);
            // Every name of every writer must be there; a writer that rewrote the file from text
            // read before another's change would lose that change.
            QCOMPARE(ReadUserEnvironment(name), name + QStringLiteral(" value"));
        }
    }
    // No lock or other file may be left beside ours.
    QCOMPARE(FolderEntries(FolderPath()), QStringList{kOwnFile});
}

void TstUserEnvironment::lockOfAnEndedRunIsTakenOver() {
    // The child ends holding the lock, so the folder holds only the ".lock" file beside our file's
    // name.
    QCOMPARE(RunChildrenTogether({{kLeaveLock, OwnFilePath()}}), QStringList());
    QCOMPARE(FolderEntries(FolderPath()), QStringList{kOwnFile + QStringLiteral(".lock")});
    // The write must still succeed, and afterwards our file is there and the lock file is gone.
    WriteUserEnvironment(QStringLiteral("BW_X"), QStringLiteral("v"));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), QStringLiteral("v"));
    QCOMPARE(FolderEntries(FolderPath()), QStringList{kOwnFile});
}

void TstUserEnvironment::writeRejected_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    // The text after the quoted name in every invalid-name message.
    const QString rule = QStringLiteral(
        " is not a valid environment variable name: use letters, digits and underscores, not starting with a digit.");
    const QString v = QStringLiteral("v");
    QTest::newRow("empty name") << QString() << v << QStringLiteral("\"\"") + rule;
    QTest::newRow("leading digit") << QStringLiteral("1X") << v << QStringLiteral("\"1X\"") + rule;
    QTest::newRow("hyphen") << QStringLiteral("BW-X") << v << QStringLiteral("\"BW-X\"") + rule;
    QTest::newRow("inner blank") << QStringLiteral("BW X") << v << QStringLiteral("\"BW X\"") + rule;
    QTest::newRow("surrounding blanks") << QStringLiteral(" BW_X ") << v << QStringLiteral("\" BW_X \"") + rule;
    // The message shows the name's line break as \n.
    QTest::newRow("line break") << QStringLiteral("BW_X\nBW_Y") << v << QStringLiteral("\"BW_X\\nBW_Y\"") + rule;
    QTest::newRow("equals sign") << QStringLiteral("BW_X=1") << v << QStringLiteral("\"BW_X=1\"") + rule;
    // Only ASCII letters count, so Ä makes the name invalid.
    QTest::newRow("non-ASCII letter") << QStringLiteral("BW_Ä") << v << QStringLiteral("\"BW_Ä\"") + rule;
    // A name may be valid and the write still refused for a NUL in the value.
    QTest::newRow("NUL in the value") << QStringLiteral("BW_X") << QStringLiteral("a") + QChar(0) + u'b'
                                      << QStringLiteral(
                                             "The value for environment variable \"BW_X\" contains a NUL character.");
}

void TstUserEnvironment::writeRejected() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, error);
    QCOMPARE(ErrorOf([&] { WriteUserEnvironment(name, value); }), error);
    // A rejected write must not create our file.
    QVERIFY(!QFileInfo::exists(OwnFilePath()));
}

void TstUserEnvironment::writeFailureNamesTheFile_data() {
    QTest::addColumn<QString>("before"); // our file's text; null: our file is a folder
    QTest::addColumn<bool>("readOnlyFolder");
    QTest::addColumn<QString>("errorStart");
    const QString before = QStringLiteral("BW_A=1\n");
    QTest::newRow("read-only folder") << before << true << QStringLiteral("Cannot write \"{file}\": ");
    QTest::newRow("our file is a folder") << QString() << false << QStringLiteral("Cannot open \"{file}\": ");
    // 4 MB of x plus the assignment, "# " and the line end come to a little over 4 MB, shown as
    // "4.0 MB".
    QTest::newRow("our file larger than 4 MB")
        << before + QStringLiteral("# ") + QString(4 * 1024 * 1024, u'x') + u'\n' << false
        << QStringLiteral("Cannot read \"{file}\": the file is 4.0 MB, more than the 4 MB a user environment file "
                          "may have");
    QTest::newRow("NUL byte in our file")
        << before + QChar(0) + u'\n' << false
        << QStringLiteral("Cannot write \"{file}\": it holds a NUL byte, for which systemd ignores the whole file; "
                          "remove that byte first.");
}

void TstUserEnvironment::writeFailureNamesTheFile() {
    QFETCH(QString, before);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, errorStart);
    // The guard gives the owner full rights on the folder back even when a check fails, so the
    // temporary folder can be removed.
    const auto restore = qScopeGuard(
        [&] { QFile::setPermissions(FolderPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); });
    if (before.isNull())
        QVERIFY(QDir().mkdir(OwnFilePath()));
    else
        WriteFile(OwnFilePath(), before);
    if (readOnlyFolder) {
        QFile::setPermissions(FolderPath(), QFile::ReadOwner | QFile::ExeOwner);
        // Being able to create a probe file in the read-only folder means permissions do not bind
        // this user, and the row is skipped.
        if (QFile(FolderPath() + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            QSKIP("this user may write into read-only folders");
    }

    const QString error = ErrorOf([] { WriteUserEnvironment(QStringLiteral("BW_X"), QStringLiteral("v")); });
    QVERIFY2(error.startsWith(QString(errorStart).replace(QStringLiteral("{file}"), OwnFilePath())), qPrintable(error));
    // When our file was a file, the failed write must leave its bytes unchanged.
    if (!before.isNull())
        QCOMPARE(FileText(OwnFilePath()), before);
}

void TstUserEnvironment::getUserEnvVar_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stored");
    // The output line shows the value between double quotes, its own quotes unescaped.
    QTest::newRow("set") << true << QStringLiteral("BW_X")
                         << QStringLiteral("GetSysEnvVar: BW_X = \"hello \"world\"\" --> %Result%")
                         << QStringLiteral("hello \"world\"");
    QTest::newRow("missing name") << true << QStringLiteral("BW_NONE")
                                  << QStringLiteral("GetSysEnvVar: BW_NONE = \"\" --> %Result%") << QString();
    // Without the folder the action still succeeds, stores empty text, and does not create the
    // folder.
    QTest::newRow("missing store") << false << QStringLiteral("BW_X")
                                   << QStringLiteral("GetSysEnvVar: BW_X = \"\" --> %Result%") << QString();
    // %Name% is not replaced by Name's value BW_X; the name is looked up as written and finds
    // nothing.
    QTest::newRow("name not substituted")
        << true << QStringLiteral("%Name%") << QStringLiteral("GetSysEnvVar: %Name% = \"\" --> %Result%") << QString();
}

void TstUserEnvironment::getUserEnvVar() {
    QFETCH(bool, folder);
    QFETCH(QString, variable);
    QFETCH(QString, line);
    QFETCH(QString, stored);
    WriteFile(FolderPath() + QStringLiteral("/a.conf"), QStringLiteral("BW_X='hello \"world\"'\n"));
    if (!folder)
        QVERIFY(QDir(FolderPath()).removeRecursively());
    TheVariableManager().SetValue(QStringLiteral("Name"), QStringLiteral("BW_X"));
    // Result starts as "stale", so the checks show the action overwrites it, with empty text too.
    TheVariableManager().SetValue(QStringLiteral("Result"), QStringLiteral("stale"));

    TPanes panes;
    TGetUserEnvVar action;
    AttachPanes(action, panes);
    action.Variable = variable;
    action.Value = QStringLiteral("Result");
    QVERIFY(action.Execute());
    QCOMPARE(panes.Output.Lines(), QStringList{line});
    QCOMPARE(StoredValue(QStringLiteral("Result")), stored);
    QCOMPARE(action.Error, QString());
    QCOMPARE(panes.Errors.Lines(), QStringList());
    QCOMPARE(QFileInfo::exists(FolderPath()), folder);
}

void TstUserEnvironment::setUserEnvVar_data() {
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("variable");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QStringList>("lines"); // the pane splits a line at its line breaks
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("reads");
    const QString tricky = QStringLiteral("C:\\tmp \"q\" $HOME\nnext");
    // The value's line break makes the output pane show the line as two.
    QTest::newRow("stored") << true << QStringLiteral("BW_X") << tricky << true
                            << QStringList{QStringLiteral("SetSysEnvVar: BW_X = \"C:\\tmp \"q\" $HOME"),
                                           QStringLiteral("next\"")}
                            << QString() << tricky;
    // %Name% in the value is stored as written, not replaced by BW_X.
    QTest::newRow("value not substituted")
        << true << QStringLiteral("BW_X") << QStringLiteral("%Name%") << true
        << QStringList{QStringLiteral("SetSysEnvVar: BW_X = \"%Name%\"")} << QString() << QStringLiteral("%Name%");
    // Without the folder, Execute fails, the output line is still shown and Error is the
    // missing-folder message.
    QTest::newRow("missing store") << false << QStringLiteral("BW_X") << QStringLiteral("v") << false
                                   << QStringList{QStringLiteral("SetSysEnvVar: BW_X = \"v\"")}
                                   << QStringLiteral("{missing folder}") << QString();
    // The name is not substituted either, and "%Name%" is refused as an invalid name.
    QTest::newRow("invalid name") << true << QStringLiteral("%Name%") << QStringLiteral("v") << false
                                  << QStringList{QStringLiteral("SetSysEnvVar: %Name% = \"v\"")}
                                  << QStringLiteral(
                                         "\"%Name%\" is not a valid environment variable name: use letters, digits and "
                                         "underscores, not starting with a digit.")
                                  << QString();
}

void TstUserEnvironment::setUserEnvVar() {
    QFETCH(bool, folder);
    QFETCH(QString, variable);
    QFETCH(QString, value);
    QFETCH(bool, result);
    QFETCH(QStringList, lines);
    QFETCH(QString, error);
    QFETCH(QString, reads);
    if (!folder)
        QVERIFY(QDir(FolderPath()).removeRecursively());
    TheVariableManager().SetValue(QStringLiteral("Name"), QStringLiteral("BW_X"));

    TPanes panes;
    TSetUserEnvVar action;
    AttachPanes(action, panes);
    action.Variable = variable;
    action.Value = value;
    QCOMPARE(action.Execute(), result);
    QCOMPARE(panes.Output.Lines(), lines);
    QCOMPARE(action.Error, QString(error).replace(QStringLiteral("{missing folder}"), MissingFolderError()));
    QCOMPARE(ReadUserEnvironment(QStringLiteral("BW_X")), reads);
    QCOMPARE(QFileInfo::exists(FolderPath()), folder);
    // The action writes the user environment file only; this process's own environment stays
    // without BW_X.
    QVERIFY(!qEnvironmentVariableIsSet("BW_X"));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // For a child run the executable does the child's job and returns its status before any test
    // runs.
    if (const std::optional<QStringList> child = ChildArguments(app.arguments()))
        return RunAsChild(*child);
    TstUserEnvironment test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_userenvironment.moc"
