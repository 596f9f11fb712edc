#pragma once

#include "engine/TextPane.h"

#include <QString>

#include <memory>

class QPlainTextEdit;
class QTimer;

// A pane shown in a text box of a script panel. What is written collects in a buffer that goes into the box once
// per pass of the event loop, so a long run pays for the box's layout once per batch, not once per line. The
// box keeps no undo history; everything written to it goes through the pane.
class TWidgetPane : public TextPane {
public:
    explicit TWidgetPane(QPlainTextEdit& edit); // the box must outlive the pane
    ~TWidgetPane() override;
    void AddLine(const QString& text) override;
    void Clear() override;
    void AppendText(const QString& text) override;
    // Puts what is buffered into the box now.
    void Flush();

private:
    void Append(const QStringList& lines, bool continuesLastLine);

    QPlainTextEdit& m_edit;
    std::unique_ptr<QTimer> m_flushTimer;
    QString m_pending;       // text for the box's end; '\n' starts a new line
    bool m_hasLines = false; // the pane holds at least one line, perhaps an empty one
    bool m_open = false;     // the last line came from AppendText and has no line break yet
};
