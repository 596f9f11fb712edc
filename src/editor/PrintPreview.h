#pragma once

#include <QList>
#include <QStringList>

class QPrinter;
class QWidget;
class TMemTable;

// The table as FormatTableAsText lays it out, under the title. With `preview`, a modal print preview over
// `parent`, printing to `printer` on the user's request; without, straight onto `printer`. Throws EBwError
// when there is no table or the printer cannot be painted on.
void PrintTableReport(const TMemTable* table, const QString& title, const QStringList& fieldNames, bool preview,
                      const QList<int>& widths, QPrinter& printer, QWidget* parent = nullptr);
