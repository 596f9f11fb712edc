#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QStringList>

class QCommandLineParser;
class TCommandOutputs;

// What a command takes besides its options. --help and --version ignore whatever follows them, unread.
enum class TArguments { None, OneScript, Ignored };

// The application a command runs on: print lays out pages, which needs fonts, so Qt Gui's.
enum class TApplication { Core, Gui };

// One command of the command line: what --help shows of it, what it takes, and what runs it. Each command's file
// describes its own; the command table lists them once. Every member has a default, so that a description names
// only what it sets.
struct TCommand {
    // Gets the arguments after the command's name, parsed as the command takes them; gives back the exit code.
    using THandler = int (*)(const QCommandLineParser& arguments, TCommandOutputs& outputs);

    QStringList Names = {};                 // what the user types; the first is the one messages use
    QString Synopsis = {};                  // its usage after the program's name
    QString Summary = {};                   // what it does; none for those whose name says it (--help, --version)
    QList<QCommandLineOption> Options = {}; // parsed from here and listed by --help, those with a description
    QString Notes = {};                     // --help's words after the options
    TArguments Arguments = TArguments::None;
    TApplication Application = TApplication::Core;
    THandler Run = nullptr;

    const QString& Name() const { return Names.constFirst(); }
};

// Parses the arguments after the command's name as the command takes them; gives back an error text for bad usage.
QString ParseArguments(const TCommand& command, const QStringList& arguments, QCommandLineParser& parser);

// The script of a command that takes one.
QString ScriptArgument(const QCommandLineParser& arguments);
