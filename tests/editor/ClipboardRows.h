#pragma once

#include "engine/JobTable.h"

#include <QStringList>

// The row the clipboard tests carry: a text, an empty text, a null, both flags and bytes no text would survive.
inline void AppendSampleRow(TJobTable& table, int line) {
    const TJobFields& f = table.F();
    table.Append();
    table.SetValue(f.Name, QStringLiteral("MessageBox"));
    table.SetValue(f.Summary, QStringLiteral("Hello, %name%! \u00e9\u4e16"));
    table.SetValue(f.Status, QString(QLatin1String("")));
    table.SetValue(f.Enabled, false);
    table.SetValue(f.Continue, true);
    table.SetValue(f.Properties, QByteArray("TPF0\x00\x01\xff\r\n", 9));
    table.SetValue(f.Class, QStringLiteral("TMsgDialog"));
    table.SetValue(f.Line, line);
    table.Post();
}

// The current row's fields as "Name=value" lines, nulls told apart from empty texts; the identity left out.
inline QStringList RowText(const TMemTable& table) {
    QStringList lines;
    for (int f = 0; f < table.Fields().size(); ++f) {
        const TFieldDef& def = table.Fields()[f];
        if (def.Type == TFieldType::AutoInc)
            continue;
        const QVariant& value = table.Value(f);
        const QString text = !value.isValid()               ? QStringLiteral("(null)")
                             : def.Type == TFieldType::Blob ? QString::fromLatin1(value.toByteArray().toHex())
                                                            : value.toString();
        lines.append(def.Name + u'=' + text);
    }
    return lines;
}
