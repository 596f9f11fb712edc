// Substitution of %name%, $name$ and [list] references, with "%%" and "$$" runs, against a small fixed store.
// The first byte chooses the options; the rest is the text, as UTF-8 or as signs and names from a small alphabet,
// where references are dense.
#include "core/TextLines.h"
#include "engine/VariableManager.h"
#include "fuzz_support.h"

#include <QProcessEnvironment>

#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype kMostGrowth = 8; // a reference of n characters gives fewer than 8n + 64

// Values that hold references of the later phases, a list and an empty value.
TVariableManager FilledStore() {
    TVariableManager store;
    store.SetValue(QStringLiteral("a"), QStringLiteral("x"));
    store.SetValue(QStringLiteral("ab"), QStringLiteral("%a% $a$ [L]"));
    store.SetValue(QStringLiteral("empty"), QString());
    store.GetOrCreateList(QStringLiteral("L")) = QStringList{QStringLiteral("l1"), QStringLiteral("l2")};
    store.GetOrCreateList(QStringLiteral("none"));
    return store;
}

// $name$ falls back to the environment; without one, an unknown name is unknown everywhere.
void ClearEnvironment() {
    for (const QString& name : QProcessEnvironment::systemEnvironment().keys())
        qunsetenv(name.toLocal8Bit().constData());
}

// Signs, names of the store, other letters and a blank.
QString AlphabetText(QByteArrayView bytes) {
    static const QStringList tokens{QStringLiteral("%"), QStringLiteral("$"), QStringLiteral("["),
                                    QStringLiteral("]"), QStringLiteral("a"), QStringLiteral("ab"),
                                    QStringLiteral("L"), QStringLiteral("é"), QStringLiteral("\U0001F600"),
                                    QStringLiteral(" ")};
    QString text;
    for (const char byte : bytes)
        text += tokens[uchar(byte) % tokens.size()];
    return text;
}

// Where a kept reference reads back as written: no sign doubled (runs collapse), no blank or control character
// (names are trimmed of them), no name of the date and time (always replaced).
bool KeptAsWritten(const QString& text) {
    return !text.contains(QStringLiteral("%%")) && !text.contains(QStringLiteral("$$")) &&
           !text.contains(QStringLiteral("date"), Qt::CaseInsensitive) &&
           !text.contains(QStringLiteral("time"), Qt::CaseInsensitive) &&
           std::none_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

void Check(const QString& text, bool keep, const QString& separator) {
    static const TVariableManager filled = FilledStore();
    static const TVariableManager empty;
    const QString result = SubstituteText(filled, text, keep, separator);
    if (result.size() >= kMostGrowth * text.size() + 64)
        FuzzFailure("substitution grew the text beyond its references:", Shown(result));
    QString plain = text;
    plain.remove(u'%').remove(u'$').remove(u'[');
    if (SubstituteText(filled, plain, keep, separator) != plain)
        FuzzFailure("a text without reference signs changed:", Shown(plain));
    if (!KeptAsWritten(text))
        return;
    if (SubstituteText(empty, text, true, separator) != text)
        FuzzFailure("unresolved references were not kept as written");
    if (SubstituteText(empty, text, false, separator).size() > text.size())
        FuzzFailure("dropping unresolved references added characters");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ClearEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t options = data[0];
    const QByteArrayView rest(data + 1, qsizetype(size - 1));
    const QString text = options & 4 ? AlphabetText(rest) : QString::fromUtf8(rest);
    Check(text, options & 1, options & 2 ? QStringLiteral("; ") : kCrLf);
    return 0;
}
