#include "editcore/TextTable.h"

#include "core/MessageText.h"
#include "table/MemTable.h"

namespace {

const QChar kEllipsis(0x2026);

// A value as the grid shows it: booleans read "True" and "False".
QString DisplayText(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// The row being edited shows its pending values, as in the grid.
const QVariant& ShownValue(const TMemTable& table, int pos, int field) {
    if (pos == table.RecNo() && table.State() == TMemTable::TState::Edit)
        return table.Value(field);
    return table.ViewRow(pos)[size_t(field)];
}

// A cell stays on its line: line breaks become spaces, and other control characters, which could steer the
// terminal that shows the table, are shown escaped.
QString CellText(QString text) {
    return Printable(text.replace(u'\r', u' ').replace(u'\n', u' '));
}

QString RowLine(const TMemTable& table, int pos, const QList<int>& fields, const QList<int>& widths) {
    QString line;
    for (qsizetype column = 0; column < fields.size(); ++column) {
        const QString text = fields[column] < 0 ? QString() : DisplayText(ShownValue(table, pos, fields[column]));
        line += FitText(CellText(text), widths.value(column));
    }
    return line;
}

} // namespace

QString FitText(const QString& text, int width) {
    if (width <= 0)
        return {};
    if (text.size() <= width)
        return text.leftJustified(width);
    if (width == 1)
        return text.left(1);
    return text.left(width - 1) + kEllipsis;
}

QString FormatTableAsText(const TMemTable& table, const QStringList& fieldNames, const QList<int>& widths) {
    QString heading, rule;
    QList<int> fields;
    for (qsizetype column = 0; column < fieldNames.size(); ++column) {
        const int field = table.FieldIndex(fieldNames[column]);
        heading += FitText(CellText(field < 0 ? fieldNames[column] : table.Fields()[field].Name), widths.value(column));
        rule += QString(qMax(widths.value(column), 0), u'-');
        fields.append(field);
    }
    QStringList lines{heading, rule};
    // Reading the view leaves the cursor, and a run that holds it, undisturbed.
    for (int pos = 0; pos < table.RecordCount(); ++pos)
        lines.append(RowLine(table, pos, fields, widths));
    return lines.join(kTextTableLineBreak);
}
