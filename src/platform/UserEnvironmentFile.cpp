/*
 * Parses environment.d text with a character-by-character state machine and writes assignments
 * back into such text. Run feeds every character to Step, which dispatches on m_state; characters
 * gather in m_current, and Push moves it into m_result and returns to PreKey. Each assignment
 * keeps its span of the text, so WithEnvAssignment can put a new line in place of the first match
 * and drop the others. QuotedEnvAssignment produces lines that reading and expansion turn back
 * into the given value.
 */
#include "platform/UserEnvironmentFile.h"

#include <algorithm>

namespace {

bool IsLineEnd(QChar c) {
    return c == u'\n' || c == u'\r';
}

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The state machine of systemd's env-file reader, character by character.
class TEnvFileParser {
public:
    explicit TEnvFileParser(const QString& text) : m_text(text) {}
    TEnvFile Run();

private:
    enum class TState {
        PreKey,
        Key,
        PreValue,
        Value,
        ValueEscape,
        SingleQuoted,
        DoubleQuoted,
        DoubleQuotedEscape,
        Comment,
        CommentEscape
    };

    QString OpenEnd() const;

    void Step(QChar c, qsizetype at);
    void InPreKey(QChar c, qsizetype at);
    void InKey(QChar c);
    void InPreValue(QChar c, qsizetype at);
    void InValue(QChar c, qsizetype at);
    void InDoubleQuoted(QChar c);
    void InDoubleQuotedEscape(QChar c);
    void Append(QChar c);
    void Push(qsizetype end);

    const QString& m_text;
    TState m_state = TState::PreKey;
    TEnvAssignment m_current;
    qsizetype m_blanksFrom = -1; // where trailing blanks of an unquoted value begin; they are dropped
    QList<TEnvAssignment> m_result;
};

TEnvFile TEnvFileParser::Run() {
    for (qsizetype at = 0; at < m_text.size(); ++at)
        Step(m_text[at], at);
    TEnvFile file;
    file.OpenEnd = OpenEnd();
    // An assignment still open at the end of the text is kept and ends at the text's end; a key
    // without '=' or a comment is dropped.
    if (m_state != TState::PreKey && m_state != TState::Key && m_state != TState::Comment &&
        m_state != TState::CommentEscape)
        Push(m_text.size());
    file.Assignments = std::move(m_result);
    return file;
}

// An escaped line end continues the value or the comment, so a second one is needed; the value read stays the
// same, as a line end right after the escape is dropped.
QString TEnvFileParser::OpenEnd() const {
    switch (m_state) {
    case TState::SingleQuoted:
        return QStringLiteral("'\n");
    case TState::DoubleQuoted:
        return QStringLiteral("\"\n");
    case TState::DoubleQuotedEscape:
        // The escaped line feed is swallowed by the escape, the quote then closes and the last
        // line feed ends the line.
        return QStringLiteral("\n\"\n");
    case TState::ValueEscape:
    case TState::CommentEscape:
        return QStringLiteral("\n\n");
    case TState::PreKey:
        return {};
    default: // a line end ends the key, the value or the comment, even when the text ends in an escaped one
        return QStringLiteral("\n");
    }
}

void TEnvFileParser::Step(QChar c, qsizetype at) {
    switch (m_state) {
    case TState::PreKey:
        InPreKey(c, at);
        break;
    case TState::Key:
        InKey(c);
        break;
    case TState::PreValue:
        InPreValue(c, at);
        break;
    case TState::Value:
        InValue(c, at);
        break;
    case TState::ValueEscape:
        m_state = TState::Value;
        if (!IsLineEnd(c))
            Append(c);
        break;
    case TState::SingleQuoted:
        // After a closing quote more quoted or unquoted parts may follow and are joined: 'a' "b"c
        // reads as abc, since blanks are skipped in PreValue.
        if (c == u'\'')
            m_state = TState::PreValue;
        else
            Append(c);
        break;
    case TState::DoubleQuoted:
        InDoubleQuoted(c);
        break;
    case TState::DoubleQuotedEscape:
        InDoubleQuotedEscape(c);
        break;
    case TState::Comment:
        if (c == u'\\') // systemd escapes the next character in a comment too, a line end included
            m_state = TState::CommentEscape;
        else if (IsLineEnd(c))
            m_state = TState::PreKey;
        break;
    case TState::CommentEscape:
        // The escaped character, a line end included, is skipped, so the comment goes on.
        m_state = TState::Comment;
        break;
    }
}

void TEnvFileParser::InPreKey(QChar c, qsizetype at) {
    // A comment starts only before a key; a '#' inside a value is kept as text.
    if (c == u'#' || c == u';') {
        m_state = TState::Comment;
    } else if (!IsBlank(c) && !IsLineEnd(c)) {
        m_state = TState::Key;
        // Begin is where WithEnvAssignment starts replacing; blanks before the key stay in the
        // text.
        m_current.Name = c;
        m_current.Begin = at;
    }
}

void TEnvFileParser::InKey(QChar c) {
    if (IsLineEnd(c))
        m_state = TState::PreKey; // no '=': not an assignment
    else if (c == u'=')
        m_state = TState::PreValue;
    else
        m_current.Name += c;
}

void TEnvFileParser::InPreValue(QChar c, qsizetype at) {
    if (IsLineEnd(c)) {
        // "NAME=" is pushed with no value; End includes the line end.
        Push(at + 1);
    } else if (c == u'\'') {
        m_state = TState::SingleQuoted;
    } else if (c == u'"') {
        m_state = TState::DoubleQuoted;
    } else if (c == u'\\') {
        m_state = TState::ValueEscape;
    } else if (!IsBlank(c)) {
        m_state = TState::Value;
        Append(c);
    }
}

void TEnvFileParser::InValue(QChar c, qsizetype at) {
    if (IsLineEnd(c)) {
        Push(at + 1);
    } else if (c == u'\\') {
        m_state = TState::ValueEscape;
        m_blanksFrom = -1;
    } else {
        if (!IsBlank(c))
            m_blanksFrom = -1;
        else if (m_blanksFrom < 0)
            m_blanksFrom = m_current.Value ? m_current.Value->size() : 0;
        Append(c);
    }
}

void TEnvFileParser::InDoubleQuoted(QChar c) {
    if (c == u'"')
        m_state = TState::PreValue;
    else if (c == u'\\')
        m_state = TState::DoubleQuotedEscape;
    else
        Append(c);
}

void TEnvFileParser::InDoubleQuotedEscape(QChar c) {
    m_state = TState::DoubleQuoted;
    // Only these four lose the backslash; \n inside quotes stays as the two characters backslash
    // and n.
    if (QStringView(u"\"\\`$").contains(c)) {
        Append(c);
    } else if (c != u'\n') { // an escaped line feed continues the line; other escapes stay as written
        Append(u'\\');
        Append(c);
    }
}

void TEnvFileParser::Append(QChar c) {
    if (!m_current.Value)
        m_current.Value.emplace();
    m_current.Value->append(c);
}

void TEnvFileParser::Push(qsizetype end) {
    // Blanks between the key and '=' are not part of the name: "A =1" assigns A.
    while (!m_current.Name.isEmpty() && IsBlank(m_current.Name.back()))
        m_current.Name.chop(1);
    if (m_blanksFrom >= 0)
        m_current.Value->truncate(m_blanksFrom);
    m_current.End = end;
    m_result.append(std::move(m_current));
    m_current = TEnvAssignment();
    m_blanksFrom = -1;
    m_state = TState::PreKey;
}

} // namespace

