#pragma once

#include <QString>
#include <QStringList>

inline const QString kCrLf = QStringLiteral("\r\n");

// The lines of a multi-line text as a text file holds them: breaks are CR LF, CR or LF; a break at the very
// end does not start another line, so an empty text has no lines.
QStringList SplitTextLines(const QString& text);

// The lines a pane shows for a text: as SplitTextLines, but a text ending in a line break (or an empty one)
// gives an empty last line.
QStringList PaneLines(const QString& text);
bool HasLineBreak(const QString& text);

// The whole text of a list of lines: every line followed by CR LF.
QString LinesText(const QStringList& lines);
