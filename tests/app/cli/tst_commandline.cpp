/*
 * Exercises the brindlework command line from outside. Most slots call RunCommandLine in this
 * process, with QBuffers as its output and error devices. Slots that need a real process (printing
 * with no display, redirected or full streams, arguments handed over by a shell) start the built
 * program through QProcess. Both paths return a TCall whose lines pass through LinesOf, so clock
 * times read as T and expected lines can be written literally. Scripts come from the examples
 * folder or are built in a QTemporaryDir with TJobTable, sometimes altered byte by byte.
 * In-process runs share the variable manager, current folder and environment, so init clears
 * variables before each row and tests restore what they move.
 */
#include "actions/AllActions.h"
#include "app/cli/CommandLine.h"
#include "engine/ActionStream.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"
#include "engine/VariableManager.h"
#include "platform/NativeFileName.h"
#include "support/TestSupport.h"
#include "table/DataPacket.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <optional>

namespace {

// The macro and "/" are adjacent string literals joined at compile time, so BW_EXAMPLES_DIR has to
// be a string literal; "hello.bwk" becomes that folder followed by "/hello.bwk".
QString Example(const QString& name) {
    return QStringLiteral(BW_EXAMPLES_DIR "/") + name;
}

// Turns captured bytes into lines as the tests write them. Bytes ending in a newline would
// otherwise give a trailing empty element, and empty input gives an empty list, which the isEmpty
// checks on Err and Out rely on.
QStringList LinesOf(const QByteArray& bytes) {
    // Matches a clock time with an optional AM/PM, for example "14:02:33" or "9:05:01 pm", so
    // "Started: 14:02:33" compares equal to "Started: T" whatever the clock says.
    static const QRegularExpression time(QStringLiteral("\\d{1,2}:\\d{2}:\\d{2}( ?[AaPp][Mm])?"));
    QStringList lines = QString::fromUtf8(bytes).split(u'\n');
    // Only one trailing empty element is dropped. An output that really ends with a blank line
    // keeps its earlier empty lines, as the tour's expected list does after "cherry".
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines)
        line.replace(time, QStringLiteral("T"));
    return lines;
}

// Exit stays -1 when the child process does not finish, and then both line lists stay empty.
struct TCall {
    int Exit = -1;
    QStringList Out;
    QStringList Err;
};

// Room handed to a TFullBuffer that must accept every write: the size check against it never
// refuses output of any realistic size.
constexpr qint64 kNoLimit = std::numeric_limits<qint64>::max();

// The name `leaf` in the folder (given in the system's bytes) as a command line gives it, with %E9 standing for the
// byte 0xE9: é in Latin-1, not valid UTF-8.
QString InFolder(const QByteArray& folder, const QString& leaf) {
    // The leaf is turned into UTF-8 first and the marker is swapped at byte level, so "caf%E9.bwk"
    // becomes the seven bytes c, a, f, 0xE9, then ".bwk", after the folder's own encoded bytes.
    return FileNameFromNative(folder + leaf.toUtf8().replace("%E9", "\xE9"));
}

// Takes `room` bytes, then fails as a full disk does.
class TFullBuffer : public QBuffer {
public:
    explicit TFullBuffer(qint64 room) : m_room(room) {}

protected:
    // Accepts a write only when the whole chunk fits in what is left. With room 10 and 8 bytes
    // held, a 3-byte write returns -1 and nothing of it is stored. With room 0, the first
    // non-empty write fails. The error string is the text the failed-output tests expect in the
    // program's message.
    qint64 writeData(const char* data, qint64 size) override {
        if (buffer().size() + size <= m_room)
            return QBuffer::writeData(data, size);
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }

private:
    // Cap on the total contents of the buffer, compared with buffer().size() rather than the write
    // position.
    qint64 m_room;
};

// Both devices are opened write-only before the call, because RunCommandLine writes into them as
// given. Afterwards only what the buffers accepted is read back through data(). A TFullBuffer
// therefore yields just the lines written before it filled.
TCall CallWith(const QStringList& arguments, QBuffer& out, QBuffer& err) {
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    TCall call;
    call.Exit = RunCommandLine(arguments, out, err);
    call.Out = LinesOf(out.data());
    call.Err = LinesOf(err.data());
    return call;
}

// The same in-process call with unlimited buffers, for tests that do not exercise failing output.
TCall Call(const QStringList& arguments) {
    QBuffer out, err;
    return CallWith(arguments, out, err);
}

// The first column of an `actions` listing, below its header.
QStringList JobActionsListed(const QStringList& lines) {
    // The header is skipped with mid(1), and each row gives the text before its first space.
    // "MessageBox          Dialogs ..." yields "MessageBox". A listing with only its header gives
    // an empty list, which is how "nothing left" is checked.
    QStringList names;
    for (const QString& line : lines.mid(1))
        names.append(line.section(u' ', 0, 0));
    return names;
}

// Returns an empty name when the file cannot be created. The result of write is not checked, so
// callers only learn of a failed open.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return file.fileName();
}

// A script whose rows were added out of Line order.
QString WriteShuffledScript(const QTemporaryDir& dir) {
    TJobTable table;
    // Each row is appended, filled field by field and posted before the next Append, so every call
    // of this lambda adds exactly one row.
    const auto append = [&](int line, const QString& name, const QString& summary, bool enabled) {
        table.Append();
        table.SetValue(table.F().Line, line);
        table.SetValue(table.F().Name, name);
        table.SetValue(table.F().Summary, summary);
        table.SetValue(table.F().Enabled, enabled);
        table.Post();
    };
    append(2, QStringLiteral("OutputMessage"), QStringLiteral("Hello,\r\n%who%!"), false);
    append(1, QStringLiteral("CreateVariable"), QStringLiteral("%who% ;World"), true);
    const QString script = dir.filePath(QStringLiteral("shuffled.bwk"));
    WritePlainScriptDocument(table, script);
    return script;
}

// The files a child's standard streams go to, appended; without one a stream is read back.
struct TRedirect {
    QString Out;
    QString Err;
};

