// The data packet readers (binary and XML form) and the table they fill.
#include "fuzz_support.h"

#include <cstddef>
#include <cstdint>

namespace {

// Adapts LoadPacket to the loader signature that CheckReload takes.
void LoadInto(TMemTable& table, const QByteArray& bytes) {
    LoadPacket(table, bytes);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseUtcLocalTime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(data, qsizetype(size));
    try {
        // A packet that fails to parse is ignored. Any packet that parses must give each row
        // exactly one value per field.
        const TPacket packet = ReadPacket(input);
        for (const TRecordValues& row : packet.Rows) {
            if (row.size() != size_t(packet.Fields.size()))
                FuzzFailure("a row does not have one value per field");
        }
    } catch (const EBwError&) {
    }

    TMemTable table;
    try {
        LoadPacket(table, input);
    } catch (const EBwError&) {
        return 0;
    }
    TMemTable fromBinary;
    // Each written form is loaded into its own fresh table, so the two checks do not affect each
    // other.
    CheckReload(table, fromBinary, WriteBinaryPacket(table), LoadInto);
    TMemTable fromXml;
    CheckReload(table, fromXml, WriteXmlPacket(table), LoadInto);
    return 0;
}
