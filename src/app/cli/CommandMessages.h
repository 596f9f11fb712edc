#pragma once

#include <QString>

class QIODevice;

// The exit codes of the command line.
enum TExit { kDone = 0, kHalted = 1, kUsage = 2, kUnwritten = 3 };

// The line and a line feed, in UTF-8.
void WriteLine(QIODevice& device, const QString& line);

// One line naming what went wrong and where: the file is left out when the message already names it.
void ReportProblem(QIODevice& err, const QString& fileName, const QString& message);

// The message and where to find help; gives back kUsage.
int UsageError(QIODevice& err, const QString& message);

// Whether the file named by an output option (--log, --pdf) may take the output; when not, the reason is reported.
bool AcceptsOutput(QIODevice& err, const QString& option, const QString& output, const QString& script);
