#include "report/ReportPainter.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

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

} // namespace

void SetUpReportPage(QPagedPaintDevice& device) {
    device.setPageOrientation(QPageLayout::Landscape);
    device.setPageMargins(kPageMargins, QPageLayout::Millimeter);
}

bool RenderReport(QPagedPaintDevice& device, const QString& title, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setFont(TitleFont());
    painter.drawText(QPointF(0, DevicePixels(device, kTitleTop) + QFontMetricsF(painter.font(), &device).ascent()),
                     title);
    painter.setFont(ReportFont());
    PaintLines(painter, device, lines, DevicePixels(device, kTitleBandHeight));
    return painter.end();
}