// The program itself, as a scheduler starts it: no display, and print has to find one of its own. Started
// through `shell` (`/bin/sh -c SHELL sh PROGRAM ARGUMENTS...`) when one is given.
TCall CallProgram(const QStringList& arguments, const QTemporaryDir& runtimeDir, const TRedirect& redirect = {},
                  const QString& shell = {}) {
    // Starts the real program so that QGuiApplication, /dev/full, shared redirects and
    // shell-passed bytes behave as they would outside the test. Removing the display variables
    // from a copy of this process's environment leaves the child with no display to open.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path()); // else Qt warns of its absence
    program.setProcessEnvironment(environment);
    // Files are opened in append mode, so Out and Err may name the same file. Both streams then
    // add to its end in the order the child writes, which standardStreamsKeepTheirOrderOnOneFile
    // depends on.
    if (!redirect.Out.isEmpty())
        program.setStandardOutputFile(redirect.Out, QIODevice::Append);
    if (!redirect.Err.isEmpty())
        program.setStandardErrorFile(redirect.Err, QIODevice::Append);
    // Under sh -c, the word after the script becomes $0 ("sh") and the program path becomes $1. A
    // shell text of exec "$1" followed by quoted words therefore runs the program with those words
    // as its arguments, carrying bytes a QStringList argument could not.
    if (shell.isEmpty())
        program.start(QStringLiteral(BW_BRINDLEWORK), arguments);
    else
        program.start(QStringLiteral("/bin/sh"),
                      QStringList{QStringLiteral("-c"), shell, QStringLiteral("sh"), QStringLiteral(BW_BRINDLEWORK)} +
                          arguments);
    TCall call;
    // waitForFinished uses Qt's default 30-second wait and also returns false when the program
    // never started. Either way the default TCall, exit -1 with no lines, comes back and the exit
    // comparison fails.
    if (!program.waitForFinished())
        return call;
    call.Exit = program.exitCode();
    call.Out = LinesOf(program.readAllStandardOutput());
    call.Err = LinesOf(program.readAllStandardError());
    return call;
}

// The text of a PDF as pdftotext lays it out, its lines' spaces collapsed; empty without the tool.
QStringList PdfLines(const QString& pdf) {
    // Blank lines are dropped and simplified() collapses each run of spaces, so "1
    // CreateVariable" becomes "1 CreateVariable". When PdfText yields nothing, the list is empty
    // and printWritesPdf skips rather than fails.
    QStringList lines;
    for (const QString& line : PdfText(pdf).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines.append(line.simplified());
    return lines;
}

// A script of one row, as written in the plain or the binary form; then `from` is replaced by `to` in its bytes.
struct TCraftedScript {
    // Binary selects WriteBinaryPacket instead of WriteXmlPacket. From and To act on the whole
    // serialized document, so they can alter metadata such as field names and types, not only row
    // values.
    bool Binary = false;
    QString Name, Summary, Class;
    // Encoded settings of the row's action, stored in the Properties field (see Stream below).
    QByteArray Stream;
    QByteArray From, To;
};

QByteArray CraftedScriptBytes(const TCraftedScript& craft) {
    TJobTable table;
    table.Append();
    table.SetValue(table.F().Line, 1);
    table.SetValue(table.F().Name, craft.Name);
    table.SetValue(table.F().Summary, craft.Summary);
    table.SetValue(table.F().Enabled, true);
    table.SetValue(table.F().Class, craft.Class);
    table.SetValue(table.F().Properties, craft.Stream);
    table.Post();
    QByteArray bytes = craft.Binary ? WriteBinaryPacket(table) : WriteXmlPacket(table);
    return craft.From.isEmpty() ? bytes : bytes.replace(craft.From, craft.To);
}

// Encodes an action stream holding one setting: the class name, an empty second part, and a single
// setting/value pair.
QByteArray Stream(const QString& className, const QString& setting, const QString& value) {
    return EncodeActionStream({className, {}, {{setting, value}}});
}

} // namespace

// Lets TCraftedScript be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(TCraftedScript)

class TstCommandLine : public QObject {
    Q_OBJECT
private slots:
    // Actions are registered once for the whole run. The fixed version is what --version is
    // expected to print as "brindlework 1.2.3".
    void initTestCase() {
        RegisterAllActions();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    }
    // QTest calls init before every data row. In-process runs share TheVariableManager, so without
    // this a variable such as who or mode set by one row would still exist in the next.
    void init() { TheVariableManager().Clear(); }
    void examplesRunWithTheirExitCodes_data();
    void examplesRunWithTheirExitCodes();
    void tourRunsEveryEngineAction();
    void varPresetsVariables();
    void logGoesToFileOrStandardError();
    void unreadableScriptsGiveOneLine_data();
    void unreadableScriptsGiveOneLine();
    void scriptsThatAreNotSmallRegularFilesAreRefused_data();
    void scriptsThatAreNotSmallRegularFilesAreRefused();
    void showWritesTheTextTable();
    void craftedScriptsReachTheTerminalEscaped_data();
    void craftedScriptsReachTheTerminalEscaped();
    void printWritesPdf_data();
    void printWritesPdf();
    void actionsListsTheRowsLeft_data();
    void actionsListsTheRowsLeft();
    void actionsAlignsItsColumns();
    void badUsage_data();
    void badUsage();
    void helpAndVersion();
    void outputThatIsTheScriptIsRefused_data();
    void outputThatIsTheScriptIsRefused();
    void namesThatAreNotUtf8_data();
    void namesThatAreNotUtf8();
    void failedOutputWritesEndWithExitCode3_data();
    void failedOutputWritesEndWithExitCode3();
    void standardOutputThatCannotBeWrittenEndsTheProgram_data();
    void standardOutputThatCannotBeWrittenEndsTheProgram();
    void standardStreamsKeepTheirOrderOnOneFile_data();
    void standardStreamsKeepTheirOrderOnOneFile();
};

void TstCommandLine::examplesRunWithTheirExitCodes_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("err");
    QTest::newRow("hello") << "hello.bwk" << 0 << QStringList{"Started: T", "OutputMessage: Hello, world!"}
                           << QStringList{};
    // halt.bwk ends with exit 1 and one failure line per failing row on standard error; its output
    // is compared only up to the first message.
    QTest::newRow("halt") << "halt.bwk" << 1 << QStringList{"Started: T", "OutputMessage: Before the failures"}
                          << QStringList{"FAILED - Action: TJumpIfEqual   ", "FAILED - Action: TJumpIfEqual   "};
    // terminate.bwk exits 0 yet ends with "Terminate" instead of "Completed: T", which is why the
    // final-line check below leaves it out.
    QTest::newRow("terminate") << "terminate.bwk" << 0
                               << QStringList{"Started: T", "OutputMessage: This line is cleared",
                                              "OutputMessage: Only this line is left", "Terminate"}
                               << QStringList{};
}

