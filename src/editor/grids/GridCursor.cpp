#include "editor/grids/GridCursor.h"

#include "table/MemTable.h"

#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

TGridCursorLink::TGridCursorLink(QTableView& view, TMemTable& table) : QObject(&view), m_view(view), m_table(&table) {
    connect(&table, &TMemTable::CurrentChanged, this, &TGridCursorLink::ScheduleShowTableRow);
    // A reset model has lost its selection; the table may report its cursor only afterwards, or not at all.
    connect(view.model(), &QAbstractItemModel::modelReset, this, &TGridCursorLink::ShowTableRow);
    connect(view.selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TGridCursorLink::FollowView);
    ShowTableRow();
}

void TGridCursorLink::ShowTableRow() {
    ShowRow(m_table ? m_table->RecNo() : -1);
}

// A run moves the cursor row by row; scrolling the grid each time would cost more than the rows. The grid
// goes to wherever the cursor is when the event loop next runs.
void TGridCursorLink::ScheduleShowTableRow() {
    if (m_showPending)
        return;
    m_showPending = true;
    QTimer::singleShot(0, this, [this] {
        m_showPending = false;
        ShowTableRow();
    });
}

void TGridCursorLink::ShowRow(int pos) {
    if (m_syncing)
        return;
    const QScopedValueRollback syncing(m_syncing, true);
    QItemSelectionModel& selection = *m_view.selectionModel();
    if (pos < 0 || pos >= m_view.model()->rowCount()) {
        selection.clear();
        return;
    }
    // Keeping the current column leaves the horizontal scroll where the user put it.
    const int column = selection.currentIndex().isValid() ? selection.currentIndex().column() : 0;
    const QModelIndex index = m_view.model()->index(pos, column);
    selection.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_view.scrollTo(index);
}

// While the table holds a pending edit (a run waiting for events on its current row), moving the cursor
// would post that row half done and send the run elsewhere, so the grid goes back to the table's row once the
// view has finished its own selection change.
void TGridCursorLink::FollowView(const QModelIndex& current) {
    if (m_syncing || !m_table || !current.isValid())
        return;
    if (m_table->State() != TMemTable::TState::Browse) {
        QMetaObject::invokeMethod(this, &TGridCursorLink::ShowTableRow, Qt::QueuedConnection);
        return;
    }
    const QScopedValueRollback syncing(m_syncing, true);
    m_table->SetRecNo(current.row());
}
