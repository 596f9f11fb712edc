/*
 * Chooses how each job grid cell is painted from its row's name, status and enabled flag, and
 * applies that choice to the style option before the base delegate paints. FactsOf gathers the
 * row-wide values through the model's own roles together with the column and the selection state.
 * JobCellStyle turns them into a TCellStyle, and initStyleOption writes the font, background brush
 * and text colours from it. JobCellStyle reads nothing but its facts, so it can be checked without
 * a view.
 */
#include "editor/grids/JobGridDelegate.h"

#include "editor/grids/JobGridModel.h"

namespace {

const QColor kSectionColour(208, 208, 216);

// Any status not listed keeps the grid's own colours; Running uses the palette's highlight rather
// than a fixed colour.
TCellStyle StatusStyle(const QString& status) {
    using TBackground = TCellStyle::TBackground;
    if (status == JobStatus::Success)
        return {TBackground::Colour, QColor(119, 171, 110)};
    if (status == JobStatus::Running)
        return {TBackground::Highlight, {}};
    if (status == JobStatus::Failed)
        return {TBackground::Colour, QColor(255, 0, 0)};
    if (status == JobStatus::Skipped)
        return {TBackground::Colour, QColor(255, 255, 0)};
    return {};
}

// qGray weighs red, green and blue as (11r + 16g + 5b) / 32. For example, red (255,0,0) gives 87
// and takes white text, while yellow (255,255,0) gives 215 and the success green gives 143, so
// both take black.
QColor TextColourOn(const QColor& background) {
    return qGray(background.rgb()) < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

// The three roles return the row's values whatever the column, so every cell of a row sees the
// same name, status and enabled flag.
TJobCellFacts FactsOf(const QStyleOptionViewItem& option, const QModelIndex& index) {
    return {index.data(TJobGridModel::NameRole).toString(), index.data(TJobGridModel::StatusRole).toString(),
            index.data(TJobGridModel::EnabledRole).toBool(), index.column() == TJobGridModel::StatusColumn,
            option.state.testFlag(QStyle::State_Selected)};
}

} // namespace

// The steps run in order: status colour, then font, then the section colour. A comment row is
// italic and is never struck out, even when disabled.
TCellStyle JobCellStyle(const TJobCellFacts& facts) {
    TCellStyle style;
    // A selected status cell keeps the grid's selection colours, so the selection stays visible
    // across the whole row.
    if (facts.StatusColumn && !facts.Selected)
        style = StatusStyle(facts.Status);
    if (facts.Name == RowName::Comment)
        style.Italic = true;
    else
        style.StrikeOut = !facts.Enabled;
    // A section row's colour overrides any status colour, selected or not.
    if (facts.Name == RowName::Section) {
        style.Background = TCellStyle::TBackground::Colour;
        style.Colour = kSectionColour;
    }
    return style;
}

void TJobGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const TCellStyle style = JobCellStyle(FactsOf(*option, index));
    if (style.StrikeOut || style.Italic) {
        option->font.setStrikeOut(style.StrikeOut);
        option->font.setItalic(style.Italic);
        // The metrics are rebuilt so that text layout measures with the changed font.
        option->fontMetrics = QFontMetrics(option->font);
    }
    // With the grid's own background, the palette stays as the base delegate set it.
    if (style.Background == TCellStyle::TBackground::Grid)
        return;
    const bool highlight = style.Background == TCellStyle::TBackground::Highlight;
    const QBrush brush = highlight ? option->palette.brush(QPalette::Highlight) : QBrush(style.Colour);
    option->backgroundBrush = brush;
    // A selected cell is filled with the highlight brush, so a section row's colour must replace it there too,
    // and the text, selected or not, takes a colour that reads on what is behind it.
    option->palette.setBrush(QPalette::Highlight, brush);
    // On the highlight background, the text keeps the palette's highlighted text colour; on a
    // fixed colour, it is chosen by that colour's brightness.
    const QColor text = highlight ? option->palette.color(QPalette::HighlightedText) : TextColourOn(style.Colour);
    option->palette.setColor(QPalette::Text, text);
    option->palette.setColor(QPalette::HighlightedText, text);
}
