#include "editor/PrintPreview.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "editcore/TextTable.h"
#include "engine/UiServices.h"
#include "report/ReportPainter.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

QString CannotPrintMessage(const QPrinter& printer) {
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    return QStringLiteral("Cannot print to %1").arg(Quoted(target));
}

} // namespace

void PrintTableReport(const TMemTable* table, const QString& title, const QStringList& fieldNames, bool preview,
                      const QList<int>& widths, QPrinter& printer, QWidget* parent) {
    if (!table)
        throw EBwError(QStringLiteral("Grid/DataSource/DataSet not assigned."));
    const QStringList lines = FormatTableAsText(*table, fieldNames, widths).split(kTextTableLineBreak);
    SetUpReportPage(printer);
    if (!preview) {
        if (!RenderReport(printer, title, lines))
            throw EBwError(CannotPrintMessage(printer));
        return;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    // The lines run across the whole width of the page; a whole page in view would make them too small to read.
    // Qt's preview names its own Fit Width command so.
    if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    // Printing from the preview happens inside the dialog's own loop, where an exception must not pass.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) {
        if (!RenderReport(*target, title, lines))
            TheUiServices().ShowMessage(TMessageKind::Error, CannotPrintMessage(*target));
    });
    dialog.exec();
}
