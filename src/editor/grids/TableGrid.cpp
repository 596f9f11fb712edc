#include "editor/grids/TableGrid.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace {

// Booleans read "True" and "False"; numbers have no group separators.
QVariant DisplayValue(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
        return QString::number(value.toInt());
    default:
        return value;
    }
}

// Keeps each column at least as wide as its title needs in the header's font, which changes when the grid
// moves into the window.
class TColumnWidths : public QObject {
public:
    TColumnWidths(QTableView& view, QList<TGridColumn> columns)
        : QObject(&view), m_view(view), m_columns(std::move(columns)) {
        QHeaderView& header = *view.horizontalHeader();
        for (int column = 0; column < m_columns.size(); ++column)
            if (m_columns[column].Stretch)
                header.setSectionResizeMode(column, QHeaderView::Stretch);
        header.installEventFilter(this);
        Apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            Apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void Apply() {
        const QHeaderView& header = *m_view.horizontalHeader();
        for (int column = 0; column < m_columns.size(); ++column)
            if (!m_columns[column].Stretch)
                m_view.setColumnWidth(column, std::max(m_columns[column].Width, header.sectionSizeHint(column)));
    }

    QTableView& m_view;
    const QList<TGridColumn> m_columns;
};

} // namespace

TMemTableModel::TMemTableModel(TMemTable& table, QList<TGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_table(table), m_columns(std::move(columns)) {
    // The table has already changed when it reports a reset, so the model resets in one step.
    connect(&m_table, &TMemTable::ViewReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&m_table, &TMemTable::RowChanged, this, &TMemTableModel::ShowRowChanged);
}

int TMemTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_table.RecordCount();
}

int TMemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TMemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    const QVariant& value = Value(index.row(), FieldOf(index.column()));
    if (role == Qt::DisplayRole)
        return DisplayValue(value);
    if (role == Qt::TextAlignmentRole && value.typeId() == QMetaType::Int)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TMemTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columns.size())
        return m_columns[section].Title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

const QVariant& TMemTableModel::Value(int row, int field) const {
    static const QVariant null;
    // Rows may be gone while the table's signals are suspended.
    if (field < 0 || field >= m_table.Fields().size() || row < 0 || row >= m_table.RecordCount())
        return null;
    // The row being edited shows its pending values: a run posts a row's "Running" only with its outcome.
    if (row == m_table.RecNo() && m_table.State() == TMemTable::TState::Edit)
        return m_table.Value(field);
    return m_table.ViewRow(row)[size_t(field)];
}

void TMemTableModel::ShowRowChanged(int pos) {
    if (pos < rowCount())
        emit dataChanged(index(pos, 0), index(pos, columnCount() - 1));
}

void SetupTableGrid(QTableView& view, TMemTableModel& model) {
    view.setModel(&model);
    new TColumnWidths(view, model.Columns());
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
}
