#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// Where actions and the runner write their lines: the Output, Log and Errors panes.
class TextPane {
public:
    virtual ~TextPane() = default;
    // A text with line breaks (CR LF, CR or LF) gives several lines.
    virtual void AddLine(const QString& text) = 0;
    virtual void Clear() = 0;
    // Continues the last line; line breaks in the text start new lines.
    virtual void AppendText(const QString& text) = 0;
    // True when nothing written here is kept or shown, so that writers may skip composing lines.
    virtual bool Discards() const { return false; }
};

// Keeps its lines in memory.
class TMemoryPane : public TextPane {
public:
    void AddLine(const QString& text) override;
    void Clear() override;
    void AppendText(const QString& text) override;
    const QStringList& Lines() const { return m_lines; }

private:
    QStringList m_lines;
    bool m_open = false; // the last line came from AppendText and has no line break yet
};

// Writes each line, as it comes, to the given devices (UTF-8, a line feed after each line) and keeps
// nothing, so a long run needs no memory for its panes. Clearing cannot take back what was written.
class TStreamPane : public TextPane {
public:
    explicit TStreamPane(QList<QIODevice*> sinks) : m_sinks(std::move(sinks)) {}
    void AddLine(const QString& text) override;
    void Clear() override {}
    void AppendText(const QString& text) override;
    bool Discards() const override { return m_sinks.isEmpty(); }
    void FinishLine(); // ends a line left open by AppendText

private:
    void Write(const QByteArray& bytes);

    QList<QIODevice*> m_sinks;
    bool m_midLine = false;
};
