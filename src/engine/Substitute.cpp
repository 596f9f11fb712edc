#include "engine/VariableManager.h"

#include "core/LocaleFormats.h"
#include "engine/VariableAction.h"

namespace {

// Every run of the sign becomes a single sign.
QString CollapseRuns(const QString& text, QChar sign) {
    QString out;
    out.reserve(text.size());
    QChar previous;
    for (const QChar c : text) {
        if (c != sign || previous != sign)
            out += c;
        previous = c;
    }
    return out;
}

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
    return TVariableManager::NormalizeName(QStringView(text).sliced(open + 1, close - open - 1));
}

QString PercentPhase(const TVariableManager& store, const QString& input, bool keep) {
    if (!input.contains(u'%'))
        return input;
    const QString text = CollapseRuns(input, u'%');
    QString out;
    qsizetype from = 0;
    for (qsizetype p = text.indexOf(u'%'); p >= 0; p = text.indexOf(u'%', from)) {
        const qsizetype q = text.indexOf(u'%', p + 1);
        if (q < 0)
            break;
        const QString name = NameBetween(text, p, q);
        bool found = false;
        const QString value = SimpleValue(store, name, found);
        out += QStringView(text).sliced(from, p - from);
        out += found ? value : (keep ? u'%' + name + u'%' : QString());
        from = q + 1;
    }
    out += QStringView(text).sliced(from);
    return out;
}

QString DollarPhase(const TVariableManager& store, const QString& input, bool keep) {
    if (!input.contains(u'$'))
        return input;
    const QString text = CollapseRuns(input, u'$');
    QString out;
    qsizetype from = 0;
    for (qsizetype p = text.indexOf(u'$'); p >= 0; p = text.indexOf(u'$', from)) {
        const qsizetype q = text.indexOf(u'$', p + 1);
        if (q < 0)
            break;
        const QString name = NameBetween(text, p, q);
        if (name.isEmpty()) {
            out += QStringView(text).sliced(from, q + 1 - from);
            from = q + 1;
            continue;
        }
        bool found = false;
        QString value = SimpleValue(store, name, found);
        if (!found)
            value = TRuntimeVarOwner::ReadEnvironmentVariable(name);
        if (value.isEmpty() && keep)
            value = u'$' + name + u'$';
        out += QStringView(text).sliced(from, p - from);
        out += value;
        from = q + 1;
    }
    out += QStringView(text).sliced(from);
    return out;
}

QString ListText(const QStringList& list, const QString& separator) {
    return separator == kCrLf ? LinesText(list) : list.join(separator);
}

QString ListPhase(const TVariableManager& store, const QString& text, bool keep, const QString& separator) {
    if (!text.contains(u'['))
        return text;
    QString out;
    qsizetype from = 0;
    for (qsizetype p = text.indexOf(u'['); p >= 0; p = text.indexOf(u'[', from)) {
        const qsizetype q = text.indexOf(u']', p + 1);
        if (q < 0)
            break;
        const QString name = NameBetween(text, p, q);
        out += QStringView(text).sliced(from, p - from);
        if (const QStringList* list = store.FindList(name))
            out += ListText(*list, separator);
        else if (keep)
            out += u'[' + name + u']';
        from = q + 1;
    }
    out += QStringView(text).sliced(from);
    return out;
}

} // namespace

QString SubstituteText(const TVariableManager& store, const QString& text, bool keepUnresolved,
                       const QString& listSeparator) {
    const QString percent = PercentPhase(store, text, keepUnresolved);
    const QString dollar = DollarPhase(store, percent, keepUnresolved);
    return ListPhase(store, dollar, keepUnresolved, listSeparator);
}
