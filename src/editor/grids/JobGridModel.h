#pragma once

#include "editor/grids/TableGrid.h"
#include "engine/JobTable.h"

// The job grid's model: the job table's rows in the table's order.
class TJobGridModel : public TMemTableModel {
    Q_OBJECT
public:
    enum TColumn { LineColumn, NameColumn, SummaryColumn, StatusColumn, EnabledColumn, ContinueColumn, ClassColumn };
    // Values of the whole row, whatever the column, for the cell drawing.
    enum TRole { NameRole = Qt::UserRole + 1, StatusRole, EnabledRole };

    explicit TJobGridModel(TJobTable& table, QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    int FieldOf(int column) const override;

private:
    const TJobTable& m_table;
};

// The job grid: the columns with their widths, Class hidden, its own cell drawing, and the selected row
// shown as such when the grid has no focus.
void SetupJobGrid(QTableView& view, TJobGridModel& model);
