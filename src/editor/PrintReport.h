#pragma once

#include <QList>
#include <QStringList>

class QPagedPaintDevice;
class QPrinter;
class QWidget;
class TMemTable;

// The report's page: landscape, so that a script's 165-character lines fit, with margins of 5 mm left and
// right and 10 mm at the top and bottom.
void SetUpReportPage(QPagedPaintDevice& device);

// Paints the report: the title in bold, then the text's lines in a fixed-pitch 7-point font, unwrapped,
// running on over as many pages as they need. False when the device cannot be painted on.
[[nodiscard]] bool RenderReport(QPagedPaintDevice& device, const QString& title, const QString& text);

// The table as FormatTableAsText lays it out, under the title. With `preview`, a modal print preview over
// `parent`, printing to `printer` on the user's request; without, straight onto `printer`. Throws EBwError
// when there is no table or the printer cannot be painted on.
void PrintGridReport(const TMemTable* table, const QString& title, const QStringList& fieldNames, bool preview,
                     const QList<int>& widths, QPrinter& printer, QWidget* parent = nullptr);
