#include "table/RowPacket.h"

#include "table/DataPacket.h"
#include "table/MemTable.h"

namespace {

// An auto-increment field would number the copied row itself: the identity travels as a plain, empty integer.
QList<TFieldDef> RowFields(const TMemTable& table) {
    QList<TFieldDef> fields = table.Fields();
    for (TFieldDef& def : fields) {
        if (def.Type == TFieldType::AutoInc)
            def.Type = TFieldType::Integer;
    }
    return fields;
}

TRecordValues CurrentValues(const TMemTable& table) {
    TRecordValues values;
    for (int f = 0; f < table.Fields().size(); ++f) {
        const bool identity = table.Fields()[f].Type == TFieldType::AutoInc;
        values.push_back(identity ? QVariant() : table.Value(f));
    }
    return values;
}

// The target's own identity is never taken from outside: a carried number could repeat one in use.
void CopyValues(const TMemTable& from, TMemTable& to) {
    for (int f = 0; f < to.Fields().size(); ++f) {
        const TFieldDef& def = to.Fields()[f];
        const int source = from.FieldIndex(def.Name);
        if (source >= 0 && def.Type != TFieldType::AutoInc)
            to.SetValue(f, from.Value(source));
    }
}

} // namespace

QByteArray CurrentRowPacket(const TMemTable& table) {
    TMemTable row;
    row.LoadData(RowFields(table), {CurrentValues(table)});
    return WriteBinaryPacket(row);
}

bool AppendRowFromPacket(TMemTable& table, QByteArrayView packet) {
    TMemTable row;
    LoadPacket(row, packet);
    if (row.IsEmpty())
        return false;
    row.First();
    table.Append();
    try {
        CopyValues(row, table);
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
    return true;
}
