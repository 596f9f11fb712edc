// Script documents of both forms: the trailer rules, the packet readers and the job table's own checks.
#include "actions/AllActions.h"
#include "engine/JobBase.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"
#include "engine/ScriptMetadata.h"
#include "fuzz_support.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace {

// The trailer form as Save lays it out: the binary packet, then the metadata, its length and the mark.
QByteArray TrailerDocument(const TJobTable& table, const QString& metadata) {
    const QByteArray text = metadata.toUtf8();
    char length[4];
    qToLittleEndian(quint32(text.size()), length);
    return WriteBinaryPacket(table) + text + QByteArray(length, 4) + QByteArray("CDSMETA1");
}

// Reads every field of every row in the table's order and creates each row's action, as a run does.
void WalkRows(TJobTable& table) {
    for (table.First(); !table.Eof(); table.Next()) {
        for (int f = 0; f < table.Fields().size(); ++f)
            table.Value(f);
        QString failure;
        const TJobPtr action = RowToAction(table, failure);
        if (!action && failure.isEmpty())
            FuzzFailure("a row without an action gives no reason");
    }
}

// Save always writes a metadata text, so a document that had none gets one.
void CheckReloads(const TJobTable& table, const QString& loadedMetadata) {
    const QString metadata =
        loadedMetadata.isEmpty()
            ? BuildScriptMetadata(QStringLiteral("Untitled"), QDateTime(QDate(2025, 12, 28), QTime(14, 5, 9)))
            : loadedMetadata;
    const auto load = [](const QString& expected) {
        return [expected](TJobTable& again, const QByteArray& bytes) {
            if (LoadScriptDocument(again, bytes) != expected)
                FuzzFailure("the metadata text changed in a written document");
        };
    };
    TJobTable trailer;
    CheckReload(table, trailer, TrailerDocument(table, metadata), load(metadata));
    TJobTable plain;
    CheckReload(table, plain, WriteXmlPacket(table), load(QString()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseUtcLocalTime();
    RegisterAllActions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TJobTable table;
    QString metadata;
    try {
        metadata = LoadScriptDocument(table, QByteArrayView(data, qsizetype(size)));
    } catch (const EBwError&) {
        if (table.PhysicalCount() != 0 || table.Fields() != TJobTable::FieldDefs())
            FuzzFailure("a failed load changed the table");
        return 0;
    }
    CheckReloads(table, metadata);
    WalkRows(table);
    return 0;
}
