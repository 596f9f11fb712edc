#pragma once

#include <QByteArray>
#include <QByteArrayView>

class TMemTable;

// One table row carried on its own (the action clipboard's payload): a binary data packet of a one-row table
// with the same fields, every value and null state kept. Auto-increment fields travel as empty integers.
QByteArray CurrentRowPacket(const TMemTable& table);

// Appends the packet's row to `table`, matching fields by name; the table's auto-increment fields get new
// numbers, never the carried ones. False for a packet without rows. Throws EBwError for an unreadable packet or
// a value a field cannot hold; the table is then unchanged.
bool AppendRowFromPacket(TMemTable& table, QByteArrayView packet);
