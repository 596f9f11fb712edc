#pragma once

#include "table/MemTable.h"

#include <QByteArray>
#include <QByteArrayView>

class QDateTime;

// A table's structure and rows as written in a data packet.
struct TPacket {
    QList<TFieldDef> Fields;
    std::vector<TRecordValues> Rows;
};

// The binary form: ours, compact and fast; it records its own length, so bytes after it are ignored.
QByteArray WriteBinaryPacket(const TMemTable& table);
TPacket ReadBinaryPacket(QByteArrayView data);
bool IsBinaryPacket(QByteArrayView data);

// The XML form: a published layout that other tools write too.
QByteArray WriteXmlPacket(const TMemTable& table);
TPacket ReadXmlPacket(QByteArrayView data);

// What both forms can carry, so that whatever one reader accepts the other form can hold: field names are
// XML names; date-times fall in the years 1 to 9999 of local time.
bool IsPacketFieldName(const QString& name);
bool IsPacketDateTime(const QDateTime& value);

// Either form, told apart by content. Throws EBwError with a one-line reason.
TPacket ReadPacket(QByteArrayView data);
void LoadPacket(TMemTable& table, QByteArrayView data);
