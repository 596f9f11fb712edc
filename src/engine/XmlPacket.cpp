/*
 * Writes a memory table as an XML data packet and reads one back into field definitions and rows.
 * Both directions map field types through kTypeNames. Writing builds the text by hand, escaping
 * names and values. Reading parses with pugixml, checks the METADATA fields, then converts each
 * ROW attribute by its field's type. Malformed input throws EBwError through Fail, with a message
 * beginning "XML data packet: ".
 */
#include "DataPacket.h"

#include "Errors.h"

#include <QDateTime>
#include <QSet>

#include <pugixml.hpp>

#include <cstring>

namespace {

constexpr char kDateTimeFormat[] = "yyyy-MM-ddTHH:mm:ss.zzz";

struct TTypeName {
    TFieldType Type;
    const char* FieldType;
    const char* SubType;
};

// Order matters when reading: AutoInc precedes Integer, so an i4 with SUBTYPE Autoinc matches
// AutoInc. An i4 with any other subtype or none falls to Integer, whose null SubType accepts
// anything.
constexpr TTypeName kTypeNames[] = {
    {TFieldType::String, "string", nullptr},  {TFieldType::Boolean, "boolean", nullptr},
    {TFieldType::AutoInc, "i4", "Autoinc"},   {TFieldType::Integer, "i4", nullptr},
    {TFieldType::Blob, "bin.hex", "Binary"},  {TFieldType::DateTime, "dateTime", nullptr},
};

const TTypeName& NameOf(TFieldType type) {
    for (const auto& name : kTypeNames) {
        if (name.Type == type)
            return name;
    }
    // A type absent from the table is written as string.
    return kTypeNames[0];
}

void AppendEscaped(QByteArray& out, const QByteArray& text) {
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            // Bytes below 0x20 become numeric references, for example a tab (9) becomes &#9;, so
            // an XML parser's attribute normalization does not turn them into spaces. The unsigned
            // cast keeps UTF-8 bytes of 0x80 and above out of this branch.
            if (quint8(c) < 0x20) {
                out += "&#";
                out += QByteArray::number(int(c));
                out += ';';
            } else {
                out += c;
            }
        }
    }
}

QByteArray ValueText(TFieldType type, const QVariant& value) {
    switch (type) {
    case TFieldType::String:
        return value.toString().toUtf8();
    case TFieldType::Boolean:
        return value.toBool() ? "TRUE" : "FALSE";
    case TFieldType::Integer:
    case TFieldType::AutoInc:
        return QByteArray::number(value.toInt());
    case TFieldType::Blob:
        return value.toByteArray().toBase64();
    case TFieldType::DateTime:
        // Written in local time with milliseconds and no zone; ParseValue reads this text back as
        // local time.
        return value.toDateTime().toLocalTime().toString(QLatin1StringView(kDateTimeFormat)).toUtf8();
    }
    return {};
}

[[noreturn]] void Fail(const QString& what) {
    throw EBwError(QStringLiteral("XML data packet: ") + what);
}

TFieldDef ReadField(const pugi::xml_node& node, int number) {
    const char* name = node.attribute("attrname").value();
    const char* fieldType = node.attribute("fieldtype").value();
    const char* subType = node.attribute("SUBTYPE").value();
    // pugixml gives an empty string for a missing attribute, so a missing attrname and an empty
    // one both fail here.
    if (!*name)
        Fail(QStringLiteral("FIELD %1 has no attrname").arg(number));
    TFieldDef def;
    def.Name = QString::fromUtf8(name);
    const TTypeName* match = nullptr;
    for (const auto& candidate : kTypeNames) {
        // The first entry wins whose fieldtype equals the attribute and whose SubType is null or
        // equal; see kTypeNames.
        if (std::strcmp(candidate.FieldType, fieldType) == 0 &&
            (!candidate.SubType || std::strcmp(candidate.SubType, subType) == 0)) {
            match = &candidate;
            break;
        }
    }
    if (!match)
        Fail(QStringLiteral("field \"%1\" has the unsupported type \"%2\"").arg(def.Name, QString::fromUtf8(fieldType)));
    def.Type = match->Type;
    if (def.Type == TFieldType::String) {
        bool ok = true;
        const pugi::xml_attribute width = node.attribute("WIDTH");
        // A missing WIDTH means 0, while a non-number or a negative value fails. WIDTH is read
        // only for string fields.
        def.Width = width ? QByteArray(width.value()).toInt(&ok) : 0;
        if (!ok || def.Width < 0)
            Fail(QStringLiteral("field \"%1\" has an invalid WIDTH").arg(def.Name));
    }
    return def;
}

QList<TFieldDef> ReadFields(const pugi::xml_node& root) {
    const pugi::xml_node fieldsNode = root.child("METADATA").child("FIELDS");
    if (!fieldsNode)
        Fail(QStringLiteral("<METADATA><FIELDS> is missing"));
    QList<TFieldDef> fields;
    QSet<QString> names;
    for (const pugi::xml_node& node : fieldsNode.children("FIELD")) {
        TFieldDef def = ReadField(node, int(fields.size()) + 1);
        // Names are compared lower-cased, so "Id" and "ID" count as the same field declared twice.
        if (names.contains(def.Name.toLower()))
            Fail(QStringLiteral("field \"%1\" is declared twice").arg(def.Name));
        names.insert(def.Name.toLower());
        fields.append(def);
    }
    if (fields.isEmpty())
        Fail(QStringLiteral("no FIELD is declared"));
    return fields;
}

