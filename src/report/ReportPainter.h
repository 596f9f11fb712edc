#pragma once

#include <QStringList>

class QPagedPaintDevice;

// The script report, painted the same way for the print preview, the printer and `brindlework print`.

// The report's page: landscape, so that a script's 165-character lines fit, with margins of 5 mm left and
// right and 10 mm at the top and bottom.
void SetUpReportPage(QPagedPaintDevice& device);

// Paints the report: the title in bold, then the lines in a fixed-pitch 7-point font, unwrapped, running on over
// as many pages as they need. False when the device cannot be painted on.
[[nodiscard]] bool RenderReport(QPagedPaintDevice& device, const QString& title, const QStringList& lines);
