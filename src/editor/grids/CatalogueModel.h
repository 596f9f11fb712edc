#pragma once

#include "editcore/ActionCatalogue.h"
#include "editor/grids/TableGrid.h"

// The catalogue grid's model: the catalogue's rows in its current order and under its filter.
class TCatalogueModel : public TMemTableModel {
    Q_OBJECT
public:
    enum TColumn { JobActionColumn, CategoryColumn, DetailsColumn, IdColumn };

    explicit TCatalogueModel(TActionCatalogue& catalogue, QObject* parent = nullptr);

protected:
    int FieldOf(int column) const override;
};

// The catalogue grid. Its column titles report clicks (the header's sectionClicked) but never sort the grid
// themselves: the catalogue decides its order.
void SetupCatalogueGrid(QTableView& view, TCatalogueModel& model);
