// The environment.d file reader and its expansion. Input: the text of a file; when it holds a NUL byte, the bytes
// before the first one are a value to write and the rest is the file. Checks that expansion agrees with systemd's
// rules transcribed as systemd writes them (calling itself for a nested text), and that a value our writer adds to
// any file reads back as written while every other name keeps its value.
#include "fuzz_support.h"
#include "platform/UserEnvironmentFile.h"

#include <QHash>

#include <cstddef>
#include <cstdint>

namespace {

const QString kWrittenName = QStringLiteral("BW_FUZZ");
constexpr qsizetype kRoom = 1 << 20;

std::optional<QString> FixedEnvironment(const QString& name) {
    if (name == u"SET")
        return QStringLiteral("set");
    if (name == u"EMPTY")
        return QString();
    return std::nullopt;
}

// systemd's replace_env, state for state: the model the one-pass expander must agree with.
QString ModelExpand(QStringView s, const TEnvLookup& lookup) {
    enum { Word, Curly, Variable, VariableRaw, Test, Default, Alternate } state = Word;
    QString r;
    qsizetype word = 0, length = 0, test = 0;
    int nest = 0;
    const auto get = [&](qsizetype from, qsizetype size) { return lookup(s.sliced(from, size).toString()); };
    for (qsizetype e = 0; e < s.size(); ++e) {
        const QChar c = s[e];
        switch (state) {
        case Word:
            if (c == u'$')
                state = Curly;
            break;
        case Curly:
            if (c == u'{') {
                r += s.sliced(word, e - word - 1);
                word = e - 1;
                state = Variable;
                ++nest;
            } else if (c == u'$') {
                r += s.sliced(word, e - word);
                word = e + 1;
                state = Word;
            } else if (IsEnvNameChar(c)) {
                r += s.sliced(word, e - word - 1);
                word = e - 1;
                state = VariableRaw;
            } else {
                state = Word;
            }
            break;
        case Variable:
            if (c == u'}') {
                r += get(word + 2, e - word - 2).value_or(QString());
                word = e + 1;
                state = Word;
                --nest;
            } else if (c == u':') {
                length = e - word - 2;
                state = Test;
            }
            break;
        case Test:
            if (c != u'-' && c != u'+') {
                state = Word;
                break;
            }
            state = c == u'-' ? Default : Alternate;
            test = e + 1;
            break;
        case Default:
        case Alternate:
            if (c == u'{')
                ++nest;
            else if (c == u'}' && --nest == 0) {
                std::optional<QString> t = get(word + 2, length);
                if (t.has_value() == (state == Alternate))
                    t = ModelExpand(s.sliced(test, e - test), lookup);
                r += t.value_or(QString());
                word = e + 1;
                state = Word;
            }
            break;
        case VariableRaw:
            if (!IsEnvNameChar(c)) {
                r += get(word + 1, e - word - 1).value_or(QString());
                word = e--;
                state = Word;
            }
            break;
        }
    }
    if (state == VariableRaw)
        return r + get(word + 1, s.size() - word - 1).value_or(QString());
    return r + s.sliced(word).toString();
}

// Each assignment expanded as the reader does, earlier ones visible to later ones.
void CheckExpansion(const TEnvFile& file) {
    QHash<QString, QString> assigned;
    const TEnvLookup lookup = [&assigned](const QString& name) {
        const auto found = assigned.constFind(name);
        return found != assigned.cend() ? std::optional(*found) : FixedEnvironment(name);
    };
    qsizetype room = kRoom;
    for (const TEnvAssignment& assignment : file.Assignments) {
        if (!assignment.Value)
            continue;
        const std::optional<QString> value = ExpandEnvValue(*assignment.Value, lookup, room);
        if (!value)
            return;
        const QString model = ModelExpand(*assignment.Value, lookup);
        if (*value != model)
            FuzzFailure("the expansion differs from systemd's rules for", assignment.Name);
        room -= value->size();
        assigned.insert(assignment.Name, *value);
    }
}

// The value each name ends with, before expansion: the last assignment wins, one without a value is ignored.
QHash<QString, QString> FinalValues(const TEnvFile& file) {
    QHash<QString, QString> values;
    for (const TEnvAssignment& assignment : file.Assignments) {
        if (assignment.Value)
            values.insert(assignment.Name, *assignment.Value);
    }
    return values;
}

void CheckWrite(const QString& text, const QString& value) {
    QHash<QString, QString> expected = FinalValues(ParseEnvFile(text));
    expected.remove(kWrittenName);
    QHash<QString, QString> written = FinalValues(ParseEnvFile(WithEnvAssignment(text, kWrittenName, value)));
    const std::optional<QString> ours =
        written.contains(kWrittenName) ? std::optional(written.take(kWrittenName)) : std::nullopt;
    if (written != expected)
        FuzzFailure("writing a value changed what the file says of other names");
    if (value.isEmpty() ? ours.has_value() : !ours || ExpandEnvValue(*ours, FixedEnvironment, kRoom) != value)
        FuzzFailure("a written value does not read back as written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype split = input.indexOf('\0');
    const QString text = QString::fromUtf8(split < 0 ? input : input.sliced(split + 1));
    const QString value =
        split < 0 ? QStringLiteral("v \"q\" 'a' \\ $SET ${X:-y}") : QString::fromUtf8(input.first(split));
    const TEnvFile file = ParseEnvFile(text);
    CheckExpansion(file);
    CheckWrite(text, value);
    return 0;
}
