/*
 * Implements the print command. It checks that --pdf names a file that may take the output and is
 * not the script, reads the script's printout text, renders it to a PDF in memory, and saves that
 * over the named file. A missing --pdf, a refused file, an unreadable script, or a failure to lay
 * out or save the document is reported on standard error with exit code 2.
 */
#include "app/cli/PrintCommand.h"

#include "app/cli/CommandMessages.h"
#include "app/cli/CommandOutputs.h"
#include "app/cli/PrintText.h"
#include "core/Error.h"
#include "core/MessageText.h"
#include "editcore/TextTable.h"
#include "platform/FileIo.h"
#include "platform/NativeFileName.h"
#include "report/ReportPainter.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPdfWriter>

namespace {

QByteArray PdfDocument(const QString& title, const QString& text) {
    // The whole document is built in memory, so the target file is not touched until the PDF is
    // complete.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is gone before the buffer's data is read.
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        SetUpReportPage(writer);
        // The text is split back into lines at kTextTableLineBreak, the separator the printout
        // text uses between lines.
        if (!RenderReport(writer, title, text.split(kTextTableLineBreak)))
            throw EBwError(QStringLiteral("Cannot lay out the printout of %1").arg(Quoted(title)));
    }
    return buffer.data();
}

int PrintScriptCommand(const QCommandLineParser& arguments, TCommandOutputs& outputs) {
    QIODevice& err = outputs.Err();
    // An absent --pdf reads as empty, so the check below covers both a missing option and an empty
    // value.
    const QString script = ScriptArgument(arguments), pdf = arguments.value(QStringLiteral("pdf"));
    if (pdf.isEmpty())
        return UsageError(err, QStringLiteral("print expects --pdf FILE"));
    // Checked before the script is read, so a refused output file costs no parsing.
    if (!AcceptsOutput(err, QStringLiteral("--pdf"), pdf, script))
        return kUsage;
    const std::optional<QString> text = ReadPrintText(script, err);
    if (!text)
        return kUsage;
    try {
        // Headed by the full path, as the editor's printout is; the file is replaced only once the document is
        // complete.
        const QString title = PrintableFileName(AbsoluteFileName(script));
        SaveFileSafely(pdf, PdfDocument(title, *text));
    } catch (const EBwError& error) {
        ReportProblem(err, pdf, error.Message());
        return kUsage;
    }
    return kDone;
}

} // namespace

// The PDF file is named in the synopsis, so its option has no line of its own in --help.
TCommand PrintCommandEntry() {
    // Application is Gui because QPdfWriter needs a QGuiApplication. The empty description keeps
    // --pdf out of the options section.
    return {.Names = {QStringLiteral("print")},
            .Synopsis = QStringLiteral("print SCRIPT.bwk --pdf FILE"),
            .Summary = QStringLiteral("write the script's printout as a PDF document"),
            .Options = {{QStringLiteral("pdf"), QString(), QStringLiteral("FILE")}},
            .Arguments = TArguments::OneScript,
            .Application = TApplication::Gui,
            .Run = PrintScriptCommand};
}
