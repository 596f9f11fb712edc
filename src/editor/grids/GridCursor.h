#pragma once

#include <QObject>
#include <QPointer>

class QModelIndex;
class QTableView;
class TMemTable;

// Keeps a grid's current row and its table's cursor on the same row, whichever of the two moves. The view
// must show its model (over the table) already: a model set later comes with another selection model.
class TGridCursorLink : public QObject {
    Q_OBJECT
public:
    TGridCursorLink(QTableView& view, TMemTable& table); // a child of the view

private:
    void ScheduleShowTableRow();
    void ShowRow(int pos);
    void ShowTableRow();
    void FollowView(const QModelIndex& current);

    QTableView& m_view;
    QPointer<TMemTable> m_table;
    bool m_syncing = false;     // the change comes from this link
    bool m_showPending = false; // the grid goes to the table's row on the next pass of the event loop
};
