#include "engine/TextPane.h"

#include "core/TextLines.h"

#include <QIODevice>

void TMemoryPane::AddLine(const QString& text) {
    m_open = false;
    if (HasLineBreak(text))
        m_lines.append(PaneLines(text));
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
    QStringList parts = PaneLines(text);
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
    QByteArray bytes = (HasLineBreak(text) ? PaneLines(text).join(u'\n') : text).toUtf8();
    if (m_midLine)
        bytes.prepend('\n');
    bytes += '\n';
    Write(bytes);
}

void TStreamPane::AppendText(const QString& text) {
    Write(PaneLines(text).join(u'\n').toUtf8());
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
