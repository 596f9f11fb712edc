#include "PrintReport.h"

#include "core/Error.h"
#include "editcore/TextTable.h"
#include "engine/UiServices.h"

#include <QAction>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

constexpr qreal kMillimetresPerInch = 25.4;
// In millimetres from the top margin: the title's top and where the table starts.
constexpr qreal kTitleTop = 4;
constexpr qreal kTitleBandHeight = 24;
constexpr qreal kPointSize = 7;
const QMarginsF kPageMargins(5, 10, 5, 10);

QFont ReportFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter); // a monospace face where Courier New is not installed
    font.setFixedPitch(true);
    font.setPointSizeF(kPointSize);
    return font;
}

QFont TitleFont() {
    QFont font = ReportFont();
    font.setBold(true);
    return font;
}

qreal DevicePixels(const QPaintDevice& device, qreal millimetres) {
    return millimetres * device.logicalDpiY() / kMillimetresPerInch;
}

// Lines start where the previous one ended and move to a new page when the rest of this one is too short.
void PaintLines(QPainter& painter, QPagedPaintDevice& device, const QStringList& lines, qreal top) {
    const QFontMetricsF metrics(painter.font(), &device);
    for (const QString& line : lines) {
        if (top > 0 && top + metrics.height() > device.height()) {
            device.newPage();
            top = 0;
        }
        painter.drawText(QPointF(0, top + metrics.ascent()), line);
        top += metrics.lineSpacing();
    }
}

QString CannotPrintMessage(const QPrinter& printer) {
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return QStringLiteral("Cannot print to \"%1\"").arg(target);
}

} // namespace

void SetUpReportPage(QPagedPaintDevice& device) {
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(kPageMargins, QPageLayout::Millimeter);
}

bool RenderReport(QPagedPaintDevice& device, const QString& title, const QString& text) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setFont(TitleFont());
    painter.drawText(QPointF(0, DevicePixels(device, kTitleTop) + QFontMetricsF(painter.font(), &device).ascent()),
                     title);
    painter.setFont(ReportFont());
    PaintLines(painter, device, text.split(kTextTableLineBreak), DevicePixels(device, kTitleBandHeight));
    return painter.end();
}

void PrintGridReport(const TMemTable* table, const QString& title, const QStringList& fieldNames, bool preview,
                     const QList<int>& widths, QPrinter& printer, QWidget* parent) {
    if (!table)
        throw EBwError(QStringLiteral("Grid/DataSource/DataSet not assigned."));
    const QString text = FormatTableAsText(*table, fieldNames, widths);
    SetUpReportPage(printer);
    if (!preview) {
        if (!RenderReport(printer, title, text))
            throw EBwError(CannotPrintMessage(printer));
        return;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    // The lines run across the whole width of the page; a whole page in view would make them too small to read.
    if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    // Printing from the preview happens inside the dialog's own loop, where an exception must not pass.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (!RenderReport(*target, title, text))
            TheUiServices().ShowMessage(TMessageKind::Error, CannotPrintMessage(*target));
    });
    dialog.exec();
}
