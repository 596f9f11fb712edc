#include "app/cli/ShowCommand.h"

#include "core/Error.h"
#include "core/MessageText.h"
#include "editcore/TextTable.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"
#include "platform/FileIo.h"
#include "report/ReportPainter.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPdfWriter>

namespace {

// Parses one script argument and the given options.
QString ParseScriptArgument(const QString& command, const QStringList& arguments,
                            const QList<QCommandLineOption>& options, QCommandLineParser& parser,
                            TShowOptions& result) {
    parser.addOptions(options);
    if (!parser.parse(QStringList{QStringLiteral("brindlework")} + arguments))
        return parser.errorText();
    if (parser.positionalArguments().size() != 1)
        return QStringLiteral("%1 expects exactly one script").arg(command);
    result.Script = parser.positionalArguments().constFirst();
    return {};
}

QByteArray PdfDocument(const QString& title, const QString& text) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QCoreApplication::applicationName());
        SetUpReportPage(writer);
        if (!RenderReport(writer, title, text.split(kTextTableLineBreak)))
            throw EBwError(QStringLiteral("Cannot lay out the printout of %1").arg(Quoted(title)));
    }
    return buffer.data();
}

} // namespace

QString ParseShowOptions(const QStringList& arguments, TShowOptions& options) {
    QCommandLineParser parser;
    return ParseScriptArgument(QStringLiteral("show"), arguments, {}, parser, options);
}

QString ParsePrintOptions(const QStringList& arguments, TShowOptions& options) {
    QCommandLineParser parser;
    const QCommandLineOption pdf(QStringLiteral("pdf"), QString(), QStringLiteral("FILE"));
    const QString problem = ParseScriptArgument(QStringLiteral("print"), arguments, {pdf}, parser, options);
    if (!problem.isEmpty())
        return problem;
    options.Pdf = parser.value(pdf);
    if (options.Pdf.isEmpty())
        return QStringLiteral("print expects --pdf FILE");
    return {};
}

QString ScriptPrintText(const QString& script) {
    TJobTable table;
    table.OrderByLine();
    ReadScriptDocument(table, script);
    return FormatTableAsText(table, kScriptPrintFields, kScriptPrintWidths);
}

void WritePrintoutPdf(const QString& pdf, const QString& title, const QString& text) {
    SaveFileSafely(pdf, PdfDocument(title, text));
}
