#include "app/cli/Command.h"

#include <QCommandLineParser>

QString ParseCommandOptions(const TCommand& command, const QStringList& arguments, QCommandLineParser& parser) {
    parser.addOptions(command.Options);
    if (!parser.parse(QStringList{QStringLiteral("brindlework")} + arguments))
        return parser.errorText();
    return {};
}

QString ParseScriptAndOptions(const TCommand& command, const QStringList& arguments, QCommandLineParser& parser,
                              QString& script) {
    const QString problem = ParseCommandOptions(command, arguments, parser);
    if (!problem.isEmpty())
        return problem;
    if (parser.positionalArguments().size() != 1)
        return QStringLiteral("%1 expects exactly one script").arg(command.Name());
    script = parser.positionalArguments().constFirst();
    return {};
}
