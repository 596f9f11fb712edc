/*
 * Splits each write into lines, hands them to the pane kind's PutLine and ends every write with
 * EndWrite. m_lastLineOpen marks an AppendText that left its last line unfinished so that the next
 * AppendText continues it. TMemoryPane keeps the lines in a list; TStreamPane gathers a write's
 * bytes and sends them to each device in one piece.
 */
#include "engine/TextPane.h"

#include "core/TextLines.h"

#include <QIODevice>

void TextPane::AddLine(const QString& text) {
    if (HasLineBreak(text)) {
        for (const QString& line : PaneLines(text))
            PutLine(line, false);
    } else {
        PutLine(text, false);
    }
    m_lastLineOpen = false;
    EndWrite(false);
}

void TextPane::Clear() {
    m_lastLineOpen = false;
    ClearLines();
}

// A break at the very end closes the last line rather than opening an empty one.
void TextPane::AppendText(const QString& text) {
    if (text.isEmpty())
        return;
    QStringList lines = PaneLines(text);
    // "a\nb\n" splits into "a", "b" and "", and the empty tail is dropped with the line closed;
    // for "a\nb" the "b" line stays open.
    const bool endsWithBreak = lines.size() > 1 && lines.last().isEmpty();
    if (endsWithBreak)
        lines.removeLast();
    for (qsizetype i = 0; i < lines.size(); ++i)
        PutLine(lines[i], i == 0 && m_lastLineOpen);
    m_lastLineOpen = !endsWithBreak;
    EndWrite(m_lastLineOpen);
}

void TMemoryPane::PutLine(const QString& line, bool continuesLastLine) {
    if (continuesLastLine)
        m_lines.last() += line;
    else
        m_lines.append(line);
}

void TStreamPane::PutLine(const QString& line, bool continuesLastLine) {
    if (m_sinks.isEmpty())
        return;
    // A line feed goes out before a new line only when the devices hold one left unfinished.
    if (m_midLine && !continuesLastLine)
        m_pending += '\n';
    m_pending += line.toUtf8();
    m_midLine = true;
}

void TStreamPane::EndWrite(bool lastLineOpen) {
    if (m_sinks.isEmpty())
        return;
    if (!lastLineOpen) {
        m_pending += '\n';
        m_midLine = false;
    }
    if (m_pending.isEmpty())
        return;
    for (QIODevice* sink : std::as_const(m_sinks))
        sink->write(m_pending);
    m_pending.resize(0); // keeps its room for the next line
}

void TStreamPane::FinishLine() {
    if (LastLineOpen())
        AppendText(QStringLiteral("\n"));
}
