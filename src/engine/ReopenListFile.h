#pragma once

#include "table/MemTable.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

// The reopen list file, "Recent.XML": the scripts opened or saved, each with the time it was last used, as an
// XML data packet with the fields File and LastUsed. Editors running at the same time share it: each change is
// made to what the file holds at that moment, under its lock, so none writes back an older list over another's.

struct TReopenEntry {
    QString File;
    QDateTime LastUsed; // invalid where the list holds no time

    bool operator==(const TReopenEntry&) const = default;
};
using TReopenEntries = QList<TReopenEntry>; // in the file's order

// One change an editor makes to the list.
struct TReopenChange {
    enum class TKind {
        Use,    // the path is listed as used at `When`, unless it is listed already
        Reopen, // the path is listed as used at `When`, also when it is listed already
        Remove  // the path is listed no more
    };
    TKind Kind;
    QString File;
    QDateTime When;
};

// The longest path the list stores: a longer one, stored cut, would name some other file.
constexpr int kReopenPathWidth = 255;
// Far more than any list needs; a larger file is treated as one that cannot be read.
constexpr qint64 kMaxReopenListBytes = 4 * 1024 * 1024;

QList<TFieldDef> ReopenListFields();
std::vector<TRecordValues> ReopenListRows(const TReopenEntries& entries);

// Throws EBwError with a one-line reason when the bytes are not a list. Fields are taken by name, so a list
// written by another tool may hold more of them.
TReopenEntries ReadReopenList(QByteArrayView bytes);
QByteArray WriteReopenList(const TReopenEntries& entries);

// Throws EBwError for a path the list cannot hold.
void CheckReopenPath(const QString& path);
void ApplyReopenChange(TReopenEntries& entries, const TReopenChange& change);

// The list in the file, empty when there is none. Throws EBwError naming the file when it cannot be read.
TReopenEntries LoadReopenListFile(const QString& fileName);
// Makes the changes to what the file holds now, under its lock, and writes it safely; a file that cannot be read
// is replaced. Gives back the list as written. Throws EBwError naming the file when it cannot be written.
TReopenEntries UpdateReopenListFile(const QString& fileName, const QList<TReopenChange>& changes);
