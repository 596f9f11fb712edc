/*
 * Converts between a multi-line text and its lines. Splitting counts CR LF, CR or LF as one break
 * each, joining ends every line with CR LF, and the pane variant adds an empty last line where the
 * text ends in a break.
 */
#include "core/TextLines.h"

QStringList SplitTextLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF is a single break, so "a\r\nb\n" gives "a" and "b", while
        // "\r\r" gives two empty lines.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes a line of its own; a trailing break leaves start at the
    // end, so nothing is added.
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

QString LinesText(const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + kCrLf;
    return text;
}

namespace {

bool EndsWithLineBreak(const QString& text) {
    return text.endsWith(u'\r') || text.endsWith(u'\n');
}

} // namespace

// A pane line per text line; a text ending in a line break gives an empty last line.
QStringList PaneLines(const QString& text) {
    QStringList lines = SplitTextLines(text);
    if (text.isEmpty() || EndsWithLineBreak(text))
        lines.append(QString());
    return lines;
}

bool HasLineBreak(const QString& text) {
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}
