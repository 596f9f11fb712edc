// Layout (all numbers little-endian):
//   "BWDP"  u32 packet length (header included)  u16 version  u16 field count
//   per field: u8 type  u16 width  u16 name length  name (UTF-8)
//   u32 row count
//   per row: a bitmap with one bit per field (set = not null), then each non-null value:
//     string/blob: u32 length + bytes (UTF-8 for strings); boolean: u8; integer: i32;
//     date-time: i64 milliseconds since the epoch (UTC)
#include "table/DataPacket.h"

#include "core/ByteReader.h"
#include "core/Error.h"
#include "core/MessageText.h"

#include <QDateTime>
#include <QSet>
#include <QtEndian>

namespace {

// The four magic bytes that open every binary packet; WriteBinaryPacket appends exactly four of
// them, leaving out the literal's terminating zero.
constexpr char kMagic[] = "BWDP";
constexpr quint16 kVersion = 1;
// Magic (4), length (4), version (2) and field count (2): a declared length below 12 cannot even
// hold the header.
constexpr int kHeaderSize = 12;
// ReadFields refuses a field count of zero or above this bound before it reads any field.
constexpr int kMaxFields = 4096;

// Codes are the enum value plus one, so a zero byte never reads back as the first type.
quint8 TypeCode(TFieldType type) {
    return quint8(int(type) + 1);
}

// Accepts only codes from 1 up to DateTime's code; any other byte throws instead of producing an
// out-of-range enum.
TFieldType TypeFromCode(quint8 code) {
    if (code < 1 || code > quint8(TFieldType::DateTime) + 1)
        throw EBwError(QStringLiteral("Data packet has an unknown field type %1").arg(code));
    return TFieldType(code - 1);
}

// Builds the whole packet in Bytes; WriteBinaryPacket patches the length into it at the end.
class TWriter {
public:
    QByteArray Bytes;

    // Writes little-endian whatever the host's order is: a quint16 of 0x0102 appends 0x02 and then
    // 0x01.
    template <typename T> void Number(T value) {
        char raw[sizeof(T)];
        qToLittleEndian(value, raw);
        Bytes.append(raw, sizeof(T));
    }
    // A u32 byte count and then the bytes, the shape TReader reads back with Counted<quint32>.
    void Block(QByteArrayView bytes) {
        Number(quint32(bytes.size()));
        Bytes.append(bytes.data(), bytes.size());
    }
    // Called only for non-null values, whose presence the row's bitmap records. Integer and
    // AutoInc share the 32-bit form.
    void Value(TFieldType type, const QVariant& value) {
        switch (type) {
        case TFieldType::String:
            Block(value.toString().toUtf8());
            break;
        case TFieldType::Boolean:
            Number(quint8(value.toBool()));
            break;
        case TFieldType::Integer:
        case TFieldType::AutoInc:
            Number(qint32(value.toInt()));
            break;
        case TFieldType::Blob:
            Block(value.toByteArray());
            break;
        case TFieldType::DateTime:
            Number(qint64(value.toDateTime().toMSecsSinceEpoch()));
            break;
        }
    }
};

// Names, classes and statuses repeat from row to row: a repeated text shares the previous row's string.
class TTextCache {
public:
    // Returns the previous string when these bytes equal the previous bytes, so equal texts in
    // successive rows share one QString. The isNull test makes the first call decode even when the
    // view equals the default one. m_bytes views into the caller's data, so the cache lives no
    // longer than the ReadBinaryPacket call.
    QString Text(QByteArrayView bytes) {
        if (bytes != m_bytes || m_text.isNull()) {
            m_bytes = bytes;
            m_text = QString::fromUtf8(bytes);
        }
        return m_text;
    }

private:
    QByteArrayView m_bytes;
    QString m_text;
};

// Reads the values of a packet's rows.
class TReader : public TByteReader {
public:
    explicit TReader(QByteArrayView data) : TByteReader(data, QLatin1StringView("Data packet")) {}

    // Reads one non-null value in the layout TWriter::Value writes for the same type.
    QVariant Value(TFieldType type, TTextCache& cache) {
        switch (type) {
        case TFieldType::String:
            return cache.Text(Counted<quint32>());
        case TFieldType::Boolean:
            return Number<quint8>() != 0;
        case TFieldType::Integer:
        case TFieldType::AutoInc:
            return int(Number<qint32>());
        case TFieldType::Blob:
            return Counted<quint32>().toByteArray();
        case TFieldType::DateTime:
            return DateTime();
        }
        return {};
    }

private:
    // The position is taken before the read so that the message names the value's first byte, not
    // the byte after it.
    QDateTime DateTime() {
        const qsizetype at = Pos();
        const QDateTime value = QDateTime::fromMSecsSinceEpoch(Number<qint64>());
        if (!IsPacketDateTime(value))
            throw EBwError(QStringLiteral("Data packet has a date-time out of range at byte %1").arg(at));
        return value;
    }
};

// Reads the field count and then each definition. Names are compared in lower case, so "ID" after
// "id" counts as a repeat.
QList<TFieldDef> ReadFields(TReader& in) {
    const int count = in.Number<quint16>();
    if (count == 0 || count > kMaxFields)
        throw EBwError(QStringLiteral("Data packet declares %1 fields").arg(count));
    QList<TFieldDef> fields;
    QSet<QString> names;
    for (int i = 0; i < count; ++i) {
        TFieldDef def;
        def.Type = TypeFromCode(in.Number<quint8>());
        const int width = in.Number<quint16>();
        // A width stored for a non-text field is read and discarded, so the loaded definition
        // always holds zero there.
        def.Width = def.Type == TFieldType::String ? width : 0; // only texts are cut to a width
        def.Name = QString::fromUtf8(in.Counted<quint16>());
        fields.append(def);
        if (!IsPacketFieldName(def.Name))
            throw EBwError(QStringLiteral("Data packet field %1 has the name %2, which is not an XML name")
                               .arg(QString::number(i + 1), Quoted(def.Name)));
        if (names.contains(def.Name.toLower()))
            throw EBwError(QStringLiteral("Data packet field %1 repeats the name %2")
                               .arg(QString::number(i + 1), Quoted(def.Name)));
        names.insert(def.Name.toLower());
    }
    return fields;
}

} // namespace

