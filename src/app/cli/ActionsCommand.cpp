#include "app/cli/ActionsCommand.h"

#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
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

struct TActionsOptions {
    QString Category; // a combo box item, as spelt there; empty when not given
    QString Filter;
    bool HasFilter = false;
};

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

// Fills the options; gives back an error text for bad usage.
QString ParseActionsOptions(const TCommand& command, const QStringList& arguments, TActionsOptions& options) {
    QCommandLineParser parser;
    const QString problem = ParseCommandOptions(command, arguments, parser);
    if (!problem.isEmpty())
        return problem;
    const QString category = QStringLiteral("category"), filter = QStringLiteral("filter");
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

int ListActionsCommand(const TCommand& command, const QStringList& arguments, TCommandOutputs& outputs) {
    TActionsOptions options;
    const QString problem = ParseActionsOptions(command, arguments, options);
    if (!problem.isEmpty())
        return UsageError(outputs.Err(), problem);
    for (const QString& line : ListActions(options))
        WriteLine(outputs.Out(), line);
    return kDone;
}

} // namespace

TCommand ActionsCommandEntry() {
    return {.Names = {QStringLiteral("actions")},
            .Synopsis = QStringLiteral("actions [--category NAME | --filter TEXT]"),
            .Summary = QStringLiteral("list the actions a script can hold"),
            .Options = {{QStringLiteral("category"),
                         QStringLiteral("only the actions of this category (Files, Lists, ...; Show All)"),
                         QStringLiteral("NAME")},
                        {QStringLiteral("filter"),
                         QStringLiteral("only the actions whose name contains TEXT, ignoring case; % matches\n"
                                        "any run of characters (not together with --category)"),
                         QStringLiteral("TEXT")}},
            .Run = ListActionsCommand};
}
