// The reopen list reader, and the changes editors make to a list: a list read and written reads back equal, and
// each change does what it says to the path it names and nothing to the other entries.
#include "engine/ReopenListFile.h"
#include "fuzz_support.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using TKind = TReopenChange::TKind;

// A fixed time for every change, so an entry carrying it can only have been renewed by that
// change.
const QDateTime kNow(QDate(2025, 3, 4), QTime(5, 6, 7, 8));

void CheckReadsBack(const TReopenEntries& entries) {
    try {
        if (ReadReopenList(WriteReopenList(entries)) != entries)
            FuzzFailure("a written list reads back with other entries");
    } catch (const EBwError& error) {
        FuzzFailure("a written list does not read back:", error.Message());
    }
}

// Drops every entry for the path, not just the first, and works on a copy.
TReopenEntries Without(TReopenEntries entries, const QString& path) {
    entries.removeIf([&](const TReopenEntry& entry) { return entry.File == path; });
    return entries;
}

// Example: if the path is listed twice, Use or Reopen must leave it listed twice (max of 2 and 1)
// and Remove must leave it listed zero times. If the path is not listed, Use or Reopen must add
// exactly one entry.
void CheckChange(const TReopenEntries& before, TKind kind, const QString& path) {
    TReopenEntries after = before;
    ApplyReopenChange(after, {kind, path, kNow});
    const TReopenEntries others = Without(before, path);
    if (Without(after, path) != others)
        FuzzFailure("a change touched the entries of other paths");
    const qsizetype listedBefore = before.size() - others.size();
    const qsizetype listedAfter = after.size() - others.size();
    if (listedAfter != (kind == TKind::Remove ? 0 : qMax(listedBefore, qsizetype(1))))
        FuzzFailure("a change listed its path a wrong number of times");
    const bool renewed = std::any_of(after.cbegin(), after.cend(), [&](const TReopenEntry& entry) {
        return entry.File == path && entry.LastUsed == kNow;
    });
    // Use on a path that is already listed must leave the whole list unchanged. Otherwise any
    // change except Remove must leave an entry with kNow.
    if (kind == TKind::Use && listedBefore > 0 ? after != before : kind != TKind::Remove && !renewed)
        FuzzFailure("a change gave its path the wrong time");
    CheckReadsBack(after);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseUtcLocalTime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TReopenEntries entries;
    try {
        entries = ReadReopenList(QByteArrayView(data, qsizetype(size)));
    } catch (const EBwError&) {
        return 0;
    }
    CheckReadsBack(entries);
    // value(0) returns a default entry, with an empty File, when the list is empty, so an empty
    // path is also exercised.
    for (const QString& path : {entries.value(0).File, QStringLiteral("/fuzz.bwk")}) {
        for (const TKind kind : {TKind::Use, TKind::Reopen, TKind::Remove})
            CheckChange(entries, kind, path);
    }
    return 0;
}
