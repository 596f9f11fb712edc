/*
 * Builds the action catalogue from fixed field definitions and narrows, sorts and exports its
 * rows. Each filter call installs a predicate over the raw record values with SetFilter and then
 * switches filtering on or off. Only one predicate is active at a time, so a category choice
 * replaces a text search and the other way round. FilterByText also sets a flag that makes every
 * later category comparison ignore case. Export writes the visible rows as UTF-8, each line ended
 * by LF.
 */
#include "editcore/ActionCatalogue.h"

#include "platform/FileIo.h"

namespace {

QString TextOf(const TRecordValues& values, TActionCatalogue::TFieldNo field) {
    // The field enum indexes the record values directly, so TFieldNo must keep the order of
    // FieldDefs().
    return values[size_t(field)].toString();
}

// The typed text stands between two '%' signs and '%' is the only wildcard, so a row matches when its
// JobAction holds the pieces between the '%' signs in their order.
bool ContainsInOrder(const QString& value, const QStringList& pieces) {
    qsizetype from = 0;
    for (const QString& piece : pieces) {
        const qsizetype at = value.indexOf(piece, from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        // Each search starts after the end of the previous hit, so "%ftp%load%" matches both
        // FTPUpload and FTPDownload, but "%load%ftp%" matches neither. With no pieces the loop
        // never runs and every row matches.
        from = at + piece.size();
    }
    return true;
}

} // namespace

QList<TFieldDef> TActionCatalogue::FieldDefs() {
    return {
        {QStringLiteral("ID"), TFieldType::AutoInc, 0},
        {QStringLiteral("JobAction"), TFieldType::String, 20},
        {QStringLiteral("Details"), TFieldType::String, 255},
        {QStringLiteral("Category"), TFieldType::String, 50},
    };
}

const QStringList& TActionCatalogue::Categories() {
    static const QStringList categories{
        ShowAllCategory(),        QStringLiteral("Checking"),  QStringLiteral("Database"), QStringLiteral("Dialogs"),
        QStringLiteral("Files"),  QStringLiteral("FTP"),       QStringLiteral("Flow"),     QStringLiteral("Folders"),
        QStringLiteral("Lists"),  QStringLiteral("Network"),   QStringLiteral("Output"),   QStringLiteral("Programs"),
        QStringLiteral("System"), QStringLiteral("Variables"), QStringLiteral("XML"),
    };
    return categories;
}

const QString& TActionCatalogue::ShowAllCategory() {
    static const QString showAll = QStringLiteral("Show All");
    return showAll;
}

TActionCatalogue::TActionCatalogue(QObject* parent) : TMemTable(parent) {
    CreateDataSet(FieldDefs());
}

void TActionCatalogue::FilterByCategory(const QString& category) {
    if (category == ShowAllCategory()) {
        ShowAll();
        return;
    }
    // The flag is read when the predicate is built, so the case rule is fixed into the captured cs
    // until the next filter call.
    const Qt::CaseSensitivity cs = m_caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    SetFilter([category, cs](const TRecordValues& values) {
        return TextOf(values, CategoryField).compare(category, cs) == 0;
    });
    SetFiltered(true);
}

// A predicate rather than a filter text: quotes typed by the user are plain characters and cannot end it.
void TActionCatalogue::FilterByText(const QString& text) {
    m_caseInsensitive = true;
    // SkipEmptyParts drops the empty parts around and between '%' signs, so a text of only '%'
    // signs, or an empty text, keeps every row.
    const QStringList pieces = text.split(u'%', Qt::SkipEmptyParts);
    SetFilter(
        [pieces](const TRecordValues& values) { return ContainsInOrder(TextOf(values, JobActionField), pieces); });
    SetFiltered(true);
}

void TActionCatalogue::ShowAll() {
    SetFilter({});
    SetFiltered(false);
}

void TActionCatalogue::OrderByJobAction() {
    SetOrder({{QStringLiteral("JobAction")}});
}

QStringList TActionCatalogue::ExportLines() const {
    QStringList lines;
    for (int pos = 0; pos < RecordCount(); ++pos) {
        const TRecordValues& values = ViewRow(pos);
        lines.append(TextOf(values, JobActionField) + u';' + TextOf(values, DetailsField));
    }
    return lines;
}

void TActionCatalogue::Export(const QString& fileName) const {
    QString text;
    for (const QString& line : ExportLines())
        text += line + u'\n';
    SaveFileSafely(fileName, text.toUtf8());
}
