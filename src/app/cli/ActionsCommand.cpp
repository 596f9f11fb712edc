/*
 * Implements the actions command. ReadActionsOptions checks --category and --filter, ListActions
 * fills a catalogue, filters it as the editor does and turns its rows into a table, and
 * AlignedLines pads the columns. ListActionsCommand writes the lines to standard output or reports
 * bad usage, and ActionsCommandEntry describes the command for the command table.
 */
#include "app/cli/ActionsCommand.h"

#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
#include "editcore/ActionCatalogue.h"
#include "editcore/EditDispatcher.h"

#include <QCommandLineParser>

#include <algorithm>
#include <array>

namespace {

// These spaces follow the widest cell of each of the first two columns.
constexpr int kColumnGap = 2;

// The combo box item the name stands for, ignoring case; empty when there is none.
QString ComboCategory(const QString& name) {
    // The match ignores case but returns the list's spelling, so "files" gives "Files" when that
    // is an item.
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
    // Only the first two columns are measured, since the last one is written unpadded.
    std::array<qsizetype, 2> widths{};
    for (const TTableRow& row : rows) {
        // The header row counts too, so each column is at least as wide as its title. "Job Action"
        // has 10 characters, so shorter names are padded to 12.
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
QString ReadActionsOptions(const QCommandLineParser& arguments, TActionsOptions& options) {
    const QString category = QStringLiteral("category"), filter = QStringLiteral("filter");
    // In the editor the text filter silently replaces the category one; here that would surprise.
    if (arguments.isSet(category) && arguments.isSet(filter))
        return QStringLiteral("actions takes --category or --filter, not both");
    if (arguments.isSet(category)) {
        // The stored category takes the list's spelling, which is what FilterByCategory receives.
        options.Category = ComboCategory(arguments.value(category));
        if (options.Category.isEmpty())
            return QStringLiteral("unknown category \"%1\"; the categories are: %2")
                .arg(arguments.value(category), TActionCatalogue::Categories().join(QStringLiteral(", ")));
    }
    // HasFilter tells an empty --filter from none, so --filter "" still calls FilterByText.
    options.HasFilter = arguments.isSet(filter);
    options.Filter = arguments.value(filter);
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
    // The header row goes first and is aligned like the others.
    QList<TTableRow> rows{{QStringLiteral("Job Action"), QStringLiteral("Category"), QStringLiteral("Details")}};
    for (int pos = 0; pos < catalogue.RecordCount(); ++pos) {
        const TRecordValues& values = catalogue.ViewRow(pos);
        rows.append({values[TActionCatalogue::JobActionField].toString(),
                     values[TActionCatalogue::CategoryField].toString(),
                     values[TActionCatalogue::DetailsField].toString()});
    }
    return AlignedLines(rows);
}

int ListActionsCommand(const QCommandLineParser& arguments, TCommandOutputs& outputs) {
    TActionsOptions options;
    const QString problem = ReadActionsOptions(arguments, options);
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
