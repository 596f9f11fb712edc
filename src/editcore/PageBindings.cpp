/*
 * Copies values between an action's Qt properties and a property page's controls, choosing the
 * conversion from each control's binding. SettingsToPage reads the property named by each
 * control's Setting into its text or entries, and PageToSettings writes them back the same way. A
 * missing property raises EBwError naming the class, setting and control, so a page and its action
 * class must agree on every bound setting.
 */
#include "editcore/PageBindings.h"

#include "core/Error.h"
#include "core/TextLines.h"
#include "engine/PropertyPage.h"

#include <QObject>
#include <QVariant>

namespace {

QList<QStringList> ToEntries(const QStringList& lines) {
    QList<QStringList> entries;
    for (const QString& line : lines) {
        // Only the first '=' splits the line, so "a=b=c" gives name a and value b=c, and a line
        // without '=' gets an empty value.
        const qsizetype equals = line.indexOf(u'=');
        entries.append(equals < 0 ? QStringList{line, QString()}
                                  : QStringList{line.left(equals), line.mid(equals + 1)});
    }
    return entries;
}

QStringList FromEntries(const QList<QStringList>& entries) {
    QStringList lines;
    for (const QStringList& entry : entries) {
        // Names are trimmed and blank ones dropped, but values are kept as typed. An empty value
        // writes the bare name, so [" x ", ""] gives "x".
        const QString name = entry.value(0).trimmed();
        if (name.isEmpty())
            continue;
        const QString value = entry.value(1);
        lines.append(value.isEmpty() ? name : name + u'=' + value);
    }
    return lines;
}

QVariant Setting(const QObject& action, const TPageControl& control) {
    // QObject::property returns an invalid QVariant when the object has no property of that name,
    // which is the error case here.
    const QVariant value = action.property(control.Setting.toUtf8().constData());
    if (!value.isValid())
        throw EBwError(QStringLiteral("%1 has no setting \"%2\" for the control \"%3\"")
                           .arg(QLatin1String(action.metaObject()->className()), control.Setting, control.ObjectName));
    return value;
}

void SetSetting(QObject& action, const TPageControl& control, const QVariant& value) {
    // setProperty returns false when the name is not a declared property, in which case Qt adds a
    // dynamic one instead, or when the value cannot be stored.
    if (!action.setProperty(control.Setting.toUtf8().constData(), value))
        throw EBwError(QStringLiteral("%1 has no setting \"%2\" for the control \"%3\"")
                           .arg(QLatin1String(action.metaObject()->className()), control.Setting, control.ObjectName));
}

} // namespace

void SettingsToPage(const QObject& action, TPropertyPage& page) {
    for (TPageControl& control : page.Controls()) {
        switch (control.Binding) {
        case TBinding::None:
            break;
        case TBinding::Text:
            control.Text = Setting(action, control).toString();
            break;
        case TBinding::Lines:
            // Lines are shown joined by LF but stored with CR LF after each line. So "a\r\nb"
            // shows as "a\nb" and goes back as "a\r\nb\r\n".
            control.Text = SplitTextLines(Setting(action, control).toString()).join(u'\n');
            break;
        case TBinding::NameValues:
            control.Entries = ToEntries(Setting(action, control).toStringList());
            break;
        }
    }
}

void PageToSettings(const TPropertyPage& page, QObject& action) {
    for (const TPageControl& control : page.Controls()) {
        switch (control.Binding) {
        case TBinding::None:
            break;
        case TBinding::Text:
            SetSetting(action, control, control.Text);
            break;
        case TBinding::Lines:
            SetSetting(action, control, LinesText(SplitTextLines(control.Text)));
            break;
        case TBinding::NameValues:
            SetSetting(action, control, FromEntries(control.Entries));
            break;
        }
    }
}
