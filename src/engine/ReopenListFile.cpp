/*
 * Reads, changes and writes the shared reopen list. ReadReopenList parses a data packet, finds the
 * File and LastUsed fields by name and type, and turns its rows into entries; WriteReopenList goes
 * the other way through a TMemTable. ApplyReopenChange edits a list in memory.
 * UpdateReopenListFile runs the whole load, change and save sequence under the file's lock, so
 * editors running at the same time each start from what the file holds at that moment.
 */
#include "engine/ReopenListFile.h"

#include "core/Error.h"
#include "core/FileLock.h"
#include "core/MessageText.h"
#include "platform/FileIo.h"
#include "table/DataPacket.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString kFileName = QStringLiteral("File");
const QString kLastUsedName = QStringLiteral("LastUsed");

int PacketField(const TPacket& packet, const QString& name, TFieldType type) {
    for (int field = 0; field < packet.Fields.size(); ++field) {
        const TFieldDef& def = packet.Fields[field];
        // Both the name, compared without letter case, and the type must match, and the first such
        // field wins; for example, a String field named file is taken as File.
        if (def.Type == type && def.Name.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    throw EBwError(QStringLiteral("the list has no %1 field of its type").arg(name));
}

TReopenEntry EntryOf(const TRecordValues& row, int fileField, int lastUsedField) {
    TReopenEntry entry{row[size_t(fileField)].toString(), row[size_t(lastUsedField)].toDateTime()};
    // A single over-long path rejects the whole list instead of being dropped or cut.
    if (entry.File.size() > kReopenPathWidth)
        throw EBwError(QStringLiteral("a listed path is longer than %1 characters").arg(kReopenPathWidth));
    return entry;
}

bool Lists(const TReopenEntry& entry, const QString& path) {
    return entry.File == path; // letter case counts: two such paths may be two files
}

void Use(TReopenEntries& entries, const TReopenChange& change) {
    const auto listed = std::find_if(entries.begin(), entries.end(),
                                     [&](const TReopenEntry& entry) { return Lists(entry, change.File); });
    // A new path goes to the front, so the newest addition comes first. A listed path keeps its
    // place, and only Reopen changes its time; Use leaves the time as it was.
    if (listed == entries.end())
        entries.prepend({change.File, change.When});
    else if (change.Kind == TReopenChange::TKind::Reopen)
        listed->LastUsed = change.When;
}

} // namespace

QList<TFieldDef> ReopenListFields() {
    return {{kFileName, TFieldType::String, kReopenPathWidth}, {kLastUsedName, TFieldType::DateTime}};
}

std::vector<TRecordValues> ReopenListRows(const TReopenEntries& entries) {
    std::vector<TRecordValues> rows;
    rows.reserve(size_t(entries.size()));
    for (const TReopenEntry& entry : entries)
        rows.push_back({entry.File, entry.LastUsed.isValid() ? QVariant(entry.LastUsed) : QVariant()});
    return rows;
}

TReopenEntries ReadReopenList(QByteArrayView bytes) {
    const TPacket packet = ReadPacket(bytes);
    const int fileField = PacketField(packet, kFileName, TFieldType::String);
    const int lastUsedField = PacketField(packet, kLastUsedName, TFieldType::DateTime);
    TReopenEntries entries;
    entries.reserve(qsizetype(packet.Rows.size()));
    for (const TRecordValues& row : packet.Rows)
        entries.append(EntryOf(row, fileField, lastUsedField));
    return entries;
}

QByteArray WriteReopenList(const TReopenEntries& entries) {
    TMemTable table;
    table.LoadData(ReopenListFields(), ReopenListRows(entries));
    return WriteXmlPacket(table);
}

void CheckReopenPath(const QString& path) {
    if (path.size() > kReopenPathWidth)
        throw EBwError(
            QStringLiteral("the path is longer than %1 characters: %2").arg(kReopenPathWidth).arg(Quoted(path)));
}

void ApplyReopenChange(TReopenEntries& entries, const TReopenChange& change) {
    if (change.Kind == TReopenChange::TKind::Remove)
        entries.removeIf([&](const TReopenEntry& entry) { return Lists(entry, change.File); });
    else
        Use(entries, change);
}

TReopenEntries LoadReopenListFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName))
        return {};
    const QByteArray bytes = ReadWholeFile(fileName, kMaxReopenListBytes, QStringLiteral("a reopen list"));
    // Only parse errors are wrapped with the quoted file name here.
    try {
        return ReadReopenList(bytes);
    } catch (const EBwError& error) {
        throw EBwError(QStringLiteral("Cannot read %1: %2").arg(Quoted(fileName), error.Message()));
    }
}

TReopenEntries UpdateReopenListFile(const QString& fileName, const QList<TReopenChange>& changes) {
    // The lock object lives until the function returns, so the read, the changes and the save all
    // happen under it.
    const TFileLock lock(fileName);
    TReopenEntries entries;
    try {
        entries = LoadReopenListFile(fileName);
    } catch (const EBwError&) {
        // Replaced, as the list it held is lost already; the editor said so when it could not read it.
    }
    // Changes apply in the given order, so a Remove followed by a Use of the same path lists that
    // path again at the front with the new time.
    for (const TReopenChange& change : changes)
        ApplyReopenChange(entries, change);
    SaveFileSafely(fileName, WriteReopenList(entries));
    return entries;
}
