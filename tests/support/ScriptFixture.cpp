/*
 * Builds job tables whose contents cover every field kind, and turns any memory table into text
 * lines that compare as string lists. Row lays out a name-to-value hash in a field list's order.
 * FillRichTable loads three such rows, and FillBeforeTable appends one row. Dump prints the field
 * list and then each physical row, formatting every value through ValueText.
 */
#include "support/ScriptFixture.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QFile>
#include <QVariantHash>

namespace {

// Each field takes the hash entry of its own name. A name missing from the hash gives a default
// QVariant, so that field stays null; the third rich row sets only four values this way.
TRecordValues Row(const QList<TFieldDef>& fields, const QVariantHash& values) {
    TRecordValues row;
    for (const TFieldDef& def : fields)
        row.push_back(values.value(def.Name));
    return row;
}

QString ValueText(const QVariant& value) {
    // This check comes first, so a null of any type prints as just "null", with no type name.
    if (value.isNull())
        return QStringLiteral("null");
    // Blobs print as hex, which keeps zero and 0xff bytes readable. The empty blob of the second
    // rich row prints as "bytes:" with nothing after it.
    if (value.typeId() == QMetaType::QByteArray)
        return QStringLiteral("bytes:") + QString::fromLatin1(value.toByteArray().toHex());
    // Date-times print as milliseconds since the epoch, which keeps the .123 of the first rich
    // row.
    if (value.typeId() == QMetaType::QDateTime)
        return QStringLiteral("ms:%1").arg(value.toDateTime().toMSecsSinceEpoch());
    // Every other value carries its type name: for example, 7 prints as "int:7" and true as
    // "bool:true".
    return QString::fromLatin1(value.typeName()) + u':' + value.toString();
}

} // namespace

QString RichSummary() {
    return QStringLiteral("Say \"hi\"\r\n\t<b> & 'x' Grüße 東京");
}

void FillRichTable(TJobTable& table) {
    QList<TFieldDef> fields = TJobTable::FieldDefs();
    // The extra DateTime field comes after the job table's own fields, so every row built from
    // this list also has a SavedAt slot.
    fields.append({QStringLiteral("SavedAt"), TFieldType::DateTime, 0});
    std::vector<TRecordValues> rows;
    rows.push_back(Row(fields, {{QStringLiteral("Name"), QStringLiteral("CreateVariable")},
                                {QStringLiteral("Summary"), QStringLiteral("%Count% ;3")},
                                {QStringLiteral("Status"), QStringLiteral("Ready")},
                                {QStringLiteral("Enabled"), true},
                                {QStringLiteral("Continue"), false},
                                {QStringLiteral("Properties"), QByteArray("TPF0\x00\xff\r\n\"<&", 11)},
                                {QStringLiteral("Class"), QStringLiteral("TOutputMessage")},
                                {QStringLiteral("JobID"), 7},
                                {QStringLiteral("Line"), 0},
                                {QStringLiteral("SavedAt"), QDateTime(QDate(2025, 12, 28), QTime(14, 5, 9, 123))}}));
    // The summary is RichSummary(), so a test can compare the text read back against the same
    // function.
    rows.push_back(Row(fields, {{QStringLiteral("Name"), QStringLiteral("Comment")},
                                {QStringLiteral("Summary"), RichSummary()},
                                {QStringLiteral("Status"), QStringLiteral("")},
                                {QStringLiteral("Enabled"), false},
                                {QStringLiteral("Continue"), true},
                                {QStringLiteral("Properties"), QByteArray("")},
                                {QStringLiteral("Class"), QStringLiteral("TComment")},
                                {QStringLiteral("JobID"), 3},
                                {QStringLiteral("Error"), QStringLiteral("line1\nline2")},
                                {QStringLiteral("Line"), 1}}));
    // Only four fields are set here, with a negative Line; every other field of this row is null.
    rows.push_back(Row(fields, {{QStringLiteral("Name"), QStringLiteral("ClearOutput")},
                                {QStringLiteral("Enabled"), true},
                                {QStringLiteral("JobID"), 12},
                                {QStringLiteral("Line"), -5}}));
    table.LoadData(fields, std::move(rows));
}

void FillBeforeTable(TJobTable& table) {
    // The action is null, so the row holds only a name and a summary.
    AddActionRow(table, RowName::Comment, QStringLiteral("before"), nullptr);
}

QStringList Dump(const TMemTable& table) {
    QStringList lines;
    QString fields;
    // Each field prints as name/type number/width with a trailing space, all on the first line.
    for (const TFieldDef& def : table.Fields())
        fields += QStringLiteral("%1/%2/%3 ").arg(def.Name).arg(int(def.Type)).arg(def.Width);
    lines.append(fields);
    // Rows are walked by physical index, in the order they are stored.
    for (int r = 0; r < table.PhysicalCount(); ++r) {
        QStringList values;
        for (const QVariant& value : table.PhysicalRow(r))
            values.append(ValueText(value));
        lines.append(values.join(u'|'));
    }
    return lines;
}