void TstCommandLine::examplesRunWithTheirExitCodes() {
    QFETCH(QString, script);
    QFETCH(int, exit);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    const TCall call = Call({QStringLiteral("run"), Example(script)});
    QCOMPARE(call.Exit, exit);
    // Only the first out.size() lines are compared, so later lines (such as ones holding today's
    // date) are not pinned. Every example except terminate must still end with "Completed: T".
    QCOMPARE(call.Out.mid(0, out.size()), out);
    QCOMPARE(call.Err, err);
    if (script != u"terminate.bwk")
        QCOMPARE(call.Out.last(), QStringLiteral("Completed: T"));
}

// The tour writes a list file into the current folder and a variable into the user environment store: both
// are pointed at a temporary folder.
void TstCommandLine::tourRunsEveryEngineAction() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("config/environment.d")));
    const QString previousFolder = QDir::currentPath();
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    // Moving the current folder and XDG_CONFIG_HOME into the temporary folder keeps the tour's
    // list file and environment variable out of the user's real folders.
    QDir::setCurrent(dir.path());
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
    const TCall call = Call({QStringLiteral("run"), Example(QStringLiteral("tour.bwk"))});
    // Both are restored right after the call and before any QCOMPARE. A failing comparison returns
    // from the slot, and later tests would otherwise run inside a folder that QTemporaryDir
    // deletes.
    QDir::setCurrent(previousFolder);
    qputenv("XDG_CONFIG_HOME", previousConfig);

    QCOMPARE(call.Exit, 0);
    QCOMPARE(call.Err, QStringList());
    const QStringList expected{"Started: T",
                               "OutputMessage: This line is cleared by the next row",
                               "CreateVariable: who='World'",
                               "OutputMessage: Hello, World!",
                               "CreateVariable: who='everyone'",
                               "InputVariable: \"42\"",
                               "CreateVarBatch:- ",
                               "%colour% = \"blue\"",
                               "%size% = \"large\"",
                               "%COLOUR% = \"blue\"",
                               "OutputMessage: The batch made blue and large; the answer is 42",
                               "Inbetween: <b>bold</b> text -> <b>, </b>",
                               "Inbetween - Result: bold",
                               "OutputMessage: Between the tags: bold",
                               "Create List Variable: fruits",
                               "PopulateList: [fruits] :-fruits",
                               "ListLineReplace: [fruits] \"an\" --> \"AN\"",
                               "Lines 3",
                               "apple",
                               "bANANa",
                               "cherry",
                               "OutputList: [fruits] :-",
                               "apple",
                               "bANANa",
                               "cherry",
                               "ListSave: ./brindlework-tour.txt",
                               "ListLoad: ./brindlework-tour.txt",
                               "OutputMessage: Loaded back: apple",
                               "bANANa",
                               "cherry",
                               "",
                               "SetSysEnvVar: BRINDLEWORK_TOUR = \"visited\"",
                               "GetSysEnvVar: BRINDLEWORK_TOUR = \"visited\" --> %tour%",
                               "OutputMessage: The user environment holds: visited",
                               "JumpEquals: If \"everyone\" equals \"everyone\" Jump to <end>",
                               "JumpEquals --> <end> Completed",
                               "OutVariables: Created variables:-",
                               "answer = 42",
                               "bold = bold",
                               "colour = blue",
                               "copy = [list] (3 items)",
                               "fruits = [list] (3 items)",
                               "size = large",
                               "tour = visited",
                               "who = everyone",
                               "Terminate"};
    QCOMPARE(call.Out, expected);
    QFile list(dir.filePath(QStringLiteral("brindlework-tour.txt")));
    QVERIFY(list.open(QIODevice::ReadOnly));
    // ListSave writes each item followed by CR LF, including the last, as the exact bytes compared
    // here show.
    QCOMPARE(list.readAll(), QByteArray("apple\r\nbANANa\r\ncherry\r\n"));
}

void TstCommandLine::varPresetsVariables() {
    // The name is given with spaces around it and the value right after '='. The jump in jump.bwk
    // takes its <done> branch on "quick", so the preset reached the variable mode before the run.
    // Contrast badUsage, where " =1" is refused because no name is left once the spaces are gone.
    const TCall call = Call({QStringLiteral("run"), Example(QStringLiteral("jump.bwk")), QStringLiteral("--var"),
                             QStringLiteral(" mode =quick")});
    QCOMPARE(call.Exit, 0);
    QCOMPARE(call.Out, QStringList({"Started: T", "JumpEquals: If \"quick\" equals \"quick\" Jump to <done>",
                                    "JumpEquals --> <done> Completed", "OutputMessage: Finished", "Completed: T"}));
}

void TstCommandLine::logGoesToFileOrStandardError() {
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("run.log"));
    const TCall call = Call({QStringLiteral("run"), Example(QStringLiteral("hello.bwk")), QStringLiteral("--log"), log,
                             QStringLiteral("--verbose")});
    QCOMPARE(call.Exit, 0);
    // With --verbose, each row's log line goes to standard error. The T at the start is a time
    // replaced by LinesOf. The same three lines must also be in the file named by --log.
    const QStringList expected{"T>TComment       \tSuccess \t[The first script: two lines on the output pane]",
                               "T>TOutputMessage \tSuccess \t[Hello, world! ]",
                               "T>TOutputMessage \tSuccess \t[Today is %DATE%, the time is %TIME%. ]"};
    QCOMPARE(call.Err, expected);
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(LinesOf(file.readAll()), expected);

    // A folder cannot be opened as a log file. The run ends with exit 2, and its one error line
    // begins with the path as given.
    const TCall denied =
        Call({QStringLiteral("run"), Example(QStringLiteral("hello.bwk")), QStringLiteral("--log"), dir.path()});
    QCOMPARE(denied.Exit, 2);
    QVERIFY(denied.Err.first().startsWith(QStringLiteral("brindlework: ") + dir.path()));
}

void TstCommandLine::unreadableScriptsGiveOneLine_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("too small") << QByteArray("0123456789") << "File too small";
    // The byte string's length is given explicitly as 16, so exactly those bytes are written
    // whatever they contain.
    QTest::newRow("corrupt trailer") << QByteArray("BWDP\xff\xff\xff\x7f"
                                                   "CDSMETA1",
                                                   16)
                                     << "Corrupt metadata trailer";
    QTest::newRow("not a script") << QByteArray("just some words, no script") << "Unknown data packet format";
    // A packet whose metadata has a Name field but no Summary field is reported as not a script,
    // naming the first missing field.
    QTest::newRow("missing field")
        << QByteArray("<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"Name\" fieldtype=\"string\"/>"
                      "</FIELDS></METADATA></DATAPACKET>")
        << "Not a script: the field \"Summary\" is missing";
}

