#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

class QCommandLineParser;
class TCommandOutputs;

// The application a command runs on: print lays out pages, which needs fonts, so Qt Gui's.
enum class TApplication { Core, Gui };

// One command of the command line: what --help shows of it, and what runs it. Each command's file describes its
// own; the command table lists them once. Every member has a default, so that a description names only what it sets.
struct TCommand {
    using THandler = int (*)(const TCommand& command, const QStringList& arguments, TCommandOutputs& outputs);

    QStringList Names = {};                 // what the user types; the first is the one messages use
    QString Synopsis = {};                  // its usage after the program's name
    QString Summary = {};                   // what it does; none for those whose name says it (--help, --version)
    QList<QCommandLineOption> Options = {}; // parsed from here and listed by --help, those with a description
    QString Notes = {};                     // --help's words after the options
    TApplication Application = TApplication::Core;
    THandler Run = nullptr; // takes the arguments after the name; gives back the exit code

    const QString& Name() const { return Names.constFirst(); }
};

// Parses the arguments after the command's name against its options; gives back an error text for bad usage.
QString ParseCommandOptions(const TCommand& command, const QStringList& arguments, QCommandLineParser& parser);
// The same, for a command that takes exactly one script, which `script` receives.
QString ParseScriptAndOptions(const TCommand& command, const QStringList& arguments, QCommandLineParser& parser,
                              QString& script);
