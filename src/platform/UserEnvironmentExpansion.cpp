#include "platform/UserEnvironmentFile.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// systemd's expansion, state for state. A default or alternative is a text of its own that systemd expands by
// calling itself; here each such text is a frame on a stack, and where it ends is looked up among the closing
// braces indexed once, so nesting costs neither a copy of the rest nor a level of recursion per level.
class TEnvExpander {
public:
    TEnvExpander(const QString& text, const TEnvLookup& lookup, qsizetype maxSize);
    std::optional<QString> Run();

private:
    enum class TState { Word, Dollar, Braced, Bare, Operator, Conditional };

    // One text being expanded: the whole value, or a default or alternative inside it.
    struct TFrame {
        qsizetype End = 0;
        int BalanceAfter = 0; // the brace balance after the '}' at End, where the enclosing text goes on
        TState State = TState::Word;
        qsizetype Word = 0; // the first character not yet copied to the output
        qsizetype NameEnd = 0;
        int Open = 0; // braces counted open: systemd leaves one open after an unknown operator
    };

    void IndexClosingBraces();
    void Step(TFrame& frame);
    void StepDollar(TFrame& frame, QChar c);
    void EnterConditional(TFrame& frame, bool alternative);
    qsizetype ClosingBrace(qsizetype from, int balance, qsizetype end) const;
    void Finish();
    void Copy(qsizetype from, qsizetype to);
    void Add(const std::optional<QString>& value);
    void Append(QStringView text);
    std::optional<QString> Lookup(qsizetype from, qsizetype to) const;

    const QString& m_text;
    const TEnvLookup& m_lookup;
    const qsizetype m_maxSize;
    std::vector<std::pair<int, qsizetype>> m_closingBraces; // (brace balance after it, position), sorted
    std::vector<TFrame> m_frames;
    qsizetype m_at = 0;
    int m_balance = 0; // '{' minus '}' before m_at
    QString m_out;
    bool m_tooLarge = false;
};

TEnvExpander::TEnvExpander(const QString& text, const TEnvLookup& lookup, qsizetype maxSize)
    : m_text(text), m_lookup(lookup), m_maxSize(maxSize) {}

std::optional<QString> TEnvExpander::Run() {
    IndexClosingBraces();
    m_frames.push_back({.End = m_text.size(), .Word = 0});
    while (!m_frames.empty() && !m_tooLarge) {
        if (m_at == m_frames.back().End)
            Finish();
        else
            Step(m_frames.back());
    }
    return m_tooLarge ? std::nullopt : std::optional(std::move(m_out));
}

void TEnvExpander::IndexClosingBraces() {
    int balance = 0;
    for (qsizetype at = 0; at < m_text.size(); ++at) {
        if (m_text[at] == u'{')
            ++balance;
        else if (m_text[at] == u'}')
            m_closingBraces.emplace_back(--balance, at);
    }
    std::sort(m_closingBraces.begin(), m_closingBraces.end());
}

void TEnvExpander::Step(TFrame& frame) {
    const QChar c = m_text[m_at];
    switch (frame.State) {
    case TState::Word:
        if (c == u'$')
            frame.State = TState::Dollar;
        break;
    case TState::Dollar:
        StepDollar(frame, c);
        break;
    case TState::Braced:
        if (c == u'}') {
            Add(Lookup(frame.Word + 2, m_at));
            frame.Word = m_at + 1;
            frame.State = TState::Word;
            --frame.Open;
        } else if (c == u':') {
            frame.NameEnd = m_at;
            frame.State = TState::Operator;
        }
        break;
    case TState::Bare:
        if (!IsEnvNameChar(c)) {
            Add(Lookup(frame.Word + 1, m_at));
            frame.Word = m_at;
            frame.State = TState::Word;
            return; // the character is read again as text
        }
        break;
    case TState::Operator:
        if (c == u'-' || c == u'+')
            return EnterConditional(frame, c == u'+');
        frame.State = TState::Word; // the reference stays as written, and the character is not read again
        break;
    case TState::Conditional:
        break; // never reached: a conditional's text is skipped or expanded as a frame of its own
    }
    if (c == u'{')
        ++m_balance;
    else if (c == u'}')
        --m_balance;
    ++m_at;
}

void TEnvExpander::StepDollar(TFrame& frame, QChar c) {
    if (c == u'{') {
        Copy(frame.Word, m_at - 1);
        frame.Word = m_at - 1;
        frame.State = TState::Braced;
        ++frame.Open;
    } else if (c == u'$') { // "$$" is one dollar
        Copy(frame.Word, m_at);
        frame.Word = m_at + 1;
        frame.State = TState::Word;
    } else if (IsEnvNameChar(c)) {
        Copy(frame.Word, m_at - 1);
        frame.Word = m_at - 1;
        frame.State = TState::Bare;
    } else {
        frame.State = TState::Word; // a dollar before anything else stays
    }
}

// `${name:-` or `${name:+` ends at m_at. The text after it runs to the brace that closes every brace counted
// open; without one, the reference stays as written up to the end of the frame.
void TEnvExpander::EnterConditional(TFrame& frame, bool alternative) {
    const qsizetype from = m_at + 1;
    const int closedBalance = m_balance - frame.Open;
    const qsizetype close = ClosingBrace(from, closedBalance, frame.End);
    frame.State = TState::Conditional;
    if (close < 0) {
        m_at = frame.End;
        return;
    }
    const std::optional<QString> current = Lookup(frame.Word + 2, frame.NameEnd);
    frame.Word = close + 1;
    frame.Open = 0;
    if (alternative == current.has_value()) {
        m_at = from;
        m_frames.push_back({.End = close, .BalanceAfter = closedBalance, .Word = from});
        return; // `frame` may have moved with the stack
    }
    if (!alternative)
        Add(current);
    frame.State = TState::Word;
    m_at = close + 1;
    m_balance = closedBalance;
}

qsizetype TEnvExpander::ClosingBrace(qsizetype from, int balance, qsizetype end) const {
    const auto found = std::lower_bound(m_closingBraces.cbegin(), m_closingBraces.cend(), std::pair(balance, from));
    return found != m_closingBraces.cend() && found->first == balance && found->second < end ? found->second : -1;
}

// At the end of its text a bare name is looked up; anything else unfinished stays as written.
void TEnvExpander::Finish() {
    const TFrame frame = m_frames.back();
    m_frames.pop_back();
    if (frame.State == TState::Bare)
        Add(Lookup(frame.Word + 1, frame.End));
    else
        Copy(frame.Word, frame.End);
    if (m_frames.empty())
        return;
    m_frames.back().State = TState::Word;
    m_at = frame.End + 1;
    m_balance = frame.BalanceAfter;
}

void TEnvExpander::Copy(qsizetype from, qsizetype to) {
    Append(QStringView(m_text).sliced(from, to - from));
}

void TEnvExpander::Add(const std::optional<QString>& value) {
    if (value)
        Append(*value);
}

void TEnvExpander::Append(QStringView text) {
    if (text.size() > m_maxSize - m_out.size())
        m_tooLarge = true;
    else
        m_out += text;
}

std::optional<QString> TEnvExpander::Lookup(qsizetype from, qsizetype to) const {
    return m_lookup(m_text.sliced(from, to - from));
}

} // namespace

std::optional<QString> ExpandEnvValue(const QString& value, const TEnvLookup& lookup, qsizetype maxSize) {
    return TEnvExpander(value, lookup, maxSize).Run();
}
