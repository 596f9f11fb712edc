#pragma once

#include <QString>

#include <optional>

class QIODevice;

// The script as its printout lays it out, lines joined by CR LF, the rows in Line order as the editor loads them.
// Nothing, with the reason reported on `err`, when the script cannot be read.
std::optional<QString> ReadPrintText(const QString& script, QIODevice& err);
