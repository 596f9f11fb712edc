/*
 * Gives the catalogue grid four titled columns with widths, maps each grid column to its catalogue
 * field, and sets up the grid with clickable header sections.
 */
#include "editor/grids/CatalogueModel.h"

#include <QHeaderView>
#include <QTableView>

namespace {

QList<TGridColumn> CatalogueColumns() {
    return {{QStringLiteral("Job Action"), 110},
            {QStringLiteral("Category"), 80},
            {QStringLiteral("Details"), 0, true},
            {QStringLiteral("ID"), 0}};
}

} // namespace

TCatalogueModel::TCatalogueModel(TActionCatalogue& catalogue, QObject* parent)
    : TMemTableModel(catalogue, CatalogueColumns(), parent) {}

int TCatalogueModel::FieldOf(int column) const {
    switch (column) {
    case JobActionColumn:
        return TActionCatalogue::JobActionField;
    case CategoryColumn:
        return TActionCatalogue::CategoryField;
    case DetailsColumn:
        return TActionCatalogue::DetailsField;
    case IdColumn:
        return TActionCatalogue::IdField;
    // Any column outside the four gives -1, which names no field.
    default:
        return -1;
    }
}

void SetupCatalogueGrid(QTableView& view, TCatalogueModel& model) {
    SetupTableGrid(view, model);
    // This only makes the header report clicks through sectionClicked; no sorting is turned on
    // here.
    view.horizontalHeader()->setSectionsClickable(true);
}
