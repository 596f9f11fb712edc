#pragma once

#include <QString>

class TMemTable;

// The row clipboard: one table row, action included, with every value and null state, as a one-row binary
// data packet under a clipboard format of its own, so it reaches other tabs and other running instances.

// The MIME type the row travels under; on Windows it names the registered format "MyApp_ClientDataSet_Row".
QString RowClipboardFormat();

// The current row replaces whatever the clipboard held; an empty table leaves the clipboard as it was.
void CopyRowToClipboard(const TMemTable& table);

// Appends the clipboard's row, with new auto-increment numbers; false when the clipboard holds no row.
// Throws EBwError when the row cannot be read or stored; the table is then left without it.
bool PasteRowFromClipboard(TMemTable& table);
