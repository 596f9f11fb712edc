#pragma once

#include <QList>
#include <QStringList>

class TMemTable;

// The columns of a script's printout, with their widths in characters.
inline const QStringList kScriptPrintFields{QStringLiteral("Line"), QStringLiteral("Name"), QStringLiteral("Summary"),
                                            QStringLiteral("Enabled")};
inline const QList<int> kScriptPrintWidths{6, 19, 120, 20};
// What separates the lines of a text table.
inline const QString kTextTableLineBreak = QStringLiteral("\r\n");

// The text in exactly `width` characters: padded with spaces, or cut with an ellipsis as its last character
// (a width of 1 keeps the first character only); empty for a width of 0 or less.
QString FitText(const QString& text, int width);

// The table as fixed-width plain text, one column per field name, each `widths` characters wide and joined
// without separators: the field names, a rule of hyphens, then one line per row of the table's view as its
// grid shows the row. Line breaks inside values become spaces and other control characters escapes (\x1B); a
// field the table lacks gives a blank column.
// Lines are joined by CR LF. The table's cursor does not move.
QString FormatTableAsText(const TMemTable& table, const QStringList& fieldNames, const QList<int>& widths);
