/*
 * Parses one command's arguments. ParseArguments registers the command's options, parses the words
 * after its name behind a program name, and checks the count of positional arguments against what
 * the command takes. ScriptArgument then reads the single script.
 */
#include "app/cli/Command.h"

#include <QCommandLineParser>

QString ParseArguments(const TCommand& command, const QStringList& arguments, QCommandLineParser& parser) {
    if (command.Arguments == TArguments::Ignored)
        return {};
    parser.addOptions(command.Options);
    // QCommandLineParser takes the first item as the program's name, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("brindlework")} + arguments))
        return parser.errorText();
    const qsizetype count = parser.positionalArguments().size();
    if (command.Arguments == TArguments::OneScript && count != 1)
        return QStringLiteral("%1 expects exactly one script").arg(command.Name());
    if (command.Arguments == TArguments::None && count != 0)
        return QStringLiteral("%1 takes no arguments, only options").arg(command.Name());
    return {};
}

QString ScriptArgument(const QCommandLineParser& arguments) {
    // Needs a list that passed the OneScript check, since constFirst on an empty list is
    // undefined.
    return arguments.positionalArguments().constFirst();
}