bool IsBinaryPacket(QByteArrayView data) {
    return data.startsWith(kMagic);
}

QByteArray WriteBinaryPacket(const TMemTable& table) {
    const QList<TFieldDef>& fields = table.Fields();
    TWriter out;
    out.Bytes.reserve(64 + table.PhysicalCount() * 96);
    out.Bytes.append(kMagic, 4);
    // A placeholder, overwritten once the packet's final size is known; the length counts the
    // header itself.
    out.Number(quint32(0)); // length, filled in below
    out.Number(kVersion);
    out.Number(quint16(fields.size()));
    for (const TFieldDef& def : fields) {
        out.Number(TypeCode(def.Type));
        out.Number(quint16(def.Width));
        const QByteArray name = def.Name.toUtf8();
        out.Number(quint16(name.size()));
        out.Bytes.append(name);
    }
    out.Number(quint32(table.PhysicalCount()));
    // One bit per field, rounded up to whole bytes: 10 fields give (10 + 7) / 8 = 2 bytes.
    const int bitmapSize = (int(fields.size()) + 7) / 8;
    for (int r = 0; r < table.PhysicalCount(); ++r) {
        const TRecordValues& row = table.PhysicalRow(r);
        QByteArray bitmap(bitmapSize, '\0');
        for (int f = 0; f < fields.size(); ++f) {
            // Field f sets bit f % 8 of byte f / 8, so field 9 sets bit 1 of byte 1. Invalid
            // QVariants are the nulls and leave their bit clear.
            if (row[size_t(f)].isValid())
                bitmap[f / 8] = char(bitmap[f / 8] | (1 << (f % 8)));
        }
        out.Bytes.append(bitmap);
        for (int f = 0; f < fields.size(); ++f) {
            if (row[size_t(f)].isValid())
                out.Value(fields[f].Type, row[size_t(f)]);
        }
    }
    // Patches the total size into bytes 4 to 7, over the zero written earlier.
    qToLittleEndian(quint32(out.Bytes.size()), out.Bytes.data() + 4);
    return out.Bytes;
}

TPacket ReadBinaryPacket(QByteArrayView data) {
    if (!IsBinaryPacket(data))
        throw EBwError(QStringLiteral("Not a binary data packet"));
    // This first reader reads only the magic, the length and the version, so that the second
    // reader can be limited to the declared length.
    TReader header(data);
    header.Number<quint32>();
    const quint32 length = header.Number<quint32>();
    const quint16 version = header.Number<quint16>();
    // A length shorter than the header, or longer than the bytes given, is refused; any bytes past
    // a valid length are never read.
    if (length < kHeaderSize || length > quint64(data.size()))
        throw EBwError(
            QStringLiteral("Data packet length %1 does not fit the %2 bytes given").arg(length).arg(data.size()));
    if (version != kVersion)
        throw EBwError(QStringLiteral("Unsupported data packet version %1").arg(version));

    // Confined to the declared length; it skips the magic, the length and the version that were
    // already checked.
    TReader in(data.first(length));
    in.Number<quint32>();
    in.Number<quint32>();
    in.Number<quint16>();
    TPacket packet;
    packet.Fields = ReadFields(in);
    const int fieldCount = int(packet.Fields.size());
    const int bitmapSize = (fieldCount + 7) / 8;
    const quint32 rowCount = in.Number<quint32>();
    // Every row needs at least its bitmap, so the row count cannot exceed Remaining / bitmapSize.
    // bitmapSize is at least 1 because ReadFields refuses zero fields. The check runs before the
    // reserve that follows.
    if (rowCount > quint64(in.Remaining() / bitmapSize))
        throw EBwError(QStringLiteral("Data packet declares %1 rows, more than its bytes can hold").arg(rowCount));
    packet.Rows.reserve(rowCount);
    // One cache per field, so each one compares a value with the same field's value in the
    // previous row.
    std::vector<TTextCache> texts(static_cast<size_t>(fieldCount));
    for (quint32 r = 0; r < rowCount; ++r) {
        const QByteArrayView bitmap = in.Bytes(bitmapSize);
        TRecordValues row(static_cast<size_t>(fieldCount));
        for (int f = 0; f < fieldCount; ++f) {
            // A clear bit leaves the slot as an invalid QVariant, the table's null.
            if (quint8(bitmap[f / 8]) & (1 << (f % 8)))
                row[size_t(f)] = in.Value(packet.Fields[f].Type, texts[size_t(f)]);
        }
        packet.Rows.push_back(std::move(row));
    }
    // Within the declared length every byte must belong to a row; anything left over is refused.
    if (in.Remaining() != 0)
        throw EBwError(
            QStringLiteral("Data packet has %1 unexpected bytes at byte %2").arg(in.Remaining()).arg(in.Pos()));
    return packet;
}
