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
    // Puts what is buffered into the box now.
    void Flush();

protected:
    void PutLine(const QString& line, bool continuesLastLine) override;
    void ClearLines() override;

private:
    QPlainTextEdit& m_edit;
    std::unique_ptr<QTimer> m_flushTimer;
    QString m_pending;       // text for the box's end; '\n' starts a new line
    bool m_hasLines = false; // the pane holds at least one line, perhaps an empty one
};
