#pragma once

#include "table/MemTable.h"

#include <QAbstractTableModel>

class QTableView;

// A column of a grid over a table: its title, its width in pixels (widened to show the whole title), or
// instead the width the other columns leave free.
struct TGridColumn {
    QString Title;
    int Width = 0;
    bool Stretch = false;
};

// A read-only model of a table's view: its rows in the table's order and under its filter. It follows the
// table's change signals; the table must outlive it.
class TMemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    const QList<TGridColumn>& Columns() const { return m_columns; }

protected:
    TMemTableModel(TMemTable& table, QList<TGridColumn> columns, QObject* parent);
    virtual int FieldOf(int column) const = 0; // -1 when the table has no such field
    // A field of a row as the grid shows it; a null value when the row or the field is missing.
    const QVariant& Value(int row, int field) const;

private:
    void ShowRowChanged(int pos);

    TMemTable& m_table;
    QList<TGridColumn> m_columns;
};

// What every grid over a table shares: the model, the column widths, whole rows selected one at a time,
// no editing in place and no row numbers. The widths follow the header's font wherever the grid goes.
void SetupTableGrid(QTableView& view, TMemTableModel& model);