void TstCommandLine::unreadableScriptsGiveOneLine() {
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString script = WriteFile(dir, QStringLiteral("bad.bwk"), content);
    const QString missing = dir.filePath(QStringLiteral("missing.bwk"));
    const QString pdf = dir.filePath(QStringLiteral("bad.pdf"));
    // The script is read before print needs its QGuiApplication.
    for (const QStringList& command : {QStringList{QStringLiteral("run")}, QStringList{QStringLiteral("show")},
                                       QStringList{QStringLiteral("print"), QStringLiteral("--pdf"), pdf}}) {
        // Each of the three commands must give the same single line, exit 2 and no standard output
        // for a broken script. The same holds for a name that does not exist, with the system's
        // own reason after the colon.
        const TCall call = Call(command + QStringList{script});
        QCOMPARE(call.Exit, 2);
        QCOMPARE(call.Err, QStringList({QStringLiteral("brindlework: %1: %2").arg(script, message)}));
        QVERIFY(call.Out.isEmpty());

        const TCall absent = Call(command + QStringList{missing});
        QCOMPARE(absent.Exit, 2);
        QCOMPARE(
            absent.Err,
            QStringList({QStringLiteral("brindlework: Cannot open \"%1\": No such file or directory").arg(missing)}));
    }
    // Print was refused before it wrote anything, so no PDF is left behind.
    QVERIFY(!QFile::exists(pdf));
}

// Each is refused before a byte is read: none may take memory, time or an answer that never comes.
void TstCommandLine::scriptsThatAreNotSmallRegularFilesAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    const QString notRegular = QStringLiteral("Cannot open \"%1\": not a regular file");
    QTest::newRow("endless device") << "/dev/zero" << notRegular;
    QTest::newRow("random device") << "/dev/urandom" << notRegular;
    QTest::newRow("pipe without a writer") << "fifo" << notRegular;
    QTest::newRow("folder") << "folder" << notRegular;
    // The expected text reports the size in GB against a 512 MB cap, so the check is on the file's
    // size and not on bytes read.
    QTest::newRow("3 GB sparse file") << "sparse"
                                      << "Cannot read \"%1\": the file is 3 GB, more than the 512 MB a script "
                                         "document may have";
}

void TstCommandLine::scriptsThatAreNotSmallRegularFilesAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The size argument, 3 × 1024³ = 3,221,225,472 bytes, is what the sparse row reports as 3 GB.
    // An empty returned name means this system cannot make that kind of file, and the row is
    // skipped.
    const QString script = MakeFileOfKind(dir.path(), kind, 3LL * 1024 * 1024 * 1024);
    if (script.isEmpty())
        QSKIP("cannot make such a file here");
    const QString pdf = dir.filePath(QStringLiteral("script.pdf"));
    for (const QStringList& command : {QStringList{QStringLiteral("run")}, QStringList{QStringLiteral("show")},
                                       QStringList{QStringLiteral("print"), QStringLiteral("--pdf"), pdf}}) {
        const TCall call = Call(command + QStringList{script});
        QCOMPARE(call.Exit, 2);
        // The message's %1 is filled with the path actually made, which differs for each kind.
        QCOMPARE(call.Err, QStringList{QStringLiteral("brindlework: ") + message.arg(script)});
        QVERIFY(call.Out.isEmpty());
    }
    QVERIFY(!QFile::exists(pdf));
}

void TstCommandLine::showWritesTheTextTable() {
    QTemporaryDir dir;
    const TCall call = Call({QStringLiteral("show"), WriteShuffledScript(dir)});
    QCOMPARE(call.Exit, 0);
    QVERIFY(call.Err.isEmpty());
    // The columns are 6, 19, 120 and 20 characters wide, and every line is padded to all 165, the
    // last column included. For example, "Summary" plus 113 spaces is 120, and "True" plus 16
    // spaces is 20; the rule under the header is 165 dashes.
    const QStringList expected{
        "Line  Name               Summary" + QString(113, u' ') + "Enabled" + QString(13, u' '), QString(165, u'-'),
        "1     CreateVariable     %who% ;World" + QString(108, u' ') + "True" + QString(16, u' '),
        "2     OutputMessage      Hello,  %who%!" + QString(106, u' ') + "False" + QString(15, u' ')};
    QCOMPARE(call.Out, expected);
}

