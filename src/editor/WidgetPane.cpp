/*
 * Collects written lines in a buffer and inserts them into the text box in one edit, either when a
 * zero-interval single-shot timer fires on the next event-loop pass or when Flush is called.
 * Clearing drops the buffer and the box together.
 */
#include "editor/WidgetPane.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

TWidgetPane::TWidgetPane(QPlainTextEdit& edit) : m_edit(edit), m_flushTimer(std::make_unique<QTimer>()) {
    m_edit.setUndoRedoEnabled(false);
    m_flushTimer->setSingleShot(true);
    m_flushTimer->setInterval(0);
    QObject::connect(m_flushTimer.get(), &QTimer::timeout, [this] { Flush(); });
}

TWidgetPane::~TWidgetPane() = default;

void TWidgetPane::PutLine(const QString& line, bool continuesLastLine) {
    // The separator goes before a line, not after it, so "a" then "b" buffers as "a\nb".
    // m_hasLines survives Flush, so a later batch starts with the '\n' that ends the box's last
    // line.
    if (m_hasLines && !continuesLastLine)
        m_pending += u'\n';
    m_pending += line;
    m_hasLines = true;
    if (!m_flushTimer->isActive())
        m_flushTimer->start();
}

void TWidgetPane::ClearLines() {
    m_flushTimer->stop();
    m_pending.clear();
    m_edit.clear();
    m_hasLines = false;
}

void TWidgetPane::Flush() {
    m_flushTimer->stop();
    if (m_pending.isEmpty())
        return;
    QScrollBar& scroll = *m_edit.verticalScrollBar();
    // Only a box already scrolled to its end follows the new text.
    const bool atBottom = scroll.value() == scroll.maximum();
    QTextCursor end(m_edit.document());
    end.movePosition(QTextCursor::End);
    // One edit block: the layout hears of the batch once instead of once per line.
    end.beginEditBlock();
    end.insertText(m_pending);
    end.endEditBlock();
    m_pending.clear();
    if (atBottom)
        scroll.setValue(scroll.maximum());
}
