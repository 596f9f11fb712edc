// Writes the example scripts, so that they always match the current document format.
//   bw_make_examples DIR           write them into DIR
//   bw_make_examples --check DIR   exit 1 when the files in DIR differ from what would be written
#include "actions/AllActions.h"
#include "editcore/ScriptBuilder.h"
#include "table/DataPacket.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <map>

namespace {

// Serializes the builder's table into the XML packet bytes that make up a .bwk file; Write stores
// exactly these bytes and Check compares against them byte for byte.
QByteArray Document(TScriptBuilder& builder) {
    return WriteXmlPacket(builder.Table());
}

// Every variable, list, output and flow action once, in the order a reader meets them.
QByteArray Tour() {
    // S only shortens QString::fromUtf8 so that the long chain of builder calls stays readable.
    const auto S = [](const char* text) { return QString::fromUtf8(text); };
    TScriptBuilder tour;
    tour.Note(S("A tour of the variable, list, output and flow actions. It writes brindlework-tour.txt into the "
                "current folder, and BRINDLEWORK_TOUR into your environment.d folder; without that folder the row "
                "fails and the tour goes on."))
        .Output(S("This line is cleared by the next row"))
        .ClearOutput()
        .Use(S("CreateVariable"), {{S("VarNameEdit"), S("who")}, {S("VarValueEdit"), S("World")}})
        .Output(S("Hello, %who%!"))
        .Use(S("SetVariable"), {{S("VarNameEdit"), S("who")}, {S("VarValueEdit"), S("everyone")}})
        .Use(S("InputVariable"),
             {{S("VarNameEdit"), S("answer")}, {S("varValueEdit"), S("42")}, {S("PromptEdit"), S("The answer")}})
        .Use(S("CreateVarBatch"), {},
             {{S("VarView"), {{S("colour"), S("blue")}, {S("size"), S("large")}, {S("COLOUR"), S("red")}}}})
        .Output(S("The batch made %colour% and %size%; the answer is %answer%"))
        .Use(S("Inbetween"), {{S("StringEdit"), S("<b>bold</b> text")},
                              {S("StartEdit"), S("<b>")},
                              {S("EndEdit"), S("</b>")},
                              {S("VarEdit"), S("bold")}})
        .Output(S("Between the tags: %bold%"))
        .Use(S("CreateListVariable"), {{S("VarNameEdit"), S("fruits")}})
        .Use(S("PopulateList"), {{S("ListNameEdit"), S("fruits")}, {S("ListMemo"), S("apple\nbanana\ncherry")}})
        .Use(S("ListLineReplace"), {{S("VarEdit"), S("fruits")}, {S("TarEdit"), S("an")}, {S("RepEdit"), S("AN")}})
        .Use(S("OutputList"), {{S("ListNameEdit"), S("fruits")}})
        .Use(S("ListSave"), {{S("FileEdit"), S("./brindlework-tour.txt")}, {S("ListEdit"), S("fruits")}})
        .Use(S("ListLoad"), {{S("FileEdit"), S("./brindlework-tour.txt")}, {S("ListEdit"), S("copy")}})
        .Output(S("Loaded back: [copy]"))
        .Use(S("SetUserEnvVar"), {{S("VarEdit"), S("BRINDLEWORK_TOUR")}, {S("ValEdit"), S("visited")}})
        .ContinueOnError()
        .Use(S("GetUserEnvVar"), {{S("VarEdit"), S("BRINDLEWORK_TOUR")}, {S("ValEdit"), S("tour")}})
        .Output(S("The user environment holds: %tour%"))
        .JumpIfEqual(S("%who%"), S("everyone"), S("end"))
        .Output(S("Never written: the jump goes past this row"))
        .Section(S("end"))
        .Use(S("OutVariables"))
        .Terminate()
        .Output(S("Never written: the script ended above"));
    // The Note's text, like every row's text, is part of the stored bytes, so editing it makes
    // Check report tour.bwk out of date until Write is run again.
    return Document(tour);
}

// Maps each file name to the function that builds it, so a file's bytes are made only when Write
// or Check reaches it. std::map keeps the names sorted, so files are visited in name order.
std::map<QString, std::function<QByteArray()>> Examples() {
    return {
        {QStringLiteral("hello.bwk"),
         [] {
             return Document(TScriptBuilder()
                                 .Note(QStringLiteral("The first script: two lines on the output pane"))
                                 .Output(QStringLiteral("Hello, world!"))
                                 .Output(QStringLiteral("Today is %DATE%, the time is %TIME%.")));
         }},
        {QStringLiteral("jump.bwk"),
         [] {
             // With --var mode=quick, "%mode%" becomes "quick", the texts are equal and the run
             // jumps to done, so only "Finished" follows.
             return Document(TScriptBuilder()
                                 .Note(QStringLiteral("Run with --var mode=quick to jump over the long part"))
                                 .JumpIfEqual(QStringLiteral("%mode%"), QStringLiteral("quick"), QStringLiteral("done"))
                                 .Output(QStringLiteral("The long part runs (mode is \"%mode%\")"))
                                 .Section(QStringLiteral("done"))
                                 .Output(QStringLiteral("Finished")));
         }},
        {QStringLiteral("halt.bwk"),
         [] {
             // Neither "nowhere" nor "missing" names a section, so both jumps fail. Only the first
             // is followed by ContinueOnError, so only the first lets the run go on.
             return Document(TScriptBuilder()
                                 .Output(QStringLiteral("Before the failures"))
                                 .JumpIfEqual(QStringLiteral("a"), QStringLiteral("a"), QStringLiteral("nowhere"))
                                 .ContinueOnError()
                                 .Output(QStringLiteral("A failed row with Continue on Error lets the run go on"))
                                 .JumpIfEqual(QStringLiteral("b"), QStringLiteral("b"), QStringLiteral("missing"))
                                 .Output(QStringLiteral("Never written: the run halted on the row above")));
         }},
        {QStringLiteral("terminate.bwk"),
         [] {
             // ClearOutput empties the pane, so only the line written after it is left when
             // Terminate ends the run.
             return Document(TScriptBuilder()
                                 .Output(QStringLiteral("This line is cleared"))
                                 .ClearOutput()
                                 .Output(QStringLiteral("Only this line is left"))
                                 .Terminate()
                                 .Output(QStringLiteral("Never written: the script ended above")));
         }},
        {QStringLiteral("tour.bwk"), Tour},
    };
}

// Stops at the first file that cannot be opened or written and returns 1; files written before it
// stay. QFile's WriteOnly mode truncates an existing file, so each file holds only the new bytes.
int Write(const QDir& dir) {
    for (const auto& [name, make] : Examples()) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(make()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

// Unlike Write, goes on past a mismatch so that every stale file is reported in one run. A missing
// or unreadable file counts as drifted, the same as differing content.
int Check(const QDir& dir) {
    int drifted = 0;
    for (const auto& [name, make] : Examples()) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly) || file.readAll() != make()) {
            std::fprintf(stderr, "%s is out of date: run bw_make_examples %s\n", qPrintable(file.fileName()),
                         qPrintable(dir.path()));
            ++drifted;
        }
    }
    // Any number of drifted files gives exit code 1, and none gives 0.
    return drifted == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    RegisterAllActions();
    // mid(1) drops the program path, leaving only the user's arguments.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == u"--check")
        return Check(QDir(args[1]));
    if (args.size() == 1)
        return Write(QDir(args[0]));
    // Any other count of arguments prints usage and returns 2, which keeps usage errors apart from
    // the 1 used for write failures and drift.
    std::fprintf(stderr, "usage: bw_make_examples [--check] DIR\n");
    return 2;
}