QVariant ParseValue(const TFieldDef& def, const char* text, int row) {
    const auto bad = [&](const char* expected) {
        Fail(QStringLiteral("row %1, field \"%2\": \"%3\" is not %4").arg(row).arg(def.Name, QString::fromUtf8(text), QLatin1StringView(expected)));
    };
    switch (def.Type) {
    case TFieldType::String:
        return QString::fromUtf8(text);
    case TFieldType::Boolean:
        // TRUE and FALSE are matched ignoring case; any other text fails.
        if (qstricmp(text, "TRUE") == 0)
            return true;
        if (qstricmp(text, "FALSE") != 0)
            bad("TRUE or FALSE");
        return false;
    case TFieldType::Integer:
    case TFieldType::AutoInc: {
        bool ok = false;
        const int value = QByteArray(text).toInt(&ok);
        if (!ok)
            bad("an integer");
        return value;
    }
    case TFieldType::Blob: {
        // Without AbortOnBase64DecodingErrors, invalid characters would be skipped instead of
        // failing the value.
        auto decoded = QByteArray::fromBase64Encoding(QByteArray(text), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            bad("base64");
        return *decoded;
    }
    case TFieldType::DateTime: {
        const QString value = QString::fromUtf8(text);
        QDateTime when = QDateTime::fromString(value, QLatin1StringView(kDateTimeFormat));
        if (!when.isValid())
            when = QDateTime::fromString(value, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        if (!when.isValid())
            bad("a date and time");
        return when;
    }
    }
    return {};
}

// Compares exact bytes, so an attribute spelled in a different case from its declared field is
// ignored on reading.
int FieldOfAttribute(const QList<QByteArray>& names, const char* attribute) {
    for (int f = 0; f < names.size(); ++f) {
        if (names[f] == attribute)
            return f;
    }
    return -1;
}

} // namespace

QByteArray WriteXmlPacket(const TMemTable& table) {
    const QList<TFieldDef>& fields = table.Fields();
    QByteArray out;
    // Reserves an estimate of 160 bytes per row; the array still grows past it when needed.
    out.reserve(512 + table.PhysicalCount() * 160);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n";
    QList<QByteArray> names;
    for (const TFieldDef& def : fields) {
        const TTypeName& type = NameOf(def.Type);
        names.append(def.Name.toUtf8());
        out += "<FIELD attrname=\"";
        AppendEscaped(out, names.last());
        out += "\" fieldtype=\"";
        out += type.FieldType;
        out += '"';
        if (def.Type == TFieldType::String && def.Width > 0)
            out += " WIDTH=\"" + QByteArray::number(def.Width) + '"';
        if (type.SubType)
            out += QByteArray(" SUBTYPE=\"") + type.SubType + '"';
        out += "/>\n";
    }
    out += "</FIELDS><PARAMS/></METADATA>\n<ROWDATA>\n";
    for (int r = 0; r < table.PhysicalCount(); ++r) {
        const TRecordValues& row = table.PhysicalRow(r);
        out += "<ROW";
        for (int f = 0; f < fields.size(); ++f) {
            // Null values are left out of the row, and reading leaves a missing attribute as a
            // null QVariant, so nulls survive a round trip.
            if (row[size_t(f)].isNull())
                continue;
            out += ' ';
            out += names[f];
            out += "=\"";
            AppendEscaped(out, ValueText(fields[f].Type, row[size_t(f)]));
            out += '"';
        }
        out += "/>\n";
    }
    out += "</ROWDATA></DATAPACKET>\n";
    return out;
}

TPacket ReadXmlPacket(QByteArrayView data) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data.data(), size_t(data.size()));
    // The message carries pugixml's description and the byte offset at which parsing stopped.
    if (!parsed)
        Fail(QStringLiteral("%1 at byte %2").arg(QLatin1StringView(parsed.description())).arg(parsed.offset));
    const pugi::xml_node root = doc.document_element();
    // An empty document has a null root with an empty name, which fails here as well.
    if (std::strcmp(root.name(), "DATAPACKET") != 0)
        Fail(QStringLiteral("the root element is <%1>, not <DATAPACKET>").arg(QString::fromUtf8(root.name())));

    TPacket packet;
    packet.Fields = ReadFields(root);
    QList<QByteArray> names;
    for (const TFieldDef& def : std::as_const(packet.Fields))
        names.append(def.Name.toUtf8());
    int rowNumber = 0;
    // A missing ROWDATA gives a packet with no rows rather than an error, because the child of a
    // null node has no children.
    for (const pugi::xml_node& node : root.child("ROWDATA").children("ROW")) {
        ++rowNumber;
        // One slot per declared field, each null until an attribute fills it.
        TRecordValues row(size_t(packet.Fields.size()));
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            // Attributes that name no declared field are skipped.
            const int f = FieldOfAttribute(names, attribute.name());
            if (f >= 0)
                row[size_t(f)] = ParseValue(packet.Fields[f], attribute.value(), rowNumber);
        }
        packet.Rows.push_back(std::move(row));
    }
    return packet;
}