// Texts of a document that could steer a terminal (set its title, clear the screen) or forge a line.
void TstCommandLine::craftedScriptsReachTheTerminalEscaped_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<TCraftedScript>("craft");
    QTest::addColumn<QString>("scriptName"); // the document is not written when it is empty
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("shown"); // in standard output or standard error
    const QString run = QStringLiteral("run"), script = QStringLiteral("crafted.bwk");
    // Baseline document: an OutputMessage row in XML form whose settings make it print "hello".
    // Each row below copies it and changes one text.
    const TCraftedScript hello{
        false, "OutputMessage", "hello", "TOutputMessage", Stream("TOutputMessage", "OutString", "hello"), {}, {}};
    // XML character references, so the document carries real ESC, BEL, CR, LF and NUL characters
    // once parsed: ESC ]0;…BEL sets a terminal's title and ESC [2J clears its screen.
    const QByteArray title("&#27;]0;owned&#7;"), clear("&#27;[2J");

    TCraftedScript craft = hello;
    // Bad metadata is a document error (exit 2). The name must come back with each control
    // character written as an escape such as \x1B or \r\n.
    craft.From = "attrname=\"Name\"";
    craft.To = "attrname=\"Name" + title + "&#13;&#10;FAKE\"";
    QTest::newRow("XML field name") << run << craft << script << 2 << "\"Name\\x1B]0;owned\\x07\\r\\nFAKE\"";
    craft.From = "fieldtype=\"boolean\"";
    craft.To = "fieldtype=\"boolean" + clear + "\"";
    QTest::newRow("XML field type") << run << craft << script << 2 << "type \"boolean\\x1B[2J\"";
    craft.From = "Enabled=\"TRUE\"";
    craft.To = "Enabled=\"" + clear + "&#0;&#13;&#10;FAKE\"";
    QTest::newRow("XML value") << run << craft << script << 2 << "\"\\x1B[2J\\x00\\r\\nFAKE\" is not TRUE or FALSE";
    // From and To both have six bytes, so the swap leaves the binary document's length unchanged
    // while putting ESC, CR and LF into a field name.
    craft.Binary = true;
    craft.From = QByteArray("\x04\0Name", 6);
    craft.To = QByteArray("\x04\0N\x1b\r\n", 6);
    QTest::newRow("binary field name") << run << craft << script << 2 << "name \"N\\x1B\\r\\n\"";

    craft = hello;
    // A bad class only fails its row, so the run exits 1 and the failure line names the class in
    // escaped form.
    craft.Class = "T\x1b]0;t\x07\r\nX";
    QTest::newRow("row class") << run << craft << script << 1 << "FAILED - Action: T\\x1B]0;t\\x07\\r\\nX";
    craft = hello;
    craft.Stream = Stream("TOutput\x1b[2J\r\nX", "OutString", "hello");
    QTest::newRow("stream class") << run << craft << script << 1 << "Class TOutput\\x1B[2J\\r\\nX not found";
    craft.Stream = Stream("TOutputMessage", "Out\x1b]0;t\x07String", "hello");
    QTest::newRow("setting name") << run << craft << script << 1 << "Property Out\\x1B]0;t\\x07String does not exist";
    // The NUL is added with QChar(0) because the literal would end at it. The expected message
    // shows it as \x00.
    const QString list = QStringLiteral("L\x1b[2J") + QChar(0) + QStringLiteral("\r\nFAKE");
    craft = {false,
             "ListSave",
             "save",
             "TListSave",
             EncodeActionStream({"TListSave", {}, {{"ListFile", "./never-written.txt"}, {"ListVar", list}}}),
             {},
             {}};
    QTest::newRow("setting value") << run << craft << script << 1
                                   << "List variable \"L\\x1B[2J\\x00\\r\\nFAKE\" not found.";
    // An empty scriptName leaves the file unwritten, so the control characters reach the output
    // only through the missing file's own name.
    QTest::newRow("script file name") << run << hello << "" << 2 << "gone\\x1B]0;t\\x07\\r\\n.bwk";

    craft = hello;
    craft.Name = "Bad\x1b[2J\r\nName";
    craft.Summary = QString("sum\x1b]0;owned\x07") + QChar(0) + "\r\nFAKE";
    // In show output, the CR LF inside a name or summary appears as two spaces, while ESC, BEL and
    // NUL keep their \x escapes.
    QTest::newRow("show: name") << "show" << craft << script << 0 << "Bad\\x1B[2J  Name";
    QTest::newRow("show: summary") << "show" << craft << script << 0 << "sum\\x1B]0;owned\\x07\\x00  FAKE";
}

void TstCommandLine::craftedScriptsReachTheTerminalEscaped() {
    QFETCH(QString, command);
    QFETCH(TCraftedScript, craft);
    QFETCH(QString, scriptName);
    QFETCH(int, exit);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    // Control characters in a path are taken as they stand; the file is never created, so the
    // program reports it as missing.
    const QString script = scriptName.isEmpty() ? dir.filePath(QStringLiteral("gone\x1b]0;t\x07\r\n.bwk"))
                                                : WriteFile(dir, scriptName, CraftedScriptBytes(craft));
    const TCall call = Call({command, script});
    QCOMPARE(call.Exit, exit);
    // Output and error lines are checked together because each row's expected text may appear in
    // either.
    const QStringList lines = call.Out + call.Err;
    // LinesOf splits only at LF, so an unescaped CR or ESC would stay inside a line and be caught
    // by HasControlCharacter. An unescaped LF would instead add a line, which the counts below
    // catch.
    for (const QString& line : lines)
        QVERIFY2(!HasControlCharacter(line), qPrintable(line));
    QVERIFY2(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(shown); }),
             qPrintable(lines.join(u'|')));
    // A document error must be exactly one line. A failed row must be the runner's failure line
    // plus the reason, no more.
    if (exit == 2)
        QCOMPARE(call.Err.size(), 1);
    if (exit == 1) // the runner's line and the reason
        QCOMPARE(call.Err.size(), 2);
}

void TstCommandLine::printWritesPdf_data() {
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<int>("exit");
    QTest::newRow("written") << "script.pdf" << 0;
    QTest::newRow("missing folder") << "missing/script.pdf" << 2;
}

void TstCommandLine::printWritesPdf() {
    QFETCH(QString, pdfName);
    QFETCH(int, exit);
    QTemporaryDir dir, runtimeDir;
    const QString script = WriteShuffledScript(dir);
    const QString pdf = dir.filePath(pdfName);
    // Print needs its GUI application, which a GUI-less test process does not give, so it runs as
    // a child with no display.
    const TCall call = CallProgram({QStringLiteral("print"), script, QStringLiteral("--pdf"), pdf}, runtimeDir);
    QCOMPARE(call.Exit, exit);
    QVERIFY(call.Out.isEmpty());
    // The PDF exists exactly when the command exits 0. A missing folder gives one "Cannot write"
    // line naming the PDF and no file.
    QCOMPARE(QFile::exists(pdf), exit == 0);
    if (exit != 0) {
        QCOMPARE(call.Err.size(), 1);
        QVERIFY(call.Err.constFirst().startsWith(QStringLiteral("brindlework: Cannot write \"%1\": ").arg(pdf)));
        return;
    }
    QVERIFY(call.Err.isEmpty());
    const QStringList lines = PdfLines(pdf);
    if (lines.isEmpty())
        QSKIP("pdftotext is not installed");
    // The PDF begins with the script's path and the header. The line at index 2 is not compared,
    // and the rows follow in Line order.
    QCOMPARE(lines.mid(0, 2), QStringList({script, "Line Name Summary Enabled"}));
    QCOMPARE(lines.mid(3), QStringList({"1 CreateVariable %who% ;World True", "2 OutputMessage Hello, %who%! False"}));
}

