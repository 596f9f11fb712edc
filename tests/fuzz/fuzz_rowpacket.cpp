// The action clipboard's row reader, pasting into a job table: a row is added whole or not at all, and an
// added row copies out and pastes again.
#include "fuzz_support.h"

#include "engine/JobTable.h"
#include "table/RowPacket.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UseUtcLocalTime();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input(data, qsizetype(size));
    TJobTable table;
    bool added = false;
    try {
        added = AppendRowFromPacket(table, input);
    } catch (const EBwError&) {
        if (table.RecordCount() != 0 || table.State() != TMemTable::TState::Browse)
            FuzzFailure("a refused row left the table changed");
        return 0;
    }
    if (table.RecordCount() != (added ? 1 : 0))
        FuzzFailure("the row count does not match the paste's answer");
    if (!added)
        return 0;
    TJobTable again;
    try {
        if (!AppendRowFromPacket(again, CurrentRowPacket(table)))
            FuzzFailure("a copied row pasted as nothing");
    } catch (const EBwError& error) {
        FuzzFailure("a copied row does not paste again:", error.Message());
    }
    for (int f = 0; f < table.Fields().size(); ++f) {
        if (f != table.F().JobID && !SameValue(table.Value(f), again.Value(f)))
            FuzzFailure("a pasted value changed on the way", table.Fields()[f].Name);
    }
    return 0;
}
