#pragma once

#include <QColor>
#include <QStyledItemDelegate>

// What decides how a cell of the job grid is drawn.
struct TJobCellFacts {
    QString Name;   // of the row
    QString Status; // of the row
    bool Enabled = true;
    bool StatusColumn = false;
    bool Selected = false;
};

struct TCellStyle {
    enum class TBackground { Grid, Highlight, Colour };
    TBackground Background = TBackground::Grid; // Grid: the grid's own colours, selected or not
    QColor Colour;                              // when Background is Colour
    bool StrikeOut = false;
    bool Italic = false;

    bool operator==(const TCellStyle&) const = default;
};

TCellStyle JobCellStyle(const TJobCellFacts& facts);

// Draws the job grid's cells by their row's status, state and kind.
class TJobGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
