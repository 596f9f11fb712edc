/*
 * Fits the generic table model to the job table. It supplies the column titles and widths, maps
 * each column to the job table's field numbers, and adds three roles that give a row's name,
 * status and enabled flag to the cell drawing. SetupJobGrid applies the setup every table grid
 * shares, then hides the Class column, installs the job delegate and fixes the selection colours.
 */
#include "editor/grids/JobGridModel.h"

#include "editor/grids/JobGridDelegate.h"

#include <QTableView>

namespace {

// The list's order must match TColumn, because FieldOf and the header both use these positions.
// Summary takes the width the others leave free; Class, with width 0, is hidden anyway.
QList<TGridColumn> JobColumns() {
    return {{QStringLiteral("Line"), 30},
            {QStringLiteral("Job Action"), 95},
            {QStringLiteral("Property Summary"), 0, true},
            {QStringLiteral("Status"), 70},
            {QStringLiteral("Enabled"), 52},
            {QStringLiteral("Continue"), 98},
            {QStringLiteral("Class"), 0}};
}

// Selection colours do not fade when the grid loses the focus.
void KeepSelectionColours(QTableView& view) {
    // Inactive selection brushes are copied from the active ones once, at setup.
    QPalette palette = view.palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    view.setPalette(palette);
}

} // namespace

TJobGridModel::TJobGridModel(TJobTable& table, QObject* parent)
    : TMemTableModel(table, JobColumns(), parent), m_table(table) {}

// The custom roles ignore the column; every other role goes to the base model through FieldOf.
QVariant TJobGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    switch (role) {
    case NameRole:
        return Value(index.row(), m_table.F().Name);
    case StatusRole:
        return Value(index.row(), m_table.F().Status);
    case EnabledRole:
        return Value(index.row(), m_table.F().Enabled);
    default:
        return TMemTableModel::data(index, role);
    }
}

// Field numbers follow the structure of the script loaded last.
int TJobGridModel::FieldOf(int column) const {
    const TJobFields& f = m_table.F();
    switch (column) {
    case LineColumn:
        return f.Line;
    case NameColumn:
        return f.Name;
    case SummaryColumn:
        return f.Summary;
    case StatusColumn:
        return f.Status;
    case EnabledColumn:
        return f.Enabled;
    case ContinueColumn:
        return f.Continue;
    case ClassColumn:
        return f.Class;
    default:
        // -1 makes Value return a null value, so an unknown column shows empty cells.
        return -1;
    }
}

void SetupJobGrid(QTableView& view, TJobGridModel& model) {
    SetupTableGrid(view, model);
    // This runs after SetupTableGrid has set the model, so the Class column exists to be hidden.
    view.setColumnHidden(TJobGridModel::ClassColumn, true);
    // The delegate is a child of the view and is deleted with it.
    view.setItemDelegate(new TJobGridDelegate(&view));
    KeepSelectionColours(view);
}
