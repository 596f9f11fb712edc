#pragma once

#include <QStringList>

struct TShowOptions {
    QString Script;
    QString Pdf; // print only: the PDF file to write
};

// Fill the options of `brindlework show` and `brindlework print`; each gives back an error text for bad usage.
QString ParseShowOptions(const QStringList& arguments, TShowOptions& options);
QString ParsePrintOptions(const QStringList& arguments, TShowOptions& options);

// The script as its printout lays it out, lines joined by CR LF, the rows in Line order as the editor loads
// them. Throws EBwError when the script cannot be read.
QString ScriptPrintText(const QString& script);

// Writes the printout of the text under the title as a PDF document; the file is replaced only once the
// document is complete. Needs a QGuiApplication. Throws EBwError when the file cannot be written.
void WritePrintoutPdf(const QString& pdf, const QString& title, const QString& text);