TEnvFile ParseEnvFile(const QString& text) {
    return TEnvFileParser(text).Run();
}

bool IsEnvNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

bool IsEnvName(const QString& name) {
    return !name.isEmpty() && !name.front().isDigit() && std::all_of(name.cbegin(), name.cend(), IsEnvNameChar);
}

// For the value a"b$c the line is A="a\"b$$c" and a line feed; parsing gives a"b$$c and expansion
// turns $$ into one dollar.
QString QuotedEnvAssignment(const QString& name, const QString& value) {
    QString line = name + QStringLiteral("=\"");
    for (const QChar c : value) {
        if (c == u'\\' || c == u'"')
            line += u'\\';
        else if (c == u'$') // a backslash would not stop the expansion that follows unquoting
            line += u'$';
        line += c;
    }
    return line + QStringLiteral("\"\n");
}

QString WithEnvAssignment(const QString& text, const QString& name, const QString& value) {
    const TEnvFile file = ParseEnvFile(text);
    QString pending = value.isEmpty() ? QString() : QuotedEnvAssignment(name, value);
    QString result;
    qsizetype copied = 0;
    for (const TEnvAssignment& assignment : file.Assignments) {
        // Names are compared as parsed, so assignments without a value or with names systemd
        // ignores are replaced or removed as well.
        if (assignment.Name != name)
            continue;
        result += QStringView(text).sliced(copied, assignment.Begin - copied);
        // Only the first match receives the new line; pending is then empty, so every later match
        // is cut out. For "A=1\nB=2\nA=3\n" and A=x the result is the line A="x" followed by
        // "B=2\n".
        result += pending;
        pending.clear();
        copied = assignment.End;
    }
    result += QStringView(text).sliced(copied);
    if (pending.isEmpty())
        return result;
    return result + file.OpenEnd + pending; // nothing was replaced: the result is the text itself
}
