#include "app/cli/ActionsCommand.h"

#include "editcore/ActionCatalogue.h"
#include "editcore/EditDispatcher.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>

namespace {

constexpr int kColumnGap = 2;

// The combo box item the name stands for, ignoring case; empty when there is none.
QString ComboCategory(const QString& name) {
    const QStringList& categories = TActionCatalogue::Categories();
    const auto it = std::find_if(categories.begin(), categories.end(), [&](const QString& category) {
        return category.compare(name, Qt::CaseInsensitive) == 0;
    });
    return it == categories.end() ? QString() : *it;
}

using TTableRow = std::array<QString, 3>;

QStringList AlignedLines(const QList<TTableRow>& rows) {
    std::array<qsizetype, 2> widths{};
    for (const TTableRow& row : rows) {
        for (size_t column = 0; column < widths.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    QStringList lines;
    for (const TTableRow& row : rows)
        lines.append(row[0].leftJustified(widths[0] + kColumnGap) + row[1].leftJustified(widths[1] + kColumnGap) +
                     row[2]);
    return lines;
}

} // namespace

QString ParseActionsOptions(const QStringList& arguments, TActionsOptions& options) {
    QCommandLineParser parser;
    const QCommandLineOption category(QStringLiteral("category"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption filter(QStringLiteral("filter"), QString(), QStringLiteral("TEXT"));
    parser.addOptions({category, filter});
    if (!parser.parse(QStringList{QStringLiteral("brindlework")} + arguments))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("actions takes no arguments, only options");
    // In the editor the text filter silently replaces the category one; here that would surprise.
    if (parser.isSet(category) && parser.isSet(filter))
        return QStringLiteral("actions takes --category or --filter, not both");
    if (parser.isSet(category)) {
        options.Category = ComboCategory(parser.value(category));
        if (options.Category.isEmpty())
            return QStringLiteral("unknown category \"%1\"; the categories are: %2")
                .arg(parser.value(category), TActionCatalogue::Categories().join(QStringLiteral(", ")));
    }
    options.HasFilter = parser.isSet(filter);
    options.Filter = parser.value(filter);
    return {};
}

// The same filters as the catalogue's controls.
QStringList ListActions(const TActionsOptions& options) {
    TActionCatalogue catalogue;
    TExecAction::FillCatalogue(catalogue);
    if (!options.Category.isEmpty())
        catalogue.FilterByCategory(options.Category);
    if (options.HasFilter)
        catalogue.FilterByText(options.Filter);
    QList<TTableRow> rows{{QStringLiteral("Job Action"), QStringLiteral("Category"), QStringLiteral("Details")}};
    for (int pos = 0; pos < catalogue.RecordCount(); ++pos) {
        const TRecordValues& values = catalogue.ViewRow(pos);
        rows.append({values[TActionCatalogue::JobActionField].toString(),
                     values[TActionCatalogue::CategoryField].toString(),
                     values[TActionCatalogue::DetailsField].toString()});
    }
    return AlignedLines(rows);
}
