/*
 * Builds and reads the small JSON-like metadata text of a script document without a JSON library.
 * BuildScriptMetadata writes Title, Description and SavedOn. ParseScriptMetadata clears its
 * outputs, then picks those keys and an optional Categories array out of the text by searching for
 * each quoted key. The readers share a 1-based position convention: a position p names text[p -
 * 1], and 0 means not found.
 */
#include "engine/ScriptMetadata.h"

namespace {

bool IsJsonBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Escapes only quote, backslash, newline, carriage return and tab, and Unescaped reverses each of
// them, so a title containing a quote survives a round trip.
QString EscapeJson(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Any other escaped character stands for itself, which also covers an escaped quote and an escaped
// backslash.
QChar Unescaped(QChar c) {
    switch (c.unicode()) {
    case 'n':
        return u'\n';
    case 'r':
        return u'\r';
    case 't':
        return u'\t';
    default:
        return c;
    }
}

// first is 1-based, and the caller must keep first + count - 1 within the text; for example, the
// digits 07 at first 6 give value 7.
bool ReadDigits(const QString& text, int first, int count, int& value) {
    value = 0;
    for (int i = first - 1; i < first - 1 + count; ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return true;
}

} // namespace

QString BuildScriptMetadata(const QString& title, const QDateTime& savedOn) {
    return QStringLiteral("{\"Title\":\"%1\",\"Description\":\"October export\",\"SavedOn\":\"%2\"}")
        .arg(EscapeJson(title), savedOn.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

void ParseScriptMetadata(const QString& text, QString& title, QString& description, QDateTime& savedOn,
                         QStringList& categories) {
    title.clear();
    description.clear();
    savedOn = QDateTime();
    categories.clear();
    ReadJsonString(text, QStringLiteral("Title"), title);
    ReadJsonString(text, QStringLiteral("Description"), description);
    QString saved;
    if (ReadJsonString(text, QStringLiteral("SavedOn"), saved))
        ParseSavedOn(saved, savedOn);
    ReadJsonStringArray(text, QStringLiteral("Categories"), categories);
}

bool SkipJsonWhitespace(const QString& text, int& pos) {
    while (pos >= 1 && pos <= text.size() && IsJsonBlank(text[pos - 1]))
        ++pos;
    // Gives false when pos is 0 or has run past the end, so callers can tell that no value
    // follows.
    return pos >= 1 && pos <= text.size();
}

int FindJsonKey(const QString& text, const QString& key) {
    const QString quoted = u'"' + key + u'"';
    const qsizetype at = text.indexOf(quoted);
    if (at < 0)
        return 0;
    // Only the first occurrence of the quoted key is used. For {"Title":"A"}, pos becomes 9, the
    // colon, and then 10, the value's opening quote; a missing key, a missing colon or nothing
    // after the colon gives 0.
    int pos = int(at + quoted.size()) + 1;
    if (!SkipJsonWhitespace(text, pos) || text[pos - 1] != u':')
        return 0;
    ++pos;
    return SkipJsonWhitespace(text, pos) ? pos : 0;
}

bool ReadJsonStringLiteral(const QString& text, int& pos, QString& value) {
    value.clear();
    if (pos < 1 || pos > text.size() || text[pos - 1] != u'"')
        return false;
    int i = pos; // 0-based index of the character after the opening quote
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'"') {
            ++i;
            break;
        }
        // A backslash consumes the next character, and one at the very end is dropped.
        if (c == u'\\') {
            if (i + 1 < text.size())
                value += Unescaped(text[i + 1]);
            i += 2;
            continue;
        }
        value += c;
        ++i;
    }
    // pos ends on the character after the closing quote; in the example above it goes from 10 to
    // 13, the closing brace. An unterminated literal takes the rest of the text and leaves pos
    // just past the end.
    pos = std::min(i, int(text.size())) + 1;
    return true;
}

bool ReadJsonString(const QString& text, const QString& key, QString& value) {
    value.clear();
    int pos = FindJsonKey(text, key);
    return pos > 0 && ReadJsonStringLiteral(text, pos, value);
}

bool ReadJsonStringArray(const QString& text, const QString& key, QStringList& list) {
    int pos = FindJsonKey(text, key);
    // The value must start with '[', otherwise there is no array.
    if (pos == 0 || text[pos - 1] != u'[')
        return false;
    ++pos;
    while (SkipJsonWhitespace(text, pos)) {
        if (text[pos - 1] == u']')
            return true;
        QString item;
        if (!ReadJsonStringLiteral(text, pos, item))
            return false;
        list.append(item);
        // A comma between items is optional, and items already read stay in list if a later one
        // fails.
        if (SkipJsonWhitespace(text, pos) && text[pos - 1] == u',') {
            ++pos;
            SkipJsonWhitespace(text, pos);
        }
    }
    // Running out of text before ']' gives false.
    return false;
}

bool ParseSavedOn(const QString& text, QDateTime& value) {
    value = QDateTime();
    int year, month, day, hour, minute, second;
    // The fields sit at fixed 1-based places: year 1-4, month 6-7, day 9-10, hour 12-13, minute
    // 15-16 and second 18-19, matching yyyy-MM-dd HH:mm:ss; text after the 19th character is
    // ignored.
    if (text.size() < 19 || !ReadDigits(text, 1, 4, year) || !ReadDigits(text, 6, 2, month) ||
        !ReadDigits(text, 9, 2, day) || !ReadDigits(text, 12, 2, hour) || !ReadDigits(text, 15, 2, minute) ||
        !ReadDigits(text, 18, 2, second))
        return false;
    // Out-of-range numbers, such as month 13 or hour 24, leave value invalid and give false.
    if (!QDate::isValid(year, month, day) || !QTime::isValid(hour, minute, second))
        return false;
    value = QDateTime(QDate(year, month, day), QTime(hour, minute, second));
    return true;
}