void TstCommandLine::actionsListsTheRowsLeft_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("names");
    const QStringList files{"FileCopy",   "CreateZipFile", "DeleteFile", "OpenFile",    "CreateTextFile",
                            "GetFileVer", "INIGetValue",   "Directory",  "INISetValue", "UnzipFile"};
    const QStringList lists{"CreateListVariable", "ADOTablesToList", "ADOSelectToList", "PopulateList",
                            "OutputList",         "ListLoad",        "ListSave",        "ListLineReplace"};
    // Names are listed in listing order, not sorted, so the expected lists pin that order too.
    QTest::newRow("category") << QStringList{"--category", "Files"} << files;
    // The category is matched without regard to case, so "fILES" finds the same ten actions as
    // "Files".
    QTest::newRow("category in any case") << QStringList{"--category", "fILES"} << files;
    QTest::newRow("filter") << QStringList{"--filter", "LIST"} << lists;
    // In a filter, % matches any run of characters: "ftp%load" finds FTPUpload and FTPDownload. A
    // quote in the filter only narrows the match, so "l%'" and "o'clock" list nothing and still
    // exit 0.
    QTest::newRow("filter with a quote and a wildcard") << QStringList{"--filter", "l%'"} << QStringList{};
    QTest::newRow("filter with a wildcard")
        << QStringList{"--filter", "ftp%load"} << QStringList{"FTPUpload", "FTPDownload"};
    QTest::newRow("nothing left") << QStringList{"--filter", "o'clock"} << QStringList{};
}

void TstCommandLine::actionsListsTheRowsLeft() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, names);
    const TCall call = Call(QStringList{QStringLiteral("actions")} + options);
    QCOMPARE(call.Exit, 0);
    QVERIFY(call.Err.isEmpty());
    // Even an empty result prints the header, which is why "nothing left" still sees a first line.
    QVERIFY(call.Out.first().startsWith(QStringLiteral("Job Action  ")));
    QCOMPARE(JobActionsListed(call.Out), names);
}

// Both spellings of Show All must give the header and 66 actions. The name column is 20 characters
// wide ("MessageBox" plus 10 spaces) and the category column 11 ("Dialogs" plus 4).
void TstCommandLine::actionsAlignsItsColumns() {
    for (const QString& category : {QStringLiteral("Show All"), QStringLiteral("show all")}) {
        const TCall call = Call({QStringLiteral("actions"), QStringLiteral("--category"), category});
        QCOMPARE(call.Exit, 0);
        QCOMPARE(call.Out.size(), 1 + 66);
        QCOMPARE(call.Out.at(0), QStringLiteral("Job Action          Category   Details"));
        QCOMPARE(call.Out.at(1), QStringLiteral("MessageBox          Dialogs    Shows a message box with text"));
        QCOMPARE(call.Out.at(35), QStringLiteral("Beep                Alert      Audio sound alert"));
    }
}

void TstCommandLine::badUsage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("no command") << QStringList{} << "brindlework: no command given";
    QTest::newRow("unknown command") << QStringList{"go"} << "brindlework: unknown command \"go\"";
    QTest::newRow("no script") << QStringList{"run"} << "brindlework: run expects exactly one script";
    QTest::newRow("two scripts") << QStringList{"run", "a.bwk", "b.bwk"}
                                 << "brindlework: run expects exactly one script";
    QTest::newRow("unknown option") << QStringList{"run", "a.bwk", "--fast"} << "brindlework: Unknown option 'fast'.";
    QTest::newRow("var without value") << QStringList{"run", "a.bwk", "--var", "x"}
                                       << "brindlework: --var expects NAME=VALUE, not \"x\"";
    QTest::newRow("var without name") << QStringList{"run", "a.bwk", "--var", " =1"}
                                      << "brindlework: --var expects NAME=VALUE, not \" =1\"";
    // The categories in the order the error message lists them. "Script" is refused because it is
    // not among them.
    const QString categories = "Show All, Checking, Database, Dialogs, Files, FTP, Flow, Folders, Lists, Network, "
                               "Output, Programs, System, Variables, XML";
    QTest::newRow("unknown category") << QStringList{"actions", "--category", "Zip"}
                                      << "brindlework: unknown category \"Zip\"; the categories are: " + categories;
    QTest::newRow("category without combo item")
        << QStringList{"actions", "--category", "Script"}
        << "brindlework: unknown category \"Script\"; the categories are: " + categories;
    QTest::newRow("category without name")
        << QStringList{"actions", "--category"} << "brindlework: Missing value after '--category'.";
    QTest::newRow("category and filter") << QStringList{"actions", "--category", "Files", "--filter", "x"}
                                         << "brindlework: actions takes --category or --filter, not both";
    QTest::newRow("show without script") << QStringList{"show"} << "brindlework: show expects exactly one script";
    QTest::newRow("show with an option") << QStringList{"show", "a.bwk", "--pdf", "a.pdf"}
                                         << "brindlework: Unknown option 'pdf'.";
    QTest::newRow("print without --pdf") << QStringList{"print", "a.bwk"} << "brindlework: print expects --pdf FILE";
    QTest::newRow("print with two scripts")
        << QStringList{"print", "a.bwk", "b.bwk", "--pdf", "a.pdf"} << "brindlework: print expects exactly one script";
    QTest::newRow("actions with an argument")
        << QStringList{"actions", "Files"} << "brindlework: actions takes no arguments, only options";
}

void TstCommandLine::badUsage() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const TCall call = Call(arguments);
    QCOMPARE(call.Exit, 2);
    // Every usage error exits 2 with its message followed by the same hint line, and nothing else
    // on standard error.
    QCOMPARE(call.Err, QStringList({message, QStringLiteral("Try 'brindlework --help'.")}));
}

void TstCommandLine::helpAndVersion() {
    const TCall help = Call({QStringLiteral("--help")});
    QCOMPARE(help.Exit, 0);
    // Help starts with "Usage:" and must mention --var NAME=VALUE.
    QVERIFY(help.Out.first().startsWith(QStringLiteral("Usage:")));
    QVERIFY(help.Out.join(u'\n').contains(QStringLiteral("--var NAME=VALUE")));
    const TCall version = Call({QStringLiteral("--version")});
    // Only the version's output is checked, against the version set in initTestCase.
    QCOMPARE(version.Out, QStringList({"brindlework 1.2.3"}));
}

// The log file or the PDF file is the script under another name: writing it would append to the script or replace
// it. Relative names are taken from the temporary folder.
void TstCommandLine::outputThatIsTheScriptIsRefused_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("refused");
    const std::pair<const char*, const char*> spellings[] = {{"same name", "script.bwk"},
                                                             {"absolute name", "%dir%/script.bwk"},
                                                             {"through another folder", "sub/../script.bwk"},
                                                             {"symbolic link", "symbolic.bwk"},
                                                             {"hard link", "hard.bwk"}};
    for (const char* option : {"--log", "--pdf"})
        for (const auto& [spelling, output] : spellings)
            QTest::addRow("%s, %s", option, spelling) << option << output << true;
    // A log file beside the script but distinct from it is accepted and the run succeeds.
    QTest::newRow("--log, another file") << "--log"
                                         << "other.bwk" << false;
}

