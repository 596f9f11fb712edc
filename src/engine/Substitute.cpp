/*
 * Expands references in a text in three passes. The first replaces %name% with variables or the
 * names DATE, TIME and DATETIME. The second replaces $name$ the same way, falling back on
 * environment variables. The third replaces [name] with a list joined by the separator. Each pass
 * reads the output of the one before, so a value brought in early is expanded by later passes but
 * never by its own. keepUnresolved decides whether an unknown reference is rewritten in its signs
 * or removed.
 */
#include "engine/VariableManager.h"

#include "core/LocaleFormats.h"
#include "engine/VariableAction.h"

#include <optional>

namespace {

// Every run of the sign becomes a single sign.
QString CollapseRuns(const QString& text, QChar sign) {
    QString out;
    out.reserve(text.size());
    QChar previous;
    for (const QChar c : text) {
        // A character is dropped only when it and the one before are both the sign, so "a%%%b"
        // becomes "a%b".
        if (c != sign || previous != sign)
            out += c;
        previous = c;
    }
    return out;
}

// Checked before the store, so these three names in any case shadow variables of the same name.
bool SpecialName(const QString& name, QString& value) {
    if (name.compare(u"DATE", Qt::CaseInsensitive) == 0)
        value = ShortDateText(QDate::currentDate());
    else if (name.compare(u"TIME", Qt::CaseInsensitive) == 0)
        value = LongTimeText(QTime::currentTime());
    else if (name.compare(u"DATETIME", Qt::CaseInsensitive) == 0)
        value = DateTimeText(QDateTime::currentDateTime());
    else
        return false;
    return true;
}

QString SimpleValue(const TVariableManager& store, const QString& name, bool& found) {
    QString value;
    found = SpecialName(name, value) || store.GetValue(name, value);
    return value;
}

QString NameBetween(const QString& text, qsizetype open, qsizetype close) {
    // The text strictly between the signs: for "a%X%" with open 1 and close 3 the slice is "X".
    return TVariableManager::NormalizeName(QStringView(text).sliced(open + 1, close - open - 1));
}

// Replaces each reference, a name between `open` and the next `close`, by what `resolve` gives for the name; a
// reference it gives nothing for stays as written. The scan goes on after each reference, so it reads the text
// once and never a replacement.
template <typename TResolve>
QString ReplaceReferences(const QString& text, QChar open, QChar close, const TResolve& resolve) {
    QString out;
    qsizetype from = 0;
    // Trace "a%X%b%Y" with X giving "1": p=1, q=3 gives "a1" and from=4; the % at 5 has no close,
    // so "b%Y" is appended as written.
    for (qsizetype p = text.indexOf(open); p >= 0; p = text.indexOf(open, from)) {
        const qsizetype q = text.indexOf(close, p + 1);
        if (q < 0)
            break;
        out += QStringView(text).sliced(from, p - from);
        const std::optional<QString> value = resolve(NameBetween(text, p, q));
        out += value ? QStringView(*value) : QStringView(text).sliced(p, q + 1 - p);
        from = q + 1;
    }
    out += QStringView(text).sliced(from);
    return out;
}

QString PercentPhase(const TVariableManager& store, const QString& input, bool keep) {
    if (!input.contains(u'%'))
        return input;
    return ReplaceReferences(CollapseRuns(input, u'%'), u'%', u'%', [&](const QString& name) {
        bool found = false;
        const QString value = SimpleValue(store, name, found);
        // Always returns a string, so a percent reference is never left as written: it is
        // rewritten from the normalized name or removed.
        return found ? value : (keep ? u'%' + name + u'%' : QString());
    });
}

// A blank name leaves its pair of signs as they are.
QString DollarPhase(const TVariableManager& store, const QString& input, bool keep) {
    if (!input.contains(u'$'))
        return input;
    return ReplaceReferences(CollapseRuns(input, u'$'), u'$', u'$', [&](const QString& name) -> std::optional<QString> {
        if (name.isEmpty())
            return std::nullopt;
        bool found = false;
        QString value = SimpleValue(store, name, found);
        if (!found)
            value = TRuntimeVarOwner::ReadEnvironmentVariable(name);
        // An empty value is treated as unresolved, including a variable set to the empty string.
        if (value.isEmpty() && keep)
            value = u'$' + name + u'$';
        return value;
    });
}

QString ListText(const QStringList& list, const QString& separator) {
    // A CR LF separator goes through LinesText; any other separator joins the items directly.
    return separator == kCrLf ? LinesText(list) : list.join(separator);
}

QString ListPhase(const TVariableManager& store, const QString& text, bool keep, const QString& separator) {
    if (!text.contains(u'['))
        return text;
    // Brackets have no run collapsing, and an unknown list is rewritten from the normalized name
    // or removed.
    return ReplaceReferences(text, u'[', u']', [&](const QString& name) {
        if (const QStringList* list = store.FindList(name))
            return ListText(*list, separator);
        return keep ? u'[' + name + u']' : QString();
    });
}

} // namespace

QString SubstituteText(const TVariableManager& store, const QString& text, bool keepUnresolved,
                       const QString& listSeparator) {
    // The order matters: a list name may itself come from a % or $ reference.
    const QString percent = PercentPhase(store, text, keepUnresolved);
    const QString dollar = DollarPhase(store, percent, keepUnresolved);
    return ListPhase(store, dollar, keepUnresolved, listSeparator);
}
