#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Where actions and the runner write their lines: the Output, Log and Errors panes. The rule of where a write
// goes is kept here, once for every kind of pane; each kind only puts the lines it is given.
class TextPane {
public:
    virtual ~TextPane() = default;
    // A text with line breaks (CR LF, CR or LF) gives several lines.
    void AddLine(const QString& text);
    void Clear();
    // Continues the last line when that came from AppendText without a line break at its end; line breaks in
    // the text start new lines.
    void AppendText(const QString& text);
    // True when nothing written here is kept or shown, so that writers may skip composing lines.
    virtual bool Discards() const { return false; }

protected:
    // One line of a write: a line of its own, or more text for the last line.
    virtual void PutLine(const QString& line, bool continuesLastLine) = 0;
    // After the lines of one write; an open last line may still be continued by AppendText.
    virtual void EndWrite(bool lastLineOpen) { Q_UNUSED(lastLineOpen); }
    virtual void ClearLines() = 0;
    bool LastLineOpen() const { return m_lastLineOpen; }

private:
    bool m_lastLineOpen = false;
};

// Keeps its lines in memory.
class TMemoryPane : public TextPane {
public:
    const QStringList& Lines() const { return m_lines; }

protected:
    void PutLine(const QString& line, bool continuesLastLine) override;
    void ClearLines() override { m_lines.clear(); }

private:
    QStringList m_lines;
};

// Writes each line, as it comes, to the given devices (UTF-8, a line feed after each line) and keeps
// nothing, so a long run needs no memory for its panes. Clearing cannot take back what was written.
class TStreamPane : public TextPane {
public:
    explicit TStreamPane(QList<QIODevice*> sinks) : m_sinks(std::move(sinks)) {}
    bool Discards() const override { return m_sinks.isEmpty(); }
    void FinishLine(); // ends a line left open by AppendText

protected:
    void PutLine(const QString& line, bool continuesLastLine) override;
    void EndWrite(bool lastLineOpen) override;
    void ClearLines() override {}

private:
    QList<QIODevice*> m_sinks;
    QByteArray m_pending;   // the bytes of the write under way, handed to the devices in one piece
    bool m_midLine = false; // the devices hold a line without its line feed
};