void TstCommandLine::outputThatIsTheScriptIsRefused() {
    QFETCH(QString, option);
    QFETCH(QString, output);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("script.bwk"));
    QVERIFY(QFile::copy(Example(QStringLiteral("hello.bwk")), script));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // QFile::link makes a symbolic link on Unix. The hard link needs the ln tool, and the row is
    // skipped without it.
    QVERIFY(QFile::link(script, dir.filePath(QStringLiteral("symbolic.bwk"))));
    const QString ln = QStandardPaths::findExecutable(QStringLiteral("ln"));
    if (output == u"hard.bwk" && (ln.isEmpty() || QProcess::execute(ln, {script, dir.filePath(output)}) != 0))
        QSKIP("needs ln to make a hard link");
    output.replace(QStringLiteral("%dir%"), dir.path());
    // The script's bytes are kept so both refused and accepted rows can show the script was not
    // changed.
    const QByteArray before = FileBytes(script);

    const QString previousFolder = QDir::currentPath();
    // Relative spellings such as "sub/../script.bwk" are resolved from the temporary folder. The
    // folder is moved back before the comparisons.
    QDir::setCurrent(dir.path());
    const TCall call = Call({option == u"--log" ? QStringLiteral("run") : QStringLiteral("print"),
                             QStringLiteral("script.bwk"), option, output});
    QDir::setCurrent(previousFolder);

    QCOMPARE(FileBytes(script), before);
    if (!refused) {
        QCOMPARE(call.Exit, 0);
        return;
    }
    QCOMPARE(call.Exit, 2);
    // The message quotes the output exactly as given, relative or absolute, not the resolved path.
    QCOMPARE(call.Err,
             QStringList{
                 QStringLiteral("brindlework: %1 \"%2\" is the script itself; give another file").arg(option, output)});
    QVERIFY(call.Out.isEmpty());
}

// A script whose name holds the Latin-1 byte 0xE9 (%E9 below), not valid UTF-8, as a command line gives it, in
// this process or as a shell hands it to the program: it is read all the same; outputs of such names are refused;
// messages show the byte as \xE9. `%dir%` is the temporary folder.
void TstCommandLine::namesThatAreNotUtf8_data() {
    QTest::addColumn<bool>("child");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QStringList>("out");
    QTest::addColumn<QStringList>("err");
    const QStringList hello{"Started: T", "OutputMessage: Hello, world!"};
    // %dir% is filled in with the temporary folder by the test. The 0xE9 byte is expected as the
    // four characters \xE9.
    const QStringList missing{"brindlework: Cannot open \"%dir%/nop\\xE9.bwk\": No such file or directory"};
    QTest::newRow("run") << false << QStringList{"run", "caf%E9.bwk"} << 0 << hello << QStringList{};
    // Only the header of show's table is compared, which is enough to show the script was read.
    QTest::newRow("show") << false << QStringList{"show", "caf%E9.bwk"} << 0
                          << QStringList{"Line  Name               Summary" + QString(113, u' ') + "Enabled" +
                                         QString(13, u' ')}
                          << QStringList{};
    QTest::newRow("missing") << false << QStringList{"run", "nop%E9.bwk"} << 2 << QStringList{} << missing;
    QTest::newRow("log file") << false << QStringList{"run", "caf%E9.bwk", "--log", "r%E9.log"} << 2 << QStringList{}
                              << QStringList{"brindlework: Cannot write \"%dir%/r\\xE9.log\": the file name is not "
                                             "valid UTF-8"};
    QTest::newRow("PDF file") << false << QStringList{"print", "caf%E9.bwk", "--pdf", "caf%E9.pdf"} << 2
                              << QStringList{}
                              << QStringList{"brindlework: Cannot write \"%dir%/caf\\xE9.pdf\": the file name is "
                                             "not valid UTF-8"};
    // The child rows take the name through /bin/sh, so the program gets it as real command-line
    // bytes, not as a QString built in this process.
    QTest::newRow("run in a child") << true << QStringList{"run", "caf%E9.bwk"} << 0 << hello << QStringList{};
    QTest::newRow("missing in a child") << true << QStringList{"run", "nop%E9.bwk"} << 2 << QStringList{} << missing;
}

void TstCommandLine::namesThatAreNotUtf8() {
    QFETCH(bool, child);
    QFETCH(QStringList, arguments);
    QFETCH(int, exit);
    QFETCH(QStringList, out);
    QFETCH(QStringList, err);
    QTemporaryDir dir, runtimeDir;
    // Folder bytes from QFile::encodeName plus '/', so InFolder can put the 0xE9 byte right after
    // them.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    // The example is copied under a name holding 0xE9 through the shell, since only byte-level
    // naming can make such a file.
    if (!CopyThroughShell(Example(QStringLiteral("hello.bwk")), InFolder(folder, QStringLiteral("caf%E9.bwk"))))
        QSKIP("needs /bin/sh to make a file whose name is not UTF-8");
    // Starts the shell text that CallProgram's sh -c runs. $1 is the program path, and each
    // argument is appended as one quoted word.
    QString shell = QStringLiteral("exec \"$1\"");
    for (QString& argument : arguments) {
        // Only file names are placed in the temporary folder and get their %E9 turned into the
        // byte. Command words such as run or --log pass through unchanged.
        if (argument.endsWith(u".bwk") || argument.endsWith(u".log") || argument.endsWith(u".pdf"))
            argument = InFolder(folder, argument);
        shell += u' ' + ShellWord(argument);
    }
    err.replaceInStrings(QStringLiteral("%dir%"), dir.path());
    // In the child form the arguments are already inside the shell text, so CallProgram gets an
    // empty list.
    const TCall call = child ? CallProgram({}, runtimeDir, {}, shell) : Call(arguments);
    QCOMPARE(call.Exit, exit);
    QCOMPARE(call.Out.mid(0, out.size()), out);
    QCOMPARE(call.Err, err);
}

