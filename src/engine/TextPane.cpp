#include "TextPane.h"

#include "TextLines.h"

#include <QIODevice>

namespace {

bool EndsWithLineBreak(const QString& text) {
    return text.endsWith(u'\r') || text.endsWith(u'\n');
}

// A pane line per text line; a text ending in a line break gives an empty last line.
QStringList SplitPaneLines(const QString& text) {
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

} // namespace

void TMemoryPane::AddLine(const QString& text) {
    m_open = false;
    if (HasLineBreak(text))
        m_lines.append(SplitPaneLines(text));
    else
        m_lines.append(text);
}

void TMemoryPane::Clear() {
    m_lines.clear();
    m_open = false;
}

void TMemoryPane::AppendText(const QString& text) {
    if (text.isEmpty())
        return;
    QStringList parts = SplitPaneLines(text);
    const bool endsWithBreak = parts.size() > 1 && parts.last().isEmpty();
    if (endsWithBreak)
        parts.removeLast();
    if (m_open)
        m_lines.last() += parts.takeFirst();
    m_lines.append(parts);
    m_open = !endsWithBreak;
}

void TStreamPane::AddLine(const QString& text) {
    if (m_sinks.isEmpty())
        return;
    QByteArray bytes = (HasLineBreak(text) ? SplitPaneLines(text).join(u'\n') : text).toUtf8();
    if (m_midLine)
        bytes.prepend('\n');
    bytes += '\n';
    Write(bytes);
}

void TStreamPane::AppendText(const QString& text) {
    Write(SplitPaneLines(text).join(u'\n').toUtf8());
}

void TStreamPane::FinishLine() {
    if (m_midLine)
        Write("\n");
}

void TStreamPane::Write(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    for (QIODevice* sink : std::as_const(m_sinks))
        sink->write(bytes);
    m_midLine = !bytes.endsWith('\n');
}
