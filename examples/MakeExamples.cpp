// Writes the example scripts, so that they always match the current document format.
//   bw_make_examples DIR           write them into DIR
//   bw_make_examples --check DIR   exit 1 when the files in DIR differ from what would be written
#include "DataPacket.h"
#include "ScriptBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <functional>
#include <map>

namespace {

QByteArray Document(TScriptBuilder& builder) {
    return WriteXmlPacket(builder.Table());
}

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
             return Document(TScriptBuilder()
                                 .Note(QStringLiteral("Run with --var mode=quick to jump over the long part"))
                                 .JumpIfEqual(QStringLiteral("%mode%"), QStringLiteral("quick"), QStringLiteral("done"))
                                 .Output(QStringLiteral("The long part runs (mode is \"%mode%\")"))
                                 .Section(QStringLiteral("done"))
                                 .Output(QStringLiteral("Finished")));
         }},
        {QStringLiteral("halt.bwk"),
         [] {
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
             return Document(TScriptBuilder()
                                 .Output(QStringLiteral("This line is cleared"))
                                 .ClearOutput()
                                 .Output(QStringLiteral("Only this line is left"))
                                 .Terminate()
                                 .Output(QStringLiteral("Never written: the script ended above")));
         }},
    };
}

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
    return drifted == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == u"--check")
        return Check(QDir(args[1]));
    if (args.size() == 1)
        return Write(QDir(args[0]));
    std::fprintf(stderr, "usage: bw_make_examples [--check] DIR\n");
    return 2;
}