// One output fails from its first byte (the log file: once it holds 10 bytes). The failure ends the command with
// exit code 3 and one line saying which output and why, and a run stops before its next row.
void TstCommandLine::failedOutputWritesEndWithExitCode3_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QStringList>("outLines");
    QTest::addColumn<QStringList>("errLines");
    const QString hello = Example(QStringLiteral("hello.bwk"));
    const QStringList outFull{"brindlework: cannot write standard output: No space left on device"};
    QTest::newRow("run: standard output")
        << QStringList{"run", hello, "--verbose"} << "out" << QStringList{} << outFull;
    QTest::newRow("run: standard error") << QStringList{"run", Example(QStringLiteral("halt.bwk"))} << "err"
                                         << QStringList{"Started: T", "OutputMessage: Before the failures",
                                                        "JumpEquals: If \"a\" equals \"a\" Jump to <nowhere>",
                                                        "JumpEquals section <nowhere> not found!", "Stopped: T"}
                                         << QStringList{};
    QTest::newRow("run: log file") << QStringList{"run", hello, "--log", "%log%"} << "log"
                                   << QStringList{"Started: T", "Stopped: T"}
                                   << QStringList{"brindlework: cannot write log file \"%log%\": File too large"};
    QTest::newRow("show") << QStringList{"show", hello} << "out" << QStringList{} << outFull;
    QTest::newRow("actions") << QStringList{"actions"} << "out" << QStringList{} << outFull;
    QTest::newRow("help") << QStringList{"--help"} << "out" << QStringList{} << outFull;
    QTest::newRow("version") << QStringList{"--version"} << "out" << QStringList{} << outFull;
    // A usage error whose message cannot be written exits 3, not 2, and nothing reaches standard
    // error.
    QTest::newRow("bad usage") << QStringList{"run"} << "err" << QStringList{} << QStringList{};
}

void TstCommandLine::failedOutputWritesEndWithExitCode3() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, full);
    QFETCH(QStringList, outLines);
    QFETCH(QStringList, errLines);
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("run.log"));
    arguments.replaceInStrings(QStringLiteral("%log%"), log);
    errLines.replaceInStrings(QStringLiteral("%log%"), log);
    // The stream named by full has no room, so its first write fails. The other gets kNoLimit and
    // keeps every line.
    TFullBuffer out(full == u"out" ? 0 : kNoLimit), err(full == u"err" ? 0 : kNoLimit);
    // Held in an optional so the size limit exists only for the log row. A limit that cannot be
    // set skips the row rather than letting the log write succeed.
    std::optional<TFileSizeLimit> fullDisk;
    if (full == u"log" && !fullDisk.emplace(10).Active())
        QSKIP("needs a file size limit to fill the disk");
    const TCall call = CallWith(arguments, out, err);
    // The limit is lifted as soon as the call returns, before the comparisons, so nothing else
    // written by this slot runs under it.
    fullDisk.reset();
    QCOMPARE(call.Exit, 3);
    QCOMPARE(call.Out, outLines);
    QCOMPARE(call.Err, errLines);
}

// Standard output goes to a full device, as `brindlework ... > /dev/full` does: the C library's buffer meets it
// at a flush or at the close.
void TstCommandLine::standardOutputThatCannotBeWrittenEndsTheProgram_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("run") << QStringList{"run", Example(QStringLiteral("hello.bwk"))};
    QTest::newRow("show") << QStringList{"show", Example(QStringLiteral("hello.bwk"))};
    QTest::newRow("help") << QStringList{"--help"};
}

void TstCommandLine::standardOutputThatCannotBeWrittenEndsTheProgram() {
    QFETCH(QStringList, arguments);
    const QString full = QStringLiteral("/dev/full");
    if (!QFile::exists(full))
        QSKIP("needs /dev/full");
    QTemporaryDir runtimeDir;
    // Standard output goes to /dev/full in append mode while standard error is read back. Exit 3
    // and the one error line must come even when the failure shows only at a flush or at exit.
    const TCall call = CallProgram(arguments, runtimeDir, {full, {}});
    QCOMPARE(call.Exit, 3);
    QCOMPARE(call.Err, QStringList{"brindlework: cannot write standard output: No space left on device"});
}

// Both streams go to one file, as with `>log 2>&1` under cron: the lines read in the order they were written.
void TstCommandLine::standardStreamsKeepTheirOrderOnOneFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("errors pane") << QStringList{"run", Example(QStringLiteral("halt.bwk"))}
                                 << QStringList{"Started: T",
                                                "OutputMessage: Before the failures",
                                                "JumpEquals: If \"a\" equals \"a\" Jump to <nowhere>",
                                                "JumpEquals section <nowhere> not found!",
                                                "FAILED - Action: TJumpIfEqual   ",
                                                "OutputMessage: A failed row with Continue on Error lets the run go on",
                                                "JumpEquals: If \"b\" equals \"b\" Jump to <missing>",
                                                "JumpEquals section <missing> not found!",
                                                "FAILED - Action: TJumpIfEqual   ",
                                                "Completed: T"};
    // hello.bwk's second message holds the date and time; the date is replaced with D below since
    // LinesOf only replaces times.
    QTest::newRow("log pane") << QStringList{"run", Example(QStringLiteral("hello.bwk")), "--verbose"}
                              << QStringList{"Started: T",
                                             "T>TComment       \tSuccess \t[The first script: two lines on the "
                                             "output pane]",
                                             "OutputMessage: Hello, world!",
                                             "T>TOutputMessage \tSuccess \t[Hello, world! ]",
                                             "OutputMessage: Today is D, the time is T.",
                                             "T>TOutputMessage \tSuccess \t[Today is %DATE%, the time is %TIME%. ]",
                                             "Completed: T"};
}

void TstCommandLine::standardStreamsKeepTheirOrderOnOneFile() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, lines);
    QTemporaryDir dir, runtimeDir;
    const QString both = dir.filePath(QStringLiteral("both.log"));
    // Both streams go to the same file. The exit code is not checked; only the order of the lines
    // in the file is.
    CallProgram(arguments, runtimeDir, {both, both});
    QStringList written = LinesOf(FileBytes(both));
    // Dates vary in format, so everything between "Today is " and ", the" is replaced with D
    // before comparing.
    written.replaceInStrings(QRegularExpression(QStringLiteral("^OutputMessage: Today is .*, the")),
                             QStringLiteral("OutputMessage: Today is D, the"));
    QCOMPARE(written, lines);
}

// Runs the tests with a QCoreApplication only. That is why print runs in a child process here, or
// fails before it would need a GUI.
QTEST_GUILESS_MAIN(TstCommandLine)
#include "tst_commandline.moc"
