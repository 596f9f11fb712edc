#pragma once

#include "engine/JobTable.h"

#include <QByteArray>
#include <QStringList>

// A job table holding every field kind: a date-time field added by another writer, null fields, an empty
// blob and texts with quotes, markup characters, line breaks, tabs and non-ASCII letters.
void FillRichTable(TJobTable& table);
// The summary of the rich table's second row.
QString RichSummary();

// A job table with the one row "before", to tell whether a failed load changed the table.
void FillBeforeTable(TJobTable& table);

// The fields, then one line per row in natural order, each value with its type; nulls show as "null".
QStringList Dump(const TMemTable& table);
